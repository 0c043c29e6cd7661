// The rules of the tables page outside the session's handlers: the controls
// below the grids, the up-down buttons, the heading positions, the colours of
// the first-year grid, the column dialog, and the File menu's core side.
#include "session/SessionFixture.h"

#include "session/FileCommandRules.h"
#include "session/TablesPageRules.h"

namespace orven {
namespace {

using test::ShippedStore;
using test::WalkThrough;

// Before the walk reaches its last step, the year and interval controls are hidden. After the
// walk, only the proportional-interval edit is shown. A typed thinning hides the interval choice
// but leaves the year display.
TEST(ScheduleControls, FollowTheRuleAndLockWhileThinningsAreTyped) {
  Session s(ShippedStore(), Language::English, '.');
  const ScheduleControls before = ScheduleControlsOf(s);  // before the final step
  EXPECT_FALSE(before.ShowYears || before.ThinInterval || before.Objects.Interval1 || before.Objects.Interval2);
  WalkThrough(s, {});
  ScheduleControls controls = ScheduleControlsOf(s);
  EXPECT_TRUE(controls.ShowYears && controls.ThinInterval);
  EXPECT_TRUE(controls.Objects.Interval2);  // proportional, as the final step chooses
  EXPECT_FALSE(controls.Objects.Interval1 || controls.Objects.ThinYearEdit || controls.Objects.ThinYearLabel);

  // A G2 value typed at the second thinning age makes the thinning table count as typed.
  test::TypeCell(s, ResultGrid::Thinning, G2, test::SecondThinningAge(s), "2");
  ASSERT_TRUE(s.Tables.ThinTableTyped());
  controls = ScheduleControlsOf(s);
  EXPECT_TRUE(controls.ShowYears);
  EXPECT_FALSE(controls.ThinInterval || controls.Objects.Interval2);
}

// Read together, the cases show that the text is brought into 1..200 before it is stepped. "250"
// becomes 200, and stepping down gives 199. Unreadable or empty text counts as 1, so "x" up gives
// 2 and "" down stays at 1. Surrounding spaces are ignored.
TEST(UpDown, StepsWithinOneTo200) {
  const struct {
    const char* text;
    int step;
    const char* expected;
  } cases[] = {{"5", 1, "6"}, {"5", -1, "4"}, {"1", -1, "1"}, {"200", 1, "200"},
               {"250", -1, "199"}, {"x", 1, "2"}, {"", -1, "1"}, {" 7 ", 1, "8"}};
  for (const auto& c : cases) EXPECT_EQ(UpDownText(c.text, c.step), c.expected) << c.text << " " << c.step;
}

// One step up on interval 2 gives "11" and also rebuilds the thinning-year text. An entered "0" is
// refused, and the refusal queues exactly one message.
TEST(UpDown, AStepAppliesTheInterval) {
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  const std::string before = s.Schedule.edtThinYear;
  ThinIntervalStepped(s, 2, +1);
  EXPECT_EQ(s.Schedule.edtThinInterval2, "11");
  EXPECT_NE(s.Schedule.edtThinYear, before);
  EXPECT_FALSE(ThinIntervalEntered(s, 2, "0"));
  EXPECT_EQ(s.TakeMessages().size(), 1u);
}

// The second case bears out the limits. The first heading stays at 0. The second is placed at 0 +
// 100 + 20 = 120, which is the first heading's width from the third argument plus the 20-pixel
// gap. The third is held at 500 − 215 = 285.
TEST(CaptionPositions, CentreEachHeadingWithinItsLimits) {
  // Wide grids: each heading centred and moved left by its own amount.
  EXPECT_EQ(CaptionPositions({0, 310, 560}, {308, 248, 308}, {100, 60, 180}, 900),
            (std::array<int, 3>{94, 399, 594}));
  // The first heading never left of 0; the second kept 20 pixels after the
  // first; the third never right of the panel width minus 215.
  EXPECT_EQ(CaptionPositions({0, 60, 120}, {60, 60, 600}, {100, 60, 180}, 500),
            (std::array<int, 3>{0, 120, 285}));
}

// The colours of a first-year row follow its state. An untouched row has the window colour. Typed
// D1 and N1 rows are yellow with green text. Row 3 is blocked by those two. An RTA1 value error is
// red. The dark selection colours apply with the last flag set, but the grey background applies
// when the fourth flag is false.
TEST(InitStateColours, TypedBlockedErrorAndDisabled) {
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  ProjectionTables& t = s.Tables;
  const auto rgb = [](int r, int g, int b) {
    return CellColour::Of(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
  };
  // Before anything is typed, the background is a system colour kind rather than an RGB value, so
  // only its kind is compared.
  EXPECT_EQ(InitStateColours(t, 1, true, true, false).background.kind, CellColour::Kind::Window);
  t.SetTyped(D1, 0, 10.0);
  t.SetTyped(N1, 0, 2000.0);
  EXPECT_EQ(InitStateColours(t, 1, true, true, false).background, rgb(250, 250, 150));
  EXPECT_EQ(InitStateColours(t, 1, true, true, false).text, rgb(0, 128, 0));
  // G1 with D1 and N1 typed over-determines the stand.
  EXPECT_EQ(InitStateColours(t, 3, true, true, false).background, rgb(190, 250, 190));
  // ValueError is indexed by variable and then by year slot, and slot 0 is the first year.
  t.ValueError[RTA1][0] = true;
  EXPECT_EQ(InitStateColours(t, 4, true, true, false).background, rgb(250, 190, 190));
  EXPECT_EQ(InitStateColours(t, 4, true, true, false).text, rgb(220, 0, 0));
  EXPECT_EQ(InitStateColours(t, 1, true, true, true).background, rgb(0, 100, 150));
  EXPECT_EQ(InitStateColours(t, 1, true, true, true).text, rgb(255, 255, 255));
  EXPECT_EQ(InitStateColours(t, 1, true, false, true).background, rgb(0xE6, 0xE6, 0xE6));
}

// Row 1 (D1) is typed itself and accepts keystrokes. Row 3 is blocked by typed D1 and N1, so its
// first keystroke is refused and the row text is reset.
TEST(InitStateKeystroke, ABlockedRowIsRefusedOncePerEdit) {
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  s.Tables.SetTyped(D1, 0, 10.0);
  s.Tables.SetTyped(N1, 0, 2000.0);
  GridSelectCell(s.Typing);
  EXPECT_FALSE(InitStateKeystroke(s, 1, "9").ResetText.has_value());  // D1 itself is not blocked
  EXPECT_EQ(s.InitStateCells[1], "9");
  // Selecting a cell again starts a new edit, so the refusal on row 3 can fire.
  GridSelectCell(s.Typing);
  const InitStateKeystrokeVerdict refused = InitStateKeystroke(s, 3, "5");
  ASSERT_TRUE(refused.ResetText.has_value());
  ASSERT_TRUE(refused.Refusal.has_value());
  EXPECT_EQ(s.InitStateCells[3], *refused.ResetText);
  // The view shows the refusal once the keystroke is over: nothing is queued.
  EXPECT_TRUE(s.TakeMessages().empty());
  // The second keystroke of the same edit passes with neither a refusal nor a reset, because the
  // refusal is given only once per edit.
  const InitStateKeystrokeVerdict again = InitStateKeystroke(s, 3, "55");
  EXPECT_FALSE(again.Refusal.has_value() || again.ResetText.has_value());
  // Escape: the row holds what its cell shows.
  InitStateEditCancelled(s, 1, "14.0");
  EXPECT_EQ(s.InitStateCells[1], "14.0");
}

// A keystroke's verdict carries the refusal and the stored text; nothing is
// queued for the message boxes while the cell editor is open.
TEST(GridTyping, ARefusedKeystrokeReturnsItsMessageAndTheStoredText) {
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  // RowAges[1] is the second year row. D1 may be typed only in the first year, which is why the
  // refusal text mentions "first year".
  const auto [column, row] = test::CellOf(s, ResultGrid::BeforeThin, D1, s.Tables.RowAges[1]);
  GridSelectCell(s.Typing);
  const GridKeystroke first = s.GridSetEditText(ResultGrid::BeforeThin, column, row, "7");
  ASSERT_TRUE(first.Refusal.has_value());
  EXPECT_NE(first.Refusal->Text.find("first year"), std::string::npos);
  ASSERT_TRUE(first.ResetText.has_value());
  // Grid rows are read with row − 1 because grid row 0 is the heading. The reset text is the value
  // the grid already stores.
  EXPECT_EQ(*first.ResetText, s.Results.Grids[0].Rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)]);
  EXPECT_TRUE(s.PendingMessages().empty());
  const GridKeystroke second = s.GridSetEditText(ResultGrid::BeforeThin, column, row, "77");
  EXPECT_FALSE(second.Refusal.has_value() || second.ResetText.has_value());
}

// Everything that rebuilds the rows commits the pending edit first, at the
// variable and year it was typed for; Escape gives it up.
TEST(GridTyping, RowChangesCommitThePendingEditWhereItWasTyped) {
  // Each road is a handler that rebuilds the grid rows, paired with a name that is used in the
  // failure messages.
  const std::vector<std::pair<const char*, std::function<void(Session&)>>> roads = {
      {"all years", [](Session& s) { s.rgShowYearsClick(0); }},
      {"interval up-arrow", [](Session& s) { ThinIntervalStepped(s, 2, +1); }},
      {"interval kind", [](Session& s) { ThinIntervalChosen(s, 0); }},
      {"thinning ages", [](Session& s) { s.edtThinYearExit("30, 40"); }},
      {"end age", [](Session& s) { s.edtEndAgeExit("70"); }},
      {"tables page", [](Session& s) { s.ShowTablesPage(); }},
      {"update", [](Session& s) { s.miUpdateClick(); }},
  };
  // Each road runs in a fresh Danish session, using the comma separator, once with AutoUpdate on
  // and once with it off.
  for (const auto& [road, change] : roads) {
    for (bool autoUpdate : {true, false}) {
      Session s(ShippedStore(), Language::Danish, ',');
      WalkThrough(s, {});
      s.AutoUpdate = autoUpdate;
      const int age = test::SecondThinningAge(s);
      // Typed values are stored by year slot, which is the age minus the table's start age.
      const int year = age - s.Tables.TableStartAge;
      const auto [column, row] = test::CellOf(s, ResultGrid::Thinning, N2, age);
      const std::string interval = s.Schedule.edtThinInterval2;
      const int kind = s.Schedule.rgThinInterval;
      GridSelectCell(s.Typing);
      s.GridSetEditText(ResultGrid::Thinning, column, row, "150");
      change(s);
      EXPECT_TRUE(s.Tables.Typed(N2, year)) << road;
      EXPECT_EQ(s.Tables.TypedValue(N2, year), 150.0) << road;
      EXPECT_EQ(s.Tables.ThinTypedCount(), 1) << road;
      // The two interval roads must also leave the interval text and kind untouched, because the
      // committed thinning locks them.
      if (std::string(road).starts_with("interval")) {
        // The typed thinning locks the interval.
        EXPECT_EQ(s.Schedule.edtThinInterval2, interval) << road;
        EXPECT_EQ(s.Schedule.rgThinInterval, kind) << road;
      }
    }
  }

  // An edit given up with GridEditCancelled is not committed by a later row change or by an
  // explicit CommitEdit, and no message is queued.
  Session s(ShippedStore(), Language::Danish, ',');
  WalkThrough(s, {});
  const int age = test::SecondThinningAge(s);
  const auto [column, row] = test::CellOf(s, ResultGrid::Thinning, G2, age);
  GridSelectCell(s.Typing);
  s.GridSetEditText(ResultGrid::Thinning, column, row, "3");
  s.GridEditCancelled(ResultGrid::Thinning);
  s.rgShowYearsClick(0);
  s.CommitEdit(ResultGrid::Thinning);
  EXPECT_EQ(s.Tables.ThinTypedCount(), 0);
  EXPECT_TRUE(s.TakeMessages().empty());
}

TEST(ColumnDialog, ClosingAppliesTheChecksInCatalogueOrder) {
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  s.Columns.BeforeThinChecked.fill(false);
  s.Columns.BeforeThinChecked[8] = s.Columns.BeforeThinChecked[0] = true;
  ColumnDialogClosed(s);
  EXPECT_EQ(s.Results.Grids[0].Headers, (std::vector<std::string>{"T", "RS1"}));
  s.Columns.BeforeThinChecked.fill(false);
  ColumnDialogClosed(s);
  EXPECT_EQ(s.Results.Grids[0].Headers, (std::vector<std::string>{"???"}));
}

// The overwrite question is asked only while TableChanged is set, and it uses the session's
// language.
TEST(FileCommands, TheOpenQuestionOnlyWhileChanged) {
  Session s(ShippedStore(), Language::Danish, ',');
  EXPECT_FALSE(OpenQuestion(s).has_value());
  s.TableChanged = true;
  const auto question = OpenQuestion(s);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->Kind, MessageKind::Question);
  EXPECT_EQ(question->Caption, " Overskriv den aktuelle produktionsoversigt?");
}

