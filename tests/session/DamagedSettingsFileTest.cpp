#include "session/SessionFixture.h"

#include "app/session/FileCommandRules.h"

#include <random>

namespace orven {
namespace {

using test::DamagedMessage;
using test::FileLines;
using test::JoinLines;
using test::ShippedStore;
using test::WalkThrough;

// A complete file of a first/last-thinning table with one typed value (line
// 38), and a fresh session to open its damaged copies in.
class DamagedSettingsFileTest : public ::testing::Test {
protected:
  DamagedSettingsFileTest() {
    Session session(ShippedStore(), Language::English, '.');
    WalkThrough(session, {Beech, ClassicalSiteClass, true, 0, true, false, "100", true});
    test::TypeCell(session, ResultGrid::BeforeThin, D1, session.Tables.TableStartAge, "7.5");
    good = FileLines(session.SettingsFileText());
    goodExport = session.ExportText(TabDelimiter);
  }

  struct Outcome {
    OpenOutcome outcome;
    MessageList messages;
    std::string path;
  };
  Outcome Open(const std::string& bytes, Language language = Language::English) {
    const std::string path = folder.Write("damaged.orven", bytes);
    Session session(ShippedStore(), language, '.');
    const OpenOutcome outcome = session.Open(path);
    EXPECT_EQ(session.CurrentFileName.empty(), outcome != OpenOutcome::Opened);
    return {outcome, session.TakeMessages(), path};
  }
  // Opens the file and expects the damaged-line message naming `line`, and nothing else.
  void ExpectDamagedAt(const std::string& bytes, int line) {
    Outcome result = Open(bytes);
    EXPECT_EQ(result.outcome, OpenOutcome::Damaged);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages.back().Kind, MessageKind::Error);
    EXPECT_EQ(result.messages.back().Text, DamagedMessage(Language::English, line, result.path));
  }

