// The preferences file on any bytes: what it reads, written again, reads back
// the same; what it cannot read leaves the defaults.

#include <string>

#include "FuzzSupport.h"
#include "session/Preferences.h"

using namespace orven;

namespace {

// Compares the six preference fields one by one. Every check below judges a read, a default or a
// round trip only by these fields.
bool SameValues(const Preferences& a, const Preferences& b) {
  return a.English == b.English && a.AutoUpdate == b.AutoUpdate && a.VerticalShift == b.VerticalShift &&
         a.ShowA0param == b.ShowA0param && a.TabDelimiter == b.TabDelimiter && a.RecentFileName == b.RecentFileName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFile file(".tmp");
  // The scratch file is rewritten with the input just before the read, so Exists must hold
  // whatever the bytes are.
  const PreferencesReading reading = ReadPreferencesFile(file.Write(data, size));
  fuzz::Expect(reading.Exists, "the written file is not there");
  if (!reading.Read) {
    fuzz::Expect(SameValues(reading.Values, Preferences{}), "an unread file changed the values");
    return 0;
  }
  const std::string& recent = reading.Values.RecentFileName;
  // The recent file name is taken from the input's own bytes, so it must be strictly shorter than
  // the whole file.
  fuzz::Expect(recent.size() < size, "a recent file longer than the file");
  fuzz::Expect(recent.find_first_of("\r\n") == std::string::npos, "a recent file with a line break");

  // Writing the values read, reading them back and writing again must give the same values and the
  // very same text. After one pass, the written form must stay fixed.
  const std::string text = PreferencesText(reading.Values);
  const PreferencesReading again =
      ReadPreferencesFile(file.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  fuzz::Expect(again.Read, "the written preferences cannot be read");
  fuzz::Expect(SameValues(again.Values, reading.Values),
               "the written preferences read back differently: \"" + text + "\"");
  fuzz::Expect(PreferencesText(again.Values) == text, "the preferences write differently the second time");
  return 0;
}
