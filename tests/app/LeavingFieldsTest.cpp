// A field cannot be left while it holds an invalid value, by whatever way the
// user leaves it: Tab, a click elsewhere, Return, a page tab, Ctrl+digit, the
// page arrows, a menu opened by mouse or by Alt. A valid value is taken before
// the page changes, and the site page's note comes before the change too.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenuBar>
#include <QTabBar>

#include "WalkSupport.h"
#include "app/windows/FileCommands.h"

using namespace orven;
using namespace orven::testing;

namespace {

enum class Route { Tab, ClickElsewhere, Return, PageTab, CtrlDigit, NextArrow, MenuByMouse, MenuByAlt, ScreenReaderTab };

// Beech, stand height at an age, dominant heights: edtStandHeight open.
void OpenStandHeight(Program& program) {
  program.Main().GoToPage(PageId::Site);
  ClickItem(program, "rgSpecies", 0);
  ClickItem(program, "rgSiteQuality", 1);
  ClickItem(program, "rgHeight", 0);
}

// Types into an edit without leaving it.
void TypeOnly(Program& program, QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(edit->hasFocus());
  edit->selectAll();
  QTest::keyClicks(edit, text);
  program.presenter.shown.clear();
}

// Chooses an item of the View menu ("&Vis") as a mouse user does.
void ChooseByMouse(Program& program, const char* item) {
  QMenuBar* bar = program.Main().menuBar();
  QMenu* view = program.Main().Popup("miShow");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
  QTRY_VERIFY(view->isVisible());
  QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(program.Action(item)).center());
}

// Alt alone to the menu bar, then the mnemonics of "&Vis" and of the item.
void ChooseByAlt(Program& program, QWidget* focused, Qt::Key itemKey) {
  QTest::keyClick(focused, Qt::Key_Alt);
  QTest::keyClick(program.Main().menuBar(), Qt::Key_V);
  QMenu* view = program.Main().Popup("miShow");
  QTRY_VERIFY(view->isVisible());
  QTest::keyClick(view, itemKey);
}

// Leaves `edit` by `route`; the page routes go to the next page, whose View
// item has the mnemonic `itemKey`.
void Leave(Program& program, QLineEdit* edit, Route route, const char* pageItem, Qt::Key itemKey) {
  const int next = PageIndex(program.Main().CurrentPage()) + 1;
  auto* tabs = program.Main().findChild<QTabWidget*>(QStringLiteral("pcTabSheets"))->tabBar();
  switch (route) {
    case Route::Tab: QTest::keyClick(edit, Qt::Key_Tab); break;
    case Route::ClickElsewhere: {
      // Another edit of the same page takes the click and the focus.
      auto* other = program.Find<QLineEdit>(edit->objectName() == QStringLiteral("edtStandHeight") ? "edtStandAge"
                                                                                                    : "edtStartAge");
      QTest::mouseClick(other, Qt::LeftButton);
      break;
    }
    case Route::Return: QTest::keyClick(edit, Qt::Key_Return); break;
    case Route::PageTab: QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(next).center()); break;
    case Route::CtrlDigit: QTest::keyClick(edit, Qt::Key(Qt::Key_1 + next), Qt::ControlModifier); break;
    case Route::NextArrow: {
      const char* arrows[] = {"", "", "sbtnNext1", "sbtnNext2"};
      QTest::mouseClick(program.Find<QWidget>(arrows[next - 1]), Qt::LeftButton);
      break;
    }
    case Route::MenuByMouse: ChooseByMouse(program, pageItem); break;
    case Route::MenuByAlt: ChooseByAlt(program, edit, itemKey); break;
    case Route::ScreenReaderTab: {
      // The tab's press action selects the page without asking first.
      QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(tabs)->child(next);
      QVERIFY(tab && tab->actionInterface());
      tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      break;
    }
  }
}

bool ChangesPage(Route route) { return route != Route::Tab && route != Route::ClickElsewhere && route != Route::Return; }

void AddRoutes() {
  QTest::addColumn<int>("route");
  const std::pair<const char*, Route> routes[] = {
      {"Tab", Route::Tab},           {"click elsewhere", Route::ClickElsewhere},
      {"Return", Route::Return},     {"page tab", Route::PageTab},
      {"Ctrl+digit", Route::CtrlDigit}, {"next-page arrow", Route::NextArrow},
      {"menu by mouse", Route::MenuByMouse}, {"menu by Alt", Route::MenuByAlt},
      {"screen reader's tab", Route::ScreenReaderTab},
  };
  for (const auto& [name, route] : routes) QTest::newRow(name) << int(route);
}

}  // namespace

