/*
 * Builds the results page: a strip of headings above three result grids (before thinning,
 * thinning, remaining) in a horizontal splitter, each a QTableView over a ResultGridModel and
 * ResultGridDelegate that read the session, plus a panel with the show-years and thinning-interval
 * choices, the interval and thin-year edits and the error line. Every click, keystroke and edit
 * goes through controller_.Run to a session handler, and Refresh copies the session back into the
 * widgets. heldGrid_ remembers the grid that last had the focus, so that leaving it commits its
 * edit. refreshing_ keeps model resets from counting as cell moves, and scrolling_ stops the
 * grids' synchronised scrolling from re-entering itself. The headings sit in a strip without a
 * layout, so SetCaptionPositions places them by hand after every resize, move, splitter drag,
 * column resize, show and refresh.
 */
#include "app/pages/TablesPage.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/SessionController.h"
#include "app/delegates/ResultGridDelegate.h"
#include "app/models/ResultGridModel.h"
#include "session/TablesPageRules.h"
#include "app/texts/TablesPageTexts.h"
#include "app/widgets/CheckedEdit.h"
#include "app/widgets/MenuFocus.h"
#include "app/widgets/RadioGroup.h"

namespace orven {
namespace {

// These three arrays are indexed by static_cast<std::size_t>(ResultGrid), so the enum values must
// be 0, 1 and 2, in this order.
constexpr const char* GridNames[] = {"sgBeforeThin", "sgThinning", "sgRemaining"};
constexpr const char* HeadingNames[] = {"lblBeforeThin", "lblThinning", "lblRemaining"};
constexpr ResultGrid Grids[] = {ResultGrid::BeforeThin, ResultGrid::Thinning, ResultGrid::Remaining};

// Walks up the parent chain. It is true when widget is the container itself or any descendant of
// it, so a cell editor inside a grid's viewport counts as the grid. A null widget gives false.
bool Inside(const QWidget* widget, const QWidget* container) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w == container) return true;
  return false;
}

QLabel* NewLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  return label;
}

// A small coloured square: the changed marker and the projection's error marker.
QFrame* NewMarker(const char* name, const QColor& colour, QWidget* parent) {
  auto* marker = new QFrame(parent);
  marker->setObjectName(QString::fromUtf8(name));
  marker->setFixedSize(10, 10);
  marker->setFrameShape(QFrame::Box);
  // Without auto-fill the Window colour set in the palette below would not be painted.
  marker->setAutoFillBackground(true);
  QPalette palette = marker->palette();
  palette.setColor(QPalette::Window, colour);
  marker->setPalette(palette);
  // Markers start hidden; Refresh decides their visibility from the session.
  marker->hide();
  return marker;
}

}  // namespace

