/*
 * Presents one of the session's result grids as a Qt table model. Row and column counts are cached
 * at construction and in Reload, so a view sees the size change only through a model reset. Cell
 * texts are read from the session on every data call. A cell being typed into keeps its text
 * locally from setData until Reload clears it. Header colours come from ColoursOfCell, asked about
 * the column's cell at row 0.
 */
#include "app/models/ResultGridModel.h"

#include <QBrush>
#include <QColor>

#include "session/Session.h"
#include "tables/TableCells.h"

namespace orven {

ResultGridModel::ResultGridModel(const Session& session, ResultGrid grid, QObject* parent)
    : QAbstractTableModel(parent), session_(&session), grid_(grid) {
  // Columns are counted from the headers, not from row lengths; a row shorter than the headers
  // shows empty cells through data().
  const GridTexts& texts = session_->Results.Grids[static_cast<int>(grid_)];
  rows_ = static_cast<int>(texts.Rows.size());
  columns_ = static_cast<int>(texts.Headers.size());
}

int ResultGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ResultGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // The cell being typed into shows the typed text, whatever the session's grid holds.
  if (index == typedCell_) return typedText_;
  const GridTexts& texts = session_->Results.Grids[static_cast<int>(grid_)];
  // The counts are cached, so the session's rows are checked again here. A row or column beyond
  // them gives an empty text instead of an out-of-range read.
  if (static_cast<std::size_t>(index.row()) >= texts.Rows.size()) return QString();
  const auto& row = texts.Rows[static_cast<std::size_t>(index.row())];
  if (static_cast<std::size_t>(index.column()) >= row.size()) return QString();
  return QString::fromStdString(row[static_cast<std::size_t>(index.column())]);
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Data rows count from 1, as the grid's own rows below its header.
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  }
  if (section < 0 || section >= columns_) return {};
  const GridTexts& texts = session_->Results.Grids[static_cast<int>(grid_)];
  if (role == Qt::DisplayRole) return QString::fromStdString(texts.Headers[static_cast<std::size_t>(section)]);
  // Units is indexed by the same section as Headers, so it needs at least as many entries as there
  // are columns.
  if (role == Qt::ToolTipRole) return QString::fromStdString(texts.Units[static_cast<std::size_t>(section)]);
  if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
    const Session& s = *session_;
    const GrowthModel model = s.Model();
    const CellPosition cell{grid_, section, 0, s.Steps.FinalEnabled, false, false};
    const CellColours colours =
        ColoursOfCell(s.Tables, s.ColumnsOf(grid_), cell, {s.Regime.Regime, model, s.Species.CurrentSpecies});
    // The same ColoursOfCell result serves both roles; the role picks the background or the text
    // colour.
    const CellColour& colour = role == Qt::BackgroundRole ? colours.background : colours.text;
    // The button face is the header's own colour.
    if (colour.kind != CellColour::Kind::Rgb) return {};
    return QBrush(QColor(colour.red, colour.green, colour.blue));
  }
  return {};
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // While FinalEnabled is off, no cell can be selected or edited.
  if (!session_->Steps.FinalEnabled) return Qt::NoItemFlags;
  // Every cell takes an editor: the session judges each keystroke and refuses
  // what cannot be typed there with its message.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ResultGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  // The text was handed to the session keystroke by keystroke; until the
  // commit the cell shows it as typed.
  typedCell_ = index;
  // Only one typed cell is kept: setting another cell replaces it, and the earlier cell shows the
  // session's text again.
  typedText_ = value.toString();
  emit dataChanged(index, index, {Qt::DisplayRole});
  return true;
}

void ResultGridModel::Reload() {
  const GridTexts& texts = session_->Results.Grids[static_cast<int>(grid_)];
  const int rows = static_cast<int>(texts.Rows.size());
  const int columns = static_cast<int>(texts.Headers.size());
  // The session's text now stands, so the typed text is dropped.
  typedCell_ = {};
  typedText_.clear();
  // A change of size needs a reset so views read the new counts. An unchanged size only signals a
  // change to every cell and header, which keeps the views' selection and scroll position.
  if (rows != rows_ || columns != columns_) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return;
  }
  // Guarded because an empty grid has no valid last index to give.
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
  if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

}  // namespace orven
