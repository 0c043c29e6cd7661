/*
 * Builds the regime page (TabSheet4): the preset choice, the target G group, the thinning bars
 * with their value fields, the age range, and the constraints and initial-state grids, each placed
 * beside its step number. Clicks, edit exits, slider moves and grid keystrokes are handed to the
 * session through controller_.Run. Refresh writes the session back into the widgets, with
 * refreshing_ set so that the slider and current-cell handlers drop the changes it causes. A
 * grid's contents are read into the session when its current cell moves, and again when the focus
 * leaves the grid; that second read waits on a zero timer so the cell editor can commit first. The
 * constructor needs the groups built before the layout, and the handlers connected before the tab
 * order, Retranslate and Refresh.
 */
#include "app/pages/ThinningPage.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "app/SessionController.h"
#include "app/delegates/EditReportingDelegate.h"
#include "session/TablesPageRules.h"
#include "app/texts/ThinningPageTexts.h"
#include "app/widgets/CheckedEdit.h"
#include "app/widgets/MenuFocus.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/StepLabel.h"
#include "app/windows/MainWindow.h"
#include "formats/NumberText.h"

namespace orven {
namespace {

// Row 0 of the constraints grid is never editable, and the look paints row 0 and column 0 as
// headings, so the data cells are rows 1 to 4 and columns 1 to 2.
constexpr int ConstraintRows = 5, ConstraintColumns = 3;

// Colours for the constraints grid's cells: a disabled grid, the selected cell, and cells that
// ConstraintCellSelectable rules out, which show yellow text on grey.
const QColor DisabledBackground(0xE6, 0xE6, 0xE6);
const QColor DisabledText(0xA4, 0xA4, 0xA4);
const QColor SelectedBackground(0, 100, 150);
const QColor UndefinedBackground(0x80, 0x80, 0x80);

using CellLook = EditReportingDelegate::Look;

// The grids' cells: colours by the page's rule, the text 2 pixels inside the cell's corner.
EditReportingDelegate* NewGridDelegate(QTableWidget* grid, EditReportingDelegate::LookOf look,
                                       EditReportingDelegate::Keystroke keystroke) {
  // The grid is the delegate's QObject parent, so the delegate is destroyed with the grid.
  auto* delegate = new EditReportingDelegate(grid);
  delegate->SetFrameless(true);
  // The margins are left 2, top 2, right 1 and bottom 0 pixels.
  delegate->SetLook(std::move(look), [] { return QMargins(2, 2, 1, 0); }, false);
  delegate->SetKeystroke(std::move(keystroke));
  grid->setItemDelegate(delegate);
  return delegate;
}

QLabel* NewLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  return label;
}

// Every cell gets an item here, so item(r, c) is non-null for each row and column inside the
// grid's size, and BuildGrids, ShowText and FitGrid dereference it without checking.
QTableWidget* NewGrid(const char* name, int columns, int rows, QWidget* parent) {
  auto* grid = new QTableWidget(rows, columns, parent);
  grid->setObjectName(QString::fromUtf8(name));
  grid->horizontalHeader()->setVisible(false);
  grid->verticalHeader()->setVisible(false);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing into a selected cell opens its editor at once, which is what lets the delegate's
  // keystroke callback see each character.
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
  // Tab leaves the grid; the arrow keys move between its cells.
  grid->setTabKeyNavigation(false);
  grid->setWordWrap(false);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row heights are fixed at the font height plus 6; for example, a 13-pixel font gives 19-pixel
  // rows. FitGrid then sums these heights into a fixed grid size, which is why both scrollbars can
  // stay off.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) grid->setItem(r, c, new QTableWidgetItem);
  return grid;
}

// A step number (and its letter) at the left of the input it numbers.
QWidget* Numbered(QWidget* parent, StepLabel* number, StepLabel* letter, QWidget* content) {
  // The stretch under the numbers keeps them level with the top of the content when the content is
  // taller.
  auto* box = new QWidget(parent);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* numbers = new QHBoxLayout;
  numbers->setSpacing(0);
  numbers->addWidget(number, 0, Qt::AlignTop);
  if (letter) numbers->addWidget(letter, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->addLayout(numbers);
  column->addStretch(1);
  layout->addLayout(column);
  layout->addWidget(content, 1);
  return box;
}

void ShowText(QTableWidget* grid, int row, int column, const std::string& text) {
  QTableWidgetItem* item = grid->item(row, column);
  // The cell being typed into keeps its editor undisturbed.
  if (grid->indexWidget(grid->model()->index(row, column))) return;
  const QString shown = QString::fromStdString(text);
  // The text is set only when it differs, so a refresh does not rewrite cells that are unchanged.
  if (item->text() != shown) item->setText(shown);
}

// This is false for a null widget and true for the container or any of its descendants, so a cell
// editor, which lives inside the grid's viewport, counts as inside its grid.
bool Inside(const QWidget* container, const QWidget* widget) {
  return widget && (widget == container || container->isAncestorOf(widget));
}

}  // namespace

// rgTargetG_, edtTargetG_, rgMeasure_, lblThinIset_ and the age edits start as null and are
// created by the Build functions in the body. Nothing may use them before those calls.
ThinningPage::ThinningPage(SessionController& controller, QWidget* parent)
    : Page(controller, "TabSheet4", parent),
      rgPreset_(new RadioGroup("rgPreset", this)),
      gbTargetG_(new QGroupBox(this)),
      rgTargetG_(nullptr),
      edtTargetG_(nullptr),
      gbThinning_(new QGroupBox(this)),
      rgMeasure_(nullptr),
      lblThinIset_(nullptr),
      gbAgeRange_(new QGroupBox(this)),
      edtStartAge_(nullptr),
      edtEndAge_(nullptr),
      lblConstraints_(NewLabel("lblConstraints", this)),
      sgConstraints_(NewGrid("sgConstraints", ConstraintColumns, ConstraintRows, this)),
      lblInitState_(NewLabel("lblInitState", this)),
      sgInitState_(NewGrid("sgInitState", 2, InitStateRows, this)),
      lblStep31_(new StepLabel("lblStep31", QStringLiteral("6"), false, this)),
      lblStep32_(new StepLabel("lblStep32", QStringLiteral("7"), false, this)),
      lblStep32a_(new StepLabel("lblStep32a", QStringLiteral("a"), true, this)),
      lblStep33_(new StepLabel("lblStep33", QStringLiteral("7"), false, this)),
      lblStep33a_(new StepLabel("lblStep33a", QStringLiteral("b"), true, this)),
      lblStep34_(new StepLabel("lblStep34", QStringLiteral("8"), false, this)),
      lblStep35_(new StepLabel("lblStep35", QStringLiteral("9"), false, this)),
      lblStep36_(new StepLabel("lblStep36", QStringLiteral("10"), false, this)),
      sbtnHelpP4_(new QToolButton(this)),
      sbtnPrevious2_(NewPageButton("sbtnPrevious2", -1)),
      sbtnNext2_(NewPageButton("sbtnNext2", +1)) {
  // The two preset items start with empty texts; their captions are set later and not here.
  rgPreset_->SetItems({QString(), QString()});
  QWidget* targetG = BuildTargetGGroup();
  QWidget* thinning = BuildThinningGroup();
  QWidget* ageRange = BuildAgeRangeGroup();
  BuildGrids();

  sbtnHelpP4_->setObjectName(QStringLiteral("sbtnHelpP4"));
  sbtnHelpP4_->setText(QStringLiteral("?"));
  sbtnHelpP4_->setAutoRaise(true);
  // The help button can be reached with Tab but does not take the focus when clicked.
  sbtnHelpP4_->setFocusPolicy(Qt::TabFocus);

  // Steps 6 and 7a on the left, 7b and 8 on the right; the two grids below.
  auto* left = new QVBoxLayout;
  left->addWidget(Numbered(this, lblStep31_, nullptr, rgPreset_));
  left->addWidget(Numbered(this, lblStep32_, lblStep32a_, targetG));
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(Numbered(this, lblStep33_, lblStep33a_, thinning));
  right->addWidget(Numbered(this, lblStep34_, nullptr, ageRange));
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  // The stretch factors give the left column 4 parts and the right column 5 parts of the page
  // width.
  top->addLayout(left, 4);
  top->addLayout(right, 5);

  auto* constraints = new QWidget(this);
  auto* constraintsLayout = new QVBoxLayout(constraints);
  constraintsLayout->setContentsMargins(0, 0, 0, 0);
  constraintsLayout->addWidget(lblConstraints_);
  constraintsLayout->addWidget(sgConstraints_, 0, Qt::AlignLeft);
  constraintsLayout->addStretch(1);
  auto* initState = new QWidget(this);
  auto* initStateLayout = new QVBoxLayout(initState);
  initStateLayout->setContentsMargins(0, 0, 0, 0);
  initStateLayout->addWidget(lblInitState_);
  initStateLayout->addWidget(sgInitState_, 0, Qt::AlignLeft);
  initStateLayout->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  buttons->addWidget(sbtnHelpP4_);
  buttons->addWidget(sbtnPrevious2_);
  buttons->addWidget(sbtnNext2_);
  // The stretch inserted in front pushes the help and page buttons to the right edge.
  buttons->insertStretch(0, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Numbered(this, lblStep35_, nullptr, constraints));
  bottom->addWidget(Numbered(this, lblStep36_, nullptr, initState));
  bottom->addStretch(1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(6, 6, 6, 6);
  page->addLayout(top);
  page->addLayout(bottom);
  // This stretch keeps the button row at the bottom of the page, however tall the page is.
  page->addStretch(1);
  page->addLayout(buttons);

  // ConnectHandlers and SetTabOrder need every widget the Build functions made. Retranslate
  // applies the captions and then refreshes, and the last Refresh fills the widgets from the
  // session.
  ConnectHandlers();
  SetTabOrder();
  Retranslate();
  Refresh();
}

QWidget* ThinningPage::BuildTargetGGroup() {
  gbTargetG_->setObjectName(QStringLiteral("gbTargetG"));
  rgTargetG_ = new RadioGroup("rgTargetG", gbTargetG_);
  rgTargetG_->SetItems({QString(), QString(), QString()});  // the session writes the texts
  auto* lblTargetG = NewLabel("lblTargetG", gbTargetG_);
  edtTargetG_ = new CheckedEdit("edtTargetG", gbTargetG_);
  edtTargetG_->setMaximumWidth(56);
  lblTargetG->setBuddy(edtTargetG_);
  auto* lblGunit = NewLabel("lblGunit", gbTargetG_);
  auto* row = new QHBoxLayout;
  row->addWidget(lblTargetG);
  row->addWidget(edtTargetG_);
  row->addWidget(lblGunit);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(gbTargetG_);
  layout->addWidget(rgTargetG_);
  layout->addLayout(row);
  return gbTargetG_;
}

QWidget* ThinningPage::BuildThinningGroup() {
  gbThinning_->setObjectName(QStringLiteral("gbThinning"));
  rgMeasure_ = new RadioGroup("rgMeasure", gbThinning_);
  rgMeasure_->SetItems({QString(), QString()});
  // Each name array is indexed by end (0 for start, 1 for end) or by bar. The bar index is
  // compared with the tb constants below, so these names must stay in the order of those
  // constants.
  const char* yearNames[] = {"lblYear3", "lblYear4"};
  const char* ageNames[] = {"edtThinStart", "edtThinEnd"};
  const char* barNames[] = {"tbThinIstart", "tbThinIend", "tbThinMstart", "tbThinMend"};
  const char* valueNames[] = {"edtThinIstart", "edtThinIend", "edtThinMstart", "edtThinMend"};
  const char* unitNames[] = {"lblThinIstart", "lblThinIend"};
  const char* iScaleNames[] = {"lblI1", "lblI2", "lblI3"};
  const char* mScaleNames[] = {"lblM1", "lblM2", "lblM3"};

  // Columns: row label, age, intensity bar, value, unit, mode bar, value.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->addWidget(NewLabel("lblTreatment", gbThinning_), 0, 0, 1, 2);
  grid->addWidget(NewLabel("lblThinIntens", gbThinning_), 0, 2, Qt::AlignHCenter);
  lblThinIset_ = NewLabel("lblThinIset", gbThinning_);
  grid->addWidget(lblThinIset_, 0, 3, 1, 2);
  grid->addWidget(NewLabel("lblThinMode", gbThinning_), 0, 5, Qt::AlignHCenter);
  grid->addWidget(NewLabel("lblThinMset", gbThinning_), 0, 6);
  // Row 0 holds the column headings, row 1 the start of thinning and row 2 its end.
  for (int end = 0; end < 2; ++end) {
    const int row = 1 + end;
    auto* year = NewLabel(yearNames[end], gbThinning_);
    edtThinAge_[end] = new CheckedEdit(ageNames[end], gbThinning_);
    edtThinAge_[end]->setMaximumWidth(40);
    year->setBuddy(edtThinAge_[end]);
    grid->addWidget(year, row, 0);
    grid->addWidget(edtThinAge_[end], row, 1);
    lblThinIunit_[end] = NewLabel(unitNames[end], gbThinning_);
    grid->addWidget(lblThinIunit_[end], row, 4);
  }
  for (int bar = 0; bar < 4; ++bar) {
    auto* slider = new QSlider(Qt::Horizontal, gbThinning_);
    slider->setObjectName(QString::fromUtf8(barNames[bar]));
    // The bars move in whole steps from 0 to TrackBarMax, with a tick at each step and a page step
    // of 2.
    slider->setRange(0, TrackBarMax);
    slider->setPageStep(2);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    // Wide enough for its scale ("10  35  60 m2/ha" under the intensity bars).
    slider->setMinimumWidth(bar == tbThinIstart || bar == tbThinIend ? 120 : 90);
    // WheelFocus lets a bar take the focus by Tab, by click or by the wheel. The event filter
    // reports that focus to the session as TrackBarEntered.
    slider->setFocusPolicy(Qt::WheelFocus);
    slider->installEventFilter(this);
    trackBars_[bar] = slider;
    edtThinValue_[bar] = new CheckedEdit(valueNames[bar], gbThinning_);
    edtThinValue_[bar]->setMaximumWidth(44);
    // End bars go on row 2 and the rest on row 1. Intensity bars take column 2 and mode bars
    // column 5, with their value field one column to the right. For example, tbThinMend is placed
    // at row 2, column 5, and its edit at column 6.
    const int row = 1 + (bar == tbThinIend || bar == tbThinMend);
    const int column = bar == tbThinIstart || bar == tbThinIend ? 2 : 5;
    grid->addWidget(slider, row, column);
    grid->addWidget(edtThinValue_[bar], row, column + 1);
  }
  // The scales under the two bars: low end, middle, high end.
  auto scale = [this](const char* const names[3], std::array<QLabel*, 3>& labels) {
    auto* box = new QGridLayout;
    box->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
      labels[i] = NewLabel(names[i], gbThinning_);
      box->addWidget(labels[i], 0, i, alignments[i]);
      box->setColumnStretch(i, 1);
    }
    return box;
  };
  // The scales go on row 3, under the bar columns 2 and 5.
  grid->addLayout(scale(iScaleNames, lblI_), 3, 2);
  grid->addLayout(scale(mScaleNames, lblM_), 3, 5);
  // Only the bar columns stretch, so extra width goes to the bars and not to the labels or edits.
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(5, 1);

  auto* layout = new QVBoxLayout(gbThinning_);
  layout->addWidget(rgMeasure_);
  layout->addLayout(grid);
  return gbThinning_;
}

QWidget* ThinningPage::BuildAgeRangeGroup() {
  gbAgeRange_->setObjectName(QStringLiteral("gbAgeRange"));
  auto* lblStartAge = NewLabel("lblStartAge", gbAgeRange_);
  auto* lblEndAge = NewLabel("lblEndAge", gbAgeRange_);
  edtStartAge_ = new CheckedEdit("edtStartAge", gbAgeRange_);
  edtEndAge_ = new CheckedEdit("edtEndAge", gbAgeRange_);
  lblStartAge->setBuddy(edtStartAge_);
  lblEndAge->setBuddy(edtEndAge_);
  auto* layout = new QGridLayout(gbAgeRange_);
  layout->addWidget(lblStartAge, 0, 0);
  layout->addWidget(edtStartAge_, 0, 1);
  layout->addWidget(NewLabel("lblYear1", gbAgeRange_), 0, 2);
  layout->addWidget(lblEndAge, 1, 0);
  layout->addWidget(edtEndAge_, 1, 1);
  layout->addWidget(NewLabel("lblYear2", gbAgeRange_), 1, 2);
  layout->setColumnStretch(3, 1);
  // Both age edits are capped at 48 pixels wide.
  for (CheckedEdit* edit : {edtStartAge_, edtEndAge_}) edit->setMaximumWidth(48);
  return gbAgeRange_;
}

void ThinningPage::BuildGrids() {
  lblConstraints_->setBuddy(sgConstraints_);
  lblInitState_->setBuddy(sgInitState_);
  for (int r = 0; r < ConstraintRows; ++r)
    for (int c = 0; c < ConstraintColumns; ++c) {
      QTableWidgetItem* item = sgConstraints_->item(r, c);
      // A cell is editable only outside row 0 and where ConstraintCellSelectable allows it. The
      // other cells are enabled but cannot be selected or edited.
      const bool selectable = r >= 1 && ConstraintCellSelectable(c, r);
      item->setFlags(selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                : Qt::ItemIsEnabled);
    }
  for (int r = 0; r < InitStateRows; ++r) {
    sgInitState_->item(r, 0)->setFlags(Qt::ItemIsEnabled);
    sgInitState_->item(r, 1)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  }

  // The checks run in order. A heading cell keeps the button colour even when the grid is disabled
  // or the cell is selected, and a disabled grid greys every data cell, including ones that cannot
  // be selected.
  auto constraintLook = [this](const QModelIndex& index, bool selected) -> CellLook {
    const QPalette& colours = sgConstraints_->palette();
    const int c = index.column(), r = index.row();
    if (r == 0 || c == 0) return {colours.color(QPalette::Active, QPalette::Button), Qt::black};
    if (!sgConstraints_->isEnabled()) return {DisabledBackground, DisabledText};
    if (selected) return {SelectedBackground, Qt::white};
    if (!ConstraintCellSelectable(c, r)) return {UndefinedBackground, Qt::yellow};
    return {colours.color(QPalette::Active, QPalette::Base), Qt::black};
  };
  auto constraintKey = [this](const QModelIndex& index, const QString& text, QLineEdit*) {
    // Every keystroke sends the cell's column, row and current editor text to the session.
    controller_.Run([&](Session& s) { s.ConstraintEdited(index.column(), index.row(), text.toStdString()); });
  };
  NewGridDelegate(sgConstraints_, constraintLook, constraintKey);

  auto initStateLook = [this](const QModelIndex& index, bool selected) -> CellLook {
    const QPalette& colours = sgInitState_->palette();
    const Session& s = controller_.session();
    // Column 0 uses the heading colours. Column 1 takes its colours from the session's tables, the
    // row, the dominant height, whether the grid is enabled and whether the cell is selected.
    const CellColours look =
        index.column() == 0 ? InitStateHeadingColours(sgInitState_->isEnabled())
                            : InitStateColours(s.Tables, index.row(), s.DominantHeight(), sgInitState_->isEnabled(), selected);
    // A ButtonFace colour maps to the palette's button colour, an Rgb colour to its own
    // components, and any other kind to the palette's base colour.
    auto colour = [&colours](const CellColour& c) {
      if (c.kind == CellColour::Kind::ButtonFace) return colours.color(QPalette::Active, QPalette::Button);
      return c.kind == CellColour::Kind::Rgb ? QColor(c.red, c.green, c.blue)
                                             : colours.color(QPalette::Active, QPalette::Base);
    };
    return {colour(look.background), colour(look.text)};
  };
  auto initStateKey = [this](const QModelIndex& index, const QString& text, QLineEdit* editor) {
    const int row = index.row();
    // QPointer becomes null if the editor is destroyed while the session runs, so the text reset
    // below is skipped and the deleted editor is not touched.
    QPointer<QLineEdit> line = editor;
    const InitStateKeystrokeVerdict verdict =
        controller_.Run([&](Session& s) { return InitStateKeystroke(s, row, text.toStdString()); });
    // The row shows its stored value again, then the refusal is shown: the
    // box takes the focus and closes the editor.
    if (verdict.ResetText && line) line->setText(QString::fromStdString(*verdict.ResetText));
    // The refusal is handed to ShowLater and not shown from inside the keystroke handling.
    if (verdict.Refusal) controller_.ShowLater(*verdict.Refusal);
  };
  auto* initStateDelegate = NewGridDelegate(sgInitState_, initStateLook, initStateKey);
  // Escape gives the edit up: the row holds what the cell shows.
  connect(initStateDelegate, &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // Only Escape (RevertModelCache) counts as giving the edit up, and a row of -1 means
            // there is no current cell. The cell's item still holds the text from before the edit,
            // and that text goes to the session.
            const int row = sgInitState_->currentRow();
            if (hint != QAbstractItemDelegate::RevertModelCache || row < 0) return;
            const std::string shown = sgInitState_->item(row, 1)->text().toStdString();
            controller_.Run([row, &shown](Session& s) { InitStateEditCancelled(s, row, shown); });
          });