// The filter list is indexed by FileDialogTexts constants. In Danish, filter 0 is the text-file
// filter.
TEST(FileCommands, DialogTextsAndDefaultExtensions) {
  const FileDialogTexts english = FileDialogTextsOf(Language::English);
  EXPECT_EQ(english.OpenTitle, " Open a growth and yield table ");
  EXPECT_EQ(english.Filters[FileDialogTexts::TableFilter].Pattern, "*.orven");
  EXPECT_EQ(FileDialogTextsOf(Language::Danish).Filters[0].Name, "Tekstfiler (*.txt)");
}

// The cases show that the extension is appended after a dot unless the name already ends in it,
// compared without regard to case. A dot inside the name or in a folder does not count, and a
// different extension is kept with the new one added after it.
TEST(FileCommands, SavedNamesEndInTheirExtension) {
  struct Case {
    const char *chosen, *extension, *saved;
  };
  const Case cases[] = {
      {"/a/rødgran bon2.5", "orven", "/a/rødgran bon2.5.orven"},  // a dot is not an extension
      {"/a/rødgran bon2.5", "txt", "/a/rødgran bon2.5.txt"},
      {"/a/b", "orven", "/a/b.orven"},
      {"/a.b/c", "orven", "/a.b/c.orven"},
      {"/a/c.orven", "orven", "/a/c.orven"},
      {"/a/C.ORVEN", "orven", "/a/C.ORVEN"},
      {"/a/c.Txt", "txt", "/a/c.Txt"},
      {"/a/c.txt", "orven", "/a/c.txt.orven"},  // a table is never saved as text
      {"/a/c.orven", "txt", "/a/c.orven.txt"},
      {"/a/corven", "orven", "/a/corven.orven"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.chosen, c.extension), c.saved) << c.chosen;
}