  test::TemporaryFolder folder;
  std::vector<std::string> good;
  std::string goodExport;
};

TEST_F(DamagedSettingsFileTest, TheUndamagedFileOpens) {
  ASSERT_EQ(good.size(), 38u);
  Outcome result = Open(JoinLines(good));
  EXPECT_EQ(result.outcome, OpenOutcome::Opened);
  EXPECT_TRUE(result.messages.empty());
}

TEST_F(DamagedSettingsFileTest, ATruncatedFileNamesTheFirstMissingLine) {
  for (std::size_t kept = 1; kept <= 36; ++kept) {
    SCOPED_TRACE(kept);
    const std::vector<std::string> lines(good.begin(), good.begin() + static_cast<long>(kept));
    // Line 2 is text and may be absent; line 3 holds the first number.
    ExpectDamagedAt(JoinLines(lines), kept == 1 ? 3 : static_cast<int>(kept) + 1);
  }
  // Without its typed values the file is complete.
  const std::vector<std::string> settingsOnly(good.begin(), good.begin() + 37);
  EXPECT_EQ(Open(JoinLines(settingsOnly)).outcome, OpenOutcome::Opened);
}

TEST_F(DamagedSettingsFileTest, LettersInAnyNumberFieldNameTheLine) {
  // Lines 3 to 34 and the typed-value line 38 hold numbers before their labels.
  std::vector<int> numberLines;
  for (int line = 3; line <= 34; ++line) numberLines.push_back(line);
  numberLines.push_back(38);
  for (int line : numberLines) {
    const std::string& text = good[line - 1];
    const std::size_t end = std::min(text.find('{'), text.size());
    for (std::size_t start = text.find_first_not_of(' '); start < end;) {
      std::size_t stop = std::min(text.find(' ', start), end);
      SCOPED_TRACE("line " + std::to_string(line) + " field at " + std::to_string(start));
      std::vector<std::string> lines = good;
      lines[line - 1] = text.substr(0, start) + "x" + text.substr(start + 1, std::string::npos);
      ExpectDamagedAt(JoinLines(lines), line);
      start = text.find_first_not_of(' ', stop);
    }
  }
}

TEST_F(DamagedSettingsFileTest, RadioItemsOutsideTheirGroupNameTheLine) {
  struct Case {
    int line;
    const char* values;
  };
  const Case cases[] = {
      {3, "  7"}, {3, " -2"}, {4, "  5"}, {5, "  2"}, {7, "  4"}, {8, "  2"},
      {9, "  3  20.0000"}, {10, "  2"}, {11, "  2"}, {12, "  3"}, {12, " -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    std::vector<std::string> lines = good;
    lines[c.line - 1] = std::string(c.values) + "      {label}";
    ExpectDamagedAt(JoinLines(lines), c.line);
  }
  // No item chosen (-1) is a value of every group.
  std::vector<std::string> lines = good;
  lines[10] = " -1      {Years to be shown in tables}";
  EXPECT_EQ(Open(JoinLines(lines)).outcome, OpenOutcome::Opened);
}

TEST_F(DamagedSettingsFileTest, AgesThatCannotMakeATableNameTheLine) {
  // The good file: thinning ramp 25 to 60, table 20 to 100, sixteen thinning ages.
  struct Case {
    int line;
    const char* values;
  };
  const Case cases[] = {
      {24, "        25"},                     // last thinning not after the first
      {25, "        15"},                     // the table starts before 16 years
      {25, "       250"},                     // no room for a second year
      {26, "        20"},                     // the table ends where it starts
      {26, "       251"},                     // beyond the 250 years of the table
      {27, "         0"}, {27, "       201"},  // constant interval outside 1..200
      {28, "         0"}, {28, "       201"},  // divisor outside 1..200
      {34, " 17   20 22"},                    // fewer ages than announced
      {34, "251   20 22"},                    // more ages than years
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + c.values);
    std::vector<std::string> lines = good;
    lines[c.line - 1] = std::string(c.values) + "      {label}";
    ExpectDamagedAt(JoinLines(lines), c.line);
  }
}

TEST_F(DamagedSettingsFileTest, TypedValuesThatCannotBeTypedAreSkipped) {
  std::vector<std::string> lines = good;
  for (const char* line : {" 47   1  1.000000E+0001",    // beyond the catalogue
                           " -1   1  1.000000E+0001",
                           " 46   1  1.000000E+0001",    // no variable
                           "  6   1  1.000000E+0002",    // V1 is always computed
                           "  4   0  1.000000E+0003",    // before the first year
                           "  4 251  1.000000E+0003",    // after the last slot
                           ""})                           // a blank line
    lines.push_back(line);
  const std::string path = folder.Write("extra.orven", JoinLines(lines));
  Session session(ShippedStore(), Language::English, '.');
  ASSERT_EQ(session.Open(path), OpenOutcome::Opened);
  EXPECT_TRUE(session.TakeMessages().empty());
  EXPECT_EQ(session.SettingsFileText(), JoinLines(good));
  EXPECT_EQ(session.ExportText(TabDelimiter), goodExport);
  EXPECT_EQ(session.Tables.StateTypedCount + session.Tables.ThinTypedCount, 1);
}

// Everything of a session the user sees or a later command reads.
struct SessionState {
  std::string file, exported, errorLine, lblSC, edtA0parameter;
  int species, stateTyped, thinTyped;
  bool tableChanged, descriptionEdited, useA0Model, noTableComputed;
  std::string current, recent;
  Workflow steps;

  explicit SessionState(const Session& s)
      : file(s.SettingsFileText()), exported(s.ExportText(TabDelimiter)), errorLine(s.Results.ErrorLine),
        lblSC(s.SiteView.lblSC), edtA0parameter(s.SiteView.edtA0parameter), species(s.Species.CurrentSpecies),
        stateTyped(s.Tables.StateTypedCount), thinTyped(s.Tables.ThinTypedCount), tableChanged(s.TableChanged),
        descriptionEdited(s.DescriptionEdited), useA0Model(s.Site.UseA0Model), noTableComputed(s.NoTableComputed),
        current(s.CurrentFileName), recent(s.RecentFileName), steps(s.Steps) {}

