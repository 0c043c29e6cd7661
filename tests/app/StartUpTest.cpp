// Start-up and close: the welcome window, the preferences file, the missing
// parameter file and the close query.
#include <QMenu>

#include "DesktopFixture.h"
#include "session/Preferences.h"
#include "app/windows/WelcomeWindow.h"

using namespace orven;
using namespace orven::testing;

// Checks the program's start and close through the Program fixture, whose first argument says
// whether the parameter file is present and whose optional second argument is the preferences
// file's text. With no preferences the welcome window appears in Danish, and Accept, Reject or
// closing that window decides whether a preferences file is written. A preferences text marks a
// returning user: its first line sets the language and the menu options, and its second line names
// the recent file. Each test reads the preferences file back after closing, so what is written on
// close is checked against what was read at start.
class StartUpTest : public QObject {
  Q_OBJECT

private slots:
  void FirstRunIsDanishAndShowsTheWelcomeWindow() {
    Program program;
    QVERIFY(program.desktop->Welcome().isVisible());
    // A first run is Danish, so the menu and button captions are compared with their Danish texts
    // and only the Danish welcome image may show.
    QCOMPARE(program.Main().findChild<QMenu*>(QStringLiteral("miFile"))->title(), QStringLiteral("&Filer"));
    QCOMPARE(program.Find<QAbstractButton>("btnReject")->text(), QStringLiteral("&Afvis"));
    QVERIFY(program.Find<QWidget>("imgWelcomeDK")->isVisibleTo(&program.Main()));
    QVERIFY(!program.Find<QWidget>("imgWelcomeUK")->isVisibleTo(&program.Main()));
  }

  void RejectEndsWithoutWritingThePreferences() {
    Program program;
    QTest::mouseClick(program.Find<QAbstractButton>("btnReject"), Qt::LeftButton);
    QTRY_VERIFY(!program.Main().isVisible());
    // Reject ends the program before anything is saved, so no preferences file exists afterwards.
    QVERIFY(!program.folder.Exists(PreferencesFileName));
  }

  void ClosingTheWelcomeWindowEndsTheProgramToo() {
    Program program;
    program.desktop->Welcome().close();
    QTRY_VERIFY(!program.Main().isVisible());
    QVERIFY(!program.folder.Exists(PreferencesFileName));
  }

  void AcceptThenCloseWritesTheDefaultPreferences() {
    Program program;
    QTest::mouseClick(program.Find<QAbstractButton>("btnAccept"), Qt::LeftButton);
    QVERIFY(!program.desktop->Welcome().isVisible());
    QVERIFY(program.Main().isVisible());
    program.Main().close();
    // These defaults are the same text the other tests pass to stand for a returning user.
    QCOMPARE(program.folder.Read(PreferencesFileName), QByteArray(" 0 1 1 0 1\n"));
  }

  void TheLanguageButtonSwitchesTheWholeInterface() {
    Program program;
    QTest::mouseClick(program.Find<QAbstractButton>("btnLanguage"), Qt::LeftButton);
    // Once the interface is English, the button offers the other language; the file written then
    // differs from the defaults only in its first field, 1 for English.
    QCOMPARE(program.Find<QAbstractButton>("btnLanguage")->text(), QStringLiteral("&Dansk"));
    QCOMPARE(program.Main().findChild<QMenu*>(QStringLiteral("miFile"))->title(), QStringLiteral("&Files"));
    QTest::mouseClick(program.Find<QAbstractButton>("btnAccept"), Qt::LeftButton);
    program.Main().close();
    QCOMPARE(program.folder.Read(PreferencesFileName), QByteArray(" 1 1 1 0 1\n"));
  }