  // Both grids are filtered, but only a FocusIn on the initial-state grid is acted on; all other
  // events pass to Page.
  for (QTableWidget* grid : {sgConstraints_, sgInitState_}) grid->installEventFilter(this);
}

void ThinningPage::ConnectHandlers() {
  connect(rgPreset_, &RadioGroup::Clicked, this,
          [this](int item) { controller_.Run([item](Session& s) { s.rgPresetClick(item); }); });
  connect(rgTargetG_, &RadioGroup::Clicked, this,
          [this](int item) { controller_.Run([item](Session& s) { s.rgTargetGClick(item); }); });
  connect(rgMeasure_, &RadioGroup::Clicked, this,
          [this](int item) { controller_.Run([item](Session& s) { s.rgMeasureClick(item); }); });

  // Each CheckedEdit gets a check that sends its object name and text to Session::EditExit and
  // returns the session's answer. The name is copied when the check is set, so a later rename does
  // not change what is sent.
  auto check = [this](CheckedEdit* edit) {
    edit->SetCheck([this, name = edit->objectName().toStdString()](const QString& text) {
      return controller_.Run([&](Session& s) { return s.EditExit(name, text.toStdString()); });
    });
  };
  // A regime edit also reports its Entered signal, tagged with which field it is.
  auto regimeEdit = [this, check](CheckedEdit* edit, RegimeEdit which) {
    check(edit);
    connect(edit, &CheckedEdit::Entered, this,
            [this, which] { controller_.Run([which](Session& s) { s.RegimeEditEntered(which); }); });
  };
  regimeEdit(edtTargetG_, RegimeEdit::TargetG);
  regimeEdit(edtThinAge_[0], RegimeEdit::ThinStart);
  regimeEdit(edtThinAge_[1], RegimeEdit::ThinEnd);
  // These values are in bar order, matching the bar and value name arrays.
  const RegimeEdit values[] = {RegimeEdit::ThinIstart, RegimeEdit::ThinIend, RegimeEdit::ThinMstart,
                               RegimeEdit::ThinMend};
  for (int bar = 0; bar < 4; ++bar) {
    regimeEdit(edtThinValue_[bar], values[bar]);
    connect(trackBars_[bar], &QSlider::valueChanged, this, [this, bar](int position) {
      // Refresh moves the bars with their signals blocked, and this flag drops any other change
      // made while refreshing, so only moves the user makes reach the session.
      if (refreshing_) return;
      controller_.Run([&](Session& s) { s.TrackBarMoved(static_cast<TrackBar>(bar), position); });
    });
  }

  check(edtStartAge_);
  check(edtEndAge_);
  for (CheckedEdit* edit : {edtStartAge_, edtEndAge_})
    connect(edit, &CheckedEdit::Entered, this, [this] { controller_.Run([](Session& s) { s.AgeRangeEntered(); }); });

  // Selecting another cell reads the grid first.
  connect(sgConstraints_, &QTableWidget::currentCellChanged, this, [this] {
    // Cell changes while the focus is elsewhere, such as those made by a refresh, are ignored.
    // When ReadConstraints returns false, the focus is put back on the grid.
    if (refreshing_ || !Inside(sgConstraints_, QApplication::focusWidget())) return;
    if (!controller_.Run([](Session& s) { return s.ReadConstraints(); })) sgConstraints_->setFocus();
  });
  connect(sgInitState_, &QTableWidget::currentCellChanged, this, [this] {
    // After the initial-state grid is read, GridSelectCell is run on the session's Typing state
    // inside the same session call.
    if (refreshing_ || !Inside(sgInitState_, QApplication::focusWidget())) return;
    controller_.Run([](Session& s) {
      s.ReadInitialState();
      GridSelectCell(s.Typing);
    });
  });
  // Application-wide focus changes are watched so that leaving a grid can be noticed.
  connect(qApp, &QApplication::focusChanged, this, &ThinningPage::FocusChanged);

  // The initial-state grid's help pop-up also deletes a typed entry; the main
  // window builds its menus before its pages.
  if (auto* main = qobject_cast<MainWindow*>(parentWidget()))
    if (QAction* remove = main->Action("miDelInitEntry"))
      connect(remove, &QAction::triggered, this, [this] {
        // With no current row (-1), the delete action does nothing.
        const int row = sgInitState_->currentRow();
        if (row >= 0) controller_.Run([row](Session& s) { s.DeleteInitStateEntry(row); });
      });
}

