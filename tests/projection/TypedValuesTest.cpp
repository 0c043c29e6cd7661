/*
 * Tests the typed-value layer of the projection tables: which variables may be typed in each grid
 * and year, and how typed text is parsed, range-checked, compared with the stand before thinning
 * and stored. It also checks how typed flags and counts are kept. Grid edits go through
 * GridSelectCell, GridSetEditText and then CommitEdit on one shared TypingState, which holds a
 * pending edit per grid. The tests show that this pending edit outlives rebuilt rows and is
 * dropped by DropPendingEdit or ClearTable. The initial-state panel is tested apart through
 * WriteInitialState, ReadInitialState and InitStateSetEditText, which compare typed texts with the
 * rounded values last shown.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "model/Sentinel.h"
#include "projection/TypedValues.h"

namespace orven {
namespace {

// Decimal separators handed to the commit and initial-state functions. The tests pair Point with
// English and Comma with Danish, yet "14,5" committed with Point still stores 14.5.
constexpr char Point = '.';
constexpr char Comma = ',';

// A table from age 20 to 40 with thinnings at 25 and 30, all years shown,
// and a grid whose column k shows variable k, so that edits name variables.
class TypedValuesTest : public ::testing::Test {
protected:
  // Rows are 1-based and row r holds age 19 + r, so row 1 is age 20 (year 0) and row 6 is age 25
  // (year 5). Year indices run from 0 at the start age.
  void SetUp() override {
    tables.TableStartAge = 20;
    tables.TableEndAge = 40;
    tables.TableRowCount = 21;
    for (int r = 1; r <= tables.TableRowCount; ++r) tables.RowAges[r - 1] = 19 + r;
    for (int age : {25, 30}) {
      tables.ThinAgeSet.set(age);
      // IsThinYear is indexed by year, so age 25 marks index 5 and age 30 marks index 10;
      // ThinAgeSet is indexed by age itself.
      tables.IsThinYear[age - 20] = true;
    }
    // Years 0 to 20 cover all 21 rows. These values are the stand before thinning that commits are
    // checked against, e.g. N1 = 1000 caps N2 and N3, and D1 = 14.46 shows as "14,5" in the
    // initial state.
    for (int year = 0; year <= 20; ++year) {
      tables.Value(D1, year) = 14.46;
      tables.Value(N1, year) = 1000;
      tables.Value(G1, year) = 30;
      tables.Value(V1, year) = 250;
      tables.Value(RTA1, year) = 20;
    }
    // The column map is the identity, so the column of variable k is k. Its element type only
    // holds 0 to 255.
    columns.resize(VariableCount);
    std::iota(columns.begin(), columns.end(), 0);
  }

  // Types a text into a cell and moves on.
  CommitResult Type(ResultGrid grid, int variable, int row, const std::string& text,
                    Language language = Language::English, char separator = Point) {
    // Selecting the cell starts a new edit, so the once-per-edit refusal is judged again on every
    // call; the commit then applies the pending text with the given separator.
    GridSelectCell(state);
    GridSetEditText(state, tables, grid, columns, variable, row, text, language);
    return CommitEdit(state, tables, grid, regime, language, separator);
  }

  void TypeAt(int variable, int year) {
    // Marks a value as typed at its current number, bypassing grid refusals and range checks, so
    // conflict rules can be probed directly.
    tables.SetTyped(variable, year, tables.Value(variable, year));
  }

  // Value, typed flag and typed counts per variable and year, filled by SetUp.
  ProjectionTables tables;
  // Default limits; only the constraint-warning test sets any.
  RegimeSettings regime;
  // Carries the pending edit of each grid and the initial-state texts shown, between the calls of
  // one test.
  TypingState state;
  std::vector<std::uint8_t> columns;
};

// Row 6 is age 25 because row r holds age 19 + r; year 5 is 25 − 20.
constexpr int ThinRow = 6;  // age 25
constexpr int ThinYear = 5;

TEST_F(TypedValuesTest, TypingConflictFollowsBothTables) {
  struct Case {
    std::vector<int> typed;
    int variable;
    bool conflict;
  };
  // Each case lists what is already typed at year 5 and whether the tested variable is then
  // refused. For example, HD1 and Hg1 exclude each other, one typed thinning value (G2) blocks V2
  // but not D2, two thinning values block a third, and thinning values never block HD1.
  const Case cases[] = {
      {{D1, N1, G1}, HD1, true},  // three first-year values already
      {{N1, RTA1}, HD1, true},    {{N1, RTA1}, Hg1, true},   {{N1, RTA1}, D1, false},
      {{HD1}, Hg1, true},         {{Hg1}, HD1, true},        {{D1, G1}, N1, true},
      {{D1}, N1, false},          {{HD1, RTA1}, N1, true},   {{HD1, N1}, RTA1, true},
      {{D1, N1}, G1, true},       {{D1, HD1}, G1, false},    {{}, HD1, false},
      {{G2}, V2, true},           {{V2}, G2, true},          {{G2}, D2, false},
      {{N2}, G2, false},          {{D2}, Q1, true},          {{Q1}, Q3, true},
      {{G2, D2}, N2, true},  // a third thinning value
      {{G3}, V3, true},           {{N3}, RTA3, true},        {{G3}, N3, false},
      {{D3}, RTA3, false},        {{D3, G3}, RTA3, true},    {{G2, D2}, HD1, false},
  };
  for (const Case& c : cases) {
    // Flags are cleared per case so earlier cases do not leak into later ones.
    tables.ClearUserFixed();
    for (int v : c.typed) TypeAt(v, ThinYear);
    EXPECT_EQ(TypingConflict(tables, c.variable, ThinYear), c.conflict)
        << SymbolOf(c.variable, Language::English) << " after " << c.typed.size() << " typed";
    // Year 6 (age 26) has nothing typed, so no variable conflicts there.
    EXPECT_FALSE(TypingConflict(tables, c.variable, ThinYear + 1)) << "other years are free";
  }
}

TEST_F(TypedValuesTest, ThinningAndRemainingValuesNeverCombine) {
  // Six thinning variables against five remaining ones, checked in both directions, give 60
  // checks.
  for (int thinning : {D2, N2, G2, V2, Q1, Q3})
    for (int remaining : {D3, N3, G3, V3, RTA3}) {
      tables.ClearUserFixed();
      TypeAt(thinning, ThinYear);
      EXPECT_TRUE(TypingConflict(tables, remaining, ThinYear));
      tables.ClearUserFixed();
      TypeAt(remaining, ThinYear);
      EXPECT_TRUE(TypingConflict(tables, thinning, ThinYear));
    }
}

TEST_F(TypedValuesTest, RefusalsAreLookedForInOrder) {
  // G2 typed at year 5 is what makes V2 at the thinning row Blocked.
  TypeAt(G2, ThinYear);
  struct Case {
    ResultGrid grid;
    int variable, row;
    EditRefusal refusal;
  };
  // The order shows in these cases: RTA2 at a year without thinning gets Computed, not
  // ThinningYearsOnly, so a computed variable is refused as computed first. Row 11 is age 30, a
  // thinning year, and row 22 lies past the 21 rows.
  const Case cases[] = {
      {ResultGrid::BeforeThin, D1, 1, EditRefusal::None},
      {ResultGrid::BeforeThin, D1, 2, EditRefusal::FirstYearOnly},
      {ResultGrid::BeforeThin, V1, 2, EditRefusal::Computed},
      {ResultGrid::Thinning, N2, 2, EditRefusal::ThinningYearsOnly},
      {ResultGrid::Thinning, RTA2, 2, EditRefusal::Computed},
      {ResultGrid::Thinning, V2, ThinRow, EditRefusal::Blocked},
      {ResultGrid::Thinning, D2, ThinRow, EditRefusal::None},
      {ResultGrid::Remaining, D3, ThinRow + 5, EditRefusal::None},
      {ResultGrid::Remaining, D3, 22, EditRefusal::OutsideTable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JudgeEdit(tables, c.grid, c.variable, c.row), c.refusal)
        << SymbolOf(c.variable, Language::English) << " row " << c.row;
}

TEST_F(TypedValuesTest, DecimalCommaIsStoredAndCounted) {
  // A BeforeThin edit at row 1 lands at year 0 and counts toward the state table only, so the
  // thinning count stays 0.
  CommitResult result = Type(ResultGrid::BeforeThin, D1, 1, "14,5");
  EXPECT_TRUE(result.Messages.empty());
  EXPECT_TRUE(result.Stored);
  EXPECT_DOUBLE_EQ(tables.Value(D1, 0), 14.5);
  EXPECT_TRUE(tables.Typed(D1, 0));
  EXPECT_EQ(tables.StateTypedCount(), 1);
  EXPECT_TRUE(tables.StateTableTyped());
  EXPECT_EQ(tables.ThinTypedCount(), 0);

  // Typing over a typed value does not count it twice.
  Type(ResultGrid::BeforeThin, D1, 1, "15.25");
  EXPECT_DOUBLE_EQ(tables.Value(D1, 0), 15.25);
  // Typing over a typed value replaces the number but keeps the count at 1, and the commit leaves
  // nothing pending.
  EXPECT_EQ(tables.StateTypedCount(), 1);
  EXPECT_FALSE(state.PendingOf(ResultGrid::BeforeThin).Pending());
}

TEST_F(TypedValuesTest, TextThatIsNotANumberClearsATypedValue) {
  Type(ResultGrid::BeforeThin, D1, 1, "14,5");
  // Invalid text on a typed cell drops its flag, so the result reports that typed values changed
  // and the state table is no longer typed.
  CommitResult result = Type(ResultGrid::BeforeThin, D1, 1, "abc");
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0].Text, "   Invalid character(s): String is not a valid number!   ");
  EXPECT_FALSE(result.Stored);
  EXPECT_TRUE(result.TypedValuesChanged);
  EXPECT_FALSE(tables.Typed(D1, 0));
  EXPECT_EQ(tables.StateTypedCount(), 0);
  EXPECT_FALSE(tables.StateTableTyped());

  // Never a NaN or an infinity in a cell.
  for (const char* text : {"nan", "inf", "1e999", "-1e999", "1,2,3", "0x10", "1.5.", "- 3"}) {
    CommitResult refused = Type(ResultGrid::Thinning, G2, ThinRow, text);
    EXPECT_FALSE(refused.Stored) << text;
    EXPECT_FALSE(refused.TypedValuesChanged) << text;
    ASSERT_EQ(refused.Messages.size(), 1u) << text;
    EXPECT_EQ(refused.Messages[0].Kind, MessageKind::Error);
  }
  EXPECT_EQ(tables.ThinTypedCount(), 0);
}

TEST_F(TypedValuesTest, RefusalIsShownOncePerEdit) {
  std::vector<KeystrokeVerdict> verdicts;
  GridSelectCell(state);
  // Three keystrokes in one edit of D1 at year 1, a year where D1 may not be typed.
  for (const char* text : {"1", "12", "12,"})
    verdicts.push_back(GridSetEditText(state, tables, ResultGrid::BeforeThin, columns, D1, 2, text,
                                       Language::Danish));
  ASSERT_TRUE(verdicts[0].Refusal.has_value());
  EXPECT_EQ(verdicts[0].Refusal->Text,
            "   Denne variabel kan kun tilskrives en værdi   \r\n   i produktionsoversigtens første år!   ");
  // Only the first keystroke of the edit carries the refusal and the cell reset; the later ones
  // are silent.
  EXPECT_TRUE(verdicts[0].ResetCell);
  for (int k : {1, 2}) {
    EXPECT_FALSE(verdicts[k].Refusal.has_value());
    EXPECT_FALSE(verdicts[k].ResetCell);
  }
  // The refused edit still commits, so the cell is redrawn, but nothing is stored and no second
  // message is shown.
  CommitResult result = CommitEdit(state, tables, ResultGrid::BeforeThin, regime,
                                   Language::Danish, Comma);
  EXPECT_TRUE(result.Committed);  // the cell is rewritten from the table
  EXPECT_FALSE(result.Stored);
  EXPECT_TRUE(result.Messages.empty());
  EXPECT_FALSE(tables.Typed(D1, 1));

  // Selecting the cell again starts a new edit, so the refusal is shown once more.
  GridSelectCell(state);
  EXPECT_TRUE(GridSetEditText(state, tables, ResultGrid::BeforeThin, columns, D1, 2, "1",
                              Language::Danish).Refusal.has_value());
}

TEST_F(TypedValuesTest, NothingPendingOrEmptyTextCommitsNothing) {
  // With nothing pending, there is nothing to commit.
  CommitResult nothing = CommitEdit(state, tables, ResultGrid::Thinning, regime,
                                    Language::English, Point);
  EXPECT_FALSE(nothing.Committed);

  // Empty text commits without storing and without a message.
  CommitResult empty = Type(ResultGrid::Thinning, G2, ThinRow, "");
  EXPECT_TRUE(empty.Committed);
  EXPECT_FALSE(empty.Stored);
  EXPECT_TRUE(empty.Messages.empty());

  // A variable past VariableCount yields no pending edit that can be committed.
  GridSetEditText(state, tables, ResultGrid::Thinning, columns, VariableCount + 3, ThinRow, "5",
                  Language::English);
  EXPECT_FALSE(CommitEdit(state, tables, ResultGrid::Thinning, regime, Language::English,
                          Point).Committed);
}

// The rows are rebuilt between typing and committing (all years become
// thinnings only): the edit lands at the variable and year it was typed for,
// and a year that is no longer a thinning year takes nothing.
TEST_F(TypedValuesTest, APendingEditKeepsItsVariableAndYearWhenTheRowsChange) {
  GridSelectCell(state);
  // The edit is made at row 6 (age 25, year 5) of the full table.
  GridSetEditText(state, tables, ResultGrid::Thinning, columns, N2, ThinRow, "150", Language::English);
  // The rows become ages 20, 25, 30 and 40, so row 6 no longer exists; the commit still stores N2
  // at year 5 because the edit holds variable and year, not row.
  tables.TableRowCount = 4;
  const int thinningsOnly[] = {20, 25, 30, 40};
  for (int r = 0; r < 4; ++r) tables.RowAges[r] = thinningsOnly[r];
  CommitResult result = CommitEdit(state, tables, ResultGrid::Thinning, regime, Language::English, Point);
  EXPECT_TRUE(result.Stored);
  EXPECT_EQ(result.Variable, N2);
  EXPECT_EQ(result.YearIndex, ThinYear);
  EXPECT_TRUE(tables.Typed(N2, ThinYear));
  EXPECT_EQ(tables.ThinTypedCount(), 1);

  // Typed at the thinning of age 30; that age is no thinning age any more.
  GridSelectCell(state);
  // Row 3 of the shortened rows is age 30, year 10.
  GridSetEditText(state, tables, ResultGrid::Remaining, columns, N3, 3, "600", Language::English);
  // Age 30 is taken out of both thinning sets, so year 10 no longer accepts N3 and the commit
  // stores nothing.
  tables.ThinAgeSet.reset(30);
  tables.IsThinYear[10] = false;
  result = CommitEdit(state, tables, ResultGrid::Remaining, regime, Language::English, Point);
  EXPECT_FALSE(result.Stored);
  EXPECT_FALSE(tables.Typed(N3, 10));

  // A table shortened below the year: nothing to commit.
  GridSelectCell(state);
  // Row 4 is age 40; moving the end age to 35 leaves that year outside the table, so the commit
  // does not happen at all.
  GridSetEditText(state, tables, ResultGrid::Thinning, columns, G2, 4, "5", Language::English);
  tables.TableEndAge = 35;
  EXPECT_FALSE(CommitEdit(state, tables, ResultGrid::Thinning, regime, Language::English, Point).Committed);
}

TEST_F(TypedValuesTest, AnEditGivenUpCommitsNothing) {
  GridSelectCell(state);
  GridSetEditText(state, tables, ResultGrid::Thinning, columns, G2, ThinRow, "3", Language::English);
  // Dropping the pending edit before the commit means nothing of it reaches the table.
  state.DropPendingEdit(ResultGrid::Thinning);
  EXPECT_FALSE(CommitEdit(state, tables, ResultGrid::Thinning, regime, Language::English, Point).Committed);
  EXPECT_FALSE(tables.Typed(G2, ThinYear));
}

TEST_F(TypedValuesTest, OutOfRangeValueIsRefusedWithItsRange) {
  // The message quotes the text exactly as typed and gives the variable's allowed range, here 250
  // against [1; 200].
  CommitResult english = Type(ResultGrid::Thinning, D2, ThinRow, "250");
  ASSERT_EQ(english.Messages.size(), 1u);
  EXPECT_EQ(english.Messages[0].Text,
            "   The value entered, \"250\", is out of range!   \r\n"
            "   The allowed range of D2 is: [1; 200]   ");

  // In Danish the quoted text keeps its comma. RTA3 has its own range, [5; 200].
  CommitResult danish = Type(ResultGrid::Remaining, RTA3, ThinRow, "250,5", Language::Danish, Comma);
  ASSERT_EQ(danish.Messages.size(), 1u);
  EXPECT_EQ(danish.Messages[0].Text,
            "   Den indtastede værdi, \"250,5\", er uden for det tilladte interval!   \r\n"
            "   Det tilladte interval for RTA3 er: [5; 200]   ");
  EXPECT_EQ(tables.ThinTypedCount(), 0);
  EXPECT_FALSE(tables.Typed(D2, ThinYear));
}

TEST_F(TypedValuesTest, ThinningCannotExceedTheStandBeforeThinning) {
  // N2 = 1200 is more than N1 = 1000 before thinning at year 5, so it is refused.
  CommitResult result = Type(ResultGrid::Thinning, N2, ThinRow, "1200");
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0].Text,
            "   With the value entered for N2, \"1200\", the thinning would exceed what existed before thinning!   ");
  EXPECT_FALSE(tables.Typed(N2, ThinYear));
  // The limit is inclusive: thinning all 1000 is stored.
  EXPECT_TRUE(Type(ResultGrid::Thinning, N2, ThinRow, "1000").Stored);  // all of it is allowed
}

TEST_F(TypedValuesTest, RemainingStandCannotExceedTheStandBeforeThinning) {
  struct Case {
    int variable;
    const char* text;
    bool refused;
  };
  // Remaining values are compared with year 5 before thinning (RTA1 20, G1 30, V1 250, N1 1000).
  // Equal values pass, as RTA3 "20" shows, while G3 30,5, V3 251 and N3 1001 are refused.
  const Case cases[] = {
      {RTA3, "12,5", true}, {RTA3, "20", false}, {G3, "30,5", true},
      {V3, "251", true},    {N3, "1001", true},  {N3, "999", false},
  };
  for (const Case& c : cases) {
    tables.ClearUserFixed();
    CommitResult result = Type(ResultGrid::Remaining, c.variable, ThinRow, c.text, Language::Danish, Comma);
    EXPECT_EQ(result.Stored, !c.refused) << c.text;
    // RTA3 "12,5" is the only refused RTA3 case, so the message check uses that text.
    if (c.refused && c.variable == RTA3) {
      EXPECT_EQ(result.Messages.at(0).Text,
                "   Med den indtastede værdi af RTA3, \"12,5\", kræver du at mere skal efterlades end der fandtes før tynding!   ");
    }
  }
}

TEST_F(TypedValuesTest, ConstraintWarningsComeInOrderAndDoNotPreventStoring) {
  const std::string g1Window =
      "   Please note that this year the basal area before thinning   \r\n   is not within the G1 range specified. However, the constraint   \r\n   is overruled by your thinning specification!   ";
  struct Case {
    ResultGrid grid;
    int variable;
    const char* text;
    bool basalAreaMeasure;
    std::vector<std::string> warnings;
  };
  // Each case lists its notes in the order they must come. All are Information only and the value
  // is still stored.
  const Case cases[] = {
      {ResultGrid::Thinning, V2, "80", true,
       {g1Window, "   With the value entered for V2, \"80\", you violate the V2 constraints specified!   "}},
      {ResultGrid::Remaining, V3, "240", true, {g1Window}},  // 10 m3 thinned: within limits
      {ResultGrid::Thinning, G2, "12", false,
       {g1Window, "   With the value entered for G2, \"12\", the ratio G2/G1 violates the constraints!   ",
        "   With the value entered for G2, \"12\", you violate the G3 constraints specified!   "}},
      {ResultGrid::Remaining, G3, "18", true,
       {g1Window, "   With the value entered for G3, \"18\", the ratio G2/G1 violates the constraints!   "}},
      {ResultGrid::Remaining, RTA3, "45", true,
       {g1Window, "   With the value entered for RS3, \"45\", you violate the RS3 constraints specified!   "}},
      {ResultGrid::Remaining, RTA3, "45", false, {g1Window}},
  };
  // G1 = 30 is above ThinGMax = 28, so every case first gets the note that the G1 window is
  // overruled.
  regime.ThinGMax = 28;  // G1 = 30 lies above the window
  // With these limits, V2 = 80 is above ThinVMax = 50. V3 = 240 thins 250 − 240 = 10, inside [5;
  // 50]. G2 = 12 is 40% of G1 = 30, above ThinPctMax = 30.
  regime.ThinVMin = 5;
  regime.ThinVMax = 50;
  regime.ThinPctMax = 30;
  // RTA3 = 45 is above RemRSMax = 40. The note about it appears only when MeasureIsBasalArea is
  // set, as the last two cases show.
  regime.RemRSMax = 40;
  regime.RemGMin = 20;
  for (const Case& c : cases) {
    tables.ClearUserFixed();
    regime.MeasureIsBasalArea = c.basalAreaMeasure;
    CommitResult result = Type(c.grid, c.variable, ThinRow, c.text);
    EXPECT_TRUE(result.Stored) << c.text;
    // Typed flags are cleared per case, so each stored value is the only thinning value typed.
    EXPECT_EQ(tables.ThinTypedCount(), 1);
    EXPECT_TRUE(tables.ThinTableTyped());
    ASSERT_EQ(result.Messages.size(), c.warnings.size()) << c.text;
    for (std::size_t k = 0; k < c.warnings.size(); ++k) {
      EXPECT_EQ(result.Messages[k].Text, c.warnings[k]);
      EXPECT_EQ(result.Messages[k].Kind, MessageKind::Information);
    }
  }
}

TEST_F(TypedValuesTest, SecondThinningValueIsStoredUnlessBlocked) {
  // G2 is stored, V2 is then blocked by it, D2 is stored as the second value and N2 would be a
  // third.
  EXPECT_TRUE(Type(ResultGrid::Thinning, G2, ThinRow, "5").Stored);
  EXPECT_FALSE(Type(ResultGrid::Thinning, V2, ThinRow, "40").Stored);
  EXPECT_TRUE(Type(ResultGrid::Thinning, D2, ThinRow, "13").Stored);
  EXPECT_EQ(tables.ThinTypedCount(), 2);
  EXPECT_FALSE(Type(ResultGrid::Thinning, N2, ThinRow, "100").Stored);  // a third
}

TEST_F(TypedValuesTest, InitialStateShowsRoundedValuesAndErrors) {
  // Rows are rounded to their own number of decimals: HD1 12.34 shows as "12,3", D1 14.46 as
  // "14,5", G1 30 as "30,00" and RTA1 20 as "20,0". N1 holds Sentinel and shows as "FEJL".
  tables.Value(HD1, 0) = 12.34;
  tables.Value(Hg1, 0) = 11.0;
  tables.Value(N1, 0) = Sentinel;
  InitStateTexts cells = WriteInitialState(state, tables, true, true, Language::Danish, Comma);
  EXPECT_EQ(cells, (InitStateTexts{"12,3", "14,5", "FEJL", "30,00", "20,0"}));
  // The rounded number shown, not the table value, is kept for later comparison.
  EXPECT_DOUBLE_EQ(state.InitStateShown[1], 14.5);
  // With the fourth argument false, row 0 shows Hg1 instead of HD1 (11.0 gives "11.0"). With the
  // third false, no texts are written.
  EXPECT_EQ(WriteInitialState(state, tables, true, false, Language::English, Point)[0], "11.0");
  EXPECT_EQ(WriteInitialState(state, tables, false, true, Language::English, Point), InitStateTexts{});

  EXPECT_EQ(SetInitStateVariables(false, Language::English)[0], " Stand height, Hg (m)");
  EXPECT_EQ(InitStateVariableOfRow(0, false), Hg1);
  EXPECT_EQ(InitStateVariableOfRow(4, true), RTA1);
}

TEST_F(TypedValuesTest, ReadingTheShownValuesChangesNothing) {
  tables.Value(HD1, 0) = 12.34;
  InitStateTexts cells = WriteInitialState(state, tables, true, true, Language::Danish, Comma);
  // The texts match the rounded values kept at writing, so 12,3 against 12.34 counts as no change
  // and nothing is stored.
  ReadInitialStateResult same = ReadInitialState(state, tables, cells, true, Language::Danish, Comma);
  EXPECT_FALSE(same.Stored);
  EXPECT_TRUE(same.Messages.empty());
  EXPECT_FALSE(tables.StateTableTyped());

  cells[1] = "16";
  // A row still showing the error text is not read as a typed value; only row 1 (D1 = 16) is
  // stored.
  cells[2] = "FEJL";
  ReadInitialStateResult changed = ReadInitialState(state, tables, cells, true, Language::Danish, Comma);
  EXPECT_TRUE(changed.Stored);
  EXPECT_DOUBLE_EQ(tables.Value(D1, 0), 16);
  EXPECT_EQ(tables.StateTypedCount(), 1);
  EXPECT_FALSE(tables.Typed(N1, 0));
  EXPECT_DOUBLE_EQ(state.InitStateShown[1], 16);
}

TEST_F(TypedValuesTest, ReadingStopsAtATextThatIsNotANumber) {
  InitStateTexts cells = WriteInitialState(state, tables, true, true, Language::English, Point);
  cells[0] = "15";
  // The text holds a letter, so reading stops with an error and focuses the grid. The valid "15"
  // in row 0 is not stored either.
  cells[3] = "3O";
  ReadInitialStateResult result = ReadInitialState(state, tables, cells, true, Language::English, Point);
  EXPECT_TRUE(result.FocusGrid);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0].Text, "   Invalid character(s): String is not a valid number!   ");
  EXPECT_FALSE(tables.StateTableTyped());
}

TEST_F(TypedValuesTest, OnlyTheFirstOutOfRangeRowIsReported) {
  InitStateTexts cells = WriteInitialState(state, tables, true, true, Language::English, Point);
  // Row 0 (HD1 60) is outside 1.3–55 and is the only one reported, though row 1 is changed too.
  // Row 2 (N1 900) is valid and stored.
  cells[0] = "60";
  cells[1] = "300";
  cells[2] = "900";
  ReadInitialStateResult result = ReadInitialState(state, tables, cells, true, Language::English, Point);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0].Text,
            "   A value entered or derived (60) is out or range!   \r\n   The valid range is: 1.3 - 55   ");
  EXPECT_TRUE(tables.Typed(N1, 0));  // a valid row is still stored
  EXPECT_FALSE(tables.Typed(HD1, 0));
  EXPECT_EQ(tables.StateTypedCount(), 1);

  // An empty row is not ok either: the later message is left out.
  cells = {"", "300", "1000", "30.00", "20.0"};
  EXPECT_TRUE(ReadInitialState(state, tables, cells, true, Language::English, Point).Messages.empty());
}

TEST_F(TypedValuesTest, BlockedInitialStateRowIsRefusedAndReset) {
  // N1 and RTA1 typed at year 0 block HD1 in row 0 that year.
  TypeAt(N1, 0);
  TypeAt(RTA1, 0);
  tables.Value(HD1, 0) = 12.34;
  // EditChecked false means this edit has not been judged yet. The first call refuses and gives
  // the cell back as the shown value, 12.34 rounded to "12.3"; the second call in the same edit is
  // silent.
  state.EditChecked = false;
  InitStateKeystrokeVerdict first = InitStateSetEditText(state, tables, 0, true, Language::English, Point);
  ASSERT_TRUE(first.Refusal.has_value());
  EXPECT_EQ(first.Refusal->Text, "   Because of previous specifications this variable is blocked this year!   ");
  EXPECT_EQ(first.ResetText, "12.3");
  EXPECT_FALSE(InitStateSetEditText(state, tables, 0, true, Language::English, Point).Refusal.has_value());

  // A blocked row that was changed is not stored.
  InitStateTexts cells = WriteInitialState(state, tables, true, true, Language::English, Point);
  cells[0] = "14";
  // A changed text in a blocked row is not stored.
  EXPECT_FALSE(ReadInitialState(state, tables, cells, true, Language::English, Point).Stored);
}

TEST_F(TypedValuesTest, DeletingTheLastTypedEntryClearsItsFlag) {
  Type(ResultGrid::Thinning, G2, ThinRow, "5");
  Type(ResultGrid::Thinning, D2, ThinRow, "13");
  Type(ResultGrid::BeforeThin, D1, 1, "15");

  // DeleteEntry returns true only when the entry was typed, so deleting G2 twice gives true, then
  // false. The thinning table stays typed while D2 is still typed.
  EXPECT_TRUE(DeleteEntry(tables, G2, ThinYear));
  EXPECT_TRUE(tables.ThinTableTyped());
  EXPECT_FALSE(DeleteEntry(tables, G2, ThinYear));  // nothing typed there any more
  EXPECT_EQ(tables.ThinTypedCount(), 1);
  EXPECT_TRUE(DeleteEntry(tables, D2, ThinYear));
  EXPECT_EQ(tables.ThinTypedCount(), 0);
  EXPECT_FALSE(tables.ThinTableTyped());
  EXPECT_TRUE(tables.StateTableTyped());

  // Row 1 of the initial state is D1, the last typed state value, so deleting it clears the state
  // table's flag.
  EXPECT_TRUE(DeleteInitStateEntry(tables, 1, true));
  EXPECT_FALSE(tables.StateTableTyped());
  EXPECT_FALSE(tables.Typed(D1, 0));
}

TEST_F(TypedValuesTest, ClearingAsksFirstAndForgetsEverything) {
  // With nothing typed, no question is asked and ClearTable reports that nothing was cleared.
  EXPECT_FALSE(ClearTableQuestion(tables, Language::English).has_value());
  EXPECT_FALSE(ClearTable(tables, state));

  Type(ResultGrid::Remaining, N3, ThinRow, "500");
  // This G2 edit is left pending on purpose, so the test can show that clearing also drops it.
  GridSetEditText(state, tables, ResultGrid::Thinning, columns, G2, ThinRow, "5", Language::English);
  std::optional<Message> question = ClearTableQuestion(tables, Language::Danish);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->Kind, MessageKind::Question);
  EXPECT_EQ(question->Caption, "   Slet hugstbeskrivelse?   ");
  EXPECT_EQ(question->Text,
            "   Vil du slette den hugstbeskrivelse som du har indtastet i tabellerne?   ");

  // Clearing removes the typed flags and counts and the pending edit, so the later commit finds
  // nothing to do.
  EXPECT_TRUE(ClearTable(tables, state));
  EXPECT_FALSE(tables.Typed(N3, ThinYear));
  EXPECT_FALSE(tables.ThinTableTyped());
  EXPECT_EQ(tables.ThinTypedCount(), 0);
  EXPECT_FALSE(CommitEdit(state, tables, ResultGrid::Thinning, regime, Language::English,
                          Point).Committed);
}

}  // namespace
}  // namespace orven