// sbtnHelpP5_ is created with pnlLabels_ as its parent, so pnlLabels_ must be declared before it
// in the header, because members are initialised in declaration order.
TablesPage::TablesPage(SessionController& controller, QWidget* parent)
    : Page(controller, "TabSheet5", parent),
      pnlLabels_(new QWidget(this)),
      shChanged_(nullptr),
      sbtnHelpP5_(new QToolButton(pnlLabels_)),
      pnlTables_(new QSplitter(Qt::Horizontal, this)) {
  pnlLabels_->setObjectName(QStringLiteral("pnlLabels"));
  // The strip has no layout: its children are moved by SetCaptionPositions. The filter installed
  // next re-places them on resize or move and turns a double click on the strip into the column
  // dialog.
  pnlLabels_->setFixedHeight(22);
  pnlLabels_->installEventFilter(this);
  shChanged_ = NewMarker("shChanged", QColor(255, 255, 0), pnlLabels_);
  sbtnHelpP5_->setObjectName(QStringLiteral("sbtnHelpP5"));
  sbtnHelpP5_->setText(QStringLiteral("?"));
  sbtnHelpP5_->setAutoRaise(true);
  sbtnHelpP5_->setFocusPolicy(Qt::TabFocus);
  sbtnHelpP5_->setFixedSize(20, 20);
  pnlTables_->setObjectName(QStringLiteral("pnlTables"));
  pnlTables_->setChildrenCollapsible(false);

  const Session& s = controller_.session();
  for (ResultGrid grid : Grids) {
    const auto g = static_cast<std::size_t>(grid);
    headings_[g] = NewLabel(HeadingNames[g], pnlLabels_);
    auto* view = new QTableView(pnlTables_);
    view->setObjectName(QString::fromUtf8(GridNames[g]));
    // The model reads the session by reference and is owned by its view; it only picks up changes
    // when Refresh calls Reload.
    models_[g] = new ResultGridModel(s, grid, view);
    view->setModel(models_[g]);
    delegates_[g] = new ResultGridDelegate(*models_[g], *view, view);
    view->setItemDelegate(delegates_[g]);
    view->verticalHeader()->setVisible(false);
    // A fixed row height lets ApplyFont set every row's height through the default section size.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultSectionSize(48);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Editing starts only by typing or the platform edit key, not by a double click, because the
    // event filter turns a double click into the column dialog.
    view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Tab leaves the grid instead of moving from cell to cell.
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setMinimumWidth(60);
    // The headings follow every move of the grids below them.
    view->installEventFilter(this);
    // The heading's mnemonic moves the focus to its grid.
    headings_[g]->setBuddy(view);
    pnlTables_->addWidget(view);
    grids_[g] = view;
    ConnectGrid(grid);
  }
  // Splitter handles 1 and 2 sit before the second and third grids; they exist only once all three
  // grids are added. Handle 0 is never shown.
  pnlTables_->handle(1)->setObjectName(QStringLiteral("Splitter1"));
  pnlTables_->handle(2)->setObjectName(QStringLiteral("Splitter2"));
  // The design's widths: 308, the rest, 308.
  pnlTables_->setSizes({308, 250, 308});
  // The remaining stand has the most columns: it takes the room a larger window gives.
  pnlTables_->setStretchFactor(0, 0);
  pnlTables_->setStretchFactor(1, 0);
  pnlTables_->setStretchFactor(2, 1);
  connect(pnlTables_, &QSplitter::splitterMoved, this, &TablesPage::SetCaptionPositions);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(pnlLabels_);
  layout->addWidget(pnlTables_, 1);
  layout->addWidget(BuildControls());

  connect(qApp, &QApplication::focusChanged, this, &TablesPage::FocusChanged);
  // Retranslate ends in Refresh, so the page is filled from the session before it is first shown.
  Retranslate();
}

QWidget* TablesPage::BuildControls() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("pnlThinYears"));
  rgShowYears_ = new RadioGroup("rgShowYears", panel);
  rgThinInterval_ = new RadioGroup("rgThinInterval", panel);
  const char* labelNames[] = {"lblThinInterval1", "lblThinInterval2"};
  const char* editNames[] = {"edtThinInterval1", "edtThinInterval2"};
  const char* upDownNames[] = {"udThinInterval1", "udThinInterval2"};
  auto* intervals = new QGridLayout;
  // Row i holds interval i + 1: the session handlers number the two intervals 1 and 2.
  for (int i = 0; i < 2; ++i) {
    lblThinInterval_[i] = NewLabel(labelNames[i], panel);
    edtThinInterval_[i] = new CheckedEdit(editNames[i], panel);
    edtThinInterval_[i]->setMaximumWidth(40);
    lblThinInterval_[i]->setBuddy(edtThinInterval_[i]);
    udThinInterval_[i] = NewUpDown(upDownNames[i], i + 1);
    intervals->addWidget(lblThinInterval_[i], i, 0);
    intervals->addWidget(edtThinInterval_[i], i, 1);
    intervals->addWidget(udThinInterval_[i], i, 2);
    const int which = i + 1;
    // The handler's verdict, passed back through Run, becomes the edit's check result. The
    // thin-year check below always answers true and leaves the outcome to the session.
    edtThinInterval_[i]->SetCheck([this, which](const QString& text) {
      return controller_.Run([&](Session& s) { return ThinIntervalEntered(s, which, text.toStdString()); });
    });
  }
  lblThinYear_ = NewLabel("lblThinYear", panel);
  edtThinYear_ = new CheckedEdit("edtThinYear", panel);
  lblThinYear_->setBuddy(edtThinYear_);
  edtThinYear_->SetCheck([this](const QString& text) {
    controller_.Run([&](Session& s) { s.edtThinYearExit(text.toStdString()); });
    return true;
  });
  auto* years = new QVBoxLayout;
  years->addWidget(lblThinYear_);
  years->addWidget(edtThinYear_);
  // The thin-year label and edit span both interval rows in column 3, which takes the spare width.
  intervals->addLayout(years, 0, 3, 2, 1);
  intervals->setColumnStretch(3, 1);

  lblErrorMsgs_ = NewLabel("lblErrorMsgs", panel);
  QPalette red = lblErrorMsgs_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblErrorMsgs_->setPalette(red);
  lblErrorMsgs_->setWordWrap(true);
  shError_ = NewMarker("shError", QColor(255, 0, 0), panel);
  // The step argument is the page direction: -1 goes back, +1 goes forward.
  sbtnPrevious3_ = NewPageButton("sbtnPrevious3", -1);
  sbtnNext3_ = NewPageButton("sbtnNext3", +1);

  connect(rgShowYears_, &RadioGroup::Clicked, this,
          [this](int item) { controller_.Run([item](Session& s) { s.rgShowYearsClick(item); }); });
  connect(rgThinInterval_, &RadioGroup::Clicked, this,
          [this](int item) { controller_.Run([item](Session& s) { ThinIntervalChosen(s, item); }); });

  auto* errors = new QHBoxLayout;
  errors->addWidget(shError_);
  errors->addWidget(lblErrorMsgs_, 1);
  errors->addWidget(sbtnPrevious3_);
  errors->addWidget(sbtnNext3_);
  auto* right = new QVBoxLayout;
  right->addLayout(intervals);
  right->addLayout(errors);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rgShowYears_);
  layout->addWidget(rgThinInterval_);
  layout->addLayout(right, 1);
  return panel;
}

