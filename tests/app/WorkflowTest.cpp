// The ten workflow steps on the real controls: which controls open, the
// colours of the step numbers, the field checks, page navigation and whole
// walks in both languages.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include "app/widgets/RadioGroup.h"
#include "app/windows/FileCommands.h"

#include "WalkSupport.h"

using namespace orven;
using namespace orven::testing;

namespace {

// Preference bytes passed to Program in place of ReturningUser for the English rows of the
// data-driven tests; with them the previous-page shortcut is expected on Ctrl+Alt+P rather than
// Ctrl+Alt+F.
const QByteArray ReturningEnglishUser = " 1 1 1 0 1\n";

// isEnabled is false when any parent widget is disabled, so a control inside a closed group box
// reads as disabled here.
bool Enabled(Program& program, const char* name) { return program.Find<QWidget>(name)->isEnabled(); }

// Chooses a radio item as a screen reader does: the button's accessible
// toggle action, which the accessibility bridge calls.
void Toggle(Program& program, const char* group, int item) {
  // Builds the same name ClickItem uses, so group "rgSpecies" with item 0 looks up "rgSpecies_0".
  const QString name = QString::fromUtf8(group) + QStringLiteral("_%1").arg(item);
  auto* button = program.Main().findChild<QRadioButton*>(name);
  QVERIFY2(button && button->isEnabled(), qPrintable(name));
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
  // Both checks fail the test with a message if the button offers no toggle action, instead of
  // letting doAction do nothing unnoticed.
  QVERIFY(access && access->actionInterface());
  QVERIFY(access->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  // Only a checked button afterwards shows that the accessible action reached the group as a mouse
  // click would.
  QVERIFY2(button->isChecked(), qPrintable(name));
}

// The darkest grey of the heading cells of sgInitState as drawn.
int DarkestHeadingGrey(QTableWidget* grid) {
  // The grab is in widget coordinates, while visualRect gives viewport coordinates, hence the
  // translation by the viewport's position below.
  const QImage image = grid->grab().toImage();
  // Starts at white on the 0 to 255 grey scale; every darker pixel lowers it.
  int darkest = 255;
  for (int row = 0; row < grid->rowCount(); ++row) {
    // The heading cells are taken as column 0 of each row.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0)).translated(grid->viewport()->pos());
    // Keeps 2 pixels inside each edge so grid lines and focus frames are not counted: a cell
    // spanning x 0 to 79 is scanned from 2 to 77.
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
      for (int x = cell.left() + 2; x < cell.right() - 1; ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  }
  return darkest;
}

}  // namespace

// Each slot builds its own Program from preference bytes, so no state passes from one test to the
// next.
class WorkflowTest : public QObject {
  Q_OBJECT

private slots:
  void ChoosingASpeciesOpensOnlyTheSiteMethod() {
    Program program(true, ReturningUser);
    program.Main().GoToPage(PageId::Site);
    QVERIFY(Enabled(program, "rgSpecies"));
    QVERIFY(!Enabled(program, "rgSiteQuality"));
    ClickItem(program, "rgSpecies", 0);
    QCOMPARE(program.session().SiteView.rgSpecies, 0);
    QVERIFY(Enabled(program, "rgSiteQuality"));
    QVERIFY(!Enabled(program, "rgHeight"));
    // Step 1's label stops being blue and step 2's turns blue once a species is chosen.
    QVERIFY(!IsBlue(program, "lblStep21"));
    QVERIFY(IsBlue(program, "lblStep22"));
    QVERIFY(program.Action("miNew")->isEnabled());
  }

  void AnotherSpeciesAfterStepFiveKeepsTheLaterSteps() {
    Program program(true, ReturningUser);
    program.Main().GoToPage(PageId::Site);
    ClickItem(program, "rgSpecies", 0);
    ClickItem(program, "rgSiteQuality", 2);
    ClickItem(program, "rgHeight", 0);
    Focus(program, "edtSiteClass");  // entering a step-4 edit opens step 5
    QVERIFY(Enabled(program, "rgVolume"));
    // A second species after step 5 is open must not close steps 2 to 5 again; only step 5's label
    // stays blue.
    ClickItem(program, "rgSpecies", 3);
    for (const char* control : {"rgSiteQuality", "rgHeight", "gbSiteIndex", "rgVolume"})
      QVERIFY2(Enabled(program, control), control);
    for (const char* label : {"lblStep21", "lblStep22", "lblStep23", "lblStep24"}) QVERIFY2(!IsBlue(program, label), label);
    QVERIFY(IsBlue(program, "lblStep25"));
  }

  void VolumeWithoutValidSiteDataLeavesTheThinningStepClosed() {
    Program program(true, ReturningUser);
    program.Main().GoToPage(PageId::Site);
    ClickItem(program, "rgSpecies", 0);
    ClickItem(program, "rgSiteQuality", 0);  // repeated inventories, none typed
    ClickItem(program, "rgHeight", 0);
    Focus(program, "edtGcorrection");
    ClickItem(program, "rgVolume", 0);
    // With no inventories typed the parameter stays at zero, within a tolerance of 1e-12.
    QVERIFY(program.session().Site.A0Parameter <= 1e-12);
    QVERIFY(!Enabled(program, "rgPreset"));
    // StepEnabled is indexed by step number, so index 6 is the thinning page's first step.
    QVERIFY(!program.session().Steps.StepEnabled[6]);
  }

  void AnOutOfRangeStandHeightIsRefusedAndKeepsTheFocus() {
    Program program(true, ReturningUser);
    program.Main().GoToPage(PageId::Site);
    ClickItem(program, "rgSpecies", 0);
    ClickItem(program, "rgSiteQuality", 1);
    ClickItem(program, "rgHeight", 0);
    const double before = program.session().SiteValues.StandHeight;
    // Cleared so the count below holds only the message for this entry.
    program.presenter.shown.clear();
    TypeInto(program, "edtStandHeight", QStringLiteral("60"));
    QCOMPARE(program.presenter.shown.size(), std::size_t(1));
    const Message& message = program.presenter.shown[0];
    QCOMPARE(message.Kind, MessageKind::Error);
    QVERIFY(QString::fromStdString(message.Text).contains(QStringLiteral("(60)")));
    // The message quotes the refused value and the allowed range of 6 to 50.
    QVERIFY(QString::fromStdString(message.Text).contains(QStringLiteral("6 - 50")));
    auto* edit = program.Find<QLineEdit>("edtStandHeight");
    // The window is active again once the window system has handed it back.
    QTRY_VERIFY(edit->hasFocus());
    // The refused text is left selected so the user can type over it.
    QCOMPARE(edit->selectedText(), QStringLiteral("60"));
    QCOMPARE(program.session().SiteValues.StandHeight, before);
    // Return checks the same way.
    program.presenter.shown.clear();
    // Return goes through the same check: one more error, and the height is still not marked as
    // keyed.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(program.presenter.shown.size(), std::size_t(1));
    QVERIFY(!program.session().SiteValues.StandHeightKeyed);
  }

  void ThePreviousPageShortcutFollowsTheLanguage_data() {
    QTest::addColumn<QByteArray>("preferences");
    QTest::addColumn<int>("key");
    QTest::newRow("Danish") << ReturningUser << int(Qt::Key_F);
    QTest::newRow("English") << ReturningEnglishUser << int(Qt::Key_P);
  }
  void ThePreviousPageShortcutFollowsTheLanguage() {
    QFETCH(QByteArray, preferences);
    QFETCH(int, key);
    Program program(true, preferences);
    // The shortcuts fire only in the active window, so the test waits until the window system
    // reports it active.
    QApplication::setActiveWindow(&program.Main());
    QVERIFY(QTest::qWaitForWindowActive(&program.Main()));
    QCOMPARE(program.Main().CurrentPage(), PageId::Welcome);
    // From the Welcome page the language's previous-page shortcut lands on Description, and
    // Ctrl+Alt+N then brings back Welcome.
    QTest::keyClick(&program.Main(), Qt::Key(key), Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(program.Main().CurrentPage(), PageId::Description);
    QTest::keyClick(&program.Main(), Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(program.Main().CurrentPage(), PageId::Welcome);
  }

  void APageItemStepsThroughEveryPageInBetween() {
    Program program(true, ReturningUser);
    QList<int> entered;
    // Records every tab index entered, so a jump that skipped the pages in between would show up
    // as a shorter list.
    connect(program.Main().findChild<QTabWidget*>(QStringLiteral("pcTabSheets")), &QTabWidget::currentChanged,
            this, [&entered](int page) { entered << page; });
    program.Action("miGYgraphs")->trigger();
    // From page 0 the graphs item enters pages 1 to 5 in turn; the how-to item then walks back
    // through 4 to 1.
    QCOMPARE(entered, (QList<int>{1, 2, 3, 4, 5}));
    entered.clear();
    program.Action("miHowTo")->trigger();
    QCOMPARE(entered, (QList<int>{4, 3, 2, 1}));
  }

  void AWholeWalkReachesTheTables_data() {
    QTest::addColumn<QByteArray>("preferences");
    QTest::addColumn<bool>("switchHalfWay");
    QTest::newRow("Danish") << ReturningUser << false;
    QTest::newRow("English") << ReturningEnglishUser << false;
    // The third row switches to English between the site page and the thinning page.
    QTest::newRow("Danish, then English") << ReturningUser << true;
  }
  void AWholeWalkReachesTheTables() {
    QFETCH(QByteArray, preferences);
    QFETCH(bool, switchHalfWay);
    Program program(true, preferences);
    WalkThroughTheSitePage(program);
    QVERIFY(program.session().Steps.StepEnabled[6]);
    if (switchHalfWay) {
      program.Action("miEnglish")->trigger();
      QCOMPARE(program.session().language(), Language::English);
      // The menu title shows that the captions were applied again, not just the session's
      // language.
      QCOMPARE(program.Main().findChild<QMenu*>(QStringLiteral("miFile"))->title(), QStringLiteral("&Files"));
    }
    WalkThroughTheThinningPage(program);
    const Session& s = program.session();
    QVERIFY(s.Steps.FinalEnabled);
    for (int step = 1; step <= 10; ++step) QVERIFY(s.Steps.StepEnabled[step]);
    // WidgetWalk sets the end age to 90.
    QCOMPARE(s.Tables.TableEndAge, 90);
    program.Action("miGYtable")->trigger();
    QCOMPARE(program.Main().CurrentPage(), PageId::Tables);
    QVERIFY(Enabled(program, "sgBeforeThin"));
    QVERIFY(program.Action("miSave")->isEnabled());
    QVERIFY(program.Action("miExport")->isEnabled());
    QVERIFY(!s.Results.RowYears.empty());
    // The first data row is the first age, with its stand computed.
    const std::string& firstHeight = s.Results.Grids[0].Rows.front().front();
    // The first cell of the first grid is the start age 20 typed on the thinning page.
    QCOMPARE(firstHeight, std::string("20"));
  }

  // Every radio choice goes through the accessible toggle action; only the edits and the grid are
  // typed.
  void EveryRadioGroupCanBeChosenByAScreenReader() {
    Program program(true, ReturningUser);
    program.Main().GoToPage(PageId::Site);
    Toggle(program, "rgSpecies", 0);
    QCOMPARE(program.session().SiteView.rgSpecies, 0);
    Toggle(program, "rgSiteQuality", 2);
    Toggle(program, "rgHeight", 0);
    TypeInto(program, "edtSiteClass", QStringLiteral("2"));
    Toggle(program, "rgVolume", 0);
    QVERIFY(program.session().Steps.StepEnabled[6]);
    program.Main().GoToPage(PageId::Thinning);
    // rgMeasure is toggled while preset 1 is chosen, then preset 0 is chosen again before the
    // target and age range.
    Toggle(program, "rgPreset", 1);
    Toggle(program, "rgMeasure", 1);
    QCOMPARE(program.session().Regime.rgMeasure, 1);
    Toggle(program, "rgPreset", 0);
    Toggle(program, "rgTargetG", 2);
    QCOMPARE(program.session().Regime.rgTargetG, 2);
    QVERIFY(Enabled(program, "gbAgeRange"));
    TypeInto(program, "edtEndAge", QStringLiteral("90"));
    TypeIntoCell(program, "sgConstraints", 1, 1, QStringLiteral("5"));
    Focus(program, "sgInitState");
    QVERIFY(program.session().Steps.FinalEnabled);
    program.Main().GoToPage(PageId::Tables);
    Toggle(program, "rgShowYears", 0);
    QCOMPARE(program.session().Schedule.rgShowYears, 0);
    Toggle(program, "rgThinInterval", 0);
    QCOMPARE(program.session().Schedule.rgThinInterval, 0);
    // Item 0 of rgThinInterval opens the first interval edit.
    QVERIFY(Enabled(program, "edtThinInterval1"));
  }

  void AClickOnTheChosenItemCountsButTheSessionsOwnChoiceDoesNot() {
    Program program(true, ReturningUser);
    WalkThroughTheSitePage(program);
    auto* volume = program.Find<RadioGroup>("rgVolume");
    // The spy counts only Clicked, which a user's click emits and a setting made by the session
    // does not.
    QSignalSpy choices(volume, &RadioGroup::Clicked);
    ClickItem(program, "rgVolume", 0);  // already chosen: a choice all the same, as before
    QCOMPARE(choices.count(), 1);
    auto* showYears = program.Find<RadioGroup>("rgShowYears");
    QSignalSpy shown(showYears, &RadioGroup::Clicked);
    WalkThroughTheThinningPage(program);  // the final step puts rgShowYears on its second item
    QCOMPARE(showYears->ItemIndex(), 1);
    // The final step moved rgShowYears to item 1 without a single Clicked.
    QCOMPARE(shown.count(), 0);
    // The queued answer confirms the reset question that miNew asks.
    program.presenter.answers = {true};
    program.Action("miNew")->trigger();  // the reset clears the species
    QCOMPARE(program.Find<RadioGroup>("rgSpecies")->ItemIndex(), -1);
    QCOMPARE(program.session().SiteView.rgSpecies, -1);
  }

  void TheThinningHelpButtonStaysWhileThinningsAreTyped() {
    Program program(true, ReturningUser);
    WalkThroughTheSitePage(program);
    WalkThroughTheThinningPage(program);
    program.desktop->Controller().Run([](Session& s) {
      // Puts a typed value into the tables through the session, with no control involved.
      s.Tables.SetTyped(V2, 10, 50.0);
    });
    // With typed values present, sbtnHelpP4 stays enabled while sbtnHelpP3 and the preset group
    // are disabled.
    QVERIFY(Enabled(program, "sbtnHelpP4"));
    QVERIFY(!Enabled(program, "sbtnHelpP3"));
    QVERIFY(!Enabled(program, "rgPreset"));
  }

  void TheFirstYearGridsHeadingsAreGreyWhileItIsDisabled() {
    Program program(true, ReturningUser);
    program.Main().GoToPage(PageId::Thinning);
    auto* grid = program.Find<QTableWidget>("sgInitState");
    QVERIFY(!grid->isEnabled());
    // Disabled headings are drawn grey, so their darkest pixel stays above 100; enabled ones are
    // black and fall below 60.
    QVERIFY2(DarkestHeadingGrey(grid) > 100, "black headings in a disabled grid");
    WalkThroughTheSitePage(program);
    WalkThroughTheThinningPage(program);
    QVERIFY(grid->isEnabled());
    QVERIFY(DarkestHeadingGrey(grid) < 60);  // black again
  }

  void ShowingTheTablesPageBeforeTheFinalStepComputesTheTable() {
    Program program(true, ReturningUser);
    WalkThroughTheSitePage(program);
    QVERIFY(!program.session().Steps.FinalEnabled);
    // Before the final step no table is computed; opening the tables page computes one.
    QVERIFY(program.session().NoTableComputed);
    program.Action("miGYtable")->trigger();
    QCOMPARE(program.Main().CurrentPage(), PageId::Tables);
    QVERIFY(!program.session().NoTableComputed);
  }

  void SavingByShortcutOnTheDescriptionPageLeavesNoUnsavedChange() {
    Program program(true, ReturningUser);
    WalkThroughTheSitePage(program);
    WalkThroughTheThinningPage(program);
    const QString path = program.folder.Path("beech.orven");
    // The chooser replaces the file dialog and returns the path at once; path is captured by
    // reference and outlives every call in this test.
    program.Main().Files().SetChooser([&path](FileCommands::Dialog) { return path; });
    program.Main().GoToPage(PageId::Description);
    auto* description = program.Find<QTextEdit>("reDescription");
    description->setFocus(Qt::MouseFocusReason);
    description->moveCursor(QTextCursor::End);
    QTest::keyClicks(description, QStringLiteral("Beech on loam"));
    // Typing the description counts as an unsaved change.
    QVERIFY(program.session().TableChanged);
    // Ctrl+S pressed inside the text edit must still reach the save command.
    QTest::keyClick(description, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    QVERIFY(!program.session().TableChanged);
    QVERIFY(program.folder.Read("beech.orven").contains("Beech on loam"));
    program.presenter.shown.clear();
    program.Main().close();
    // A saved table lets the window close without any message.
    QVERIFY(program.presenter.shown.empty());  // no question about unsaved changes
  }

  void TheNewTableCommandAsksAndNoKeepsTheTable() {
    Program program(true, ReturningUser);
    WalkThroughTheSitePage(program);
    program.desktop->Controller().Run([](Session& s) { s.TableChanged = true; });
    // Answering no to the reset question keeps the table, so the species stays at item 0.
    program.presenter.answers = {false};
    program.Action("miNew")->trigger();
    QCOMPARE(program.session().SiteView.rgSpecies, 0);
    program.presenter.answers = {true};
    program.Action("miNew")->trigger();
    // Answering yes clears the species, closes step 2 and shows the site page.
    QCOMPARE(program.session().SiteView.rgSpecies, -1);
    QVERIFY(!Enabled(program, "rgSiteQuality"));
    QCOMPARE(program.Main().CurrentPage(), PageId::Site);
  }
};

// Builds the QApplication and runs every private slot; the moc include is needed because Q_OBJECT
// is declared in this file.
QTEST_MAIN(WorkflowTest)
#include "WorkflowTest.moc"
