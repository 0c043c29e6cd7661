// The graphs page, the large graph and the axis dialog: the charts draw the
// core's series, axis clicks re-target the dialog, the large graph sizes
// itself from its window, and the exports give what they promise.
#include <QClipboard>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "DesktopFixture.h"
#include "app/pages/GraphsPage.h"
#include "session/ChartSeries.h"
#include "app/windows/AxisDialog.h"
#include "app/windows/GraphWindow.h"
#include "catalogue/VariableCatalogue.h"
#include "app/graphs/ChartExport.h"
#include "app/graphs/ChartWidget.h"

using namespace orven;
using namespace orven::testing;

namespace {

// Given to each Program built in this file; the English titles compared below (chart tooltips,
// window titles, names from NameOf with Language::English) are read with the program started this
// way.
const QByteArray EnglishPreferences = " 1 1 1 0 1\n";

// Builds the example's path from the folder of the ORVEN_PARAMETER_FILE macro, one level up and
// into examples; the result still holds "..", which the fixture resolves before opening.
QString ExampleFile() {
  return QFileInfo(QStringLiteral(ORVEN_PARAMETER_FILE)).absolutePath() +
         QStringLiteral("/../examples/beech-site-class.orven");
}

// An English program with the beech example open, on the graphs page.
struct GraphsProgram : Program {
  GraphsProgram() : Program(true, EnglishPreferences) {
    // canonicalFilePath removes the ".." and gives an absolute path, which the title test relies
    // on when it looks for a '/' in the session's file name; it is empty when the file does not
    // exist.
    const std::string path = QFileInfo(ExampleFile()).canonicalFilePath().toStdString();
    // The file is opened inside the controller's Run, so the session change goes through the same
    // road as the program's own commands and the charts are drawn from the opened session.
    desktop->Controller().Run([&](Session& s) { s.Open(path); });
    // Processing events after the page change lets the charts lay out and draw before any test
    // reads their points, geometry or pixels.
    Main().GoToPage(PageId::Graphs);
    QApplication::processEvents();
  }
  // The static_cast relies on PageAt(PageId::Graphs) returning the GraphsPage.
  GraphsPage& Page() { return *static_cast<GraphsPage*>(Main().PageAt(PageId::Graphs)); }
  ChartWidget& Chart(int i) { return *Page().Chart(i); }
  // The large graph and the axis dialog belong to the desktop and are shared by every chart, so
  // one dialog is re-targeted rather than a new one opened per click.
  GraphWindow& Large() { return desktop->LargeGraph(); }
  AxisDialog& Axis() { return desktop->Axis(); }
};

// The chart laid out and painted, so that its axes know where they are.
void Paint(ChartWidget& chart) { chart.replot(QCustomPlot::rpImmediateRefresh); }

// The colour of the chart's panel, in its corner.
QColor PanelColour(ChartWidget& chart) {
  // Replotting first makes the grab show the chart's current state; pixel (1,1) sits just inside
  // the corner, away from axes and points.
  chart.replot(QCustomPlot::rpImmediateRefresh);
  return chart.grab().toImage().pixelColor(1, 1);
}

// Four pixels left of the plot area at its vertical middle falls on the left axis band, so the
// click reaches that axis and not the plot.
QPoint LeftAxisPoint(ChartWidget& chart) {
  const QRect plot = chart.PlotArea();
  return {plot.left() - 4, plot.center().y()};
}

// Six pixels below the plot area at its horizontal middle falls on the bottom axis band, where its
// tick labels are.
QPoint BottomAxisPoint(ChartWidget& chart) {
  const QRect plot = chart.PlotArea();
  return {plot.center().x(), plot.bottom() + 6};
}

// Checks the widget against ChartSeriesOf for the same index: identical points and style, English
// titles, and the x range only when the series fixes it, since an automatic range is not compared.
void CompareWithCore(ChartWidget& chart, const Session& s, int index) {
  const ChartSeries series = ChartSeriesOf(s, index);
  // Without this check two empty point lists would compare equal and the test would pass on a
  // chart that draws nothing.
  QVERIFY(!series.Points.empty());
  QVERIFY(chart.DrawnPoints() == series.Points);
  QVERIFY(chart.DrawnStyle() == series.Style);
  QCOMPARE(chart.XTitle(), QString::fromStdString(NameOf(series.XVariable, Language::English)));
  QCOMPARE(chart.YTitle(), QString::fromStdString(NameOf(series.YVariable, Language::English)));
  if (series.FixedXRange) {
    QCOMPARE(chart.xAxis->range().lower, series.XMin);
    QCOMPARE(chart.xAxis->range().upper, series.XMax);
  }
}

// Where QCustomPlot writes an axis's tick labels: centred under their ticks
// on the bottom axis, right-aligned and centred on them beside the left one.
QList<QRect> TickLabelRects(ChartWidget& chart, QCPAxis* axis) {
  const QFontMetrics metrics(axis->tickLabelFont());
  const QRect plot = chart.PlotArea();
  QList<QRect> rects;
  // The tick and label vectors run in parallel: index i of one belongs to index i of the other.
  const QVector<double> ticks = axis->tickVector();
  const QVector<QString> labels = axis->tickVectorLabels();
  for (qsizetype i = 0; i < ticks.size(); ++i) {
    if (labels[i].isEmpty()) continue;  // a tick left without its label
    const int width = metrics.horizontalAdvance(labels[i]);
    // coordToPixel places the tick along its axis; for example a 20 px wide label on a tick at
    // pixel 100 gets a rectangle from 90 to 110 on the bottom axis.
    const int at = static_cast<int>(std::lround(axis->coordToPixel(ticks[i])));
    if (axis == chart.xAxis)
      rects.append(QRect(at - width / 2, plot.bottom() + 1 + axis->tickLabelPadding(), width, metrics.height()));
    else
      rects.append(QRect(plot.left() - axis->tickLabelPadding() - width, at - metrics.height() / 2, width,
                         metrics.height()));
  }
  return rects;
}

// Every axis readable: three labelled ticks or more at nice values, no two
// labels (of either axis) overlapping, every label and every title line
// inside the chart.
void VerifyReadable(ChartWidget& chart, const QString& where) {
  // The replot refreshes the tick vectors, the labels and the plot area that every check below
  // reads.
  chart.replot(QCustomPlot::rpImmediateRefresh);
  const QRect inside = chart.rect();
  // Rectangles from both axes collect here, so bottom-axis labels are also tested against
  // left-axis labels where the two meet at the corner.
  QList<QRect> all;
  for (QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
    const QString what = where + (axis == chart.xAxis ? QStringLiteral(", bottom axis ") : QStringLiteral(", left axis ")) +
                         axis->tickVectorLabels().toList().join(QLatin1Char(' '));
    const QStringList labels = axis->tickVectorLabels().toList();
    // Counts only non-empty labels: five ticks with one label left empty count as four.
    QVERIFY2(labels.size() - labels.count(QString()) >= 3, qPrintable(what));
    // Safe to index [1] because QVERIFY2 returns from this function when fewer than three labels
    // were found.
    const double step = axis->tickVector()[1] - axis->tickVector()[0];
    // The step divided by its power of ten leaves a mantissa; 25 gives 25/10 = 2.5 and 0.2 gives
    // 0.2/0.1 = 2. The 1e-9 keeps an exact power such as 1000 from flooring to the order below.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    QVERIFY2(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 || std::abs(mantissa - 2.5) < 1e-6 ||
                 std::abs(mantissa - 5) < 1e-6,
             qPrintable(what));
    for (const QRect& r : TickLabelRects(chart, axis)) {
      QVERIFY2(inside.contains(r), qPrintable(what));
      for (const QRect& other : all)
        QVERIFY2(!r.intersects(other), qPrintable(what + QStringLiteral(": %1,%2 %3x%4 meets %5,%6 %7x%8")
                                                             .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                                             .arg(other.x()).arg(other.y()).arg(other.width())
                                                             .arg(other.height())));
      all.append(r);
    }
    // Title lines centred on the axis, none reaching beyond the chart.
    const QFontMetrics metrics(axis->labelFont());
    const QPoint centre = chart.PlotArea().center();
    // A centred line fits when half its width is no more than the distance from the plot centre to
    // the nearer edge: with the centre at x 300 in a 500 px chart the room is 200, so a 380 px
    // line passes and a 420 px one fails. The left title runs up the chart, so its room is
    // measured along the height.
    const int room = axis == chart.xAxis ? std::min(centre.x(), inside.width() - centre.x())
                                         : std::min(centre.y(), inside.height() - centre.y());
    for (const QString& line : axis->label().split(QLatin1Char('\n')))
      QVERIFY2(metrics.horizontalAdvance(line) / 2 <= room, qPrintable(where + QStringLiteral(": ") + line));
  }
}