// Builds a spin box's two arrow buttons for interval which: Up steps by +1 and Down by -1 through
// ThinIntervalStepped.
QWidget* TablesPage::NewUpDown(const char* name, int which) {
  auto* box = new QWidget(this);
  box->setObjectName(QString::fromUtf8(name));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (int step : {+1, -1}) {
    auto* button = new QToolButton(box);
    button->setObjectName(QString::fromUtf8(name) + (step > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
    button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    button->setFixedSize(16, 11);
    // The buttons never take the focus, so a click does not leave a grid and trigger the commit in
    // FocusChanged.
    button->setFocusPolicy(Qt::NoFocus);
    // Holding a button down repeats clicked, and so repeats the step.
    button->setAutoRepeat(true);
    layout->addWidget(button);
    connect(button, &QToolButton::clicked, this,
            [this, which, step] { controller_.Run([&](Session& s) { ThinIntervalStepped(s, which, step); }); });
  }
  return box;
}

void TablesPage::ConnectGrid(ResultGrid grid) {
  const auto g = static_cast<std::size_t>(grid);
  QTableView* view = grids_[g];
  delegates_[g]->SetKeystroke([this, grid](const QModelIndex& index, const QString& text, QWidget* editor) {
    Keystroke(grid, index, text, editor);
  });
  // The delegate asks whether its own grid has the focus. While the variables menu is open this
  // still holds for the grid that opened it, because FocusedGrid falls back to heldGrid_.
  delegates_[g]->SetFocusTest([this, grid] { return FocusedGrid() == grid; });
  // The editor's own closing: Escape gives the edit up.
  connect(delegates_[g], &QAbstractItemDelegate::closeEditor, this,
          [this, grid](QWidget*, QAbstractItemDelegate::EndEditHint hint) { EditorClosed(grid, hint); });
  // A move to another cell commits the edit of the cell left; the base view
  // has closed its editor by then.
  connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, grid, view] {
    // Current-cell changes made by a model reset during Refresh, or made while the focus is
    // outside this grid, are not user moves and commit nothing.
    if (refreshing_ || !Inside(QApplication::focusWidget(), view)) return;
    Commit(grid);
    controller_.Run([](Session& s) { GridSelectCell(s.Typing); });
  });
  connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TablesPage::ViewStateChanged);
  // A double click anywhere in the grid opens the column dialog.
  view->viewport()->installEventFilter(this);
  connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) { ShowPopup(view, at); });
  // Each grid's vertical scrolling is passed to the other two.
  connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this, grid](int value) { SyncScrolling(grid, value); });
  connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, &TablesPage::SetCaptionPositions);
}

