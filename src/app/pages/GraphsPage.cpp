/*
 * Hosts ChartCount charts on one page, draws each from the session's chart series, and passes
 * their clicks on with the chart's index. Drawing is lazy: Refresh draws only while the page is
 * visible and otherwise sets stale_, and showEvent catches up. Chart positions come from
 * GraphsPageChartRect on every resize and show. A right-click stores the chart in selected_ and
 * pops up the main window's pmCopy menu; its copy, open-large and print actions act on selected_.
 * The printer is made on first use and shared by printer setup and printing.
 */
#include "app/pages/GraphsPage.h"

#include <QAction>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "app/SessionController.h"
#include "app/texts/TablesPageTexts.h"
#include "session/ChartSeries.h"
#include "app/windows/MainWindow.h"
#include "app/graphs/ChartExport.h"
#include "app/graphs/ChartWidget.h"

namespace orven {
namespace {


}  // namespace

GraphsPage::GraphsPage(SessionController& controller, QWidget* parent) : Page(controller, "TabSheet6", parent) {
  for (int i = 0; i < ChartCount; ++i) {
    auto* chart = new ChartWidget(this);
    chart->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    charts_[static_cast<std::size_t>(i)] = chart;
    // The chart's own signal carries no index, so the loop's `i` is captured and re-emitted with
    // the axis kind.
    connect(chart, &ChartWidget::AxisClicked, this, [this, i](int kind) { emit AxisClicked(i, kind); });
    connect(chart, &ChartWidget::BackgroundRightClicked, this, [this, i] { OpenCopyMenu(i); });
    connect(chart, &ChartWidget::DoubleClicked, this, [this, i] {
      // The session is pointed at the chart first, so receivers of LargeGraphRequested find it
      // already set.
      controller_.Run([i](Session& s) { OpenInLargeGraph(s, i); });
      emit LargeGraphRequested();
    });
  }

  // pmCopy belongs to the main window, which builds its menus before its pages.
  if (auto* main = qobject_cast<MainWindow*>(parent)) {
    // An action is connected only if the main window has one by that name; a missing name is
    // skipped without notice.
    auto on = [this, main](const char* name, auto&& slot) {
      if (QAction* action = main->Action(name)) connect(action, &QAction::triggered, this, slot);
    };
    // selected_ is the chart last right-clicked in OpenCopyMenu; before any right-click it holds
    // its initial value.
    on("miCopyGraph", [this] { CopyChartToClipboard(*Chart(selected_)); });
    on("miOpenLarge", [this] {
      controller_.Run([this](Session& s) { OpenInLargeGraph(s, selected_); });
      emit LargeGraphRequested();
    });
    on("miPrintGraph", [this] { PrintSelected(); });
    on("miPrinterSetup", [this] {
      // The dialog edits the shared printer, so its paper and orientation carry over to later
      // prints.
      QPageSetupDialog dialog(&Printer(), this);
      dialog.exec();
    });
  }
  Retranslate();
}

GraphsPage::~GraphsPage() = default;

QPrinter& GraphsPage::Printer() {
  // Made on first use, at high resolution, and kept for the page's lifetime.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void GraphsPage::Refresh() {
  // Drawn when seen: a hidden page only remembers that it is out of date.
  if (isVisible())
    ShowGraphs();
  else
    stale_ = true;
}

void GraphsPage::Retranslate() {
  const QString hint = PopupMenuHint(controller_.English());
  for (ChartWidget* chart : charts_) chart->setToolTip(hint);
  // Refresh follows the new hints because the axis titles also depend on the language.
  Refresh();
}

void GraphsPage::ShowGraphs() {
  stale_ = false;
  const Session& s = controller_.session();
  // One font size for all charts, derived from the session's graph font factor.
  const int font = ChartFontSize(s.GraphFontFactor);
  for (int i = 0; i < ChartCount; ++i) {
    ChartWidget* chart = Chart(i);
    const ChartSeries series = ChartSeriesOf(s, i);
    // Each chart writes its numbers with a comma when the session's decimal separator is one.
    chart->SetDecimalComma(s.DecimalSeparator() == ',');
    chart->SetAxisFontSize(font);
    chart->SetChartEnabled(s.Steps.FinalEnabled);
    chart->Draw(series, QString::fromStdString(AxisTitleOf(series.XVariable, s.language())),
                QString::fromStdString(AxisTitleOf(series.YVariable, s.language())));
  }
}

void GraphsPage::LayOut() {
  for (int i = 0; i < ChartCount; ++i) {
    // Each chart's rectangle is computed from the page's current width and height, so LayOut must
    // run after every size change.
    const ChartRect r = GraphsPageChartRect(i, width(), height());
    Chart(i)->setGeometry(r.Left, r.Top, r.Width, r.Height);
  }
}

void GraphsPage::resizeEvent(QResizeEvent* event) {
  Page::resizeEvent(event);
  LayOut();
}

void GraphsPage::showEvent(QShowEvent* event) {
  Page::showEvent(event);
  LayOut();
  // A page marked stale while hidden is drawn now; an up-to-date page is not drawn again.
  if (stale_) ShowGraphs();
}

void GraphsPage::OpenCopyMenu(int chart) {
  selected_ = chart;
  auto* main = qobject_cast<MainWindow*>(window());
  if (!main) return;
  // The menu's place is derived from the window frame's corner and the chart's plot-area corner,
  // together with the chart's size.
  const QPoint corner = main->frameGeometry().topLeft();
  const QPoint plot = Chart(chart)->PlotArea().topLeft();
  const ScreenPoint at =
      CopyMenuPosition({corner.x(), corner.y()}, {plot.x(), plot.y()}, Chart(chart)->width(), Chart(chart)->height());
  main->Popup("pmCopy")->popup(QPoint(at.X, at.Y));
}

void GraphsPage::PrintSelected() {
  QPrintDialog dialog(&Printer(), this);
  // Printing to a file is offered alongside real printers.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // Nothing is printed when the dialog is cancelled; the session's font factor scales the printed
  // text.
  if (dialog.exec() == QDialog::Accepted) PrintChart(*Chart(selected_), Printer(), controller_.session().GraphFontFactor);
}

}  // namespace orven