  void PreferencesStartingWithOneStartInEnglishOnTheSpeciesPage() {
    // With " 1 0 0 1 0", the checks below expect English checked and disabled, auto-update and
    // vertical shift unchecked, and both miShowA0param and miSemiColon checked.
    Program program(true, " 1 0 0 1 0\n");
    QVERIFY(!program.desktop->Welcome().isVisible());
    QCOMPARE(program.Main().findChild<QMenu*>(QStringLiteral("miFile"))->title(), QStringLiteral("&Files"));
    QVERIFY(program.Action("miEnglish")->isChecked());
    QVERIFY(!program.Action("miEnglish")->isEnabled());
    QVERIFY(!program.Action("miAutoUpdate")->isChecked());
    QVERIFY(!program.Action("miVertShiftGraph")->isChecked());
    QVERIFY(program.Action("miShowA0param")->isChecked());
    QVERIFY(program.Action("miSemiColon")->isChecked());
    // A returning user is taken to the species page after a short pause.
    QCOMPARE(program.Main().CurrentPage(), PageId::Welcome);
    // The move to the species page is delayed, so the check keeps polling for up to 3000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(program.Main().CurrentPage(), PageId::Site, 3000);
    program.Main().close();
    QCOMPARE(program.folder.Read(PreferencesFileName), QByteArray(" 1 0 0 1 0\n"));
  }

  void ASecondLineOffersTheRecentFile() {
    const QByteArray recent = "/home/forester/tables/Beech.orven";
    // The second line holds the recent file, whose menu caption comes from OpenExistingCaption and
    // which is written back after the first line on close.
    Program program(true, " 0 1 1 0 1\n" + recent + "\n");
    QAction* item = program.Action("miOpenExisting");
    QVERIFY(item->isVisible());
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QString::fromStdString(OpenExistingCaption(recent.toStdString())));
    program.Main().close();
    QCOMPARE(program.folder.Read(PreferencesFileName), QByteArray(" 0 1 1 0 1\n") + recent + "\n");
  }

  void AMissingParameterFileIsReportedAndEndsTheProgram() {
    // Without the parameter file there is exactly one error, naming OrvenPar.drc, and the main
    // window closes.
    Program program(false, " 0 1 1 0 1\n");
    QTRY_VERIFY(!program.Main().isVisible());
    QCOMPARE(program.presenter.shown.size(), std::size_t(1));
    QCOMPARE(program.presenter.shown[0].Kind, MessageKind::Error);
    QVERIFY(QString::fromStdString(program.presenter.shown[0].Text).contains(QStringLiteral("OrvenPar.drc")));
  }

  void AMissingParameterFileAtAFirstStartIsNotHiddenByTheWelcomeWindow() {
    Program program(false);  // no parameter file, no preferences
    QTRY_VERIFY(!program.Main().isVisible());
    QCOMPARE(program.presenter.shown.size(), std::size_t(1));
    QCOMPARE(program.presenter.shown[0].Kind, MessageKind::Error);
    // The box was answered as the active modal window, and no window that
    // stays on top covered it.
    QCOMPARE(program.presenter.boxTexts.size(), qsizetype(1));
    // The welcome window, StartForm, must not be among the windows open beside the box; on failure
    // their names are listed.
    QVERIFY2(!program.presenter.windowsBesideBox[0].contains(QStringLiteral("StartForm")),
             qPrintable(program.presenter.windowsBesideBox[0].join(QLatin1Char(' '))));
    QVERIFY(!program.desktop->Welcome().isVisible());
    QVERIFY(!program.folder.Exists(PreferencesFileName));
  }

  void ClosingWithUnsavedChangesAsksAndNoKeepsTheProgram() {
    Program program(true, " 0 1 1 0 1\n");
    program.desktop->Controller().Run([](Session& s) { s.TableChanged = true; });
    // The presenter's queued answer false declines the close question, so the window stays open;
    // the later true lets it close.
    program.presenter.answers = {false};
    program.Main().close();
    QVERIFY(program.Main().isVisible());
    QCOMPARE(program.presenter.shown.back().Kind, MessageKind::Question);
    QCOMPARE(program.presenter.shown.back().Caption, std::string("   Afslut?"));
    program.presenter.answers = {true};
    program.Main().close();
    QVERIFY(!program.Main().isVisible());
  }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
