/*
 * The large graph window: one ChartWidget fills a resizable tool window and carries a right-click
 * pop-up menu for copying, printing, printer setup and font size. It redraws from the session each
 * time the controller reports a change, but only while visible, and hides itself when the
 * session's final step is disabled. A language change relabels the pop-up items and the hint, then
 * sets the title again and redraws. Resizes of the chart, caught by this window's event filter,
 * rescale fonts, markers and pens. Showing and hiding emit VisibilityChanged, and one printer,
 * made on first use, serves both the print and page setup dialogs.
 */
#include "app/windows/GraphWindow.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "app/SessionController.h"
#include "session/ChartSeries.h"
#include "app/graphs/ChartExport.h"
#include "app/graphs/ChartWidget.h"

namespace orven {
namespace {


// One pop-up item: its object name and its Danish and English captions. The constructor and
// SetLanguage find the action again by this name, so each name must be unique in the table.
struct PopupItem {
  const char* name;
  const char* danish;
  const char* english;
};

// The table order is the menu order. Separators go before miIncFontLG and miGraphHelp by name, so
// moving those rows moves the separators with them.
constexpr PopupItem PopupItems[] = {
    {"miCopyGraph", "&Kopier graf til udklipsholderen", "&Copy graph to clipboard"},
    {"miPrintGraph", "&Print graf", "&Print graph"},
    {"miPrinterSetup", "Printer-&opsætning", "Printer &setup"},
    {"miIncFontLG", "&Forøg font-størrelse i tabeller/grafer", "&Increase font size in tables/graphs"},
    {"miDecFontLG", "&Reducer font-størrelse i tabeller/grafer", "&Decrease font size in tables/graphs"},
    {"miGraphHelp", "&Hjælp", "&Help"},
};

}  // namespace

// The base class gets the form's name, the Danish and English hint texts and a starting size of
// 390 x 331.
GraphWindow::GraphWindow(SessionController& controller, QWidget* mainWindow)
    : ToolWindow(controller, "GraphForm", " Klik på akserne for at vælge variabler",
                 " Click graph axes to select variables", QSize(390, 331), mainWindow) {
  setMinimumSize(240, 240);
  chart_ = new ChartWidget(this);
  chart_->setObjectName(QStringLiteral("Chart7"));
  chart_->SetMinorTickCount(5);
  // Each resize of the chart reaches eventFilter, which recomputes the sizes from the new width
  // and height.
  chart_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chart_);

  pmCopy_ = new QMenu(this);
  pmCopy_->setObjectName(QStringLiteral("pmCopy"));
  // The actions are made with empty text. SetLanguage fills it in later, because it runs again at
  // every language change.
  for (const PopupItem& item : PopupItems) {
    if (QStringLiteral("miIncFontLG") == QLatin1String(item.name) ||
        QStringLiteral("miGraphHelp") == QLatin1String(item.name))
      pmCopy_->addSeparator();
    pmCopy_->addAction(QString())->setObjectName(QString::fromUtf8(item.name));
  }
  // Looks the action up by object name among pmCopy_'s children. A name that is not in PopupItems
  // would give connect a null sender.
  auto on = [this](const char* name, auto&& slot) {
    connect(pmCopy_->findChild<QAction*>(QString::fromUtf8(name)), &QAction::triggered, this, slot);
  };
  on("miCopyGraph", [this] { CopyChartToClipboard(*chart_); });
  on("miPrintGraph", [this] {
    // Both dialogs work on the same lazily made printer, so settings chosen in page setup carry
    // over to printing. The print is scaled by the session's GraphFontFactor.
    QPrintDialog dialog(&Printer(), this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() == QDialog::Accepted) PrintChart(*chart_, Printer(), controller_.session().GraphFontFactor);
  });
  on("miPrinterSetup", [this] {
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
  });
  // The font factor belongs to the session, so these items only run the session's commands and
  // change nothing in the window directly.
  on("miIncFontLG", [this] { controller_.Run([](Session& s) { s.IncreaseFontSize(); }); });
  on("miDecFontLG", [this] { controller_.Run([](Session& s) { s.DecreaseFontSize(); }); });

  connect(chart_, &ChartWidget::AxisClicked, this, &GraphWindow::AxisClicked);
  // A right-click on the chart's background opens pmCopy_ through OpenMenu.
  connect(chart_, &ChartWidget::BackgroundRightClicked, this, &GraphWindow::OpenMenu);
  connect(&controller_, &SessionController::Changed, this, &GraphWindow::Refresh);
  // Starts hidden, and Refresh draws nothing until the window is shown.
  hide();
}

