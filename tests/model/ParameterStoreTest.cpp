/*
 * Tests the reader of the binary species parameter file and its helpers. Fixed-size records go
 * into the species table and into rows of model parameters, and names are converted from
 * Windows-1252 to UTF-8. Radio-list indices are given to present species in code order only when
 * asked. The fixture writes bytes into a temporary folder and reads them into its store. A record
 * built byte by byte checks the layout apart from the encoder. Further tests cover the padding of
 * species list items, the fallback of the yield-table reference, the code page conversions and the
 * encoder's cut of long names.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/ParameterStore.h"
#include "model/SiteParameters.h"
#include "formats/Windows1252.h"
#include "support/ParameterFileFixture.h"

namespace orven {
namespace {

using test::Encode;
using test::Record;

class ParameterStoreTest : public ::testing::Test {
protected:
  // Writes the bytes under the name OrvenPar.drc and reads them into the fixture's store. Messages
  // default to Danish.
  ParameterFileResult Read(const std::string& bytes, Language language = Language::Danish) {
    return ReadParameterFile(store, folder.Write("OrvenPar.drc", bytes), language);
  }
  test::TemporaryFolder folder;
  ParameterStore store;
};

// Builds one record byte by byte, independently of the encoder.
std::string HandMadeRecord(unsigned char species, std::int32_t group, std::int32_t item,
                           double value, const std::string& nameDK1252) {
  // The layout traced here: the species code is in byte 0, and group and item are 4-byte ints at 4
  // and 8. The value is an 8-byte double at 16. Three length-prefixed names sit at 24, 75 and 126,
  // 51 bytes apart.
  std::string bytes(ParameterRecordSize, '\x55');  // padding must not matter
  bytes[0] = static_cast<char>(species);
  std::memcpy(&bytes[4], &group, 4);
  std::memcpy(&bytes[8], &item, 4);
  std::memcpy(&bytes[16], &value, 8);
  auto shortString = [&](int offset, const std::string& text) {
    // A length byte followed by the characters. A 51-byte slot holds up to 50 of them, the cut
    // checked in the last test.
    bytes[offset] = static_cast<char>(text.size());
    std::memcpy(&bytes[offset + 1], text.data(), text.size());
  };
  shortString(24, nameDK1252);
  shortString(75, "Silver fir");
  shortString(126, "Abies alba");
  return bytes;
}

TEST_F(ParameterStoreTest, ReadsTheRecordLayoutAndConvertsNamesToUtf8) {
  // "Alm. ædelgran" in Windows-1252: æ is byte 0xE6.
  ASSERT_TRUE(Read(HandMadeRecord(6, 4, 3, 36.709, "Alm. \xE6" "delgran")).found);
  const SpeciesEntry& fir = store.SpeciesTable[SilverFir];
  EXPECT_TRUE(fir.Present);
  EXPECT_EQ(fir.NameDK, "Alm. ædelgran");
  EXPECT_EQ(fir.NameUK, "Silver fir");
  EXPECT_EQ(fir.ScientificName, "Abies alba");
  // Group 4, item 3 lands at index 6 * 3 + 2 = 20, that is (group - 1) * 6 + item - 1. Group 2,
  // item 3 gives 8 and group 13, item 6 gives 77 below.
  EXPECT_EQ(store.P(SilverFir, 6 * 3 + 2), 36.709);
  for (int code = 0; code < SilverFir; ++code) EXPECT_FALSE(store.SpeciesTable[code].Present);
}

TEST_F(ParameterStoreTest, EncoderWritesTheSameBytesAsTheLayout) {
  std::string encoded = EncodeParameterRecord(Record(6, 4, 3, 36.709, "Alm. ædelgran",
                                                     "Silver fir", "Abies alba"));
  std::string hand = HandMadeRecord(6, 4, 3, 36.709, "Alm. \xE6" "delgran");
  ASSERT_EQ(encoded.size(), hand.size());
  // Only the bytes that carry data are compared, since the hand-made record's padding is 0x55 and
  // the encoder's may differ.
  EXPECT_EQ(encoded[0], hand[0]);
  for (int offset : {4, 8}) EXPECT_EQ(encoded.substr(offset, 4), hand.substr(offset, 4));
  EXPECT_EQ(encoded.substr(16, 8), hand.substr(16, 8));
  for (int offset : {24, 75, 126}) {
    int length = static_cast<unsigned char>(hand[offset]) + 1;
    EXPECT_EQ(encoded.substr(offset, length), hand.substr(offset, length));
  }
}

TEST_F(ParameterStoreTest, OnlyPresentSpeciesAreListedInCodeOrder) {
  ASSERT_TRUE(Read(Encode({Record(5, 1, 1, 1.0, "Douglasgran", "Douglas fir", "P. menziesii"),
                           Record(1, 1, 1, 1.0, "Eg", "Oak", "Quercus robur"),
                           Record(3, 1, 1, 1.0, "Rødgran", "Norway spruce", "Picea abies")}))
                  .found);
  // Reading leaves every RadioIndex at -1; only AssignRadioIndices sets them and returns how many
  // species are present.
  for (const SpeciesEntry& entry : store.SpeciesTable) EXPECT_EQ(entry.RadioIndex, -1);
  EXPECT_EQ(AssignRadioIndices(store), 3);
  // The n-th item of the list is the n-th present code, not code n.
  EXPECT_EQ(SpeciesAtRadioIndex(store, 0), Oak);
  EXPECT_EQ(SpeciesAtRadioIndex(store, 1), NorwaySpruce);
  EXPECT_EQ(SpeciesAtRadioIndex(store, 2), DouglasFir);
  // An index past the three listed items gives 0.
  EXPECT_EQ(SpeciesAtRadioIndex(store, 3), 0);  // no such item
  EXPECT_EQ(store.SpeciesTable[Beech].RadioIndex, -1);
}

TEST_F(ParameterStoreTest, LaterRecordWinsForValuesFirstRecordForNames) {
  // Two records share group 2 and item 3: the later value 2.5 is kept. The names stay those of the
  // species' first record.
  ASSERT_TRUE(Read(Encode({Record(0, 2, 3, 1.5, "Bøg", "Beech"),
                           Record(0, 2, 3, 2.5, "Other", "Other"),
                           Record(0, 13, 6, -7.25, "Third", "Third")}))
                  .found);
  EXPECT_EQ(store.P(Beech, 6 + 2), 2.5);
  EXPECT_EQ(store.P(Beech, 77), -7.25);
  EXPECT_EQ(store.SpeciesTable[Beech].NameDK, "Bøg");
  EXPECT_EQ(store.SpeciesTable[Beech].NameUK, "Beech");
}

TEST_F(ParameterStoreTest, SkipsRecordsOutsideTheTablesAndATrailingPartialRecord) {
  // Species 7 and 255 lie outside the species table; groups 0, 14 and -1 and items 0 and 7 lie
  // outside the parameter rows. Only the last full record, for Ash, is taken.
  std::string bytes = Encode({Record(7, 1, 1, 9.0), Record(255, 1, 1, 9.0), Record(0, 0, 1, 9.0),
                              Record(0, 14, 1, 9.0), Record(0, 1, 0, 9.0), Record(0, 1, 7, 9.0),
                              Record(0, -1, 1, 9.0), Record(2, 5, 1, 1.25)});
  // A trailing record cut to 100 of its bytes is ignored.
  bytes += EncodeParameterRecord(Record(4, 1, 1, 9.0)).substr(0, 100);
  ASSERT_TRUE(Read(bytes).found);
  // Every species-0 record was skipped, so a skipped record does not mark its species present.
  EXPECT_FALSE(store.SpeciesTable[Beech].Present);
  EXPECT_FALSE(store.SpeciesTable[SitkaSpruce].Present);
  EXPECT_TRUE(store.SpeciesTable[Ash].Present);
  EXPECT_EQ(store.P(Ash, 24), 1.25);
  for (const SpeciesParameters& row : {store.ModelParameters[Beech], store.ModelParameters[SitkaSpruce]})
    for (double p : row) EXPECT_EQ(p, 0);
}

TEST_F(ParameterStoreTest, EmptyFileIsFoundWithNoSpecies) {
  // An empty file that exists counts as found, with no message and no species.
  ParameterFileResult result = Read("");
  EXPECT_TRUE(result.found);
  EXPECT_TRUE(result.message.empty());
  EXPECT_EQ(AssignRadioIndices(store), 0);
}

TEST_F(ParameterStoreTest, MissingFileGivesTheMessageInTheLanguageInForce) {
  // The failing read below must still leave this flag cleared, so the store is reset even when the
  // file cannot be read.
  store.SpeciesTable[Beech].Present = true;  // a previous read is forgotten
  ParameterFileResult danish = ReadParameterFile(store, folder.PathOf("absent.drc"), Language::Danish);
  EXPECT_FALSE(danish.found);
  EXPECT_EQ(danish.message,
            "   Parameter-filen OrvenPar.drc blev ikke fundet!   \r\n   Programmet afsluttes.   ");
  EXPECT_FALSE(store.SpeciesTable[Beech].Present);
  ParameterFileResult english = ReadParameterFile(store, folder.PathOf("absent.drc"), Language::English);
  EXPECT_EQ(english.message,
            "   The parameter file OrvenPar.drc was not found!   \r\n"
            "   The program execution terminates.   ");
}

TEST_F(ParameterStoreTest, AFolderCountsAsMissing) {
  // PathOf("") names the folder itself.
  EXPECT_FALSE(ReadParameterFile(store, folder.PathOf(""), Language::English).found);
}

TEST(SpeciesList, ItemsArePaddedUntilWiderThanTheColumn) {
  SpeciesEntry beech{0, true, "Bøg", "Beech", "Fagus sylvatica"};
  // A fake width of 10 per byte makes the padding exact: the item ends at the first width above
  // 330, that is 34 bytes.
  auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
  std::string item = SpeciesListItem(beech, Language::English, width);
  EXPECT_EQ(item.substr(0, 7), "Beech  ");
  EXPECT_GT(width(item), 330);
  EXPECT_LE(width(item) - 10, 330);  // one blank fewer would not be wide enough
  // In UTF-8, Bøg is 4 bytes, since ø takes 2, so the name plus two blanks is 6 bytes.
  EXPECT_EQ(SpeciesListItem(beech, Language::Danish, width).substr(0, 6), "Bøg  ");
  // A wide name still gets two blanks; a width that never grows still ends.
  EXPECT_EQ(SpeciesListItem(beech, Language::English, [](const std::string&) { return 999; }),
            "Beech  (Fagus sylvatica)");
  EXPECT_FALSE(SpeciesListItem(beech, Language::English, [](const std::string&) { return 0; }).empty());
}

TEST(YieldTableReference, BeechAndOakShareOneTextAndUnknownCodesFallBackToIt) {
  SpeciesSelection selection;
  selection.CurrentSpecies = Oak;
  selection.SetYieldTableReference();
  // Oak shares Beech's reference text.
  EXPECT_EQ(selection.YieldTableReference, YieldTableReferenceFor(Beech));
  EXPECT_FALSE(selection.YieldTableReference.empty());
  // Unknown codes such as 9 and -1 fall back to Beech's text.
  EXPECT_EQ(YieldTableReferenceFor(9), YieldTableReferenceFor(Beech));
  EXPECT_EQ(YieldTableReferenceFor(-1), YieldTableReferenceFor(Beech));
}

TEST(Windows1252, RoundTripsDanishLettersAndMapsTheRestToQuestionMarks) {
  EXPECT_EQ(Windows1252ToUtf8("\xE6\xF8\xE5\xC6\xD8\xC5\x80"), "æøåÆØÅ€");
  EXPECT_EQ(Utf8ToWindows1252("æøåÆØÅ€"), "\xE6\xF8\xE5\xC6\xD8\xC5\x80");
  EXPECT_EQ(Utf8ToWindows1252("a\u4e2db"), "a?b");     // outside the code page
  EXPECT_EQ(Utf8ToWindows1252("a\xC3"), "a?");          // cut sequence
  EXPECT_EQ(Utf8ToWindows1252("\xC3(x"), "?(x");         // malformed continuation
  // All 256 single bytes, control and unassigned ones included, must come back unchanged through
  // UTF-8.
  for (int byte = 0; byte < 256; ++byte) {
    std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(one)), one) << byte;
  }
}

TEST(ParameterRecordEncoding, CutsNamesToFiftyCharacters) {
  // A 60-character name gets a length byte of 50, and the record keeps its fixed size of 184
  // bytes.
  std::string bytes = EncodeParameterRecord(Record(0, 1, 1, 0, std::string(60, 'x')));
  EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 50);
  EXPECT_EQ(bytes.size(), 184u);
}

}  // namespace
}  // namespace orven
