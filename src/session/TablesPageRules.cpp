/*
 * Implements tables-page rules that sit outside the session's handlers. They decide which schedule
 * and thinning-page controls stay enabled once table values are typed, and they handle stepping
 * and entry in the two interval edits, heading layout, sgInitState colours, keystrokes and the
 * column dialog. The lock checks read the session's tables to see what is typed. The button and
 * choice handlers first commit pending grid edits, so a value typed but not yet committed counts
 * before the lock is checked.
 */
#include "session/TablesPageRules.h"

#include <algorithm>
#include <charconv>

#include "session/Session.h"

namespace orven {

ScheduleControls ScheduleControlsOf(const Session& session) {
  ScheduleControls controls;
  // Until the final step is enabled, every control keeps its default of false.
  if (!session.Steps.FinalEnabled) return controls;
  const bool thinTyped = session.Tables.ThinTableTyped();
  controls.ShowYears = true;
  controls.ThinInterval = !thinTyped;
  controls.Objects = SetThinIntervalObjects(session.Schedule.rgThinInterval, thinTyped);
  return controls;
}

ThinningPageLocks ThinningPageLocksOf(const Session& session) {
  const bool thinTyped = session.Tables.ThinTableTyped();
  const bool anyTyped = thinTyped || session.Tables.StateTableTyped();
  const int preset = session.Regime.rgPreset;
  ThinningPageLocks locks;
  locks.Preset = locks.AgeRange = !thinTyped;
  // Preset 0 enables only the target group and preset 1 only the thinning group; any other preset
  // enables neither.
  locks.TargetGGroup = !thinTyped && preset == 0;
  locks.ThinningGroup = !thinTyped && preset == 1;
  // The start age locks on any typed value; the other groups lock only on typed thinnings.
  locks.StartAge = !anyTyped;
  return locks;
}

std::string UpDownText(const std::string& editText, int step) {
  constexpr int Lowest = 1, Highest = 200;
  const auto first = editText.find_first_not_of(' ');
  // Blank text, or text that is not an integer followed only by spaces, steps from 1. Leading
  // spaces are skipped, so " 7 " with step 1 gives "8", and "abc" with step -1 gives "1".
  int position = Lowest;
  if (first != std::string::npos) {
    const char* begin = editText.data() + first;
    const char* end = editText.data() + editText.size();
    int value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error == std::errc() && std::all_of(ptr, end, [](char c) { return c == ' '; })) position = value;
  }
  // The inner clamp brings an out-of-range number back first: "500" with step -1 gives "199", and
  // "-3" with step 1 gives "2".
  return std::to_string(std::clamp(std::clamp(position, Lowest, Highest) + step, Lowest, Highest));
}

namespace {
std::string& IntervalText(Session& session, int which) {
  return which == 1 ? session.Schedule.edtThinInterval1 : session.Schedule.edtThinInterval2;
}
}  // namespace

void ThinIntervalStepped(Session& session, int which, int step) {
  // The button takes no focus: an edit pending in a grid is committed here,
  // and a thinning typed there locks the interval.
  session.CommitPendingEdits();
  // The objects are computed after the commit, so a thinning committed just now can disable this
  // edit and the click is then ignored.
  const ThinIntervalObjects objects = ScheduleControlsOf(session).Objects;
  if (!(which == 1 ? objects.Interval1 : objects.Interval2)) return;
  std::string& text = IntervalText(session, which);
  text = UpDownText(text, step);
  // The examination's result is not used here.
  session.ExamineThinInterval();
}

void ThinIntervalChosen(Session& session, int item) {
  session.CommitPendingEdits();
  // Same order as the up-down buttons: commit first, then check the lock.
  if (ScheduleControlsOf(session).ThinInterval) session.rgThinIntervalClick(item);
}

bool ThinIntervalEntered(Session& session, int which, const std::string& text) {
  // Unlike the buttons, this stores the text without committing grid edits or checking whether the
  // edit is enabled; the examination alone accepts or refuses it.
  IntervalText(session, which) = text;
  return session.ExamineThinInterval();
}

