// Typing into the result grids and the first-year grid with the real message
// boxes: a refused keystroke, and a typed value committed by every road out
// of the cell, which must land at the variable and year it was typed for.
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>

#include "DesktopFixture.h"
#include "support/StandardWalk.h"
#include "TablesSupport.h"
#include "WalkSupport.h"
#include "app/delegates/ResultGridDelegate.h"

using namespace orven;
using namespace orven::testing;

namespace {

// The tables page shown with the window active: typing needs the focus.
void ReachTheActiveTables(Program& program) {
  Activate(program);
  ReachTheTables(program);
}

// The data row (from 1) of the second thinning age, and that age's year index.
std::pair<int, int> SecondThinning(Program& program) {
  const Session& s = program.session();
  for (int row = 2; row <= static_cast<int>(s.Results.RowYears.size()); ++row) {
    const int year = s.Results.RowYears[static_cast<std::size_t>(row - 1)];
    if (s.Tables.IsThinYear[year]) return {row, year};
  }
  return {-1, -1};
}

// Selects a cell and types the text into its editor, leaving the editor open.
QLineEdit* StartTyping(Program& program, ResultGrid grid, int row, int column, const QString& text) {
  // The offscreen platform leaves no window active after a message box.
  if (!QApplication::activeWindow()) QApplication::setActiveWindow(&program.Main());
  QTableView* view = GridOf(program, grid);
  view->setFocus(Qt::MouseFocusReason);
  view->setCurrentIndex(view->model()->index(row - 1, column));
  QApplication::processEvents();
  QTest::keyClick(view, text.at(0).toLatin1());
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (editor && text.size() > 1) QTest::keyClicks(editor, text.mid(1));
  return editor;
}

QString Decimal(double value) {
  return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

void ClickCell(QTableView* view, int row, int column) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row - 1, column)).center());
}

// Opens a menu of the menu bar by a mouse click on its title.
QMenu* OpenMenuByMouse(Program& program, const char* menu) {
  QMenuBar* bar = program.Main().menuBar();
  QMenu* popup = program.Main().Popup(menu);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
  return popup;
}

void ClickItem(QMenu* menu, QAction* item) {
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  QApplication::processEvents();
}

}  // namespace

class GridTypingTest : public QObject {
  Q_OBJECT

private slots:
  void init() { QGuiApplication::clipboard()->clear(); }

