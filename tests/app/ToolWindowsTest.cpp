// The windows beside the main window: the large graph, the axis dialog and
// the column dialog open over the main window and whole on the screen, wide
// enough for their captions; the column dialog closes with Escape as with
// its close box; the grids' headings fit their columns.
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include "DesktopFixture.h"
#include "app/pages/GraphsPage.h"
#include "app/windows/AxisDialog.h"
#include "app/windows/ColumnDialog.h"
#include "app/windows/GraphWindow.h"
#include "app/texts/Captions.h"
#include "app/graphs/ChartWidget.h"
#include "support/StandardWalk.h"

using namespace orven;
using namespace orven::testing;

namespace {

// The warnings ApplyCaptions gives for names with no control, while alive.
class CaptionWarnings {
public:
  CaptionWarnings() { previous_ = qInstallMessageHandler(&Collect); }
  ~CaptionWarnings() { qInstallMessageHandler(previous_); }
  static QStringList& Seen() {
    static QStringList seen;
    return seen;
  }

private:
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("A caption names no control"))) Seen() << text;
  }
  QtMessageHandler previous_;
};

// Beech, site class 1.5, the heavy standard regime, ages 20 to 80.
void ReachTheFinalStep(Program& program) {
  program.desktop->Controller().Run([](Session& s) {
    WalkToTheThinningPage(s);
    FinishTheWalk(s);
  });
}

// Whole on the screen the main window is on, and over the main window.
void VerifyPlaced(QWidget& window, QWidget& main) {
  QTRY_VERIFY(window.isVisible());
  const QRect screen = main.screen()->availableGeometry();
  const QString where = window.objectName() + QStringLiteral(" at ") +
                        QStringLiteral("%1,%2 %3x%4").arg(window.frameGeometry().x()).arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width()).arg(window.frameGeometry().height());
  QVERIFY2(screen.contains(window.frameGeometry()), qPrintable(where));
  QVERIFY2(main.frameGeometry().intersects(window.frameGeometry()), qPrintable(where));
  QVERIFY2(window.width() >= static_cast<ToolWindow&>(window).CaptionWidth(), qPrintable(where));
}

}  // namespace

class ToolWindowsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9)); }

  void TheWindowsOpenOverTheMainWindowWholeOnTheScreen() {
    Program program(true, ReturningUser);
    ReachTheFinalStep(program);
    MainWindow& main = program.Main();
    const QRect screen = main.screen()->availableGeometry();
    for (const bool english : {false, true}) {
      program.Action(english ? "miEnglish" : "miDanish")->trigger();
      // The main window pushed towards the far corner of the screen.
      main.move(screen.right() - main.frameGeometry().width() / 3, screen.bottom() - main.frameGeometry().height() / 3);
      main.GoToPage(PageId::Graphs);
      auto& graphs = *static_cast<GraphsPage*>(main.PageAt(PageId::Graphs));
      ChartWidget& chart = *graphs.Chart(2);
      chart.replot(QCustomPlot::rpImmediateRefresh);
      QTest::mouseDClick(&chart, Qt::LeftButton, {}, chart.PlotArea().center());
      VerifyPlaced(program.desktop->LargeGraph(), main);
      const QRect plot = chart.PlotArea();
      QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(plot.left() - 4, plot.center().y()));
      VerifyPlaced(program.desktop->Axis(), main);
      main.GoToPage(PageId::Tables);
      program.Action("miVariableSelection")->trigger();
      VerifyPlaced(program.desktop->Columns(), main);
      for (QWidget* window : {static_cast<QWidget*>(&program.desktop->LargeGraph()),
                              static_cast<QWidget*>(&program.desktop->Axis()),
                              static_cast<QWidget*>(&program.desktop->Columns())})
        window->hide();
      main.move(screen.topLeft());
    }
  }

  void EscapeClosesTheColumnDialogAndAppliesTheChoice() {
    Program program(true, ReturningUser);
    ReachTheFinalStep(program);
    program.Main().GoToPage(PageId::Tables);
    program.Action("miVariableSelection")->trigger();
    ColumnDialog& dialog = program.desktop->Columns();
    QTRY_VERIFY(dialog.isVisible());
    QListWidget* before = dialog.List(0);
    before->setFocus();
    before->item(7)->setCheckState(Qt::Checked);  // F1
    const auto columns = program.session().ColumnsOf(ResultGrid::BeforeThin);
    QVERIFY(std::find(columns.begin(), columns.end(), F1) == columns.end());
    QTest::keyClick(before, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    const auto applied = program.session().ColumnsOf(ResultGrid::BeforeThin);
    QVERIFY(std::find(applied.begin(), applied.end(), F1) != applied.end());
  }

  void EveryHeadingFitsItsColumnAtEveryFontSize() {
    Program program(true, ReturningUser);
    ReachTheFinalStep(program);
    // Every variable a column, in the default heights and the other ones.
    program.desktop->Controller().Run([](Session& s) {
      s.Columns.BeforeThinChecked.fill(true);
      s.Columns.ThinningChecked.fill(true);
      s.Columns.RemainingChecked.fill(true);
    });
    program.Main().GoToPage(PageId::Tables);
    program.Action("miVariableSelection")->trigger();
    program.desktop->Columns().close();
    QApplication::processEvents();
    for (int step = 0; step < 3; ++step) {
      if (step > 0) program.Action("miIncFontm")->trigger();
      QApplication::processEvents();
      for (const char* name : {"sgBeforeThin", "sgThinning", "sgRemaining"}) {
        auto* view = program.Find<QTableView>(name);
        QHeaderView* header = view->horizontalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < view->model()->columnCount(); ++c) {
          const QString heading = view->model()->headerData(c, Qt::Horizontal).toString();
          QVERIFY2(header->fontMetrics().horizontalAdvance(heading) + 2 * margin <= header->sectionSize(c),
                   qPrintable(QStringLiteral("%1 at %2 pt in %3 px").arg(heading).arg(view->font().pointSize())
                                  .arg(header->sectionSize(c))));
        }
      }
    }
  }

  void ApplyCaptionsReportsANameWithNoControl() {
    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    auto* label = new QLabel(&root);
    label->setObjectName(QStringLiteral("lblKnown"));
    const Caption captions[] = {{"lblKnown", "Kendt", "Known"}, {"lblGone", "Væk", "Gone"}};
    CaptionWarnings warnings;
    CaptionWarnings::Seen().clear();
    QCOMPARE(ApplyCaptions(&root, captions, true), QStringList{QStringLiteral("lblGone")});
    QCOMPARE(label->text(), QStringLiteral("Known"));
    QCOMPARE(CaptionWarnings::Seen().size(), 1);
  }

  // Every caption table of every window names only controls that window has,
  // in both languages: the main window's menus, pop-ups, pages and page
  // controls and accessible names, and the column dialog.
  void EveryCaptionNamesAControlInBothLanguages() {
    CaptionWarnings warnings;
    CaptionWarnings::Seen().clear();
    Program program(true, ReturningUser);
    ReachTheFinalStep(program);
    program.Main().GoToPage(PageId::Tables);
    program.Action("miVariableSelection")->trigger();
    QTRY_VERIFY(program.desktop->Columns().isVisible());
    for (const bool english : {true, false, true}) {
      program.Action(english ? "miEnglish" : "miDanish")->trigger();
      QApplication::processEvents();
    }
    QVERIFY2(CaptionWarnings::Seen().isEmpty(), qPrintable(CaptionWarnings::Seen().join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
