/*
 * Judges and applies values typed into the cells of the projection tables, each cell being one
 * variable in one year index. Keystroke handlers (GridSetEditText, InitStateSetEditText) record
 * the edit in TypingState and report a refusal only while state.EditChecked is still false.
 * CommitEdit later takes the pending edit, judges it again against the current tables, then parses
 * it, checks its range and the thinning limits, and stores it with SetTyped. The five-row
 * initial-state grid works differently: WriteInitialState remembers the rounded values it shows,
 * and ReadInitialState stores only rows whose number differs from them. TypingConflict decides
 * blocking from which other variables are already typed in the same year.
 */
#include "projection/TypedValues.h"

#include <algorithm>
#include <initializer_list>

#include "catalogue/VariableCatalogue.h"
#include "messages/InputChecks.h"
#include "formats/NumberText.h"

namespace orven {
namespace {


Message Error(std::string text) { return {MessageKind::Error, std::move(text), {}}; }
// Yields an Information message, not an Error; JudgeThinningValue uses it for notes that still let
// the value be stored.
Message Warning(std::string text) { return {MessageKind::Information, std::move(text), {}}; }

constexpr BilingualText FirstYearOnlyText = {
    "   This variable can only be assigned a value in   \r\n   the first year of the growth and yield table!   ",
    "   Denne variabel kan kun tilskrives en værdi   \r\n   i produktionsoversigtens første år!   "};
constexpr BilingualText ComputedText = {
    "   This variable is computed and cannot be assigned a value!   ",
    "   Denne variabel beregnes og kan ikke tilskrives en værdi!   "};
constexpr BilingualText ThinningYearsOnlyText = {
    "   This variable can only be assigned a value in years of thinning!   ",
    "   Denne variabel kan kun tilskrives en værdi i år hvor der udføres tynding!   "};
constexpr BilingualText BlockedText = {
    "   Because of previous specifications this variable is blocked this year!   ",
    "   På grund af tidligere indtastninger er denne variabel blokeret!   "};

constexpr BilingualText RangeOpening = {"   The value entered, ", "   Den indtastede værdi, "};
constexpr BilingualText RangeMiddle = {", is out of range!   \r\n   The allowed range of ",
                                       ", er uden for det tilladte interval!   \r\n   Det tilladte interval for "};
constexpr BilingualText RangeIs = {" is: ", " er: "};

constexpr BilingualText TypedOpening = {"   With the value entered for ", "   Med den indtastede værdi af "};
constexpr BilingualText WouldExceed = {", the thinning would exceed what existed before thinning!   ",
                                       ", ville udhugningen overstige det der fandtes før tynding!   "};
constexpr BilingualText MoreToRemain = {", you require more to remain than existed before thinning!   ",
                                        ", kræver du at mere skal efterlades end der fandtes før tynding!   "};
constexpr BilingualText G1WindowText = {
    "   Please note that this year the basal area before thinning   \r\n   is not within the G1 range specified. However, the constraint   \r\n   is overruled by your thinning specification!   ",
    "   Bemærk at dette år er grundfladen før tynding uden for   \r\n   det angivne G1 interval. Din tyndingsspecifikation   \r\n   sætter denne, tidligere angivne begrænsning ud af kraft!   "};
constexpr BilingualText V2Violated = {", you violate the V2 constraints specified!   ",
                                      ", opstår der konflikt med de angivne V2 begrænsninger!   "};
constexpr BilingualText ShareViolated = {", the ratio G2/G1 violates the constraints!   ",
                                         ", vil G2/G1 være i konflikt med de angivne begrænsninger!   "};
constexpr BilingualText RS3Violated = {", you violate the RS3 constraints specified!   ",
                                       ", opstår der konflikt med de angivne RTA3 begrænsninger!   "};
constexpr BilingualText G3Violated = {", you violate the G3 constraints specified!   ",
                                      ", opstår der konflikt med de angivne G3 begrænsninger!   "};

constexpr BilingualText ClearCaption = {"   Clear thinning specification?   ", "   Slet hugstbeskrivelse?   "};
constexpr BilingualText ClearQuestion = {
    "   Clear the thinning specification that you have entered in the tables?   ",
    "   Vil du slette den hugstbeskrivelse som du har indtastet i tabellerne?   "};

constexpr BilingualText InitStateHeadings[InitStateRows] = {
    {" Stand height, Hdom (m)", " Bevoksningshøjde, Hdom (m)"},
    {" Stand diameter, Dg (cm)", " Bevoksningsdiameter, Dg (cm)"},
    {" Stem number (stems/ha)", " Stamtal (stammer/ha)"},
    {" Basal area (m2/ha)", " Grundflade (m2/ha)"},
    {" Relative spacing (%)", " Relativ træafstand (%)"}};
constexpr BilingualText MeanHeightHeading = {" Stand height, Hg (m)", " Bevoksningshøjde, Hg (m)"};

constexpr int FirstStateRangeKind = 16;  // kinds 16..20 check the five rows

// The six variables of the initial-state grid; TypingConflict judges them only against each other
// in year 0.
bool IsFirstYearVariable(int v) {
  return v == HD1 || v == Hg1 || v == D1 || v == N1 || v == G1 || v == RTA1;
}


// Bounds are inclusive, and a NaN compares false both ways, so it is never outside.
bool Outside(double x, double min, double max) { return x < min || x > max; }

// The value in double quotes, written with the display separator, as the messages show it.
std::string Quoted(double value, char separator) {
  return "\"" + FormatGeneral(value, separator) + "\"";
}

// The refusals and warnings of a typed thinning or remaining-stand value,
// in the order they are shown; false when the value must not be stored.
bool JudgeThinningValue(const ProjectionTables& tables, ResultGrid grid, const RegimeSettings& regime,
                        int v, int year, double value, Language language, char separator,
                        MessageList& messages) {
  // The shared prefix of every message below except the G1 window note, e.g. the symbol and then
  // "12.5" in quotes.
  const std::string typed =
      Choose(TypedOpening, language) + SymbolOf(v, language) + ", " + Quoted(value, separator);
  // Values before thinning in the same year; the typed amount is removed (Thinning grid) or left
  // (Remaining grid) relative to them.
  const double G1value = tables.Value(G1, year);
  const double N1value = tables.Value(N1, year);
  const double V1value = tables.Value(V1, year);

  // Removal may not exceed the stand before thinning. Example: N1 is 800 and N2 is typed as 900,
  // so an error is added and false returned.
  if (grid == ResultGrid::Thinning) {
    const bool exceeds = (v == N2 && value > N1value) || (v == G2 && value > G1value) ||
                         (v == V2 && value > V1value);
    if (exceeds) {
      messages.push_back(Error(typed + Choose(WouldExceed, language)));
      return false;
    }
  } else {
    // For the remaining stand, amounts may not exceed those before thinning, and relative spacing
    // may not fall below RTA1.
    const bool moreRemains = (v == N3 && value > N1value) || (v == G3 && value > G1value) ||
                             (v == V3 && value > V1value) ||
                             (v == RTA3 && value < tables.Value(RTA1, year));
    if (moreRemains) {
      messages.push_back(Error(typed + Choose(MoreToRemain, language)));
      return false;
    }
  }

  // Only a note: the value is stored even when the basal area before thinning lies outside the G1
  // limits.
  if (Outside(G1value, regime.ThinGMin, regime.ThinGMax))
    messages.push_back(Warning(Choose(G1WindowText, language)));

  // For V3 the removed volume is derived. Example: V1 300 and V3 typed as 250 give 50, which is
  // checked against the thinning volume limits.
  if ((v == V2 && Outside(value, regime.ThinVMin, regime.ThinVMax)) ||
      (v == V3 && Outside(V1value - value, regime.ThinVMin, regime.ThinVMax)))
    messages.push_back(Warning(typed + Choose(V2Violated, language)));

  // Without a basal area before thinning there is no share to judge.
  if (G1value > 0 && ((v == G2 && Outside(100 * value / G1value, regime.ThinPctMin, regime.ThinPctMax)) ||
                      (v == G3 && Outside(100 * (G1value - value) / G1value, regime.ThinPctMin,
                                          regime.ThinPctMax))))
    messages.push_back(Warning(typed + Choose(ShareViolated, language)));

  // The RTA3 limits apply only when MeasureIsBasalArea is set.
  if (grid == ResultGrid::Remaining && regime.MeasureIsBasalArea && v == RTA3 &&
      Outside(value, regime.RemRSMin, regime.RemRSMax))
    messages.push_back(Warning(typed + Choose(RS3Violated, language)));

  // Without that flag, the remaining basal area is checked against the RemG limits: G1 minus G2
  // for G2, or G3 itself.
  if (!regime.MeasureIsBasalArea &&
      ((v == G2 && Outside(G1value - value, regime.RemGMin, regime.RemGMax)) ||
       (v == G3 && Outside(value, regime.RemGMin, regime.RemGMax))))
    messages.push_back(Warning(typed + Choose(G3Violated, language)));

  // Only the two excess checks above refuse; every warning still lets the value be stored.
  return true;
}

// Checks the placeholder texts of both languages, so a cell still showing ERROR or N.A. after a
// language switch is not read as a number.
bool IsErrorOrNotApplicable(const std::string& text) {
  for (Language language : {Language::English, Language::Danish})
    if (text == ErrorText(language) || text == NotApplicableText(language)) return true;
  return false;
}

}  // namespace

const char* ErrorText(Language language) {
  return language == Language::English ? "ERROR" : "FEJL";
}

const char* NotApplicableText(Language language) {
  return language == Language::English ? "N.A." : "UDEF.";
}

// Returns true when the variable must not be typed in this year because other typed values already
// settle it; an index outside YearSlots is never blocked.
bool TypingConflict(const ProjectionTables& tables, int v, int yearIndex) {
  if (yearIndex < 0 || yearIndex >= YearSlots) return false;
  auto typed = [&](int k) { return tables.Typed(k, yearIndex); };
  auto anyTyped = [&](std::initializer_list<int> variables) {
    return std::any_of(variables.begin(), variables.end(), typed);
  };
  auto othersTyped = [&](int first, int last) {
    int count = 0;
    for (int k = first; k <= last; ++k)
      if (k != v && typed(k)) ++count;
    return count;
  };

  if (IsFirstYearVariable(v)) {
    // Counts the typed variables numbered from HD1 to RTA1, other than v; three or more block
    // every first-year variable.
    if (othersTyped(HD1, RTA1) >= 3) return true;
    switch (v) {
      case HD1: return typed(Hg1) || (typed(N1) && typed(RTA1));
      case Hg1: return typed(HD1) || (typed(N1) && typed(RTA1));
      // D1 is blocked when both G1 and N1 are typed, and G1 likewise by D1 and N1.
      case D1: return typed(G1) && typed(N1);
      case N1:
        return (typed(D1) && typed(G1)) || (typed(Hg1) && typed(RTA1)) || (typed(HD1) && typed(RTA1));
      case G1: return typed(D1) && typed(N1);
      default: return (typed(Hg1) && typed(N1)) || (typed(HD1) && typed(N1));  // RTA1
    }
  }

  // Counts thinning variables from D2 to RTA3 other than v; two typed already block any further
  // one. Below that, each variable has its own list of blocking partners.
  if (othersTyped(D2, RTA3) >= 2) return true;
  switch (v) {
    case D2: return anyTyped({Q1, Q3, D3, N3, G3, V3, RTA3});
    case N2: return anyTyped({D3, N3, G3, V3, RTA3});
    case G2: return anyTyped({V2, D3, N3, G3, V3, RTA3});
    case V2: return anyTyped({G2, D3, N3, G3, V3, RTA3});
    case Q1: return anyTyped({D2, Q3, D3, N3, G3, V3, RTA3});
    case Q3: return anyTyped({D2, Q1, D3, N3, G3, V3, RTA3});
    case D3: return anyTyped({D2, N2, G2, V2, Q1, Q3});
    case N3: return anyTyped({D2, N2, G2, V2, Q1, Q3, RTA3});
    case G3: return anyTyped({D2, N2, G2, V2, Q1, Q3, V3});
    case V3: return anyTyped({D2, N2, G2, V2, Q1, Q3, G3});
    case RTA3: return anyTyped({D2, N2, G2, V2, Q1, Q3, N3});
    default: return false;
  }
}

// Returns -1 for a column outside the span, and callers treat this as outside the table.
int VariableOfColumn(std::span<const std::uint8_t> columns, int column) {
  return column >= 0 && static_cast<std::size_t>(column) < columns.size() ? columns[column] : -1;
}

// Rows are 1-based and map through RowAges. Example: TableStartAge 20 and RowAges[2] 35 give row 3
// year index 15. Rows or years beyond the table give -1.
int YearIndexOfRow(const ProjectionTables& tables, int row) {
  if (row < 1 || row > tables.TableRowCount || row > YearSlots) return -1;
  const int year = tables.RowAges[row - 1] - tables.TableStartAge;
  return year >= 0 && year <= tables.LastYearIndex() && year < YearSlots ? year : -1;
}

EditRefusal JudgeEdit(const ProjectionTables& tables, ResultGrid grid, int variable, int row) {
  return JudgeEditOfYear(tables, grid, variable, YearIndexOfRow(tables, row));
}

// The order of the checks sets which refusal wins. A computed variable is always reported as
// Computed, never as FirstYearOnly, because that check excludes computed variables.
EditRefusal JudgeEditOfYear(const ProjectionTables& tables, ResultGrid grid, int variable, int year) {
  if (year < 0 || year > tables.LastYearIndex() || year >= YearSlots || variable < 0 ||
      variable >= VariableCount)
    return EditRefusal::OutsideTable;
  const bool computed = IsComputedVariable(variable);
  // Row 1 of every row model is the first year.
  if (grid == ResultGrid::BeforeThin && year > 0 && !computed) return EditRefusal::FirstYearOnly;
  if (computed) return EditRefusal::Computed;
  // The thinning and remaining grids accept only years whose age is a thinning age.
  if (grid != ResultGrid::BeforeThin && !tables.IsThinningAge(tables.TableStartAge + year))
    return EditRefusal::ThinningYearsOnly;
  if (TypingConflict(tables, variable, year)) return EditRefusal::Blocked;
  return EditRefusal::None;
}

std::optional<Message> RefusalMessage(EditRefusal refusal, Language language) {
  switch (refusal) {
    case EditRefusal::FirstYearOnly: return Error(Choose(FirstYearOnlyText, language));
    case EditRefusal::Computed: return Error(Choose(ComputedText, language));
    case EditRefusal::ThinningYearsOnly: return Error(Choose(ThinningYearsOnlyText, language));
    case EditRefusal::Blocked: return Error(Choose(BlockedText, language));
    default: return std::nullopt;
  }
}

// Called on each keystroke. The edit is recorded even when refused, so the later commit sees it
// and discards it. The refusal message and ResetCell come only on the first keystroke of an edit.
KeystrokeVerdict GridSetEditText(TypingState& state, const ProjectionTables& tables, ResultGrid grid,
                                 std::span<const std::uint8_t> columns, int column, int row,
                                 const std::string& text, Language language) {
  const int variable = VariableOfColumn(columns, column);
  const int year = YearIndexOfRow(tables, row);
  const EditRefusal refusal = variable < 0 ? EditRefusal::OutsideTable : JudgeEditOfYear(tables, grid, variable, year);
  // A cell outside the table clears the grid's pending edit and returns an empty verdict.
  if (refusal == EditRefusal::OutsideTable) {
    state.PendingOf(grid) = {};
    return {};
  }
  state.PendingOf(grid) = {variable, year, text};

  KeystrokeVerdict verdict;
  verdict.Variable = variable;
  verdict.YearIndex = year;
  if (refusal != EditRefusal::None && !state.EditChecked) {
    verdict.Refusal = RefusalMessage(refusal, language);
    verdict.ResetCell = true;
  }
  state.EditChecked = true;
  return verdict;
}

bool CellIsTyped(const ProjectionTables& tables, std::span<const std::uint8_t> columns, int column,
                 int row) {
  const int variable = VariableOfColumn(columns, column);
  const int year = YearIndexOfRow(tables, row);
  return variable >= 0 && year >= 0 && tables.Typed(variable, year);
}

CommitResult CommitEdit(TypingState& state, ProjectionTables& tables, ResultGrid grid,
                        const RegimeSettings& regime, Language language, char decimalSeparator) {
  // The pending edit is taken and cleared first, so each edit commits at most once even on an
  // early return.
  const PendingEdit edit = state.PendingOf(grid);
  state.PendingOf(grid) = {};

  CommitResult result;
  const int v = edit.Variable;
  const int year = edit.YearIndex;
  // Judged again because the tables may have changed since the keystroke, e.g. the thinning years.
  const EditRefusal refusal = JudgeEditOfYear(tables, grid, v, year);
  // A year the table no longer holds.
  if (!edit.Pending() || refusal == EditRefusal::OutsideTable) return result;
  result.Committed = true;
  result.Variable = v;
  result.YearIndex = year;
  // Empty text or a refused edit counts as committed but stores nothing, and any earlier typed
  // value stays.
  if (edit.Text.empty() || refusal != EditRefusal::None) return result;

  std::string text = edit.Text;
  // Commas become points, so "12,5" and "12.5" both parse with '.' as the separator.
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  if (!ParseFloat(text, '.', value)) {
    // An unparseable entry also removes the value that was typed in that cell before.
    if (tables.ClearTyped(v, year)) result.TypedValuesChanged = true;
    result.Messages.push_back(Error(InvalidNumberText(language)));
    return result;
  }

  // The limits are inclusive, and the message shows them as "[min; max]" with the display
  // separator.
  if (Outside(value, VariableMin(v), VariableMax(v))) {
    result.Messages.push_back(Error(
        Choose(RangeOpening, language) + Quoted(value, decimalSeparator) + Choose(RangeMiddle, language) +
        SymbolOf(v, language) + Choose(RangeIs, language) + "[" +
        FormatGeneral(VariableMin(v), decimalSeparator) + "; " +
        FormatGeneral(VariableMax(v), decimalSeparator) + "]   "));
    return result;
  }

  // Thinning limits are checked only in the thinning and remaining grids; a false result stores
  // nothing but keeps its messages.
  if (grid != ResultGrid::BeforeThin &&
      !JudgeThinningValue(tables, grid, regime, v, year, value, language, decimalSeparator,
                          result.Messages))
    return result;

  tables.SetTyped(v, year, value);
  result.Stored = true;
  result.TypedValuesChanged = true;
  return result;
}

// Row 0 is the height, dominant or mean according to the flag; rows past 4 give NoVariable.
int InitStateVariableOfRow(int row, bool dominantHeight) {
  switch (row) {
    case 0: return dominantHeight ? HD1 : Hg1;
    case 1: return D1;
    case 2: return N1;
    case 3: return G1;
    case 4: return RTA1;
    default: return NoVariable;
  }
}

InitStateTexts SetInitStateVariables(bool dominantHeight, Language language) {
  InitStateTexts headings;
  for (int row = 0; row < InitStateRows; ++row) headings[row] = Choose(InitStateHeadings[row], language);
  // The mean-height heading replaces row 0 so that it matches InitStateVariableOfRow.
  if (!dominantHeight) headings[0] = Choose(MeanHeightHeading, language);
  return headings;
}

// Reads year index 0; a value outside the display range shows the ERROR text instead of a number.
std::string InitStateCellText(const ProjectionTables& tables, int row, bool dominantHeight,
                              Language language, char decimalSeparator) {
  const int v = InitStateVariableOfRow(row, dominantHeight);
  const double x = tables.Value(v, 0);
  return WithinDisplayRange(v, x) ? FormatFixed(x, Decimals(v), decimalSeparator) : ErrorText(language);
}

// A disabled grid returns empty texts and leaves InitStateShown as it was.
InitStateTexts WriteInitialState(TypingState& state, const ProjectionTables& tables,
                                 bool gridEnabled, bool dominantHeight, Language language,
                                 char decimalSeparator) {
  InitStateTexts cells;
  if (!gridEnabled) return cells;
  for (int row = 0; row < InitStateRows; ++row) {
    cells[row] = InitStateCellText(tables, row, dominantHeight, language, decimalSeparator);
    // What the row shows, rounded: only a change of it counts as an edit.
    double shown = 0;
    // The ERROR text does not parse, so that row keeps its earlier shown value.
    if (ParseFloat(cells[row], decimalSeparator, shown)) state.InitStateShown[row] = shown;
  }
  return cells;
}

// Works in two passes. The first parses every numeric row and aborts, asking for focus, before
// anything is stored. The second checks the range row by row, telling each check whether all
// earlier rows passed.
ReadInitialStateResult ReadInitialState(TypingState& state, ProjectionTables& tables,
                                        const InitStateTexts& cells, bool dominantHeight,
                                        Language language, char decimalSeparator) {
  ReadInitialStateResult result;
  std::array<bool, InitStateRows> holdsNumber{};
  std::array<double, InitStateRows> numbers{};
  for (int row = 0; row < InitStateRows; ++row) {
    if (cells[row].empty() || IsErrorOrNotApplicable(cells[row])) continue;
    holdsNumber[row] = true;
    if (!ParseFloat(cells[row], decimalSeparator, numbers[row])) {
      result.Messages.push_back(Error(InvalidNumberText(language)));
      result.FocusGrid = true;
      return result;
    }
  }

  const CheckContext context{language, decimalSeparator};
  bool earlierRowsOk = true;
  for (int row = 0; row < InitStateRows; ++row) {
    // An empty cell fails, and it also marks every later row as following a failed one.
    bool ok = !cells[row].empty();  // an error or not-applicable text counts as ok, unchanged
    if (holdsNumber[row]) {
      ok = CheckRangeA(FirstStateRangeKind + row, cells[row], context, earlierRowsOk, result.Messages);
      const int v = InitStateVariableOfRow(row, dominantHeight);
      // Comparing with the shown, rounded value keeps an untouched row from being stored as a
      // typed value. Blocked rows are skipped without a message.
      if (ok && numbers[row] != state.InitStateShown[row] && !TypingConflict(tables, v, 0)) {
        tables.SetTyped(v, 0, numbers[row]);
        state.InitStateShown[row] = numbers[row];
        result.Stored = true;
      }
    }
    earlierRowsOk = earlierRowsOk && ok;
  }
  return result;
}

// Only the first keystroke of an edit can be refused; ResetText gives the cell's current display
// to restore.
InitStateKeystrokeVerdict InitStateSetEditText(TypingState& state, const ProjectionTables& tables,
                                               int row, bool dominantHeight, Language language,
                                               char decimalSeparator) {
  InitStateKeystrokeVerdict verdict;
  const int v = InitStateVariableOfRow(row, dominantHeight);
  if (!state.EditChecked && v != NoVariable && TypingConflict(tables, v, 0)) {
    verdict.Refusal = Error(Choose(BlockedText, language));
    verdict.ResetText = InitStateCellText(tables, row, dominantHeight, language, decimalSeparator);
  }
  state.EditChecked = true;
  return verdict;
}

// Returns false for an index out of range or a cell not typed; otherwise returns what ClearTyped
// returns.
bool DeleteEntry(ProjectionTables& tables, int variable, int yearIndex) {
  if (variable < 0 || variable >= VariableCount || yearIndex < 0 || yearIndex >= YearSlots ||
      !tables.Typed(variable, yearIndex))
    return false;
  return tables.ClearTyped(variable, yearIndex);
}

bool DeleteInitStateEntry(ProjectionTables& tables, int row, bool dominantHeight) {
  return DeleteEntry(tables, InitStateVariableOfRow(row, dominantHeight), 0);
}

// Asks only when something is typed; otherwise there is nothing to clear and no question.
std::optional<Message> ClearTableQuestion(const ProjectionTables& tables, Language language) {
  if (!tables.AnyTyped()) return std::nullopt;
  return Message{MessageKind::Question, Choose(ClearQuestion, language), Choose(ClearCaption, language)};
}

// Returns whether typed values existed before clearing. Pending edits are dropped too, so a later
// commit cannot store one of them into the cleared tables.
bool ClearTable(ProjectionTables& tables, TypingState& state) {
  const bool hadTypedValues = tables.AnyTyped();
  tables.ClearUserFixed();
  state.ForgetPendingEdits();
  return hadTypedValues;
}

}  // namespace orven