  void ExpectSameAs(const SessionState& o) const {
    EXPECT_EQ(file, o.file);  // species, site, regime, columns, description, typed values
    EXPECT_EQ(exported, o.exported);
    EXPECT_EQ(errorLine, o.errorLine);
    EXPECT_EQ(lblSC, o.lblSC);
    EXPECT_EQ(edtA0parameter, o.edtA0parameter);
    EXPECT_EQ(species, o.species);
    EXPECT_EQ(stateTyped, o.stateTyped);
    EXPECT_EQ(thinTyped, o.thinTyped);
    EXPECT_EQ(tableChanged, o.tableChanged);
    EXPECT_EQ(descriptionEdited, o.descriptionEdited);
    EXPECT_EQ(useA0Model, o.useA0Model);
    EXPECT_EQ(noTableComputed, o.noTableComputed);
    EXPECT_EQ(current, o.current);
    EXPECT_EQ(recent, o.recent);
    EXPECT_EQ(steps.StepEnabled, o.steps.StepEnabled);
    EXPECT_EQ(steps.StepPending, o.steps.StepPending);
    EXPECT_EQ(steps.LabelBlue, o.steps.LabelBlue);
    EXPECT_EQ(steps.TargetGGroupEnabled, o.steps.TargetGGroupEnabled);
    EXPECT_EQ(steps.ThinningGroupEnabled, o.steps.ThinningGroupEnabled);
    EXPECT_EQ(steps.FinalEnabled, o.steps.FinalEnabled);
  }
};

// A file that cannot be read to its end leaves the table as it was, whether
// opened by Open or as the recent file, and on a fresh start as on a table
// with unsaved typed values.
TEST_F(DamagedSettingsFileTest, ADamagedFileLeavesTheTableAsItWas) {
  auto replaced = [&](int line, const std::string& text) {
    std::vector<std::string> lines = good;
    lines[line - 1] = text;
    return JoinLines(lines);
  };
  std::string binary;
  for (int k = 0; k < 3 * 256; ++k) binary += static_cast<char>(k);
  struct Case {
    const char* name;
    std::string bytes;
    int line;
  };
  const Case cases[] = {
      {"an export", goodExport, 3},
      {"truncated", JoinLines({good.begin(), good.begin() + 20}), 21},
      {"line 6", replaced(6, "  x.000000      {Basal area correction factor}"), 6},
      {"line 19", replaced(19, " seven      {Site class}"), 19},
      {"line 29", replaced(29, "     thin      {Thinning intensity, start}"), 29},
      {"line 34", replaced(34, "  3   30 34 forty       {Years of thinning}"), 34},
      {"typed value", replaced(38, "  3   1  x.500000E+0000"), 38},
      {"empty", "", 3},
      {"binary", binary, 3},
  };
  for (bool asRecent : {false, true})
    for (bool fresh : {true, false})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (asRecent ? ", recent file" : ", Open") + (fresh ? ", fresh" : ""));
        Session session(ShippedStore(), Language::English, '.');
        if (!fresh) {
          WalkThrough(session, {Oak, ClassicalYieldClass, false, 1, false, false, "90", true});
          test::TypeCell(session, ResultGrid::BeforeThin, D1, session.Tables.TableStartAge, "9.5");
          session.DescriptionTyped({"My oak", "by the lake"});
          session.CurrentFileName = "mine.orven";
          ASSERT_TRUE(session.TableChanged);
        }
        session.TakeMessages();
        const std::string path = folder.Write("damaged.orven", c.bytes);
        session.RecentFileName = asRecent ? path : "earlier.orven";
        const SessionState before(session);
        EXPECT_EQ(asRecent ? OpenRecentFile(session) : OpenTable(session, path), OpenOutcome::Damaged);
        const MessageList messages = session.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text, DamagedMessage(Language::English, c.line, path));
        SessionState(session).ExpectSameAs(before);
      }
}

