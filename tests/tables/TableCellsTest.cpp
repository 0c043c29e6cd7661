/*
 * Tests the text, the error scan and the colours of result-table cells against a ProjectionTables
 * filled by hand. The fixture lays out eleven yearly rows from age 20 to 30 with one thinning at
 * age 25. SetThinning reshapes that year's removed and remaining values for a chosen basal area
 * removed, and Text formats a cell through DataCellText. ErrorScanTest adds a ColumnSelection and
 * runs ErrorString over it. CellColoursTest adds a regime, a growth model over a ParameterStore
 * and a column list showing every variable, then asks ColoursOfCell. Each test changes a few
 * fixture values and checks the texts, error flags or colours that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/Sentinel.h"
#include "tables/TableCells.h"

namespace orven {
namespace {

// Years are indexed from the start age 20, so index 5 is age 25; in the grids a year's row is its
// index plus one.
constexpr int ThinYear = 5;   // age 25
constexpr int LastYear = 10;  // age 30

// A table from age 20 to 30 with one thinning at 25, filled by hand: a
// plausible stand in every year, no thinning outside the thinning year.
class TableCellsTest : public ::testing::Test {
protected:
  void SetUp() override {
    tables.TableStartAge = 20;
    tables.TableEndAge = 30;
    tables.TableRowCount = 11;
    // Row r, counted from 1, holds age 19 + r: row 1 is age 20 and row 11 is age 30, matching year
    // index r − 1.
    for (int r = 1; r <= tables.TableRowCount; ++r) tables.RowAges[r - 1] = 19 + r;
    // The same thinning is marked both by its age and by its year index.
    tables.ThinAgeSet.set(25);
    tables.IsThinYear[ThinYear] = true;
    for (int year = 0; year <= LastYear; ++year) {
      // T carries the age itself, 20 in year 0 up to 30 in the last year.
      tables.Value(T, year) = 20 + year;
      for (int v : {HD1, HD3}) tables.Value(v, year) = 15;
      for (int v : {D1, D3}) tables.Value(v, year) = 20;
      for (int v : {N1, N3}) tables.Value(v, year) = 1000;
      for (int v : {G1, G3}) tables.Value(v, year) = 30;
      for (int v : {RTA1, RTA3}) tables.Value(v, year) = 20;
      tables.Value(dVdt, year) = 12;
      // These start as Sentinel, so each test decides whether a Sentinel cell reads as empty, N.A.
      // or ERROR in its grid and year.
      for (int v : {HD2, Hg2, D2, F2, RTA2, Q1, Q3}) tables.Value(v, year) = Sentinel;
    }
    // Every test starts with 5 of the 30 basal area removed at age 25.
    SetThinning(5);
  }

  // The thinning year removes basal area g2 (0: nothing).
  void SetThinning(double g2) {
    // Stems and volume are removed in the same share as basal area: g2 = 5 gives 5/30 ≈ 0.167, so
    // about 166.7 stems and 33.3 volume are removed and 833.3 and 166.7 remain.
    const double share = g2 / 30;
    tables.Value(G2, ThinYear) = g2;
    tables.Value(N2, ThinYear) = 1000 * share;
    tables.Value(V2, ThinYear) = 200 * share;
    tables.Value(G3, ThinYear) = 30 - g2;
    tables.Value(N3, ThinYear) = 1000 - 1000 * share;
    tables.Value(V3, ThinYear) = 200 - 200 * share;
    // With nothing removed, the removed trees have no diameter, height or spacing, so these become
    // Sentinel.
    tables.Value(D2, ThinYear) = g2 > 0 ? 18 : Sentinel;
    tables.Value(HD2, ThinYear) = g2 > 0 ? 14 : Sentinel;
    tables.Value(RTA2, ThinYear) = g2 > 0 ? 30 : Sentinel;
  }

  std::string Text(ResultGrid grid, int v, int year, Language language = Language::English,
                   char separator = '.') const {
    // With false instead of true here DataCellText gives an empty text, as the first test checks.
    return DataCellText(tables, grid, v, year, true, language, separator);
  }

  ProjectionTables tables;
};

TEST_F(TableCellsTest, NumbersUseTheirDecimalsAndTheSeparatorGiven) {
  // Decimals depend on the variable: two for G1 and dVdt, so 30.254 shows as 30.25, and none for
  // N1.
  tables.Value(G1, 0) = 30.254;
  EXPECT_EQ(Text(ResultGrid::BeforeThin, G1, 0, Language::Danish, ','), "30,25");
  EXPECT_EQ(Text(ResultGrid::BeforeThin, G1, 0), "30.25");
  EXPECT_EQ(Text(ResultGrid::BeforeThin, N1, 0), "1000");
  EXPECT_EQ(Text(ResultGrid::Remaining, dVdt, 0, Language::Danish, ','), "12,00");
  EXPECT_EQ(DataCellText(tables, ResultGrid::BeforeThin, N1, 0, false, Language::English, '.'), "");
  // Text is empty for no variable and for a year past the last.
  EXPECT_EQ(Text(ResultGrid::BeforeThin, NoVariable, 0), "");
  EXPECT_EQ(Text(ResultGrid::BeforeThin, N1, LastYear + 1), "");
}

TEST_F(TableCellsTest, ValuesThatCannotBeShownGetTheTextOfTheirCell) {
  struct Case {
    ResultGrid grid;
    int variable, year;
    double value;
    const char* english;
    const char* danish;
  };
  // Sentinel is empty only where the cell has no meaning, such as a thinning column in an
  // unthinned year or a current increment in the last year; otherwise it is ERROR. dNdt of −4000
  // is printed, while −4001 is ERROR.
  const Case cases[] = {
      {ResultGrid::Remaining, HD3, 0, 56, "56.0", "56,0"},    // above the range: still printed
      {ResultGrid::Remaining, HD3, 0, 551, "ERROR", "FEJL"},  // above ten times the maximum
      {ResultGrid::BeforeThin, D1, 0, Sentinel, "ERROR", "FEJL"},
      {ResultGrid::BeforeThin, dNdt, 0, -4001, "ERROR", "FEJL"},
      {ResultGrid::BeforeThin, dNdt, 0, -4000, "-4000.0", "-4000,0"},
      {ResultGrid::Thinning, D2, 0, Sentinel, "", ""},  // no thinning that year
      {ResultGrid::Thinning, D2, ThinYear, Sentinel, "ERROR", "FEJL"},
      {ResultGrid::Thinning, Q1, ThinYear, Sentinel, "ERROR", "FEJL"},
      {ResultGrid::Remaining, dVdt, LastYear, Sentinel, "", ""},  // no next year to grow into
      {ResultGrid::Remaining, dVdt, 3, Sentinel, "ERROR", "FEJL"},
      {ResultGrid::Remaining, mdVdt, LastYear, Sentinel, "ERROR", "FEJL"},
  };
  for (const Case& c : cases) {
    // Each case restores the fixture value afterwards, so cases do not affect each other.
    const double kept = tables.Value(c.variable, c.year);
    tables.Value(c.variable, c.year) = c.value;
    EXPECT_EQ(Text(c.grid, c.variable, c.year), c.english) << c.value;
    EXPECT_EQ(Text(c.grid, c.variable, c.year, Language::Danish, ','), c.danish) << c.value;
    tables.Value(c.variable, c.year) = kept;
  }
}

TEST_F(TableCellsTest, ThinningThatRemovedNothingIsNotApplicable) {
  SetThinning(0);
  tables.Value(HD3, ThinYear) = Sentinel;
  // A thinning of 0 still prints its basal area; the removed trees' diameter and height, and HD3
  // set to Sentinel, read N.A. in English and UDEF. in Danish.
  EXPECT_EQ(Text(ResultGrid::Thinning, G2, ThinYear), "0.00");
  EXPECT_EQ(Text(ResultGrid::Thinning, D2, ThinYear), "N.A.");
  EXPECT_EQ(Text(ResultGrid::Thinning, HD2, ThinYear, Language::Danish, ','), "UDEF.");
  EXPECT_EQ(Text(ResultGrid::Remaining, HD3, ThinYear), "N.A.");
  EXPECT_EQ(Text(ResultGrid::Thinning, Q1, ThinYear), "ERROR");  // not a property of the removed trees

  // A typed value is never "not applicable".
  tables.SetTyped(D2, ThinYear, tables.Value(D2, ThinYear));
  // Marking D2 as typed with its own Sentinel value turns N.A. into ERROR.
  EXPECT_EQ(Text(ResultGrid::Thinning, D2, ThinYear), "ERROR");
}

class ErrorScanTest : public TableCellsTest {
protected:
  // Scan returns whether ErrorString flagged anything, and it rewrites ValueError rather than only
  // adding to it.
  bool Scan(RowModel model = RowModel::AllYears) { return ErrorString(tables, columns, model); }
  ColumnSelection columns;  // the default choice shows HD3, D2, dVtot ... but not dVdt
};

TEST_F(ErrorScanTest, PlausibleTableRaisesNothing) {
  tables.ValueError[HD1][3] = true;  // left from an earlier scan
  EXPECT_FALSE(Scan());
  // The stale flag is cleared, so a scan both sets and clears flags.
  EXPECT_FALSE(tables.ValueError[HD1][3]);
  // With no error there is no message line.
  EXPECT_EQ(ErrorLineText(false, Language::English), "");
}

TEST_F(ErrorScanTest, ValuesOutsideTheirRangeAreFlagged) {
  // 56 is still printed as a cell text, but the scan flags it; NaN is flagged as well.
  tables.Value(HD3, 2) = 56;
  tables.Value(D1, 4) = std::nan("");
  EXPECT_TRUE(Scan());
  EXPECT_TRUE(tables.ValueError[HD3][2]);
  EXPECT_TRUE(tables.ValueError[D1][4]);
  EXPECT_FALSE(tables.ValueError[HD3][1]);
  EXPECT_EQ(ErrorLineText(true, Language::English),
            "One or more values are too high/low (figures in red) or could not be calculated! - Please check your specifications.");
  EXPECT_EQ(ErrorLineText(true, Language::Danish),
            "En eller flere værdier er for høje/lave (tal angivet med rødt) eller kunne ikke beregnes! - Kontroller forudsætninger/indtastninger.");
}

TEST_F(ErrorScanTest, ValuesWithoutMeaningAreNotFlagged) {
  // Thinning values of unthinned years, and the last year's current increments.
  columns.RemainingColumns[columns.LastRemainingColumn + 1] = dHDdt;
  ++columns.LastRemainingColumn;
  // A missing increment in the last year is no error, since there is no next year to grow into;
  // one year earlier it is flagged.
  tables.Value(dHDdt, LastYear) = Sentinel;
  EXPECT_FALSE(Scan());

  tables.Value(dHDdt, LastYear - 1) = Sentinel;
  EXPECT_TRUE(Scan());
  EXPECT_TRUE(tables.ValueError[dHDdt][LastYear - 1]);
}

TEST_F(ErrorScanTest, OnlyShownVariablesAreScanned) {
  tables.Value(dVdt, 3) = 61;  // not a column of the default choice
  EXPECT_FALSE(Scan());
  // Checkbox 14 of the remaining grid selects dV/dt; SetVariables rebuilds the column lists from
  // the checkboxes, and only then is the 61 flagged.
  columns.RemainingChecked[14] = true;  // dV/dt
  columns.SetVariables();
  EXPECT_TRUE(Scan());
}

TEST_F(ErrorScanTest, ThinningYearIsJudgedOnlyWhenStemsWereRemoved) {
  // D2 of 250 is flagged while stems are removed.
  tables.Value(D2, ThinYear) = 250;
  EXPECT_TRUE(Scan());
  EXPECT_TRUE(tables.ValueError[D2][ThinYear]);

  SetThinning(0);
  // With nothing removed the thinning year is not judged, so even HD1 of 60 there raises nothing.
  tables.Value(HD1, ThinYear) = 60;
  EXPECT_FALSE(Scan());
}

TEST_F(ErrorScanTest, CellsShownAsNotApplicableAreNotJudged) {
  // A search may leave a thinning of a fraction of a stem: its spacing is
  // astronomical, but the grid shows "N.A." and no error.
  SetThinning(0);
  // A fraction of a stem with nothing removed still shows N.A., so its spacing of 600000 is not
  // judged.
  tables.Value(N2, ThinYear) = 0.0003;
  tables.Value(RTA2, ThinYear) = 600000;
  ASSERT_EQ(Text(ResultGrid::Thinning, RTA2, ThinYear), "N.A.");
  EXPECT_FALSE(Scan());
  // A real thinning with the same spacing is an error.
  SetThinning(5);
  tables.Value(RTA2, ThinYear) = 600000;
  EXPECT_TRUE(Scan());
  EXPECT_TRUE(tables.ValueError[RTA2][ThinYear]);
}

TEST_F(ErrorScanTest, ThinningsOnlyModelScansTheRowsItShows) {
  tables.Value(HD1, 3) = 60;          // a year without a row
  tables.Value(HD1, LastYear) = 60;   // the last row
  tables.Value(HD1, 0) = 60;          // the first row
  // Year 3 is not a row of ThinningsOnly and stays unflagged, while the first and last rows are
  // flagged.
  EXPECT_TRUE(Scan(RowModel::ThinningsOnly));
  EXPECT_FALSE(tables.ValueError[HD1][3]);
  EXPECT_TRUE(tables.ValueError[HD1][LastYear]);
  EXPECT_TRUE(tables.ValueError[HD1][0]);
}

// Colours: with beech, whose data reach 24720 stems per ha.
class CellColoursTest : public TableCellsTest {
protected:
  CellColours Colours(ResultGrid grid, int variable, int row, bool selected = false,
                      bool focused = false, bool enabled = true) {
    // CellPosition takes grid, variable, row, enabled, focused, selected, an order unlike the
    // parameters of Colours; every cell is judged for beech.
    CellPosition cell{grid, variable, row, enabled, focused, selected};
    return ColoursOfCell(tables, allColumns, cell, {regime, model, Beech});
  }

  void SetUp() override {
    TableCellsTest::SetUp();
    for (int v = 0; v < VariableRows; ++v) allColumns.push_back(static_cast<std::uint8_t>(v));
  }

  std::vector<std::uint8_t> allColumns;  // column k shows variable k
  RegimeSettings regime;
  ParameterStore store;
  // model is built on store, so store must be declared before it, because members are built in
  // declaration order.
  GrowthModel model{store};
};

TEST_F(CellColoursTest, FirstMatchingRuleWins) {
  const CellColour window{CellColour::Kind::Window};
  const CellColour black = CellColour::Of(0, 0, 0);
  const CellColour white = CellColour::Of(255, 255, 255);
  // G2 is marked typed and N3 flagged in the thinning year before the cases, so typed and error
  // colours can show.
  tables.SetTyped(G2, ThinYear, tables.Value(G2, ThinYear));
  tables.ValueError[N3][ThinYear] = true;
  struct Case {
    ResultGrid grid;
    int variable, row;
    bool selected, focused, enabled;
    CellColour background, text;
  };
  // Years count from 0 and grid rows from 1, so the thinning year 5 is row 6.
  const int thinRow = ThinYear + 1;
  // Disabled grey wins over selection, selection with focus over selection without it, and both
  // over the typed, constraint, error and window colours listed after them.
  const Case cases[] = {
      {ResultGrid::Thinning, G2, thinRow, true, true, false, CellColour::Of(230, 230, 230), CellColour::Of(164, 164, 164)},
      {ResultGrid::Thinning, G2, thinRow, true, true, true, CellColour::Of(0, 100, 150), white},
      {ResultGrid::Thinning, G2, thinRow, true, false, true, CellColour::Of(150, 150, 170), white},
      {ResultGrid::Thinning, T, 0, false, false, true, CellColour::Of(0, 150, 150), white},
      {ResultGrid::Thinning, G2, 0, false, false, true, {CellColour::Kind::ButtonFace}, black},
      {ResultGrid::BeforeThin, T, 1, false, false, true, CellColour::Of(170, 220, 220), black},
      {ResultGrid::BeforeThin, D1, 2, false, false, true, CellColour::Of(200, 200, 250), black},
      {ResultGrid::BeforeThin, D1, 1, false, false, true, CellColour::Of(200, 200, 250), black},  // first year unthinned
      {ResultGrid::Thinning, RTA2, thinRow, false, false, true, CellColour::Of(200, 200, 250), black},
      {ResultGrid::Thinning, G2, thinRow, false, false, true, CellColour::Of(250, 250, 150), CellColour::Of(0, 128, 0)},
      {ResultGrid::Thinning, V2, thinRow, false, false, true, CellColour::Of(190, 250, 190), black},  // blocked by G2
      {ResultGrid::Thinning, N2, thinRow, false, false, true, window, black},  // N2 with G2 is allowed
      {ResultGrid::Remaining, N3, thinRow, false, false, true, CellColour::Of(190, 250, 190), CellColour::Of(220, 0, 0)},
  };
  for (const Case& c : cases) {
    CellColours colours = Colours(c.grid, c.variable, c.row, c.selected, c.focused, c.enabled);
    EXPECT_EQ(colours.background, c.background) << "variable " << c.variable << " row " << c.row;
    EXPECT_EQ(colours.text, c.text) << "variable " << c.variable << " row " << c.row;
  }
  tables.ClearTyped(G2, ThinYear);
  // Once G2 is no longer typed, N3 shows only its error background and D3 keeps the window colour.
  EXPECT_EQ(Colours(ResultGrid::Remaining, N3, ThinYear + 1).background, CellColour::Of(250, 190, 190));
  EXPECT_EQ(Colours(ResultGrid::Remaining, D3, ThinYear + 1).background, window);
}

TEST_F(CellColoursTest, OverruledConstraintAndDataLimitsColourTheText) {
  regime.ThinGMax = 25;  // G1 = 30 lies outside the window in every year
  const int thinRow = ThinYear + 1;
  // Overruled constraints show as a grey background with purple text; G1 at an age that is not a
  // thinning age stays black.
  EXPECT_EQ(Colours(ResultGrid::Thinning, G2, thinRow).background, CellColour::Of(190, 190, 190));
  EXPECT_EQ(Colours(ResultGrid::Thinning, G2, thinRow).text, CellColour::Of(128, 0, 128));
  EXPECT_EQ(Colours(ResultGrid::BeforeThin, G1, thinRow).text, CellColour::Of(128, 0, 128));
  EXPECT_EQ(Colours(ResultGrid::BeforeThin, G1, 2).text, CellColour::Of(0, 0, 0));  // not a thinning age

  // The first year's state may be typed even so.
  tables.ThinAgeSet.set(20);
  tables.IsThinYear[0] = true;
  EXPECT_EQ(Colours(ResultGrid::BeforeThin, G1, 1).background, CellColour{CellColour::Kind::Window});
  EXPECT_EQ(Colours(ResultGrid::BeforeThin, G1, 1).text, CellColour::Of(0, 0, 0));

  // 30000 stems exceed beech's 24720, so that year's before-thinning and remaining cells in row 3
  // get blue text, while the removed stems and the next row stay black.
  tables.Value(N1, 2) = 30000;
  tables.Value(N3, 2) = 30000;
  tables.Value(N2, 2) = 30000;
  EXPECT_EQ(Colours(ResultGrid::BeforeThin, N1, 3).text, CellColour::Of(64, 64, 250));
  EXPECT_EQ(Colours(ResultGrid::Remaining, N3, 3).text, CellColour::Of(64, 64, 250));
  EXPECT_EQ(Colours(ResultGrid::Thinning, N2, 3).text, CellColour::Of(0, 0, 0));
  EXPECT_EQ(Colours(ResultGrid::BeforeThin, N1, 4).text, CellColour::Of(0, 0, 0));

  // Age 212 colours the remaining grid's text, but not the thinning grid's.
  tables.Value(T, 2) = 212;  // older than the oldest beech stand in the data
  EXPECT_EQ(Colours(ResultGrid::Remaining, T, 3).text, CellColour::Of(64, 64, 250));
  EXPECT_EQ(Colours(ResultGrid::Thinning, T, 3).text, CellColour::Of(0, 0, 0));
}

}  // namespace
}  // namespace orven