void ThinningPage::FocusChanged(QWidget* old, QWidget* now) {
  // Emitted after the focus events, so that they still see the widget left.
  lastFocus_ = now;
  // A message box, a menu or the menu bar taking the focus is no leaving of a grid.
  if (!old || !now || now->window() != window() || IsMenuFocus(now)) return;
  // held is the grid that now holds the focus, itself or one of its cells' editors, or null.
  QTableWidget* held = Inside(sgConstraints_, now) ? sgConstraints_ : Inside(sgInitState_, now) ? sgInitState_ : nullptr;
  // A grid is left only when the held grid changes. For example, moving from a constraints cell
  // editor to edtStartAge leaves sgConstraints_, while moving from that editor back to its own
  // grid leaves nothing.
  QTableWidget* left = held != heldGrid_ ? heldGrid_ : nullptr;
  heldGrid_ = held;
  if (left == sgConstraints_) {
    // After the cell editor has handed in its text.
    QTimer::singleShot(0, this, [this] {
      // A false read puts the focus back in the constraints grid, so the user stays there until it
      // reads correctly.
      if (!controller_.Run([](Session& s) { return s.ReadConstraints(); })) sgConstraints_->setFocus();
    });
  }
  // The initial-state grid is read the same way after its editor commits, but the focus is not
  // moved back.
  if (left == sgInitState_)
    QTimer::singleShot(0, this, [this] { controller_.Run([](Session& s) { s.ReadInitialState(); }); });
}

