#pragma once

#include <array>
#include <optional>
#include <string>

#include "projection/ThinningSchedule.h"
#include "tables/TableCells.h"

namespace orven {

class Session;

// The rules of the tables page that are not handlers of the session itself:
// the controls below the grids, the up-down buttons, the heading positions,
// the colours of sgInitState and the closing of the column dialog.

// What the controls below the result grids let the user touch.
struct ScheduleControls {
  bool ShowYears = false;     // rgShowYears
  bool ThinInterval = false;  // rgThinInterval
  ThinIntervalObjects Objects;
};
ScheduleControls ScheduleControlsOf(const Session& session);

// What values typed into the tables lock on the thinning-preset page, on top
// of the workflow's own enabling: the first year's inputs while any value is
// typed, the regime and the end age while thinnings are typed.
struct ThinningPageLocks {
  bool Preset = true;         // rgPreset
  bool TargetGGroup = true;   // gbTargetG with its radio items and edit
  bool ThinningGroup = true;  // gbThinning with its edits, track bars and rgMeasure
  bool AgeRange = true;       // gbAgeRange, lblEndAge, edtEndAge, lblYear2
  bool StartAge = true;       // lblStartAge, edtStartAge, lblYear1
};
ThinningPageLocks ThinningPageLocksOf(const Session& session);

// The text an up-down button writes into its interval edit: one step from the
// edit's number, kept within 1 to 200. A text that is no number steps from 1.
std::string UpDownText(const std::string& editText, int step);

// An up-down button of edtThinInterval1 (which 1) or edtThinInterval2 (which
// 2) was clicked: the edit takes the stepped number and the interval is
// examined and applied.
void ThinIntervalStepped(Session& session, int which, int step);
// A choice of rgThinInterval by the user: a typed thinning committed first
// locks the choice.
void ThinIntervalChosen(Session& session, int item);
// An interval edit was left, or Return pressed in it; false when refused.
bool ThinIntervalEntered(Session& session, int which, const std::string& text);

// Where the three headings of pnlLabels stand (left edges), from the grids'
// left edges and widths, the headings' text widths and the panel's width.
std::array<int, 3> CaptionPositions(const std::array<int, 3>& gridLeft, const std::array<int, 3>& gridWidth,
                                    const std::array<int, 3>& textWidth, int panelWidth);

// The colours of a value cell of sgInitState.
CellColours InitStateColours(const ProjectionTables& tables, int row, bool dominantHeight, bool gridEnabled,
                             bool selected);
// The colours of a heading cell of sgInitState: button face, the text greyed
// with the grid.
CellColours InitStateHeadingColours(bool gridEnabled);

// A keystroke in row `row` of sgInitState: the text is kept for the reading
// of the grid, unless the row is blocked; then (once per edit) the verdict
// carries the refusal to show and the text the cell must show again. Queues
// no message: the view shows it once the keystroke is over.
InitStateKeystrokeVerdict InitStateKeystroke(Session& session, int row, const std::string& text);
// Escape in the editor of row `row`: the row holds `cellText` again.
void InitStateEditCancelled(Session& session, int row, const std::string& cellText);

// Item `item` of the column dialog's list `list` (0 before thinning, 1
// thinning, 2 remaining) checked or unchecked: kept until the dialog closes.
void ColumnChecked(Session& session, int list, int item, bool checked);
const std::array<bool, ColumnSelection::Slots>& ColumnChecks(const ColumnSelection& columns, int list);

// The column dialog was closed: its check marks become the grids' columns and
// the table is computed again.
void ColumnDialogClosed(Session& session);

}  // namespace orven