void TablesPage::Keystroke(ResultGrid grid, const QModelIndex& index, const QString& text, QWidget* editor) {
  // The session counts rows from 1, one above the view's row: the view's row 0, column 3 reaches
  // GridSetEditText as column 3, row 1. Selection and DescribeFocus use the same shift.
  const int column = index.column(), row = index.row() + 1;
  // QPointer becomes null if the editor is deleted while the session handles the keystroke, so the
  // text is only reset on an editor that still exists.
  QPointer<QLineEdit> line = qobject_cast<QLineEdit*>(editor);
  const GridKeystroke verdict =
      controller_.Run([&](Session& s) { return s.GridSetEditText(grid, column, row, text.toStdString()); });
  // The cell shows its stored value again, then the refusal is shown: the
  // box takes the focus and closes the editor.
  if (verdict.ResetText && line) line->setText(QString::fromStdString(*verdict.ResetText));
  if (verdict.Refusal) controller_.ShowLater(*verdict.Refusal);
}

void TablesPage::EditorClosed(ResultGrid grid, QAbstractItemDelegate::EndEditHint hint) {
  // Only Escape (RevertModelCache) cancels the edit. Other closings leave it to be committed on a
  // cell move or on leaving the grid.
  if (hint == QAbstractItemDelegate::RevertModelCache)
    controller_.Run([grid](Session& s) { s.GridEditCancelled(grid); });
}

void TablesPage::Commit(ResultGrid grid) {
  controller_.Run([grid](Session& s) { s.CommitEdit(grid); });
}

void TablesPage::FocusChanged(QWidget*, QWidget* now) {
  // Emitted on every focus change, including changes to other windows, before the filtering below.
  emit ViewStateChanged();
  // A message box, another window, a menu or the menu bar taking the focus
  // is no leaving of a grid.
  if (!now || now->window() != window() || IsMenuFocus(now)) return;
  // For example, a move from a cell in the thinning grid to edtThinYear gives entered = none while
  // heldGrid_ = Thinning: the thinning edit is committed and heldGrid_ is cleared. A move from the
  // cell editor back to its own grid finds entered == heldGrid_ and does nothing.
  std::optional<ResultGrid> entered;
  for (ResultGrid grid : Grids)
    if (Inside(now, grids_[static_cast<std::size_t>(grid)])) entered = grid;
  if (entered == heldGrid_) return;
  if (heldGrid_) {
    // After the cell editor has handed in its text.
    QTimer::singleShot(0, this, [this, grid = *heldGrid_] { Commit(grid); });
  }
  heldGrid_ = entered;
  if (entered) {
    controller_.Run([](Session& s) { GridSelectCell(s.Typing); });
    // The other grids are aligned to the grid just entered.
    SyncScrolling(*entered, grids_[static_cast<std::size_t>(*entered)]->verticalScrollBar()->value());
  }
}

void TablesPage::SyncScrolling(ResultGrid leader, int value) {
  // The rows are the same years in all three grids: they scroll together.
  if (scrolling_) return;
  // Setting a bar's value emits valueChanged, which calls this again from that grid; the flag
  // makes the nested calls return at once.
  scrolling_ = true;
  for (ResultGrid grid : Grids)
    if (grid != leader) {
      QScrollBar* bar = grids_[static_cast<std::size_t>(grid)]->verticalScrollBar();
      if (bar->value() != value) bar->setValue(value);
    }
  scrolling_ = false;
}

void TablesPage::ShowPopup(QTableView* grid, const QPoint& at) {
  // The menu is looked up by name in the window. If it is not there, no menu is shown.
  QMenu* popup = window()->findChild<QMenu*>(QStringLiteral("pmVariables"));
  if (!popup) return;
  // The grid takes the focus first, so heldGrid_ is this grid and the menu's actions find it
  // through FocusedGrid while the menu holds the focus.
  grid->setFocus(Qt::PopupFocusReason);
  emit ViewStateChanged();
  popup->popup(grid->viewport()->mapToGlobal(at));
}

// Returns the grid holding the focus. While a menu holds it, this is the grid held before the menu
// opened; otherwise it is none.
std::optional<ResultGrid> TablesPage::FocusedGrid() const {
  const QWidget* focus = QApplication::focusWidget();
  for (ResultGrid grid : Grids)
    if (Inside(focus, grids_[static_cast<std::size_t>(grid)])) return grid;
  if (IsMenuFocus(focus)) return heldGrid_;
  return std::nullopt;
}