std::array<int, 3> CaptionPositions(const std::array<int, 3>& gridLeft, const std::array<int, 3>& gridWidth,
                                    const std::array<int, 3>& textWidth, int panelWidth) {
  // Integer division truncates, so an odd leftover puts the text half a pixel left.
  auto centred = [&](int i) { return gridLeft[i] + (gridWidth[i] - textWidth[i]) / 2; };
  const int before = std::max(0, centred(0) - 10);
  // The thinning heading sits 5 px left of its centre, never left of the first grid's right edge,
  // and at least 20 px after the first heading's text. Example: left edges 0 and 200, widths 180,
  // text widths 60 give before 50 and thinning max(255, 180) = 255, which is at least 110 + 20.
  int thinning = std::max(centred(1) - 5, gridLeft[0] + gridWidth[0]);
  const int beforeEnd = before + textWidth[0];
  if (thinning < beforeEnd + 20) thinning = beforeEnd + 20;
  // The remaining heading sits 30 px left of its centre, but no further right than 215 px before
  // the panel's end.
  const int remaining = std::min(centred(2) - 30, panelWidth - 215);
  return {before, thinning, remaining};
}

CellColours InitStateColours(const ProjectionTables& tables, int row, bool dominantHeight, bool gridEnabled,
                             bool selected) {
  // A row that maps to no variable gets only the disabled, selected or default colours.
  const int v = InitStateVariableOfRow(row, dominantHeight);
  const bool known = v >= 0 && v < VariableCount;
  const bool typed = known && tables.Typed(v, 0);
  const bool error = known && tables.ValueError[v][0];
  CellColours colours{{CellColour::Kind::Window}, CellColour::Of(0, 0, 0)};
  // A disabled grid is greyed whether or not the cell is selected.
  if (!gridEnabled) return {CellColour::Of(0xE6, 0xE6, 0xE6), CellColour::Of(0xA4, 0xA4, 0xA4)};
  // Background order: selection, typed, typing conflict, value error.
  if (selected)
    colours.background = CellColour::Of(0, 100, 150);
  else if (typed)
    colours.background = CellColour::Of(250, 250, 150);
  else if (known && TypingConflict(tables, v, 0))
    colours.background = CellColour::Of(190, 250, 190);
  else if (error)
    colours.background = CellColour::Of(250, 190, 190);
  // Text order differs: selection, error, typed. A typed value with an error therefore has a
  // yellow background and red text.
  if (selected)
    colours.text = CellColour::Of(255, 255, 255);
  else if (error)
    colours.text = CellColour::Of(220, 0, 0);
  else if (typed)
    colours.text = CellColour::Of(0, 128, 0);
  return colours;
}

CellColours InitStateHeadingColours(bool gridEnabled) {
  return {{CellColour::Kind::ButtonFace}, gridEnabled ? CellColour::Of(0, 0, 0) : CellColour::Of(0xA4, 0xA4, 0xA4)};
}

InitStateKeystrokeVerdict InitStateKeystroke(Session& session, int row, const std::string& text) {
  // An out-of-range row stores nothing and returns an empty verdict.
  if (row < 0 || row >= InitStateRows) return {};
  InitStateKeystrokeVerdict verdict = InitStateSetEditText(
      session.Typing, session.Tables, row, session.DominantHeight(), session.language(), session.DecimalSeparator());
  const auto cell = static_cast<std::size_t>(row);
  // When the verdict carries a reset text, the cell holds that text instead of the keystroke's.
  session.InitStateCells[cell] = verdict.ResetText ? *verdict.ResetText : text;
  return verdict;
}

void InitStateEditCancelled(Session& session, int row, const std::string& cellText) {
  if (row >= 0 && row < InitStateRows) session.InitStateCells[static_cast<std::size_t>(row)] = cellText;
}

const std::array<bool, ColumnSelection::Slots>& ColumnChecks(const ColumnSelection& columns, int list) {
  if (list == 0) return columns.BeforeThinChecked;
  // Any list other than 0 or 1 reads the remaining checks, while ColumnChecked ignores a list
  // outside 0 to 2.
  return list == 1 ? columns.ThinningChecked : columns.RemainingChecked;
}

void ColumnChecked(Session& session, int list, int item, bool checked) {
  if (item < 0 || item >= ColumnSelection::Slots) return;
  ColumnSelection& columns = session.Columns;
  auto* checks = list == 0 ? &columns.BeforeThinChecked
                 : list == 1 ? &columns.ThinningChecked
                 : list == 2 ? &columns.RemainingChecked
                             : nullptr;
  if (checks) (*checks)[static_cast<std::size_t>(item)] = checked;
}

void ColumnDialogClosed(Session& session) {
  // Pending grid edits are dropped before the columns are rebuilt, so none is applied to the new
  // layout.
  session.Typing.ForgetPendingEdits();
  session.Columns.SetVariables();
  session.WriteTables();
}

}  // namespace orven