GraphWindow::~GraphWindow() = default;

QPrinter& GraphWindow::Printer() {
  // Created on first request at high resolution, then kept for the window's lifetime.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void GraphWindow::SetLanguage() {
  ToolWindow::SetLanguage();
  if (!chart_) return;  // the base class's constructor
  const bool english = controller_.English();
  // Each item is found by its object name and gets the caption of the current language.
  for (const PopupItem& item : PopupItems)
    pmCopy_->findChild<QAction*>(QString::fromUtf8(item.name))->setText(QString::fromUtf8(english ? item.english
                                                                                                  : item.danish));
  chart_->setToolTip(QString::fromUtf8(english ? "Right-click to see the pop-up menu"
                                               : "Højre-klik for at se pop-up menuen"));
  // The title and the axis titles are texts in the session's language, so both are built again.
  SetChartTitle();
  ShowGraph();
}

void GraphWindow::SetChartTitle() {
  const Session& s = controller_.session();
  // Fitted to the chart's width at each layout, the path elided in its middle.
  chart_->SetTitle([file = s.CurrentFileName, species = s.Species.CurrentSpecies, language = s.language()](
                       const QFontMetrics& metrics, int room) {
    // Each candidate title is measured in the chart's own font metrics, so FittedLargeGraphTitle
    // can choose one that fits within room pixels. File, species and language are captured by
    // value when SetChartTitle runs.
    return QString::fromStdString(FittedLargeGraphTitle(file, species, language, room, [&metrics](const std::string& text) {
      return double(metrics.horizontalAdvance(QString::fromStdString(text)));
    }));
  });
}

void GraphWindow::ShowGraph() {
  const Session& s = controller_.session();
  // The series and both axis titles come from the session. Axis titles are looked up from the
  // series' X and Y variables.
  const ChartSeries series = ChartSeriesOf(s, LargeChart);
  // A decimal comma is used only when the session's separator is ','.
  chart_->SetDecimalComma(s.DecimalSeparator() == ',');
  chart_->SetChartEnabled(s.Steps.FinalEnabled);
  // The sizes are set before Draw, so the drawing uses the chart's current size.
  SetGraph7FontSize();
  chart_->Draw(series, QString::fromStdString(AxisTitleOf(series.XVariable, s.language())),
               QString::fromStdString(AxisTitleOf(series.YVariable, s.language())));
  // After the draw, the pop-up's font items are enabled or disabled by the session's menu rule.
  RefreshFontItems();
}

void GraphWindow::SetGraph7FontSize() {
  // The font, marker and pen sizes depend on the chart's width and height and on the session's
  // font factor. One font size is used for both the axes and the title.
  const LargeGraphSizes sizes =
      LargeGraphSizesOf(chart_->width(), chart_->height(), controller_.session().GraphFontFactor);
  chart_->SetAxisFontSize(sizes.Font);
  chart_->SetTitleFontSize(sizes.Font);
  chart_->SetMarkerSize(sizes.Marker);
  chart_->SetPenWidth(sizes.Pen);
}

void GraphWindow::RefreshFontItems() {
  // A default ViewState is enough here, because only the two font flags of the result are read.
  const MenuState menus = controller_.session().Menus(ViewState{});
  pmCopy_->findChild<QAction*>(QStringLiteral("miIncFontLG"))->setEnabled(menus.FontIncrease);
  pmCopy_->findChild<QAction*>(QStringLiteral("miDecFontLG"))->setEnabled(menus.FontDecrease);
}

void GraphWindow::Refresh() {
  const Session& s = controller_.session();
  // A reset closes the window; while hidden it is not drawn.
  if (isVisible() && !s.Steps.FinalEnabled) hide();
  // This test comes after the hide, so a window that was just hidden is not drawn.
  if (!isVisible()) return;
  SetChartTitle();  // it follows the file and the species
  ShowGraph();
}

void GraphWindow::OpenMenu(const QPoint& at) {
  // The menu's position is the window frame's top-left corner, plus the plot area's corner within
  // the chart, plus the click point.
  const QPoint corner = frameGeometry().topLeft();
  pmCopy_->popup(corner + chart_->PlotArea().topLeft() + at);
}

void GraphWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  // Emitted after the base handler has run.
  emit VisibilityChanged(true);
}

void GraphWindow::hideEvent(QHideEvent* event) {
  ToolWindow::hideEvent(event);
  emit VisibilityChanged(false);
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is never consumed here: the base filter's answer is returned.
  if (watched == chart_ && event->type() == QEvent::Resize) SetGraph7FontSize();
  return ToolWindow::eventFilter(watched, event);
}

}  // namespace orven