class LeavingFieldsTest : public QObject {
  Q_OBJECT

private slots:
  void AValidValueIsTakenByEveryRoute_data() { AddRoutes(); }
  void AValidValueIsTakenByEveryRoute() {
    QFETCH(int, route);
    Program program(true, ReturningUser);
    OpenStandHeight(program);
    auto* edit = program.Find<QLineEdit>("edtStandHeight");
    TypeOnly(program, edit, QStringLiteral("12"));
    Leave(program, edit, Route(route), "miThin", Qt::Key_H);
    QCOMPARE(program.session().SiteValues.StandHeight, 12.0);
    QVERIFY(program.session().SiteValues.StandHeightKeyed);
    QCOMPARE(edit->text(), QStringLiteral("12"));  // not the old value written back
    QVERIFY(program.presenter.shown.empty());
    QTRY_COMPARE(program.Main().CurrentPage(),
                 ChangesPage(Route(route)) ? PageId::Thinning : PageId::Site);
  }

  void AnInvalidValueKeepsTheFieldAndThePageByEveryRoute_data() { AddRoutes(); }
  void AnInvalidValueKeepsTheFieldAndThePageByEveryRoute() {
    QFETCH(int, route);
    Program program(true, ReturningUser);
    OpenStandHeight(program);
    auto* edit = program.Find<QLineEdit>("edtStandHeight");
    const double before = program.session().SiteValues.StandHeight;
    TypeOnly(program, edit, QStringLiteral("99"));
    Leave(program, edit, Route(route), "miThin", Qt::Key_H);
    // A screen reader's tab shows the page before its page comes back.
    QTRY_COMPARE(program.Main().CurrentPage(), PageId::Site);
    QCOMPARE(program.presenter.shown.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(program.presenter.shown[0].Text).contains(QStringLiteral("(99)")));
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), QStringLiteral("99"));
    QCOMPARE(program.session().SiteValues.StandHeight, before);
  }

  void TheEndAgeTypedBeforeCtrlFiveEndsTheTable() {
    Program program(true, ReturningUser);
    WalkThroughTheSitePage(program);
    WalkThroughTheThinningPage(program);  // end age 90
    program.Main().GoToPage(PageId::Thinning);
    auto* edit = program.Find<QLineEdit>("edtEndAge");
    TypeOnly(program, edit, QStringLiteral("100"));
    QTest::keyClick(edit, Qt::Key_5, Qt::ControlModifier);
    QCOMPARE(program.Main().CurrentPage(), PageId::Tables);
    QCOMPARE(program.session().Tables.TableEndAge, 100);
    QCOMPARE(program.session().Tables.RowAges[program.session().Tables.TableRowCount - 1], std::uint8_t(100));
  }

  void TheKeyedInParameterNoteComesBeforeThePageChangesWithItsOwnLines() {
    Program program(true, ReturningUser);
    OpenStandHeight(program);
    program.desktop->Controller().Run([](Session& s) { s.ChangeA0parameterSettings(); });
    program.presenter.shown.clear();
    QList<int> pagesAtTheNote;
    program.presenter.inspect = [&](QMessageBox&) { pagesAtTheNote << PageIndex(program.Main().CurrentPage()); };
    QTest::mouseClick(program.Find<QWidget>("sbtnNext1"), Qt::LeftButton);
    QCOMPARE(program.presenter.shown.size(), std::size_t(1));
    QCOMPARE(program.presenter.shown[0].Kind, MessageKind::Information);
    QCOMPARE(pagesAtTheNote, QList<int>{PageIndex(PageId::Site)});
    QCOMPARE(program.Main().CurrentPage(), PageId::Thinning);
    // Three lines of its own, none broken again by the box.
    QCOMPARE(program.presenter.boxTexts[0].count(QLatin1Char('\n')), 2);
    QVERIFY(program.presenter.linesWhole[0]);
  }

  // Ctrl+S with a value still in an edit: a valid one is saved, an invalid
  // one is refused and nothing is written.
  void SavingTakesTheValueStillInTheField() {
    for (const char* typed : {"100", "999"}) {
      Program program(true, ReturningUser);
      WalkThroughTheSitePage(program);
      WalkThroughTheThinningPage(program);  // end age 90
      program.Main().GoToPage(PageId::Thinning);
      const QString path = program.folder.Path("saved.orven");
      program.Main().Files().SetChooser([path](FileCommands::Dialog) { return path; });
      auto* edit = program.Find<QLineEdit>("edtEndAge");
      TypeOnly(program, edit, QString::fromLatin1(typed));
      QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
      if (QByteArray(typed) == "100") {
        QVERIFY(program.presenter.shown.empty());
        QCOMPARE(program.session().Tables.TableEndAge, 100);
        QVERIFY(program.folder.Read("saved.orven").contains("       100      {Alder ved hvilken oversigten slutter}"));
      } else {
        QCOMPARE(program.presenter.shown.size(), std::size_t(1));
        QVERIFY(!program.folder.Exists("saved.orven"));
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), QStringLiteral("999"));
      }
    }
  }
};

QTEST_MAIN(LeavingFieldsTest)
#include "LeavingFieldsTest.moc"