// The dialog asked about the name as typed; the file written is asked about
// only when it is another one that exists.
TEST(FileCommands, ReplacingTheFileWithTheAddedExtensionIsAsked) {
  // The first path is the name as typed and the second is the file to be written. There is no
  // question when the written file does not exist, or when it is the typed name itself.
  test::TemporaryFolder folder;
  const std::string existing = folder.Write("beech bon2.5.orven", "old");
  Session s(ShippedStore(), Language::English, '.');
  EXPECT_FALSE(ReplaceQuestion(s, folder.PathOf("oak"), folder.PathOf("oak.orven")).has_value());
  EXPECT_FALSE(ReplaceQuestion(s, existing, existing).has_value());
  const auto question = ReplaceQuestion(s, folder.PathOf("beech bon2.5"), existing);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->Kind, MessageKind::Question);
  EXPECT_NE(question->Text.find(existing), std::string::npos);
}

// With TabDelimiter off, the file holds ExportText(';') byte for byte. A folder that does not
// exist makes the write fail and queues one message.
TEST(FileCommands, ExportWritesTheChosenDelimiterAndReportsAFailedWrite) {
  test::TemporaryFolder folder;
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  s.TabDelimiter = false;
  const std::string path = folder.PathOf("table.txt");
  ASSERT_TRUE(ExportToFile(s, path));
  EXPECT_EQ(test::ReadBytes(path), s.ExportText(';'));
  EXPECT_FALSE(ExportToFile(s, folder.PathOf("missing/table.txt")));
  EXPECT_EQ(s.TakeMessages().size(), 1u);
}

