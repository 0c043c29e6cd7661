/*
 * Gives a result grid's cells the colours of the core's cell rule. For each cell the delegate
 * gathers the grid, the column, the one-based row, and the enabled, focused and selected states
 * into a CellPosition. It passes that with the table, the grid's columns and the regime, model and
 * species to ColoursOfCell, then maps the result to the view's palette.
 */
#include "app/delegates/ResultGridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>

#include "app/models/ResultGridModel.h"
#include "session/Session.h"
#include "tables/TableCells.h"

namespace orven {
namespace {

// The two system kinds take the palette's Active group, so a cell looks the same whether or not
// its window is active.
QColor ColourOf(const CellColour& colour, const QPalette& palette) {
  switch (colour.kind) {
    case CellColour::Kind::Window: return palette.color(QPalette::Active, QPalette::Base);
    case CellColour::Kind::ButtonFace: return palette.color(QPalette::Active, QPalette::Button);
    case CellColour::Kind::Rgb: break;
  }
  return QColor(colour.red, colour.green, colour.blue);
}

// Walks up from the focus widget, so a cell editor inside the view counts as focus in the view.
bool HasFocusInside(const QWidget* view) {
  for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (w == view) return true;
  return false;
}

}  // namespace

ResultGridDelegate::ResultGridDelegate(const ResultGridModel& model, QAbstractItemView& view, QObject* parent)
    : EditReportingDelegate(parent, EditorText::OnceAtStart), model_(&model), view_(&view) {
  SetFrameless(true);
  SetLook([this](const QModelIndex& index, bool selected) { return LookOf(index, selected); },
          [this] {
            // Both offsets grow with the table's font code: code 2 gives 5 pixels on the left and
            // 2 at the top.
            const int offset = model_->session().TableFontCode();
            return QMargins(offset + 3, offset, 0, 0);
          },
          true);
}

ResultGridDelegate::Look ResultGridDelegate::LookOf(const QModelIndex& index, bool selected) const {
  const Session& s = model_->session();
  const GrowthModel growth = s.Model();
  const bool focused = focused_ ? focused_() : HasFocusInside(view_);
  // The model's rows are zero-based and the cell rule's rows one-based, so row 0 is passed as 1.
  const CellPosition cell{model_->Grid(), index.column(), index.row() + 1, view_->isEnabled(), focused, selected};
  const CellColours colours = ColoursOfCell(s.Tables, s.ColumnsOf(model_->Grid()), cell,
                                            {s.Regime.Regime, growth, s.Species.CurrentSpecies});
  return {ColourOf(colours.background, view_->palette()), ColourOf(colours.text, view_->palette())};
}

}  // namespace orven
