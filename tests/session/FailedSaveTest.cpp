/*
 * Checks that each file command fails cleanly. For every pairing of a write failure with a writer
 * (save, export, preferences), the command must return false, leave the old file's bytes and the
 * folder listing unchanged, and, for save and export, show exactly one error naming the target.
 * One session, walked through once with default choices, serves all twelve pairings, so each
 * iteration sets TableChanged itself and drains the messages afterwards. A second test repeats the
 * save case in a read-only folder and checks the Danish wording.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/FileCommandRules.h"
#include "session/Preferences.h"
#include "session/SessionFixture.h"
#include "support/FileFaults.h"

namespace orven {
namespace {

using test::FileBytes;
using test::FolderEntries;
using test::ShippedStore;
using test::WalkThrough;

// The CRLF ending keeps the comparison byte-exact, so any rewrite or truncation of the old file
// shows up.
const std::string OldBytes = "the table saved yesterday\r\n";

// What goes wrong, around a folder holding the file saved yesterday.
struct Failure {
  // Shown through SCOPED_TRACE, so a failing pairing names its failure.
  const char* name;
  // Maps the fresh folder to the path the writer is pointed at; the folder cases rely on the
  // entries each iteration creates, where "not-a-folder" is a plain file.
  std::function<std::string(const test::TemporaryFolder&)> target;
  rlim_t sizeLimit = 0;  // a disk that fills up after these bytes; 0: none
};

// A file command of the program: writes `path`, true when it did, and the
// write-error message it shows otherwise (none for the preferences file,
// written silently as the program closes).
struct Writer {
  const char* name;
  std::function<bool(Session&, const std::string& path)> write;
  // Both wordings end in CRLF and three blanks; the test appends the target path and three more
  // blanks to build the whole expected text.
  std::optional<std::string> messageStart;
};

TEST(FailedSave, LeavesTheOldFileAndNoTemporaryFileAndShowsTheWriteError) {
  // Only the first case sets a limit, and 8 bytes is fewer than the old file holds, so a write
  // there can start but cannot finish.
  const Failure failures[] = {
      {"the disk fills up part-way", [](const auto& f) { return f.PathOf("stand.orven"); }, 8},
      {"a missing folder", [](const auto& f) { return f.PathOf("missing/stand.orven"); }},
      {"a folder that is a file", [](const auto& f) { return f.PathOf("not-a-folder/stand.orven"); }},
      {"a full device", [](const auto&) { return std::string("/dev/full"); }},
  };
  const Writer writers[] = {
      {"save", [](Session& s, const std::string& path) { return s.Save(path); },
       "   The file could not be saved:   \r\n   "},
      {"export", [](Session& s, const std::string& path) { return ExportToFile(s, path); },
       "   The file could not be written:   \r\n   "},
      {"preferences",
       [](Session& s, const std::string& path) { return WritePreferencesFile(path, s.PreferencesToSave()); },
       std::nullopt},
  };
  // Built once outside the loops so every pairing writes the same table; draining its messages
  // here means later counts see only the failed write's message.
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {});
  session.TakeMessages();
  for (const Failure& failure : failures)
    for (const Writer& writer : writers) {
      SCOPED_TRACE(std::string(writer.name) + ", " + failure.name);
      // A fresh folder per pairing keeps one failed write's leftovers from spoiling the next
      // check.
      test::TemporaryFolder folder;
      const std::string old = folder.Write("stand.orven", OldBytes);
      folder.Write("not-a-folder", "x");
      // Taken after both entries exist, so anything the writer leaves behind shows up as an extra
      // entry.
      const std::vector<std::string> before = FolderEntries(folder.Path());
      const std::string target = failure.target(folder);
      // Set before every write so the later check proves a failed save does not clear it.
      session.TableChanged = true;
      bool written;
      {
        // Scoped to its own block so the limit ends right after the write, before the test reads
        // files back.
        std::unique_ptr<test::FileSizeLimit> limit;
        if (failure.sizeLimit) limit = std::make_unique<test::FileSizeLimit>(failure.sizeLimit);
        written = writer.write(session, target);
      }
      EXPECT_FALSE(written);
      EXPECT_EQ(FileBytes(old), OldBytes);
      // Equal listings mean no temporary or partial file stays beside the old one.
      EXPECT_EQ(FolderEntries(folder.Path()), before);
      const MessageList messages = session.TakeMessages();
      if (writer.messageStart) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Kind, MessageKind::Error);
        EXPECT_EQ(messages[0].Text, *writer.messageStart + target + "   ");
        // The table was not saved, so closing still asks about it.
        EXPECT_TRUE(session.TableChanged);
      } else {
        // The preferences writer reports nothing, so an empty list is all there is to check.
        EXPECT_TRUE(messages.empty());
      }
    }
}

TEST(FailedSave, AReadOnlyFolderKeepsTheOldFile) {
  // Root ignores the 0555 mode, so the save would succeed and the test would prove nothing.
  if (!test::PermissionsBite()) GTEST_SKIP() << "running as root, where permissions do not stop a write";
  test::TemporaryFolder folder;
  const std::string path = folder.Write("stand.orven", OldBytes);
  // 0555 keeps the folder listable but forbids creating or replacing entries in it.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  Session session(ShippedStore(), Language::Danish, ',');
  WalkThrough(session, {});
  session.TakeMessages();
  EXPECT_FALSE(session.Save(path));
  ::chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(FileBytes(path), OldBytes);
  // Only the old file remains: the failed save left no temporary file.
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"stand.orven"});
  const MessageList messages = session.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // A Danish session, so the error uses the Danish wording inside the same blank-and-CRLF frame
  // around the path.
  EXPECT_EQ(messages[0].Text, "   Filen kunne ikke gemmes:   \r\n   " + path + "   ");
}

}  // namespace
}  // namespace orven
