/*
 * Tests opening settings files that are damaged, random or oversized, and checks that a failed
 * open leaves the session as it was. The fixture builds one good table and keeps its file lines
 * and its tab-delimited export; each test writes a variant into a temporary folder and opens it in
 * a fresh or prepared Session. The damaged variants come from DamagedFileCases, and each one names
 * the line the error message must cite, where 0 means the copy should still open. SessionState
 * copies everything a user sees, so the state before and after an open can be compared field by
 * field.
 */
#include "session/SessionFixture.h"

#include "session/FileCommandRules.h"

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
    // The good lines and the good export are the baselines that every test compares with or
    // damages.
    const Session session = test::GoodTable(ShippedStore());
    good = FileLines(session.SettingsFileText());
    goodExport = session.ExportText(TabDelimiter);
  }

  struct Outcome {
    OpenOutcome outcome;
    MessageList messages;
    std::string path;
  };
  Outcome Open(const std::string& bytes, Language language = Language::English) {
    // Every call writes to damaged.orven in the same folder and opens it in a new session in the
    // given language.
    const std::string path = folder.Write("damaged.orven", bytes);
    Session session(ShippedStore(), language, '.');
    const OpenOutcome outcome = session.Open(path);
    // The current file name must be set exactly when the file opens, and stay empty after any
    // failure.
    EXPECT_EQ(session.CurrentFileName.empty(), outcome != OpenOutcome::Opened);
    return {outcome, session.TakeMessages(), path};
  }
  // Opens the file and expects the damaged-line message naming `line`, and nothing else.
  void ExpectDamagedAt(const std::string& bytes, int line) {
    Outcome result = Open(bytes);
    EXPECT_EQ(result.outcome, OpenOutcome::Damaged);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages.back().Kind, MessageKind::Error);
    // The message must name both the damaged line and the path that was written.
    EXPECT_EQ(result.messages.back().Text, DamagedMessage(Language::English, line, result.path));
  }

  test::TemporaryFolder folder;
  std::vector<std::string> good;
  std::string goodExport;
};

TEST_F(DamagedSettingsFileTest, TheUndamagedFileOpens) {
  // A changed file format shows up here first, before the damaged copies are checked against line
  // numbers.
  ASSERT_EQ(good.size(), 38u);
  Outcome result = Open(JoinLines(good));
  EXPECT_EQ(result.outcome, OpenOutcome::Opened);
  EXPECT_TRUE(result.messages.empty());
}

// Every damaged copy names its line; the copies that still read open.
TEST_F(DamagedSettingsFileTest, EveryDamagedCopyNamesItsLine) {
  for (const test::DamagedFile& damaged : test::DamagedFileCases(good, goodExport)) {
    SCOPED_TRACE(damaged.name);
    if (damaged.line == 0)
      EXPECT_EQ(Open(damaged.bytes).outcome, OpenOutcome::Opened);
    else
      ExpectDamagedAt(damaged.bytes, damaged.line);
  }
}

TEST_F(DamagedSettingsFileTest, TypedValuesThatCannotBeTypedAreSkipped) {
  std::vector<std::string> lines = good;
  // Each extra line has the shape of a typed-value line but cannot be applied: variable numbers
  // outside the catalogue or without a variable, a computed variable, or a slot outside the table;
  // a blank line is added too.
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
  // The skipped lines leave no trace: the saved text and the export equal those of the good file.
  EXPECT_EQ(session.SettingsFileText(), JoinLines(good));
  EXPECT_EQ(session.ExportText(TabDelimiter), goodExport);
  // Only the one typed value of the good file is left.
  EXPECT_EQ(session.Tables.StateTypedCount() + session.Tables.ThinTypedCount(), 1);
}

// Everything of a session the user sees or a later command reads.
struct SessionState {
  std::string file, exported, errorLine, lblSC, edtA0parameter;
  // Every field is copied once at construction, so later changes to the session do not alter the
  // snapshot.
  int species, stateTyped, thinTyped;
  bool tableChanged, descriptionEdited, useA0Model, noTableComputed;
  std::string current, recent;
  Workflow steps;