// VerifyReadable can only return from itself on a failed check, so the macro also returns from the
// calling test, stopping its loops at the first unreadable chart instead of reporting many more.
#define VERIFY_READABLE(chart, where)         \
  do {                                        \
    VerifyReadable(chart, where);             \
    if (QTest::currentTestFailed()) return;   \
  } while (false)

// The words of a PDF with their boxes, through Debian's poppler-utils.
struct PdfWord {
  QString text;
  QRectF box;  // points, y downwards
};
// Runs pdftotext with -bbox, writing to standard output ("-"); a run longer than 30 seconds or a
// non-zero exit gives an empty list, which the caller reports as "read no words".
QList<PdfWord> PdfWords(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  // Captures one to four are xMin, yMin, xMax and yMax, the fifth the word's text, taken as
  // written.
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  QList<PdfWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

// The numbers of a row (same baseline) or a column (same right edge) of
// words: a scale when three or more stand evenly spaced.
QList<QList<PdfWord>> Scales(const QList<PdfWord>& words, bool rows) {
  // Accepts an optional minus, digits and at most one '.' or ',' followed by digits, so "12" and
  // "-0,5" count as numbers but "12." or a variable name does not.
  const QRegularExpression number(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
  // Words are grouped by their rounded baseline for rows or rounded right edge for columns; QMap
  // gives the groups in coordinate order, and each group keeps pdftotext's word order. Spacing is
  // left to the caller to check.
  QMap<int, QList<PdfWord>> lines;
  for (const PdfWord& w : words)
    if (number.match(w.text).hasMatch()) lines[int(std::lround(rows ? w.box.bottom() : w.box.right()))].append(w);
  QList<QList<PdfWord>> scales;
  for (const QList<PdfWord>& line : lines)
    if (line.size() >= 3) scales.append(line);
  return scales;
}

// The page size of a PDF's first page in points, from its MediaBox.
QSizeF PdfPageSize(const QByteArray& pdf) {
  // Reads the four MediaBox numbers as lower-left x, y and upper-right x, y; the size is their
  // differences, from the first MediaBox in the file.
  const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)"));
  // Latin-1 maps every byte to one character, so the binary PDF can be searched as text.
  const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
  // No MediaBox gives an invalid QSizeF of -1 by -1, on which the landscape check fails.
  if (!m.hasMatch()) return {};
  return {m.captured(3).toDouble() - m.captured(1).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble()};
}

}  // namespace

