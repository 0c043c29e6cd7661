/*
 * Decides what each cell of the three result grids (before thinning, thinning, remaining) shows:
 * its text, its background and text colours, and which values count as errors. ErrorString clears
 * and refills tables.ValueError for the variables shown in any grid's chosen columns and the years
 * the row model shows. DataCellText and the colour functions read those flags, so they reflect the
 * last ErrorString call. A value outside the display range reads as the error text, as the
 * not-applicable text after a negligible thinning, or as blank where no value belongs.
 */
#include "tables/TableCells.h"

#include <bitset>
#include <cmath>

#include "formats/NumberText.h"
#include "model/DataRanges.h"
#include "projection/ThinningSolver.h"

namespace orven {
namespace {

bool IsYearOfTable(const ProjectionTables& tables, int yearIndex) {
  // A year index counts only when it is neither negative, past the table's last year, nor outside
  // the slot arrays.
  return yearIndex >= 0 && yearIndex <= tables.LastYearIndex() && yearIndex < YearSlots;
}

// Properties of a thinning, or of the stand it leaves, that have no meaning
// when next to nothing was removed.
bool MayBeNotApplicable(ResultGrid grid, int v) {
  if (grid == ResultGrid::Thinning) return v == HD2 || v == Hg2 || v == D2 || v == F2 || v == RTA2 || v == Q3;
  return v == HD3 || v == Hg3 || v == D3 || v == F3 || v == RTA3;
}

bool OutsideThinningWindow(const ProjectionTables& tables, const RegimeSettings& regime, int year) {
  const double g1 = tables.Value(G1, year);
  // The window holds G1 values from ThinGMin to ThinGMax inclusive.
  return g1 < regime.ThinGMin || g1 > regime.ThinGMax;
}

// The variables whose values the data behind the models can judge.
bool JudgedAgainstData(ResultGrid grid, int v) {
  // T is judged in every grid but Thinning. Otherwise only HD1..G1 before thinning and HD3..G3 in
  // the remaining stand are judged, and no variable is judged in the thinning grid.
  if (v == T) return grid != ResultGrid::Thinning;
  if (grid == ResultGrid::BeforeThin) return v >= HD1 && v <= G1;
  return grid == ResultGrid::Remaining && v >= HD3 && v <= G3;
}

constexpr CellColour Window{CellColour::Kind::Window};
constexpr CellColour ButtonFace{CellColour::Kind::ButtonFace};
constexpr CellColour Black = CellColour::Of(0, 0, 0);
constexpr CellColour White = CellColour::Of(255, 255, 255);

CellColour Background(const ProjectionTables& tables, const CellPosition& cell, int v, int year,
                      const RegimeSettings& regime) {
  // The order of the checks sets precedence: disabled, selected, header row and T column come
  // before any data test.
  if (!cell.gridEnabled) return CellColour::Of(230, 230, 230);
  if (cell.selected) return cell.gridFocused ? CellColour::Of(0, 100, 150) : CellColour::Of(150, 150, 170);
  if (cell.row == 0) return v == T ? CellColour::Of(0, 150, 150) : ButtonFace;
  if (v == T) return CellColour::Of(170, 220, 220);
  if (year < 0) return Window;
  // A cell is editable only for a typed-in variable in a thinning year, and in the before-thin
  // grid only on row 1.
  const bool editable = !IsComputedVariable(v) && tables.IsThinYear[year] &&
                        (cell.grid != ResultGrid::BeforeThin || cell.row == 1);
  if (!editable) return CellColour::Of(200, 200, 250);
  if (tables.Typed(v, year)) return CellColour::Of(250, 250, 150);
  if (TypingConflict(tables, v, year)) return CellColour::Of(190, 250, 190);
  if (tables.ValueError[v][year]) return CellColour::Of(250, 190, 190);
  if (cell.grid != ResultGrid::BeforeThin && OutsideThinningWindow(tables, regime, year))
    return CellColour::Of(190, 190, 190);
  return Window;
}

CellColour TextColour(const ProjectionTables& tables, const CellPosition& cell, int v, int year,
                      const ColourContext& context) {
  if (!cell.gridEnabled) return CellColour::Of(164, 164, 164);
  if (cell.selected || (cell.row == 0 && v == T)) return White;
  if (cell.row == 0 || year < 0) return Black;
  // A flagged value wins over the data-range test, which wins over the thinning-window test, which
  // wins over the typed mark.
  if (tables.ValueError[v][year]) return CellColour::Of(220, 0, 0);
  const int age = tables.TableStartAge + year;
  if (JudgedAgainstData(cell.grid, v)) {
    const double x = tables.Value(v, year);
    // The height a value is judged with is HD1 before thinning and HD3 in the other grids.
    const double height = tables.Value(cell.grid == ResultGrid::BeforeThin ? HD1 : HD3, year);
    if (OutsideModelData(context.model, context.species, v, age, height, x) ||
        OutsideDataRange(context.model, v, context.species, x))
      return CellColour::Of(64, 64, 250);
  }
  if (!IsComputedVariable(v) && tables.IsThinningAge(age) &&
      OutsideThinningWindow(tables, context.regime, year) &&
      (cell.grid != ResultGrid::BeforeThin || cell.row > 1))
    return CellColour::Of(128, 0, 128);
  if (tables.Typed(v, year)) return CellColour::Of(0, 128, 0);
  return Black;
}

}  // namespace

std::string DataCellText(const ProjectionTables& tables, ResultGrid grid, int v, int year,
                         bool gridEnabled, Language language, char decimalSeparator) {
  // A disabled grid, a variable outside 0..VariableCount-1 or a year outside the table gives empty
  // text.
  if (!gridEnabled || v < 0 || v >= VariableCount || !IsYearOfTable(tables, year)) return {};
  const double x = tables.Value(v, year);
  if (WithinDisplayRange(v, x)) return FormatFixed(x, Decimals(v), decimalSeparator);
  // Before thinning, no value is marked not applicable: any value outside the display range is an
  // error.
  if (grid == ResultGrid::BeforeThin) return ErrorText(language);

  const bool thinningYear = tables.IsThinYear[year];
  // Only in thinning years, and only for untyped variables listed by MayBeNotApplicable, can a
  // negligible thinning turn an error into the not-applicable text.
  if (thinningYear && !tables.Typed(v, year) && MayBeNotApplicable(grid, v) &&
      ThinningNegligible(tables, v, year + 1))
    return NotApplicableText(language);
  // In the thinning grid, a year without thinning shows blank rather than an error.
  if (grid == ResultGrid::Thinning) return thinningYear ? ErrorText(language) : std::string();
  // The last year has no next year to grow into.
  if (tables.TableStartAge + year >= tables.TableEndAge && IsCurrentIncrement(v)) return {};
  return ErrorText(language);
}

bool ErrorString(ProjectionTables& tables, const ColumnSelection& columns, RowModel rowModel) {
  // All flags are cleared first, so a value no longer shown or no longer wrong loses its old flag.
  for (int v = 0; v < VariableCount; ++v) tables.ValueError[v].fill(false);

  std::bitset<VariableCount> shown;
  // Takes list entries 0..last inclusive, leaving out T and any entry at or above VariableCount.
  auto collect = [&](const auto& list, int last) {
    for (int k = 0; k <= last; ++k)
      if (list[k] != T && list[k] < VariableCount) shown.set(list[k]);
  };
  collect(columns.BeforeThinColumns, columns.LastBeforeThinColumn);
  collect(columns.ThinningColumns, columns.LastThinningColumn);
  collect(columns.RemainingColumns, columns.LastRemainingColumn);

  bool anyError = false;
  for (int age = tables.TableStartAge; age <= tables.TableEndAge; ++age) {
    const int year = age - tables.TableStartAge;
    // Ages past the slot arrays are not judged.
    if (year >= YearSlots) break;
    const bool thinningAge = tables.IsThinningAge(age);
    const bool thinned = thinningAge && tables.Value(N2, year) != 0;
    // The first and last years are rows of both row models.
    const bool rowShown = rowModel == RowModel::AllYears || thinningAge ||
                          age == tables.TableStartAge || age == tables.TableEndAge;
    for (int v = 0; v < VariableCount; ++v) {
      if (!shown.test(v)) continue;
      // Current increments at the last age are skipped, as DataCellText shows them blank.
      if (age >= tables.TableEndAge && IsCurrentIncrement(v)) continue;
      // A thinning age without stems removed is judged on nothing.
      if (!thinned && (thinningAge || !rowShown || IsThinningVariable(v))) continue;
      // A cell that shows "N.A." holds no value to judge: a search may leave a
      // thinning of a fraction of a stem, whose spacing is astronomical.
      const ResultGrid grid = IsThinningVariable(v) ? ResultGrid::Thinning : ResultGrid::Remaining;
      // This repeats DataCellText's not-applicable test, so a cell showing that text is never
      // flagged.
      if (tables.IsThinYear[year] && !tables.Typed(v, year) && MayBeNotApplicable(grid, v) &&
          ThinningNegligible(tables, v, year + 1))
        continue;
      const double x = tables.Value(v, year);
      // NaN is an error, and both bounds are allowed values.
      if (std::isnan(x) || x < VariableMin(v) || x > VariableMax(v)) {
        tables.ValueError[v][year] = true;
        anyError = true;
      }
    }
  }
  return anyError;
}

std::string ErrorLineText(bool anyValueError, Language language) {
  if (!anyValueError) return {};
  return language == Language::English
             ? "One or more values are too high/low (figures in red) or could not be calculated! - Please check your specifications."
             : "En eller flere værdier er for høje/lave (tal angivet med rødt) eller kunne ikke beregnes! - Kontroller forudsætninger/indtastninger.";
}

std::string NoTableText(Language language) {
  return language == Language::English ? "No table created" : "Der er ikke beregnet nogen tabel";
}

CellColours ColoursOfCell(const ProjectionTables& tables, std::span<const std::uint8_t> columns,
                          const CellPosition& cell, const ColourContext& context) {
  // A column with no variable becomes NoVariable, and the header row gets year -1.
  const int column = VariableOfColumn(columns, cell.column);
  const int v = column < 0 ? NoVariable : column;
  const int year = cell.row > 0 ? YearIndexOfRow(tables, cell.row) : -1;
  return {Background(tables, cell, v, year, context.regime), TextColour(tables, cell, v, year, context)};
}

}  // namespace orven