// Opening a whole file replaces the table, its typed values included.
TEST_F(DamagedSettingsFileTest, AWholeFileReplacesTheTable) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {Oak, ClassicalYieldClass, false, 1, false, false, "90", true});
  test::TypeCell(session, ResultGrid::BeforeThin, D1, session.Tables.TableStartAge, "9.5");
  const std::string path = folder.Write("good.orven", JoinLines(good));
  ASSERT_EQ(OpenTable(session, path), OpenOutcome::Opened);
  EXPECT_EQ(session.SettingsFileText(), JoinLines(good));
  EXPECT_EQ(session.ExportText(TabDelimiter), goodExport);
  EXPECT_EQ(session.Tables.StateTypedCount + session.Tables.ThinTypedCount, 1);
  EXPECT_FALSE(session.TableChanged);
  EXPECT_EQ(session.CurrentFileName, path);
  EXPECT_EQ(session.RecentFileName, path);
}

TEST_F(DamagedSettingsFileTest, TheMessageIsInTheInterfaceLanguage) {
  Outcome result = Open("", Language::Danish);
  EXPECT_EQ(result.outcome, OpenOutcome::Damaged);
  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_EQ(result.messages[0].Text, DamagedMessage(Language::Danish, 3, result.path));
}

TEST_F(DamagedSettingsFileTest, RandomBytesAreDamage) {
  std::mt19937 random(20240611);
  for (int file = 0; file < 20; ++file) {
    std::string bytes(1 + random() % 4000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    Outcome result = Open(bytes);
    EXPECT_EQ(result.outcome, OpenOutcome::Damaged);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_NE(result.messages.back().Text.find("Invalid numeric input in line"), std::string::npos);
  }
}

TEST_F(DamagedSettingsFileTest, HugeLines) {
  // A long description is only text.
  std::vector<std::string> lines = good;
  lines[1] = std::string(3'000'000, 'a') + "\xAC";
  const std::string path = folder.Write("long.orven", JoinLines(lines));
  Session session(ShippedStore(), Language::English, '.');
  ASSERT_EQ(session.Open(path), OpenOutcome::Opened);
  ASSERT_EQ(session.Description.size(), 1u);
  EXPECT_EQ(session.Description[0].size(), 3'000'000u);

  // A number of a hundred thousand digits does not fit.
  lines = good;
  lines[2] = std::string(100'000, '1') + "      {Tree species number}";
  ExpectDamagedAt(JoinLines(lines), 3);
  lines = good;
  lines[5] = " 1" + std::string(100'000, '0') + ".0      {Basal area correction factor}";
  ExpectDamagedAt(JoinLines(lines), 6);
}

TEST_F(DamagedSettingsFileTest, AnEmptyFileIsDamaged) { ExpectDamagedAt("", 3); }

TEST_F(DamagedSettingsFileTest, AMissingFileChangesNothing) {
  for (Language language : {Language::English, Language::Danish}) {
    Session session(ShippedStore(), language, '.');
    WalkThrough(session, {});
    const std::string before = session.SettingsFileText();
    const std::string path = folder.PathOf("absent.orven");
    EXPECT_EQ(session.Open(path), OpenOutcome::Missing);
    const MessageList messages = session.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Kind, MessageKind::Error);
    EXPECT_EQ(messages[0].Text, (language == Language::English ? "   The file does not exist:   \r\n   "
                                                               : "   Filen eksisterer ikke:   \r\n   ") +
                                    path + "   ");
    EXPECT_EQ(session.SettingsFileText(), before);
    EXPECT_TRUE(session.CurrentFileName.empty());
  }
}

TEST_F(DamagedSettingsFileTest, AFolderCannotBeOpened) {
  Session session(ShippedStore(), Language::English, '.');
  EXPECT_EQ(session.Open(folder.PathOf("")), OpenOutcome::Missing);
  const MessageList messages = session.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Kind, MessageKind::Error);
  EXPECT_NE(messages[0].Text.find(folder.PathOf("")), std::string::npos);
}

}  // namespace
}  // namespace orven