// QtTest runs initTestCase once and init before each of the private slots below, each slot being
// one test.
class GraphsTest : public QObject {
  Q_OBJECT

private slots:
  // A fixed font: label sizes, and so the ticks that fit, are the same on every machine.
  void initTestCase() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9)); }
  // Clearing the clipboard means a later clipboard check sees only what the current test copied.
  void init() { QApplication::clipboard()->clear(); }

  // No file is opened here, so the charts have nothing to draw; their panel takes the page's
  // Button colour instead of white.
  void ChartsAreDisabledAndEmptyBeforeTheFinalStep() {
    Program program(true, EnglishPreferences);
    program.Main().GoToPage(PageId::Graphs);
    auto& page = *static_cast<GraphsPage*>(program.Main().PageAt(PageId::Graphs));
    for (int i = 0; i < GraphsPage::ChartCount; ++i) {
      QVERIFY(!page.Chart(i)->isEnabled());
      QVERIFY(page.Chart(i)->DrawnPoints().empty());
      // The panel colour is read from the corner pixel that PanelColour grabs.
      QCOMPARE(PanelColour(*page.Chart(i)), page.palette().color(QPalette::Button));
    }
  }

  void ChartsHoldTheCoresPointsLaidOutInTwoRows() {
    GraphsProgram program;
    const Session& s = program.session();
    for (int i = 0; i < GraphsPage::ChartCount; ++i) {
      ChartWidget& chart = program.Chart(i);
      // Object names count from 1 while chart indices count from 0.
      QCOMPARE(chart.objectName(), QStringLiteral("Chart%1").arg(i + 1));
      QVERIFY(chart.isEnabled());
      QCOMPARE(PanelColour(chart), QColor(Qt::white));
      QCOMPARE(chart.toolTip(), QStringLiteral("Right-click to see the pop-up menu"));
      QCOMPARE(chart.AxisFontSize(), 8);
      CompareWithCore(chart, s, i);
      // GraphsPageChartRect computes each chart's place from the page size; the widget's geometry
      // must match it exactly.
      const ChartRect r = GraphsPageChartRect(i, program.Page().width(), program.Page().height());
      QCOMPARE(chart.geometry(), QRect(r.Left, r.Top, r.Width, r.Height));
    }
    // The stem-number chart drops at each thinning.
    const auto points = program.Chart(1).DrawnPoints();
    // adjacent_find returns the first pair of points at one age where the second is lower: the
    // vertical drop a thinning draws.
    const auto drop = std::adjacent_find(points.begin(), points.end(),
                                         [](const ChartPoint& a, const ChartPoint& b) { return a.x == b.x && a.y > b.y; });
    QVERIFY(drop != points.end());
    // The age of that drop must be one the tables mark as a thinning age.
    QVERIFY(program.session().Tables.IsThinningAge(int(drop->x)));
  }

  void EveryAxisShowsAReadableScaleAtEverySizeAndFontStep() {
    GraphsProgram program;
    MainWindow& main = program.Main();
    // Both languages are tried, since translated titles and number formats change how much room
    // the labels take.
    for (const bool english : {true, false}) {
      program.Action(english ? "miEnglish" : "miDanish")->trigger();
      for (const QSize size : {QSize(900, 560), main.minimumSize()}) {
        main.resize(size);
        QApplication::processEvents();
        for (int step = 0; step < 3; ++step) {
          // Step 0 is the base font, steps 1 and 2 one and two increases above it.
          if (step > 0) program.Action("miIncFontG")->trigger();
          QApplication::processEvents();
          for (int i = 0; i < GraphsPage::ChartCount; ++i)
            VERIFY_READABLE(program.Chart(i), QStringLiteral("chart %1 at %2 x %3, font %4 pt")
                                                 .arg(i + 1).arg(size.width()).arg(size.height())
                                                 .arg(program.Chart(i).AxisFontSize()));
        }
        // Two decreases undo the two increases, so the next window size starts again at the base
        // font.
        program.Action("miDecFontG")->trigger();
        program.Action("miDecFontG")->trigger();
      }
    }
    // The large graph at its first and at its smallest size.
    program.Action("miOpenLarge")->trigger();
    QTRY_VERIFY(program.Large().isVisible());
    // 390 by 331 is the large graph's first size here, followed by its minimum.
    for (const QSize size : {QSize(390, 331), program.Large().minimumSize()}) {
      program.Large().resize(size);
      for (int step = 0; step < 3; ++step) {
        if (step > 0) program.Action("miIncFontG")->trigger();
        QApplication::processEvents();
        VERIFY_READABLE(*program.Large().Chart(), QStringLiteral("large graph at %1 x %2, font %3 pt")
                                                     .arg(size.width()).arg(size.height())
                                                     .arg(program.Large().Chart()->AxisFontSize()));
      }
      program.Action("miDecFontG")->trigger();
      program.Action("miDecFontG")->trigger();
    }
  }

  void VerticalShiftsAndFontStepsRedrawTheCharts() {
    GraphsProgram program;
    // Counted with the shift still on, as the program opens the example.
    const std::size_t shifted = program.Chart(1).DrawnPoints().size();
    program.Action("miVertShiftGraph")->trigger();
    QVERIFY(!program.session().VerticalShift);
    // With the shift off, the stem chart holds one point for each year index up to LastYearIndex.
    QCOMPARE(program.Chart(1).DrawnPoints().size(), std::size_t(program.session().Tables.LastYearIndex() + 1));
    QVERIFY(program.Chart(1).DrawnPoints().size() < shifted);
    program.Action("miIncFontG")->trigger();
    // One increase takes every chart from 8 to 10.
    for (int i = 0; i < GraphsPage::ChartCount; ++i) QCOMPARE(program.Chart(i).AxisFontSize(), 10);
    program.Action("miIncFontm")->trigger();
    QCOMPARE(program.Chart(5).AxisFontSize(), 12);
    // After the further command brings chart 5 to 12, the graphs font increase is no longer
    // enabled.
    QVERIFY(!program.Action("miIncFontG")->isEnabled());
  }

  void AxisClickThenOkChangesOnlyThatChart() {
    GraphsProgram program;
    Session& s = program.session();
    std::vector<std::vector<ChartPoint>> before;
    // A snapshot of every chart's points, so the charts the dialog should not touch can be
    // compared afterwards.
    for (int i = 0; i < GraphsPage::ChartCount; ++i) before.push_back(program.Chart(i).DrawnPoints());

    ChartWidget& volume = program.Chart(2);
    // Painting first gives the chart the plot area that LeftAxisPoint measures from.
    Paint(volume);
    QTest::mouseClick(&volume, Qt::LeftButton, {}, LeftAxisPoint(volume));
    QVERIFY(program.Axis().isVisible());
    QCOMPARE(program.Axis().AxisChart(), 2);
    // A left-axis click gives kind 2; the bottom-axis click further down gives kind 1.
    QCOMPARE(program.Axis().AxisKind(), 2);
    auto* list = program.Axis().findChild<QListWidget*>(QStringLiteral("lbAxisVariable"));
    // The list holds one row per variable, and a row's index is the variable's number, so
    // setCurrentRow(G1) chooses G1.
    QCOMPARE(list->count(), VariableCount);
    QCOMPARE(list->currentRow(), int(V3));  // what the clicked axis shows
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->item(G1)->text(), QString::fromStdString(NameOf(G1, Language::English)));
    list->setCurrentRow(G1);
    QTest::mouseClick(program.Axis().findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);

    QVERIFY(!program.Axis().isVisible());
    QCOMPARE(s.GraphYVariable[2], int(G1));
    QCOMPARE(volume.YTitle(), QString::fromStdString(NameOf(G1, Language::English)));
    CompareWithCore(volume, s, 2);
    // Only chart 2 was re-targeted; every other chart must draw what it drew before.
    for (int i : {0, 1, 3, 4, 5}) QVERIFY(program.Chart(i).DrawnPoints() == before[std::size_t(i)]);

    // The bottom axis of another chart re-targets the open dialog, and the
    // selection moves to that axis's variable; OK then changes nothing.
    ChartWidget& first = program.Chart(0);
    Paint(first);
    QTest::mouseClick(&first, Qt::LeftButton, {}, LeftAxisPoint(first));
    // The second click, while the dialog is still open, moves it to chart 0's bottom axis.
    QTest::mouseClick(&first, Qt::LeftButton, {}, BottomAxisPoint(first));
    QCOMPARE(program.Axis().AxisChart(), 0);
    QCOMPARE(program.Axis().AxisKind(), 1);
    QCOMPARE(list->currentRow(), int(T));
    QTest::mouseClick(program.Axis().findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    // OK with the selection left where the click put it keeps chart 0's variables as they were.
    QCOMPARE(s.GraphXVariable[0], int(T));
    QCOMPARE(s.GraphYVariable[0], int(HD3));

    // Escape closes it as its close box does: nothing changes.
    QTest::mouseClick(&first, Qt::LeftButton, {}, LeftAxisPoint(first));
    // The selection changes but is never confirmed, so Escape must leave the y variable at HD3.
    list->setCurrentRow(N1);
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!program.Axis().isVisible());
    QCOMPARE(s.GraphYVariable[0], int(HD3));
  }

  void RightClickOpensTheCopyMenuOnThatChart() {
    GraphsProgram program;
    ChartWidget& chart = program.Chart(4);
    Paint(chart);
    // A right-click in the plot area both opens the copy menu and makes chart 4 the selected
    // chart.
    QTest::mouseClick(&chart, Qt::RightButton, {}, chart.PlotArea().center());
    QMenu* menu = program.Main().Popup("pmCopy");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(program.Page().SelectedChart(), 4);
    menu->close();
    // The copy command works on the selected chart, so the clipboard must hold chart 4 as a bitmap
    // and as SVG.
    program.Action("miCopyGraph")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasImage());
    QVERIFY(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    // The bitmap is drawn at twice the widget's width.
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).width(), 2 * chart.width());
  }

  void DoubleClickOpensTheLargeGraphThatSizesItselfFromTheWindow() {
    GraphsProgram program;
    Session& s = program.session();
    ChartWidget& volume = program.Chart(2);  // V3 against age
    // A double-click on chart 2 opens the large graph and copies chart 2's variables into the
    // LargeChart slot.
    QTest::mouseDClick(&volume, Qt::LeftButton, {}, volume.PlotArea().center());
    QTRY_VERIFY(program.Large().isVisible());
    QVERIFY(program.Main().CurrentViewState().LargeGraphVisible);
    QCOMPARE(s.GraphXVariable[LargeChart], int(T));
    QCOMPARE(s.GraphYVariable[LargeChart], int(V3));
    ChartWidget& large = *program.Large().Chart();
    CompareWithCore(large, s, LargeChart);
    QCOMPARE(program.Large().windowTitle(), QStringLiteral(" Click graph axes to select variables"));
    QCOMPARE(program.Large().Chart()->toolTip(), QStringLiteral("Right-click to see the pop-up menu"));

    program.Large().resize(960, 560);
    QTRY_COMPARE(large.size(), QSize(960, 560));
    // The diagonal of 960 by 560 is about 1111.4: 1111.4/300 rounds to 4, so markers are 5;
    // 1111.4/1000 rounds to 1, so pens are 2.
    const double d = std::sqrt(960.0 * 960.0 + 560.0 * 560.0);
    QCOMPARE(large.AxisFontSize(), 12);
    QCOMPARE(large.TitleFontSize(), 12);
    QCOMPARE(large.MarkerSize(), int(std::lround(d / 300)) + 1);
    QCOMPARE(large.PenWidth(), int(std::lround(d / 1000)) + 1);
    program.Large().Popup()->findChild<QAction*>(QStringLiteral("miIncFontLG"))->trigger();
    // The large graph's own increase multiplies its font by 1.2: 12 × 1.2 = 14.4, rounded to 14.
    QCOMPARE(large.AxisFontSize(), int(std::lround(1.2 * 12)));
    // That command leaves the page's chart 0 at 10.
    QCOMPARE(program.Chart(0).AxisFontSize(), 10);

    // An axis click on the large graph targets chart 7.
    Paint(large);
    QTest::mouseClick(&large, Qt::LeftButton, {}, BottomAxisPoint(large));
    QCOMPARE(program.Axis().AxisChart(), LargeChart);
    QCOMPARE(program.Axis().AxisKind(), 1);

    // A recomputation redraws the visible window.
    s.Tables.Value(V3, 10) = -1e24;
    const std::size_t drawn = large.DrawnPoints().size();
    program.desktop->Controller().Run([](Session&) {});
    QCOMPARE(large.DrawnPoints().size(), drawn - 1);

    program.Large().close();
    QVERIFY(!program.Main().CurrentViewState().LargeGraphVisible);
    // Shown again, the large graph keeps the variables it had, not those of another chart.
    program.Action("miLargeGraph")->trigger();  // shown again with its own variables
    QVERIFY(program.Large().isVisible());
    QCOMPARE(s.GraphYVariable[LargeChart], int(V3));
  }

  void LargeGraphTitleNamesTheFileAndTheSpecies() {
    GraphsProgram program;
    program.Action("miOpenLarge")->trigger();
    QTRY_VERIFY(program.Large().isVisible());
    const Session& s = program.session();
    QVERIFY(s.CurrentFileName.find('/') != std::string::npos);
    // The expected title is the full file name, a colon and the species name.
    const QString expected = QString::fromStdString(s.CurrentFileName) + QStringLiteral(" :    Beech (Fagus sylvatica)");
    program.Large().resize(1400, 600);  // room for the whole path
    QApplication::processEvents();
    QCOMPARE(program.Large().Chart()->Title(), expected);
  }

  void ALongPathIsElidedInTheMiddleOfTheLargeGraphsTitle() {
    GraphsProgram program;
    Session& s = program.session();
    s.CurrentFileName = "/home/forester/Documents/growth and yield/district north/compartment 12/beech-site-class.orven";
    program.Action("miOpenLarge")->trigger();
    QTRY_VERIFY(program.Large().isVisible());
    ChartWidget& large = *program.Large().Chart();
    // At 390 and 600 pixels the path must be shortened; at 2000 it fits whole.
    for (const int width : {390, 600, 2000}) {
      program.Large().resize(width, 331);
      QApplication::processEvents();
      const QString title = large.Title();
      QFont font = large.font();
      font.setPointSize(large.TitleFontSize());
      // The title, measured in the title font, must fit the chart's width.
      QVERIFY2(QFontMetrics(font).horizontalAdvance(title) <= large.width(), qPrintable(title));
      QVERIFY2(title.startsWith(QStringLiteral("/home/")), qPrintable(title));
      QVERIFY2(title.endsWith(QStringLiteral(".orven :    Beech (Fagus sylvatica)")), qPrintable(title));
      // U+2026 is the ellipsis that replaces the middle of the path; it appears exactly when the
      // width is below 2000.
      QCOMPARE(title.contains(QChar(0x2026)), width < 2000);
    }
  }

  void PrintingToAPdfFileGivesALandscapePage() {
    GraphsProgram program;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(program.folder.Path("chart.pdf"));
    // Portrait is set first so the test shows PrintChart turns the page itself and puts the
    // printer back afterwards.
    printer.setPageOrientation(QPageLayout::Portrait);
    const int resolution = printer.resolution();
    QVERIFY(PrintChart(program.Chart(0), printer, 1.0));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);  // restored
    QCOMPARE(printer.resolution(), resolution);
    // The first MediaBox of the written file gives the page size, which must be wider than tall.
    const QSizeF page = PdfPageSize(program.folder.Read("chart.pdf"));
    QVERIFY2(page.width() > page.height(), qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
  }

  void APrintedChartIsLaidOutForThePage() {
    // Without pdftotext the test fails with this message rather than passing on nothing.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext (poppler-utils)");
    GraphsProgram program;
    ChartWidget& stems = program.Chart(1);  // N3 against age
    Paint(stems);
    const QString pdf = program.folder.Path("stems.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Printed with the session's GraphFontFactor, as the program's own print command would use it.
    QVERIFY(PrintChart(stems, printer, program.session().GraphFontFactor));

    const QList<PdfWord> words = PdfWords(pdf);
    QVERIFY2(!words.isEmpty(), "pdftotext read no words");
    // The age scale along the bottom: more labels than the small chart has
    // room for, evenly spaced, in the table's ages.
    const auto rows = Scales(words, true);
    // Exactly one evenly numbered row of three or more numbers: the ages along the bottom.
    QCOMPARE(rows.size(), 1);
    const QList<PdfWord>& ages = rows.front();
    // The page has room for more age labels than the small chart shows.
    QVERIFY2(ages.size() > stems.xAxis->tickVector().size(), qPrintable(QString::number(ages.size())));
    for (qsizetype i = 1; i < ages.size(); ++i) {
      const double step = ages[i].text.toDouble() - ages[i - 1].text.toDouble();
      // Each step between neighbouring ages must equal the first step, and each label must start
      // to the right of the one before.
      QCOMPARE(step, ages[1].text.toDouble() - ages[0].text.toDouble());
      QVERIFY(ages[i].box.left() > ages[i - 1].box.right());
    }
    const Session& s = program.session();
    // The printed ages stay within the table's start and end ages, allowing one year either side.
    QVERIFY(ages.front().text.toDouble() >= s.Tables.TableStartAge - 1);
    QVERIFY(ages.back().text.toDouble() <= s.Tables.TableEndAge + 1);
    // The stem numbers up the left side, larger values higher up.
    const auto columns = Scales(words, false);
    QCOMPARE(columns.size(), 1);
    const QList<PdfWord>& stemNumbers = columns.front();
    QVERIFY(stemNumbers.size() >= 3);
    // pdftotext boxes grow downwards, so a smaller stem number must have a larger top: lower on
    // the page.
    for (qsizetype i = 1; i < stemNumbers.size(); ++i)
      QVERIFY((stemNumbers[i].text.toDouble() < stemNumbers[i - 1].text.toDouble()) ==
              (stemNumbers[i].box.top() > stemNumbers[i - 1].box.top()));
    // Readable on paper: labels of the large graph's size for an A4 page,
    // the axis titles on the page, no two words on top of each other.
    for (const PdfWord& label : ages + stemNumbers) QVERIFY2(label.box.height() >= 10, qPrintable(label.text));
    QStringList texts;
    for (const PdfWord& w : words) texts << w.text;
    QVERIFY(texts.contains(QStringLiteral("N3")));
    QVERIFY(texts.contains(QStringLiteral("T")));
    // Every pair of words is tested; each box shrinks by half a point on each side, so words that
    // only touch do not count as overlapping.
    for (qsizetype i = 0; i < words.size(); ++i)
      for (qsizetype j = i + 1; j < words.size(); ++j)
        QVERIFY2(!words[i].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(words[j].box),
                 qPrintable(words[i].text + QStringLiteral(" / ") + words[j].text));
    // The chart on the screen keeps its own layout.
    QCOMPARE(stems.AxisFontSize(), 8);
  }

  void TickLabelsTakeTheDecimalSeparatorAndLongTitlesBreak() {
    // A chart with no program: two points with y 0.1 and 0.9 force fractional tick labels on the
    // left axis.
    ChartWidget chart;
    chart.resize(291, 229);
    ChartSeries series;
    series.Style.Line = true;
    series.Points = {{0, 0.1}, {1, 0.9}};
    const QString longTitle = QStringLiteral("Relative spacing of the remaining stand after thinning (%), RS3");
    chart.Draw(series, QStringLiteral("x"), longTitle);
    for (const bool comma : {true, false}) {
      // Each setting must give only its own separator in the labels, never the other one.
      chart.SetDecimalComma(comma);
      chart.replot(QCustomPlot::rpImmediateRefresh);
      const QString labels = chart.yAxis->tickVectorLabels().toList().join(QLatin1Char(' '));
      QVERIFY2(labels.contains(comma ? QLatin1Char(',') : QLatin1Char('.')), qPrintable(labels));
      QVERIFY2(!labels.contains(comma ? QLatin1Char('.') : QLatin1Char(',')), qPrintable(labels));
    }
    // Broken into lines at blanks, none longer than the chart is high.
    QCOMPARE(chart.YTitle(), longTitle);
    QVERIFY(chart.yAxis->label().contains(QLatin1Char('\n')));
    // Joining the lines with blanks gives back the title, so the breaks only replace blanks.
    QCOMPARE(chart.yAxis->label().split(QLatin1Char('\n')).join(QLatin1Char(' ')), longTitle);
    const QFontMetrics metrics(chart.yAxis->labelFont());
    for (const QString& line : chart.yAxis->label().split(QLatin1Char('\n')))
      QVERIFY(metrics.horizontalAdvance(line) < chart.height());
  }

  void PaintingLeavesTheTableAsItWas() {
    GraphsProgram program;
    Session& s = program.session();
    // A copy of the stand table taken before any painting.
    const auto table = s.Tables.StandTable;
    // grab paints every chart off screen.
    for (int i = 0; i < GraphsPage::ChartCount; ++i) program.Chart(i).grab();
    // WriteTables through the controller writes the tables again, and the result must equal the
    // copy taken before painting.
    program.desktop->Controller().Run([](Session& session) { session.WriteTables(); });
    QVERIFY(s.Tables.StandTable == table);
  }
};

// QTEST_MAIN creates the application and runs every slot of GraphsTest; the .moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(GraphsTest)
#include "GraphsTest.moc"
