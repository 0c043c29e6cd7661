// The decisions the desktop's views ask the session for: they show the
// answer and hold no rule of their own.

#include <random>

#include "session/FieldLeaving.h"
#include "session/Navigation.h"
#include "session/TablesPageRules.h"
#include "session/SessionFixture.h"

namespace orven {
namespace {

using test::ShippedStore;

// The labels follow the separator the session was built with, so an English session shows "0.8"
// and a Danish one shows "0,8".
TEST(ModeScaleLabels, ShowTheScaleOfTheModeInTheSessionsSeparator) {
  EXPECT_EQ(Session(ShippedStore(), Language::English, '.').ModeScaleLabels(),
            (std::array<std::string, 3>{"0.8", "1.0", "1.2"}));
  EXPECT_EQ(Session(ShippedStore(), Language::Danish, ',').ModeScaleLabels(),
            (std::array<std::string, 3>{"0,8", "1,0", "1,2"}));
}

// The cases show that the item is shown whenever a recent name exists. It is enabled only when
// that name also differs from the current file.
TEST(RecentFileItem, IsShownWithARecentFileAndEnabledUnlessItIsTheOpenOne) {
  struct Case {
    std::string recent, current;
    bool shown, enabled;
  };
  const Case cases[] = {
      {"", "", false, false},
      {"", "/a/b.orven", false, false},
      {"/a/b.orven", "", true, true},
      {"/a/b.orven", "/a/c.orven", true, true},
      {"/a/b.orven", "/a/b.orven", true, false},
  };
  for (const Case& c : cases) {
    Session s(ShippedStore(), Language::English, '.');
    s.RecentFileName = c.recent;
    s.CurrentFileName = c.current;
    EXPECT_EQ(s.RecentFileShown(), c.shown) << c.recent << " / " << c.current;
    EXPECT_EQ(s.RecentFileEnabled(), c.enabled) << c.recent << " / " << c.current;
  }
}

// SaveAs to the recent path makes it the current file, which disables the item.
TEST(RecentFileItem, IsDisabledOnceSavedAsTheRecentFile) {
  test::TemporaryFolder folder;
  Session s(ShippedStore(), Language::English, '.');
  test::WalkThrough(s, {});
  s.RecentFileName = folder.PathOf("table.orven");
  ASSERT_TRUE(s.RecentFileEnabled());
  ASSERT_TRUE(s.SaveAs(s.RecentFileName));
  EXPECT_EQ(s.CurrentFileName, s.RecentFileName);
  EXPECT_FALSE(s.RecentFileEnabled());
}

// ReturningUser holds when preferences were read and no species is chosen. Even then, the jump to
// the site page is offered only from the Welcome or Guide page.
TEST(ReturningUser, GoesToTheSitePageFromTheFirstPagesOnlyWithoutASpecies) {
  struct Case {
    bool preferencesRead;
    bool speciesChosen;
    PageId shown;
    std::optional<PageId> page;
  };
  const Case cases[] = {
      {true, false, PageId::Welcome, PageId::Site}, {true, false, PageId::Guide, PageId::Site},
      {true, false, PageId::Site, {}},              {true, false, PageId::Description, {}},
      {true, true, PageId::Welcome, {}},            {false, false, PageId::Welcome, {}},
  };
  for (const Case& c : cases) {
    Session s(ShippedStore(), Language::English, '.');
    s.PreferencesRead = c.preferencesRead;
    if (c.speciesChosen) s.rgSpeciesClick(0);
    EXPECT_EQ(s.ReturningUser(), c.preferencesRead && !c.speciesChosen);
    EXPECT_EQ(s.ReturningUserPage(c.shown), c.page)
        << c.preferencesRead << c.speciesChosen << " from page " << PageIndex(c.shown);
  }
}

// The check runs only when focus moves to another control of a field that is enabled and visible.
// Menus and other windows never trigger it.
TEST(FieldLeaving, OnlyAMoveToAnotherControlOfAShownEnabledFieldRunsTheCheck) {
  struct Case {
    FocusMove move;
    bool enabled, visible, runs;
  };
  const Case cases[] = {
      {FocusMove::ToControl, true, true, true},       {FocusMove::ToControl, false, true, false},
      {FocusMove::ToControl, true, false, false},     {FocusMove::ToPopupMenu, true, true, false},
      {FocusMove::ToMenuBar, true, true, false},      {FocusMove::ToOtherWindow, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldCheckRuns(c.move, c.enabled, c.visible), c.runs)
        << static_cast<int>(c.move) << c.enabled << c.visible;
    EXPECT_EQ(MovesBetweenFields(c.move), c.move == FocusMove::ToControl);
  }
}

// With the first argument true, the cell goes to the inventory grid at sgInventory[1][2]. With it
// false, the cell goes to the soil grid, indexed by the third argument. An inventory value opens
// step 5.
TEST(SiteGridTyped, KeepsTheCellsTextAndOpensTheVolumeStep) {
  Session s(ShippedStore(), Language::English, '.');
  s.rgSpeciesClick(0);
  s.rgSiteQualityClick(RepeatedInventories);
  ASSERT_FALSE(s.Steps.StepEnabled[5]);
  s.SiteGridTyped(true, 1, 2, "31");
  EXPECT_EQ(s.SiteView.Inputs.sgInventory[1][2], "31");
  EXPECT_TRUE(s.Steps.StepEnabled[5]);
  s.SiteGridTyped(false, 0, 3, "20");
  EXPECT_EQ(s.SiteView.Inputs.sgSoil[3], "20");
  // A cell the grids do not have changes nothing.
  const SiteInputs before = s.SiteView.Inputs;
  // Row InventoryRows and soil index 4 are both out of range, and both are ignored.
  s.SiteGridTyped(true, InventoryRows, 0, "9");
  s.SiteGridTyped(false, 0, 4, "9");
  EXPECT_EQ(s.SiteView.Inputs.sgInventory, before.sgInventory);
  EXPECT_EQ(s.SiteView.Inputs.sgSoil, before.sgSoil);
}

TEST(ColumnChecked, TakesEffectWhenTheDialogCloses) {
  Session s(ShippedStore(), Language::English, '.');
  test::WalkThrough(s, {});
  // The columns are copied so that the count before the dialog closes can be compared with the
  // count after it.
  const auto columns = std::vector<std::uint8_t>(s.ColumnsOf(ResultGrid::BeforeThin).begin(),
                                                 s.ColumnsOf(ResultGrid::BeforeThin).end());
  const auto& checks = ColumnChecks(s.Columns, 0);
  int item = 0;
  while (item < ColumnSelection::BeforeThinItems && checks[static_cast<std::size_t>(item)]) ++item;
  ASSERT_LT(item, ColumnSelection::BeforeThinItems) << "every column is shown";
  // The check is stored at once, but the shown columns change only in ColumnDialogClosed.
  ColumnChecked(s, 0, item, true);
  EXPECT_TRUE(ColumnChecks(s.Columns, 0)[static_cast<std::size_t>(item)]);
  EXPECT_EQ(s.ColumnsOf(ResultGrid::BeforeThin).size(), columns.size());
  ColumnDialogClosed(s);
  EXPECT_EQ(s.ColumnsOf(ResultGrid::BeforeThin).size(), columns.size() + 1);
  // A list or item the dialog does not have changes nothing.
  const ColumnSelection before = s.Columns;
  // List 3, item −1 and item Slots are each out of range, and each call leaves all three lists
  // unchanged.
  ColumnChecked(s, 3, 0, true);
  ColumnChecked(s, 0, -1, true);
  ColumnChecked(s, 1, ColumnSelection::Slots, true);
  for (int list = 0; list < 3; ++list) EXPECT_EQ(ColumnChecks(s.Columns, list), ColumnChecks(before, list));
}

TEST(DescriptionTemplate, ReplacesOnlyAnUneditedDescription) {
  // The template function is called with the session's language, so the same function yields
  // English or Danish lines.
  auto lines = [](Language language) {
    return std::vector<std::string>{language == Language::English ? "Stand:" : "Bevoksning:"};
  };
  Session unedited(ShippedStore(), Language::Danish, ',');
  unedited.SetDescriptionTemplate(lines);
  EXPECT_EQ(unedited.Description, std::vector<std::string>{"Bevoksning:"});

  Session edited(ShippedStore(), Language::English, '.');
  // DescriptionTyped marks the description as edited, so a later template no longer replaces it.
  // NewTable applies the template again.
  edited.DescriptionTyped({"My oak"});
  edited.SetDescriptionTemplate(lines);
  EXPECT_EQ(edited.Description, std::vector<std::string>{"My oak"});
  // A new table takes the template.
  edited.NewTable();
  EXPECT_EQ(edited.Description, std::vector<std::string>{"Stand:"});
}

// --- the delete-entry command ------------------------------------------------------

class DeleteFocusedEntry : public ::testing::Test {
protected:
  // The fixture types one D2 thinning value and one D1 first-year value, so each grid holds
  // exactly one typed value. The row of D1 in the first-year grid depends on DominantHeight, so
  // the row is searched for rather than fixed.
  void SetUp() override {
    test::WalkThrough(s, {});
    age = test::SecondThinningAge(s);
    ASSERT_GT(age, 0);
    test::TypeCell(s, ResultGrid::Thinning, D2, age, "20");
    ASSERT_TRUE(s.Tables.Typed(D2, age - s.Tables.TableStartAge));
    for (int row = 0; row < InitStateRows; ++row)
      if (InitStateVariableOfRow(row, s.DominantHeight()) == D1) d1Row = row;
    ASSERT_GE(d1Row, 0);
    // The first-year cells are opened with InitStateEntered before a cell is written and then read
    // back by ReadInitialState.
    s.InitStateEntered();
    s.InitStateCells[d1Row] = "12";
    s.ReadInitialState();
    ASSERT_TRUE(s.Tables.Typed(D1, 0));
  }
  // This builds a view focused on the thinning grid's D2 cell at the fixture's age.
  ViewState ResultCell() {
    auto [column, row] = test::CellOf(s, ResultGrid::Thinning, D2, age);
    ViewState view;
    view.Focused = ViewState::Focus::ResultGrid;
    view.Grid = ResultGrid::Thinning;
    view.Column = column;
    view.Row = row;
    return view;
  }
  Session s{ShippedStore(), Language::English, '.'};
  int age = -1, d1Row = -1;
};

// A first-year focus deletes only D1 and leaves D2 typed. The result-grid focus then deletes D2.
TEST_F(DeleteFocusedEntry, DeletesInTheFocusedGridOnly) {
  ViewState init;
  init.Focused = ViewState::Focus::InitState;
  init.Row = d1Row;
  s.DeleteFocusedEntry(init);
  EXPECT_FALSE(s.Tables.Typed(D1, 0));
  EXPECT_TRUE(s.Tables.Typed(D2, age - s.Tables.TableStartAge));

  s.DeleteFocusedEntry(ResultCell());
  EXPECT_FALSE(s.Tables.Typed(D2, age - s.Tables.TableStartAge));
}

// Three views each point at no value cell: a non-grid focus, heading row 0, and first-year row −1.
// Both typed counts stay at 1.
TEST_F(DeleteFocusedEntry, DoesNothingWithoutAFocusedCell) {
  ViewState other = ResultCell();
  other.Focused = ViewState::Focus::Other;
  ViewState heading = ResultCell();
  heading.Row = 0;
  ViewState noInitRow;
  noInitRow.Focused = ViewState::Focus::InitState;
  noInitRow.Row = -1;
  for (const ViewState& view : {other, heading, noInitRow}) s.DeleteFocusedEntry(view);
  EXPECT_EQ(s.Tables.StateTypedCount(), 1);
  EXPECT_EQ(s.Tables.ThinTypedCount(), 1);
}

// --- the typed-value counts ------------------------------------------------------------

// The counts always equal the typed cells, whatever a user types, deletes,
// clears, saves and opens.
TEST(TypedValueCounts, AgreeWithTheTypedCellsThroughRandomEditing) {
  test::TemporaryFolder folder;
  const std::string path = folder.PathOf("typed.orven");
  Session s(ShippedStore(), Language::English, '.');
  test::WalkThrough(s, {});
  // The fixed seed makes the 600 steps reproducible.
  std::mt19937 random(23);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // The texts mix empty, unreadable, zero, negative, fractional, huge and ordinary values, so both
  // accepted and refused entries occur.
  const std::string texts[] = {"", "x", "0", "12", "20", "150", "400", "0.9", "35.5", "1e9", "-3"};
  // The counts are rebuilt by scanning every variable row and year slot, split into state and
  // thinning by IsStateVariable.
  auto check = [&](int step) {
    int state = 0, thin = 0;
    for (int v = 0; v < VariableRows; ++v)
      for (int i = 0; i < YearSlots; ++i)
        if (s.Tables.Typed(v, i)) ++(ProjectionTables::IsStateVariable(v) ? state : thin);
    ASSERT_EQ(s.Tables.StateTypedCount(), state) << "step " << step;
    ASSERT_EQ(s.Tables.ThinTypedCount(), thin) << "step " << step;
    ASSERT_EQ(s.Tables.StateTableTyped(), state > 0) << "step " << step;
    ASSERT_EQ(s.Tables.ThinTableTyped(), thin > 0) << "step " << step;
    ASSERT_EQ(s.Tables.AnyTyped(), state + thin > 0) << "step " << step;
  };
  // Cells typed into before, to be typed into again or deleted.
  struct Cell {
    ResultGrid grid;
    int column, row;
  };
  std::vector<Cell> typedCells;
  int mostTyped = 0, cleared = 0;
  for (int step = 0; step < 600; ++step) {
    auto grid = static_cast<ResultGrid>(pick(0, 2));
    int column = pick(0, static_cast<int>(s.ColumnsOf(grid).size()) - 1);
    int row = pick(1, s.Tables.TableRowCount);
    // Half of the steps revisit a cell typed earlier, so cells are retyped and deleted, not only
    // added.
    if (!typedCells.empty() && pick(0, 1) == 0) {
      const Cell& cell = typedCells[static_cast<std::size_t>(pick(0, static_cast<int>(typedCells.size()) - 1))];
      grid = cell.grid, column = cell.column, row = cell.row;
    }
    const int typedBefore = s.Tables.StateTypedCount() + s.Tables.ThinTypedCount();
    const std::string& text = texts[pick(0, static_cast<int>(std::size(texts)) - 1)];
    // Out of ten draws, four type into a result grid and two into the first-year grid. One each
    // deletes a result cell or a first-year entry, and one clears the table with a one-in-six
    // chance. The rest save and reopen.
    switch (pick(0, 9)) {
      case 0: case 1: case 2: case 3:
        GridSelectCell(s.Typing);
        s.GridSetEditText(grid, column, row, text);
        s.CommitEdit(grid);
        // A cell is remembered only when the typed count grew, so the list holds cells that really
        // took a value.
        if (s.Tables.StateTypedCount() + s.Tables.ThinTypedCount() > typedBefore)
          typedCells.push_back({grid, column, row});
        break;
      case 4: case 5:
        s.InitStateEntered();
        s.InitStateCells[static_cast<std::size_t>(pick(0, InitStateRows - 1))] = text;
        s.ReadInitialState();
        break;
      case 6: s.DeleteEntry(grid, column, row); break;
      case 7: s.DeleteInitStateEntry(pick(0, InitStateRows - 1)); break;
      case 8:
        if (pick(0, 5) == 0) s.ClearTable();
        break;
      default:
        ASSERT_TRUE(s.Save(path));
        ASSERT_EQ(s.Open(path), OpenOutcome::Opened);
        s.ShowTablesPage();
        break;
    }
    // Messages are drained at each step so that refusals do not pile up across steps.
    s.TakeMessages();
    check(step);
    const int typed = s.Tables.StateTypedCount() + s.Tables.ThinTypedCount();
    mostTyped = std::max(mostTyped, typed);
    if (typed < typedBefore) ++cleared;
  }
  // The walk reached tables with several typed values and took some away.
  EXPECT_GE(mostTyped, 3);
  EXPECT_GE(cleared, 10);
}

}  // namespace
}  // namespace orven