// Opening a recent file clears the blue highlight on every step. A recent file that no longer
// exists returns Missing and empties RecentFileName, so it is not offered again.
TEST(FileCommands, AGoneRecentFileIsForgottenAndAnOpenedOneGreysTheSteps) {
  test::TemporaryFolder folder;
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  const std::string path = folder.PathOf("beech.orven");
  ASSERT_TRUE(s.Save(path));
  s.RecentFileName = path;
  ASSERT_EQ(OpenRecentFile(s), OpenOutcome::Opened);
  for (int step = 1; step <= Workflow::Steps; ++step) EXPECT_FALSE(s.Steps.LabelBlue[step]) << step;
  s.RecentFileName = folder.PathOf("gone.orven");
  EXPECT_EQ(OpenRecentFile(s), OpenOutcome::Missing);
  EXPECT_TRUE(s.RecentFileName.empty());
}

}  // namespace
}  // namespace orven

namespace orven {
namespace {

// Each flag is true while its control is open. A typed first-year value closes only the start age.
// A typed thinning closes every control listed.
TEST(ThinningPageLocks, TypedValuesLockWhatWouldMoveThem) {
  Session s(ShippedStore(), Language::English, '.');
  WalkThrough(s, {});
  ThinningPageLocks locks = ThinningPageLocksOf(s);
  EXPECT_TRUE(locks.Preset && locks.TargetGGroup && locks.AgeRange && locks.StartAge);
  EXPECT_FALSE(locks.ThinningGroup);  // the standard regime is chosen

  test::TypeCell(s, ResultGrid::BeforeThin, D1, s.Tables.TableStartAge, "8");
  ASSERT_TRUE(s.Tables.StateTableTyped());
  locks = ThinningPageLocksOf(s);
  EXPECT_TRUE(locks.Preset && locks.TargetGGroup && locks.AgeRange);
  EXPECT_FALSE(locks.StartAge);

  test::TypeCell(s, ResultGrid::Thinning, G2, test::SecondThinningAge(s), "2");
  ASSERT_TRUE(s.Tables.ThinTableTyped());
  locks = ThinningPageLocksOf(s);
  EXPECT_FALSE(locks.Preset || locks.TargetGGroup || locks.ThinningGroup || locks.AgeRange || locks.StartAge);
}

}  // namespace
}  // namespace orven