bool ThinningPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus gained when the window is activated, or when a popup closes, is not counted as the
    // user entering a control.
    const bool byUser = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    for (QSlider* bar : trackBars_)
      if (watched == bar && byUser) controller_.Run([](Session& s) { s.TrackBarEntered(); });
    // Coming back from the grid's own cell editor is no entering.
    if (watched == sgInitState_ && byUser && !Inside(sgInitState_, lastFocus_.data()))
      controller_.Run([](Session& s) { s.InitStateEntered(); });
  }
  // Every event, including the ones handled above, goes on to Page's filter.
  return Page::eventFilter(watched, event);
}

// Gathers the page's controls in tab order, then chains each one to the next.
void ThinningPage::SetTabOrder() {
  std::vector<QWidget*> order;
  // Each radio button of a group is its own stop in the chain.
  for (int i = 0; i < rgPreset_->Count(); ++i) order.push_back(rgPreset_->Item(i));
  for (int i = 0; i < rgTargetG_->Count(); ++i) order.push_back(rgTargetG_->Item(i));
  order.push_back(edtTargetG_);
  for (int i = 0; i < rgMeasure_->Count(); ++i) order.push_back(rgMeasure_->Item(i));
  // For each end the order is age, intensity bar, its value, mode bar, its value. For the start
  // this gives edtThinStart, tbThinIstart, edtThinIstart, tbThinMstart, edtThinMstart.
  for (int end = 0; end < 2; ++end) {
    order.push_back(edtThinAge_[end]);
    const int intensity = end == 0 ? tbThinIstart : tbThinIend;
    const int mode = end == 0 ? tbThinMstart : tbThinMend;
    for (int bar : {intensity, mode}) {
      order.push_back(trackBars_[bar]);
      order.push_back(edtThinValue_[bar]);
    }
  }
  for (QWidget* w : {static_cast<QWidget*>(edtStartAge_), static_cast<QWidget*>(edtEndAge_),
                     static_cast<QWidget*>(sgConstraints_), static_cast<QWidget*>(sgInitState_),
                     static_cast<QWidget*>(sbtnPrevious2_), static_cast<QWidget*>(sbtnNext2_),
                     static_cast<QWidget*>(sbtnHelpP4_)})
    order.push_back(w);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The view is changed only when the focus is in the initial-state grid, or in a menu while that
// grid is the held one; otherwise it is left as it was.
void ThinningPage::DescribeFocus(ViewState& view) const {
  const QWidget* focus = QApplication::focusWidget();
  // A menu opened from the grid leaves the menus following it.
  if (!Inside(sgInitState_, focus) && !(IsMenuFocus(focus) && heldGrid_ == sgInitState_)) return;
  view.Focused = ViewState::Focus::InitState;
  const QModelIndex current = sgInitState_->currentIndex();
  // SingleCell is false without a current cell, or when more than one index is selected.
  view.SingleCell = current.isValid() && sgInitState_->selectionModel()->selectedIndexes().size() <= 1;
  // Row and column are -1 when there is no current cell.
  view.Row = current.isValid() ? current.row() : -1;
  view.Column = current.isValid() ? current.column() : -1;
}

void ThinningPage::Retranslate() {
  const bool english = controller_.English();
  ApplyCaptions(this, ThinningPageCaptions(), english);
  // After the captions, which name a label's buddy by the label.
  ApplyAccessibleNames(this, ThinningPageAccessibleNames(), english);
  sbtnHelpP4_->setToolTip(Pick(ThinningHelpHint, english));
  // The help button's accessible name is set to its translated tooltip.
  sbtnHelpP4_->setAccessibleName(sbtnHelpP4_->toolTip());
  RetranslatePageButton(sbtnPrevious2_, -1, english);
  RetranslatePageButton(sbtnNext2_, +1, english);
  // The refresh redraws the session texts that depend on the language, such as the initial-state
  // headings.
  Refresh();
}

// refreshing_ stays set from here to the end, and nothing returns early, so the flag is cleared on
// every pass.
void ThinningPage::Refresh() {
  const Session& s = controller_.session();
  const Workflow& steps = s.Steps;
  const RegimePage& regime = s.Regime;
  refreshing_ = true;

  // Typed values lock what would move them.
  const ThinningPageLocks locks = ThinningPageLocksOf(s);
  // A step's controls are enabled only when the workflow enables the step and the typed values
  // leave it unlocked.
  rgPreset_->setEnabled(steps.StepEnabled[6] && locks.Preset);
  sbtnHelpP4_->setEnabled(steps.StepEnabled[6]);  // help stays at hand whatever is typed
  lblStep31_->SetState(steps.StepEnabled[6], steps.LabelBlue[6]);
  rgPreset_->SetItemIndex(regime.rgPreset);

  gbTargetG_->setEnabled(steps.TargetGGroupEnabled && locks.TargetGGroup);
  lblStep32_->SetState(steps.TargetGGroupEnabled, steps.LabelBlue[7]);
  lblStep32a_->SetState(steps.TargetGGroupEnabled, steps.LabelBlue[7]);
  // The target G item texts come from the session on every refresh.
  QStringList items;
  for (const std::string& item : regime.rgTargetGItems) items << QString::fromStdString(item);
  rgTargetG_->SetItems(items);
  rgTargetG_->SetItemIndex(regime.rgTargetG);
  edtTargetG_->Show(regime.edtTargetG);

  gbThinning_->setEnabled(steps.ThinningGroupEnabled && locks.ThinningGroup);
  lblStep33_->SetState(steps.ThinningGroupEnabled, steps.LabelBlue[7]);
  lblStep33a_->SetState(steps.ThinningGroupEnabled, steps.LabelBlue[7]);
  rgMeasure_->SetItemIndex(regime.rgMeasure);
  edtThinAge_[0]->Show(regime.edtThinStart);
  edtThinAge_[1]->Show(regime.edtThinEnd);
  const std::string* values[] = {&regime.edtThinIstart, &regime.edtThinIend, &regime.edtThinMstart,
                                 &regime.edtThinMend};
  for (int bar = 0; bar < 4; ++bar) {
    // The blocker silences the bar's valueChanged until this iteration ends.
    const QSignalBlocker quiet(trackBars_[bar]);
    trackBars_[bar]->setValue(regime.TrackBarPositions[bar]);
    edtThinValue_[bar]->Show(*values[bar]);
  }
  lblThinIset_->setText(QString::fromStdString(regime.lblThinIset));
  for (QLabel* unit : lblThinIunit_) unit->setText(QString::fromStdString(regime.IntensityUnit));
  // The mode scale texts come from ModeScaleLabels, and the intensity scale texts from the
  // regime's lblI.
  const auto modeScale = s.ModeScaleLabels();
  for (int i = 0; i < 3; ++i) {
    lblI_[i]->setText(QString::fromStdString(regime.lblI[i]));
    lblM_[i]->setText(QString::fromStdString(modeScale[i]));
  }

  gbAgeRange_->setEnabled(steps.StepEnabled[8] && locks.AgeRange);
  // The start age edit and its two labels also follow the StartAge lock. A control inside a
  // disabled group stays disabled even when set enabled here. findChild can return null, and a
  // null result is skipped.
  for (QWidget* w : {static_cast<QWidget*>(edtStartAge_), gbAgeRange_->findChild<QWidget*>(QStringLiteral("lblStartAge")),
                     gbAgeRange_->findChild<QWidget*>(QStringLiteral("lblYear1"))})
    if (w) w->setEnabled(locks.StartAge);
  lblStep34_->SetState(steps.StepEnabled[8], steps.LabelBlue[8]);
  edtStartAge_->Show(s.Schedule.edtStartAge);
  edtEndAge_->Show(s.Schedule.edtEndAge);

  lblStep35_->SetState(steps.StepEnabled[9], steps.LabelBlue[9]);
  lblStep36_->SetState(steps.StepEnabled[10], steps.LabelBlue[10]);
  // The grids are refreshed while refreshing_ is still set, so their currentCellChanged handlers
  // ignore what this causes.
  RefreshConstraints();
  RefreshInitState();
  refreshing_ = false;
}

void ThinningPage::RefreshConstraints() {
  const Session& s = controller_.session();
  const bool enabled = s.Steps.StepEnabled[9];
  lblConstraints_->setEnabled(enabled);
  sgConstraints_->setEnabled(enabled);
  // The session stores the constraints column by column, as sgConstraints[column][row].
  for (int c = 0; c < ConstraintColumns; ++c)
    for (int r = 0; r < ConstraintRows; ++r)
      ShowText(sgConstraints_, r, c,
               s.Regime.sgConstraints[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
  // The design widths are 312, 66 and 66 pixels, widened by FitGrid where a text needs more room.
  FitGrid(sgConstraints_, {312, 66, 66}, ConstraintColumns);
  sgConstraints_->viewport()->update();
}

void ThinningPage::RefreshInitState() {
  const Session& s = controller_.session();
  const bool enabled = s.Steps.StepEnabled[10];
  lblInitState_->setEnabled(enabled);
  sgInitState_->setEnabled(enabled);
  const QString label = QString::fromStdString(s.Schedule.lblInitState);
  // The label and the grid's accessible name change only when the text changes. The accessible
  // name is the label text without its mnemonic, trimmed.
  if (lblInitState_->text() != label) {
    lblInitState_->setText(label);
    sgInitState_->setAccessibleName(WithoutMnemonic(label).trimmed());
  }
  // The row headings are rebuilt each time from the dominant height and the session's language.
  const InitStateTexts headings = SetInitStateVariables(s.DominantHeight(), s.language());
  for (int r = 0; r < InitStateRows; ++r) {
    ShowText(sgInitState_, r, 0, headings[static_cast<std::size_t>(r)]);
    ShowText(sgInitState_, r, 1, s.InitStateCells[static_cast<std::size_t>(r)]);
  }
  // Only two columns are fitted, so the third design width of 0 is never read.
  FitGrid(sgInitState_, {168, 64, 0}, 2);
  sgInitState_->viewport()->update();
}

// Fits the grid to its full contents, with no scrolling.
void ThinningPage::FitGrid(QTableWidget* grid, std::array<int, 3> designWidths, int columns) {
  // The design's widths, or wider where a text in this font needs it.
  const QFontMetrics metrics = grid->fontMetrics();
  // The width is the two frame borders plus each column's width.
  int width = 2 * grid->frameWidth();
  for (int c = 0; c < columns; ++c) {
    // A column is as wide as its design width or its widest text plus 6, whichever is larger. For
    // example, a design width of 66 and a widest text of 80 pixels give 86.
    int needed = designWidths[static_cast<std::size_t>(c)];
    for (int r = 0; r < grid->rowCount(); ++r)
      needed = std::max(needed, metrics.horizontalAdvance(grid->item(r, c)->text()) + 6);
    // A column is resized only when its width changes.
    if (grid->columnWidth(c) != needed) grid->setColumnWidth(c, needed);
    width += needed;
  }
  int height = 2 * grid->frameWidth();
  for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
  // Fixing the size to the sum of all rows and columns shows every cell, since both scrollbars are
  // off.
  grid->setFixedSize(width, height);
}

}  // namespace orven