  // A digit typed where nothing may be typed: the box is shown once, the cell
  // shows its stored value again, and typing goes on elsewhere.
  void ARefusedKeystrokeIsShownOnceAndTheCellReset_data() {
    QTest::addColumn<int>("variable");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("D1 after the first year") << int(D1) << 2 << QStringLiteral("første år");
    QTest::newRow("V1, computed") << int(V1) << 1 << QStringLiteral("beregnes");
  }
  void ARefusedKeystrokeIsShownOnceAndTheCellReset() {
    QFETCH(int, variable);
    QFETCH(int, row);
    QFETCH(QString, message);
    Program program(true, ReturningUser);
    ReachTheActiveTables(program);
    const Session& s = program.session();
    QTableView* view = GridOf(program, ResultGrid::BeforeThin);
    const int column = ColumnOf(program, ResultGrid::BeforeThin, variable);
    const QString stored = view->model()->index(row - 1, column).data().toString();
    StartTyping(program, ResultGrid::BeforeThin, row, column, QStringLiteral("7"));
    QTRY_COMPARE(program.presenter.boxTexts.size(), 1);
    QVERIFY(program.presenter.boxTexts[0].contains(message));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(view->model()->index(row - 1, column).data().toString(), stored);
    QVERIFY(!s.Tables.Typed(variable, s.Results.RowYears[static_cast<std::size_t>(row - 1)]));

    // The program goes on: the first-year diameter is typed and stored.
    const int d1 = ColumnOf(program, ResultGrid::BeforeThin, D1);
    QLineEdit* editor = StartTyping(program, ResultGrid::BeforeThin, 1, d1, Decimal(14.5));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Down);
    QTRY_VERIFY(s.Tables.Typed(D1, 0));
    QCOMPARE(s.Tables.Value(D1, 0), 14.5);
    QCOMPARE(program.presenter.shown.size(), std::size_t{1});
  }

  void ABlockedFirstYearRowIsRefusedOnceAndReset() {
    Program program(true, ReturningUser);
    ReachTheActiveTables(program);
    program.desktop->Controller().Run([](Session& s) {
      s.Tables.SetTyped(D1, 0, 12.0);
      s.Tables.SetTyped(G1, 0, 20.0);
      s.WriteTables();
    });
    program.Main().ShowPage(PageId::Thinning);
    QApplication::processEvents();
    auto* grid = program.Find<QTableWidget>("sgInitState");
    const QString stored = grid->item(2, 1)->text();
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentCell(2, 1);  // N1, blocked by D1 and G1
    QTest::keyClick(grid->viewport(), '5');
    QTRY_COMPARE(program.presenter.boxTexts.size(), 1);
    QVERIFY(program.presenter.boxTexts[0].contains(QStringLiteral("blokeret")));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(grid->item(2, 1)->text(), stored);
    Focus(program, "edtEndAge");
    QApplication::processEvents();
    QVERIFY(!program.session().Tables.Typed(N1, 0));
    QCOMPARE(program.presenter.shown.size(), std::size_t{1});
  }

  // G2 typed in the row of the second thinning age, thinnings only; then the
  // cell is left by one road. The value sits at G2 of that year and nowhere else.
  void ATypedValueLandsAtItsVariableAndYear_data() {
    QTest::addColumn<QString>("road");
    for (const char* road : {"another cell", "Tab", "Return then up-arrow", "page tab", "Ctrl+6", "next-page arrow",
                             "menu by mouse", "menu by Alt", "interval up-arrow", "All years", "F5"})
      QTest::newRow(road) << QString::fromUtf8(road);
  }
  void ATypedValueLandsAtItsVariableAndYear() {
    QFETCH(QString, road);
    Program program(true, ReturningUser);
    ReachTheActiveTables(program);
    Session& s = program.session();
    if (road == QStringLiteral("menu by Alt")) program.Action("miEnglish")->trigger();
    if (road == QStringLiteral("F5")) program.Action("miAutoUpdate")->trigger();
    QVERIFY(s.AutoUpdate == (road != QStringLiteral("F5")));
    const auto [row, year] = SecondThinning(program);
    QVERIFY(row > 1);
    const double g2 = std::round(s.Tables.Value(G1, year) * 1.5) / 10.0;
    const int column = ColumnOf(program, ResultGrid::Thinning, G2);
    QTableView* view = GridOf(program, ResultGrid::Thinning);
    QLineEdit* editor = StartTyping(program, ResultGrid::Thinning, row, column, Decimal(g2));
    QVERIFY(editor);
    const std::string interval = s.Schedule.edtThinInterval2;

    if (road == QStringLiteral("another cell")) {
      ClickCell(view, row + 1, column);
    } else if (road == QStringLiteral("Tab")) {
      QTest::keyClick(editor, Qt::Key_Tab);
    } else if (road == QStringLiteral("Return then up-arrow")) {
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      QTest::mouseClick(program.Find<QWidget>("udThinInterval2Up"), Qt::LeftButton);
    } else if (road == QStringLiteral("page tab")) {
      QTabBar* tabs = program.Find<QTabWidget>("pcTabSheets")->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PageIndex(PageId::Graphs)).center());
    } else if (road == QStringLiteral("Ctrl+6")) {
      QTest::keyClick(editor, Qt::Key_6, Qt::ControlModifier);
    } else if (road == QStringLiteral("next-page arrow")) {
      QTest::mouseClick(program.Find<QWidget>("sbtnNext3"), Qt::LeftButton);
    } else if (road == QStringLiteral("menu by mouse")) {
      ClickItem(OpenMenuByMouse(program, "miEdit"), program.Action("miCopyTables"));
    } else if (road == QStringLiteral("menu by Alt")) {
      QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      ClickItem(menu, program.Action("miCopyTables"));
    } else if (road == QStringLiteral("interval up-arrow")) {
      QTest::mouseClick(program.Find<QWidget>("udThinInterval2Up"), Qt::LeftButton);
    } else if (road == QStringLiteral("All years")) {
      QTest::mouseClick(program.Find<QWidget>("rgShowYears_0"), Qt::LeftButton, {}, QPoint(6, 6));
      QCOMPARE(s.Schedule.rgShowYears, 0);
    } else if (road == QStringLiteral("F5")) {
      QTest::keyClick(editor, Qt::Key_F5);
    }
    QTRY_VERIFY(s.Tables.Typed(G2, year));
    QCOMPARE(s.Tables.TypedValue(G2, year), g2);
    QCOMPARE(s.Tables.ThinTypedCount(), 1);
    QVERIFY2(program.presenter.shown.empty(), program.presenter.shown.empty() ? "" : program.presenter.shown[0].Text.c_str());
    if (road.startsWith(QStringLiteral("menu"))) {
      // The command saw the value: the copied table holds it.
      QVERIFY(QGuiApplication::clipboard()->text().contains(Decimal(g2) + QStringLiteral("0")));
    }
    // The typed thinning locks the interval: the up-arrow only committed.
    if (road.endsWith(QStringLiteral("up-arrow"))) QCOMPARE(s.Schedule.edtThinInterval2, interval);
  }

  void EscapeGivesTheEditUp() {
    Program program(true, ReturningUser);
    ReachTheActiveTables(program);
    const Session& s = program.session();
    const auto [row, year] = SecondThinning(program);
    const int column = ColumnOf(program, ResultGrid::Thinning, G2);
    QTableView* view = GridOf(program, ResultGrid::Thinning);
    const QString shown = view->model()->index(row - 1, column).data().toString();
    QLineEdit* editor = StartTyping(program, ResultGrid::Thinning, row, column, QStringLiteral("3"));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    QCOMPARE(view->model()->index(row - 1, column).data().toString(), shown);
    ClickCell(view, row + 1, column);
    QTest::mouseClick(program.Find<QWidget>("rgShowYears_0"), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    QVERIFY(!s.Tables.Typed(G2, year));
    QCOMPARE(s.Tables.ThinTypedCount(), 0);
    QVERIFY(program.presenter.shown.empty());
  }

  void EscapeInTheFirstYearGridGivesTheEditUp() {
    Program program(true, ReturningUser);
    ReachTheActiveTables(program);
    program.Main().ShowPage(PageId::Thinning);
    QApplication::processEvents();
    auto* grid = program.Find<QTableWidget>("sgInitState");
    const QString shown = grid->item(1, 1)->text();
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid->viewport(), '3');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    QCOMPARE(grid->item(1, 1)->text(), shown);
    Focus(program, "edtEndAge");
    QApplication::processEvents();
    QVERIFY(!program.session().Tables.Typed(D1, 0));
  }

  // Alt+E with a typed cell selected: the menu bar takes the focus, yet the
  // Edit menu follows the grid, and the cell keeps its focused colour.
  void TheEditMenuOpenedByAltFollowsTheGrid() {
    Program program(true, ReturningUser);
    ReachTheActiveTables(program);
    program.Action("miEnglish")->trigger();
    const Session& s = program.session();
    const int d1 = ColumnOf(program, ResultGrid::BeforeThin, D1);
    QLineEdit* editor = StartTyping(program, ResultGrid::BeforeThin, 1, d1, QStringLiteral("15"));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTableView* view = GridOf(program, ResultGrid::Thinning);
    ClickCell(view, 1, 0);  // leaving the grid commits
    QTRY_VERIFY(s.Tables.Typed(D1, 0));
    QTableView* before = GridOf(program, ResultGrid::BeforeThin);
    ClickCell(before, 1, d1);
    QApplication::processEvents();
    QVERIFY(program.Action("miDeleteEntry")->isEnabled());
    auto* delegate = static_cast<ResultGridDelegate*>(before->itemDelegate());
    const QColor focused = delegate->LookOf(before->currentIndex(), true).Background;

    QTest::keyClick(before, Qt::Key_E, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QApplication::processEvents();
    QVERIFY(program.Action("miDeleteEntry")->isEnabled());
    QCOMPARE(delegate->LookOf(before->currentIndex(), true).Background, focused);
    ClickItem(menu, program.Action("miDeleteEntry"));
    QTRY_VERIFY(!s.Tables.Typed(D1, 0));
  }
};

QTEST_MAIN(GridTypingTest)
#include "GridTypingTest.moc"