  explicit SessionState(const Session& s)
      : file(s.SettingsFileText()), exported(s.ExportText(TabDelimiter)), errorLine(s.Results.ErrorLine),
        lblSC(s.SiteView.lblSC), edtA0parameter(s.SiteView.edtA0parameter), species(s.Species.CurrentSpecies),
        stateTyped(s.Tables.StateTypedCount()), thinTyped(s.Tables.ThinTypedCount()), tableChanged(s.TableChanged),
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
  Session fresh(ShippedStore(), Language::English, '.');
  Session edited(ShippedStore(), Language::English, '.');
  // The edited session differs from the fresh one in species, typed D1, description and file name,
  // and TableChanged is set.
  WalkThrough(edited, {Oak, ClassicalYieldClass, false, 1, false, false, "90", true});
  test::TypeCell(edited, ResultGrid::BeforeThin, D1, edited.Tables.TableStartAge, "9.5");
  edited.DescriptionTyped({"My oak", "by the lake"});
  edited.CurrentFileName = "mine.orven";
  ASSERT_TRUE(edited.TableChanged);
  for (const test::DamagedFile& damaged : test::DamagedFileCases(good, goodExport)) {
    if (damaged.line == 0) continue;
    for (bool asRecent : {false, true})
      for (bool isFresh : {true, false}) {
        SCOPED_TRACE(damaged.name + (asRecent ? ", recent file" : ", Open") + (isFresh ? ", fresh" : ""));
        // A copy is taken on every pass, so each open starts from the same state.
        Session session = isFresh ? fresh : edited;
        session.TakeMessages();
        const std::string path = folder.Write("damaged.orven", damaged.bytes);
        // When the file is not opened as the recent file, RecentFileName holds an unrelated name
        // that must survive the failed open.
        session.RecentFileName = asRecent ? path : "earlier.orven";
        const SessionState before(session);
        EXPECT_EQ(asRecent ? OpenRecentFile(session) : OpenTable(session, path), OpenOutcome::Damaged);
        const MessageList messages = session.TakeMessages();
        // Exactly one message: the damaged-line error.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text, DamagedMessage(Language::English, damaged.line, path));
        SessionState(session).ExpectSameAs(before);
      }
  }
}

// Opening a whole file replaces the table, its typed values included.
TEST_F(DamagedSettingsFileTest, AWholeFileReplacesTheTable) {
  // Starts from an edited table with a typed D1 of 9.5, which the good file must replace.
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {Oak, ClassicalYieldClass, false, 1, false, false, "90", true});
  test::TypeCell(session, ResultGrid::BeforeThin, D1, session.Tables.TableStartAge, "9.5");
  const std::string path = folder.Write("good.orven", JoinLines(good));
  ASSERT_EQ(OpenTable(session, path), OpenOutcome::Opened);
  EXPECT_EQ(session.SettingsFileText(), JoinLines(good));
  EXPECT_EQ(session.ExportText(TabDelimiter), goodExport);
  EXPECT_EQ(session.Tables.StateTypedCount() + session.Tables.ThinTypedCount(), 1);
  // After the open the table counts as unchanged, and both the current and the recent file name
  // point at the opened file.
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
  // A fixed seed makes the 20 files the same on every run.
  std::mt19937 random(20240611);
  for (int file = 0; file < 20; ++file) {
    // Each file is between 1 and 4000 bytes long.
    std::string bytes(1 + random() % 4000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    Outcome result = Open(bytes);
    EXPECT_EQ(result.outcome, OpenOutcome::Damaged);
    ASSERT_FALSE(result.messages.empty());
    // Only the wording is checked, because the line named depends on the random bytes.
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

TEST_F(DamagedSettingsFileTest, AMissingFileChangesNothing) {
  for (Language language : {Language::English, Language::Danish}) {
    Session session(ShippedStore(), language, '.');
    WalkThrough(session, {});
    const std::string before = session.SettingsFileText();
    // PathOf only names a file in the folder without writing it.
    const std::string path = folder.PathOf("absent.orven");
    EXPECT_EQ(session.Open(path), OpenOutcome::Missing);
    const MessageList messages = session.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Kind, MessageKind::Error);
    // The message text is checked exactly, spaces and CRLF included.
    EXPECT_EQ(messages[0].Text, (language == Language::English ? "   The file does not exist:   \r\n   "
                                                               : "   Filen eksisterer ikke:   \r\n   ") +
                                    path + "   ");
    // The table and the current file name are left untouched.
    EXPECT_EQ(session.SettingsFileText(), before);
    EXPECT_TRUE(session.CurrentFileName.empty());
  }
}

TEST_F(DamagedSettingsFileTest, AFolderCannotBeOpened) {
  Session session(ShippedStore(), Language::English, '.');
  // PathOf("") names the folder itself; it counts as Missing, and the message contains its path.
  EXPECT_EQ(session.Open(folder.PathOf("")), OpenOutcome::Missing);
  const MessageList messages = session.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Kind, MessageKind::Error);
  EXPECT_NE(messages[0].Text.find(folder.PathOf("")), std::string::npos);
}

}  // namespace
}  // namespace orven