// Returns the selected block in session coordinates: x is the column and y the view row plus 1.
// With no selection it is the current cell as a 1×1 rectangle, and with neither it is a null
// QRect.
QRect TablesPage::Selection(ResultGrid grid) const {
  const QTableView* view = grids_[static_cast<std::size_t>(grid)];
  const QModelIndexList selected = view->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) return {};
    return QRect(current.column(), current.row() + 1, 1, 1);
  }
  // Example: cells in view rows 2 to 4 and columns 1 to 3 give QRect(QPoint(1, 3), QPoint(3, 5)),
  // 3 wide and 3 high, because QRect's corner points are inclusive.
  int left = selected.first().column(), right = left, top = selected.first().row(), bottom = top;
  for (const QModelIndex& index : selected) {
    left = std::min(left, index.column());
    right = std::max(right, index.column());
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
  }
  return QRect(QPoint(left, top + 1), QPoint(right, bottom + 1));
}

void TablesPage::DescribeFocus(ViewState& view) const {
  const std::optional<ResultGrid> grid = FocusedGrid();
  // Without a focused grid the ViewState is left exactly as the caller filled it.
  if (!grid) return;
  view.Focused = ViewState::Focus::ResultGrid;
  view.Grid = *grid;
  const QTableView* table = grids_[static_cast<std::size_t>(*grid)];
  const QModelIndexList selected = table->selectionModel()->selectedIndexes();
  const QModelIndex current = table->currentIndex();
  // True only when the selection is empty or is just the current cell. Two selected cells give
  // false.
  view.SingleCell = current.isValid() && (selected.isEmpty() || (selected.size() == 1 && selected.first() == current));
  if (current.isValid()) {
    view.Column = current.column();
    view.Row = current.row() + 1;
  }
}

bool TablesPage::eventFilter(QObject* watched, QEvent* event) {
  const bool placed = event->type() == QEvent::Resize || event->type() == QEvent::Move;
  // A grid resized or moved, for example by the splitter, changes where its heading belongs.
  if (placed && (watched == pnlLabels_ || std::find(grids_.begin(), grids_.end(), watched) != grids_.end()))
    SetCaptionPositions();
  const bool onGrid = std::any_of(grids_.begin(), grids_.end(),
                                  [watched](QTableView* grid) { return grid && watched == grid->viewport(); });
  // The double click is consumed, so the grid neither edits nor selects on it.
  if ((watched == pnlLabels_ || onGrid) && event->type() == QEvent::MouseButtonDblClick) {
    emit ColumnDialogRequested();
    return true;
  }
  return Page::eventFilter(watched, event);
}

void TablesPage::resizeEvent(QResizeEvent* event) {
  Page::resizeEvent(event);
  SetCaptionPositions();
}

void TablesPage::showEvent(QShowEvent* event) {
  Page::showEvent(event);
  // Shown before its first layout: lay out now, then place the headings.
  if (layout()) layout()->activate();
  SetCaptionPositions();
}

void TablesPage::SetCaptionPositions() {
  std::array<int, 3> left{}, width{}, text{};
  for (std::size_t g = 0; g < 3; ++g) {
    // The grid's left edge in the strip's coordinates: pnlLabels_ is a direct child of the page,
    // so its x is subtracted from the grid's position on the page.
    left[g] = grids_[g]->mapTo(this, QPoint(0, 0)).x() - pnlLabels_->x();
    width[g] = grids_[g]->width();
    // The heading is resized to its text, so its width is the text width CaptionPositions works
    // with.
    headings_[g]->adjustSize();
    text[g] = headings_[g]->width();
  }
  const std::array<int, 3> x = CaptionPositions(left, width, text, pnlLabels_->width());
  for (std::size_t g = 0; g < 3; ++g)
    headings_[g]->move(x[g], (pnlLabels_->height() - headings_[g]->height()) / 2);
  // Example: with the strip 800 wide and 22 high, the 10×10 marker goes to (786, 6), and the
  // 20-wide help button 6 pixels left of it goes to (760, 1).
  shChanged_->move(pnlLabels_->width() - shChanged_->width() - 4, (pnlLabels_->height() - shChanged_->height()) / 2);
  sbtnHelpP5_->move(shChanged_->x() - sbtnHelpP5_->width() - 6, (pnlLabels_->height() - sbtnHelpP5_->height()) / 2);
}

void TablesPage::ApplyFont() {
  const int size = controller_.session().TableFontSize;
  // The fonts are only reset when the session's size changes, since Refresh calls this each time.
  if (size == fontSize_) return;
  fontSize_ = size;
  for (QTableView* view : grids_) {
    QFont font = view->font();
    font.setPointSize(size);
    view->setFont(font);
    // The minimum first: the default never goes below it.
    view->verticalHeader()->setMinimumSectionSize(size + 12);
    // A row is 12 pixels taller than the point size: 9 pt gives 21-pixel rows.
    view->verticalHeader()->setDefaultSectionSize(size + 12);
  }
}

void TablesPage::Retranslate() {
  const bool english = controller_.English();
  // Each text comes in an English and a second-language version, chosen by the controller's
  // English setting.
  ApplyCaptions(this, TablesPageCaptions(), english);
  rgShowYears_->SetItems(ShowYearsItems(english));
  rgThinInterval_->SetItems(ThinIntervalItems(english));
  RetranslatePageButton(sbtnPrevious3_, -1, english);
  RetranslatePageButton(sbtnNext3_, +1, english);
  sbtnHelpP5_->setToolTip(english ? QStringLiteral("Help") : QStringLiteral("Hjælp"));
  // The accessible name follows the tooltip in the chosen language.
  sbtnHelpP5_->setAccessibleName(sbtnHelpP5_->toolTip());
  for (QTableView* view : grids_) view->setToolTip(PopupMenuHint(english));
  Refresh();
}

void TablesPage::Refresh() {
  const Session& s = controller_.session();
  ApplyFont();
  // All three grids and their headings are enabled or disabled together by the final step's flag.
  const bool enabled = s.Steps.FinalEnabled;
  // A model reset moves the current cell: that is no move by the user.
  refreshing_ = true;
  for (std::size_t g = 0; g < 3; ++g) {
    grids_[g]->setEnabled(enabled);
    headings_[g]->setEnabled(enabled);
    // Reload moves the current cell; refreshing_ keeps the currentChanged handler from committing.
    models_[g]->Reload();
    grids_[g]->viewport()->update();
  }
  refreshing_ = false;
  sbtnHelpP5_->setEnabled(enabled);
  lblErrorMsgs_->setText(QString::fromStdString(s.Results.ErrorLine));
  // The error marker shows only while the grids are enabled and the projection failed.
  shError_->setVisible(enabled && !s.Results.ProjectionOk);
  shChanged_->setVisible(s.TableChanged);

  const ScheduleControls controls = ScheduleControlsOf(s);
  rgShowYears_->SetItemIndex(s.Schedule.rgShowYears);
  rgShowYears_->setEnabled(controls.ShowYears);
  rgThinInterval_->SetItemIndex(s.Schedule.rgThinInterval);
  rgThinInterval_->setEnabled(controls.ThinInterval);
  // These two arrays follow interval 1 and interval 2, the same order as the widget arrays.
  const bool intervalOn[] = {controls.Objects.Interval1, controls.Objects.Interval2};
  const std::string* intervalText[] = {&s.Schedule.edtThinInterval1, &s.Schedule.edtThinInterval2};
  for (std::size_t i = 0; i < 2; ++i) {
    lblThinInterval_[i]->setEnabled(intervalOn[i]);
    edtThinInterval_[i]->setEnabled(intervalOn[i]);
    udThinInterval_[i]->setEnabled(intervalOn[i]);
    edtThinInterval_[i]->Show(*intervalText[i]);
  }
  edtThinYear_->setEnabled(controls.Objects.ThinYearEdit);
  lblThinYear_->setEnabled(controls.Objects.ThinYearLabel);
  edtThinYear_->Show(s.Schedule.edtThinYear);
  // Column widths are fitted after the models are reloaded and headings placed last, because the
  // texts and widths may just have changed.
  FitColumnWidths();
  SetCaptionPositions();
}

void TablesPage::FitColumnWidths() {
  // Each column at least as wide as its heading ("mdHD/dt") and the values
  // in view, at every font size; a column the user widened stays so.
  for (QTableView* view : grids_) {
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
      // QTableView makes sizeHintForColumn protected; the call through the QAbstractItemView base,
      // where it is public, still reaches QTableView's override.
      const int needed = std::max(header->sectionSizeHint(c), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c));
      // Columns only ever widen: a column at 40 with a needed width of 52 becomes 52, while one
      // the user dragged to 90 keeps 90.
      if (view->columnWidth(c) < needed) view->setColumnWidth(c, needed);
    }
  }
}

}  // namespace orven
