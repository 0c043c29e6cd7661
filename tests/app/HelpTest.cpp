// Help, quick guide, description and About: the compiled help files by
// context, the help pointer, the help pop-ups, F1, and the rich-text pages.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "DesktopFixture.h"
#include "support/StandardWalk.h"
#include "formats/ChmFile.h"
#include "app/help/HelpRouter.h"
#include "app/help/HelpWindow.h"
#include "session/HelpTopics.h"
#include "app/windows/AboutWindow.h"
#include "app/windows/AxisDialog.h"
#include "app/windows/GraphWindow.h"
#include "app/windows/MainWindow.h"

using namespace orven;
using namespace orven::testing;

namespace {

// Every context of the help contexts table, and the column dialog's.
constexpr int Contexts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                            15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 28};

// Joins the compile-time data folder with a file name, so "FenloHlpDK.chm" becomes
// ORVEN_DATA_FILES_DIR followed by "/FenloHlpDK.chm"; the macro must be a string literal for the
// concatenation to compile.
QString BuiltFile(const char* name) { return QStringLiteral(ORVEN_DATA_FILES_DIR "/") + QString::fromUtf8(name); }

// A program whose working folder holds the given help and page files.
struct HelpProgram {
  // The preferences bytes go to the working folder; the tests' own notes mark " 1 0 0 1 0\n" as
  // English and " 0 1 1 0 1\n" as Danish with no welcome window.
  explicit HelpProgram(std::initializer_list<const char*> files, const QByteArray& preferences = {})
      : folder(true, preferences) {
    // Files are copied before the Desktop starts, so the program sees only the listed files; an
    // empty list leaves it with no help, quick-guide, description or About files, which the
    // error-text tests rely on.
    for (const char* name : files) QFile::copy(BuiltFile(name), folder.Path(name));
    // The Desktop is built in the body rather than the initializer list so the copies are in place
    // before it starts; presenter is already constructed because members initialise in declaration
    // order.
    desktop = std::make_unique<Desktop>(&presenter);
    desktop->Start();
    // Lets events queued during start-up run before a test looks at any window.
    QApplication::processEvents();
  }

  MainWindow& Main() { return desktop->Main(); }
  Session& session() { return desktop->Controller().session(); }
  HelpWindow& Help() { return desktop->Help(); }
  // Searches only the main window's descendants by object name; qobject_cast inside findChild
  // yields null when no child has that name or it is not a T, and controls of the help, axis or
  // About windows are not reached.
  template <class T = QWidget>
  T* Find(const char* name) {
    return Main().findChild<T*>(QString::fromUtf8(name));
  }
  // documentTitle is the HTML title of the page shown in the help window's "hbTopic" browser,
  // which is how tests identify the topic without parsing its text.
  QString TopicTitle() { return Help().findChild<QTextBrowser*>(QStringLiteral("hbTopic"))->documentTitle(); }
  QString TopicText() { return Help().findChild<QTextBrowser*>(QStringLiteral("hbTopic"))->toPlainText(); }
  // Hands the handler to the controller, which runs it on the session; tests use this for
  // session-level clicks that skip the widgets.
  void Run(const std::function<void(Session&)>& handler) { desktop->Controller().Run(handler); }

  // Declaration order matters: folder, then presenter, then desktop are built, and destruction
  // runs in reverse, so the Desktop is gone before the presenter it points to and before the
  // folder it reads from.
  WorkingFolder folder;
  RecordingPresenter presenter;
  std::unique_ptr<Desktop> desktop;
};

// Both help files plus the quick-guide, description-template and About pages, each in a DK and a
// UK variant.
const std::initializer_list<const char*> AllFiles = {
    "FenloHlpDK.chm", "FenloHlpUK.chm", "FenloInfDK.rtf",   "FenloInfUK.rtf",
    "FenloDesDK.rtf", "FenloDesUK.rtf", "FenloAboutDK.rtf", "FenloAboutUK.rtf"};

// WA_SetCursor is set only when a cursor was set on this widget itself, so a widget that merely
// inherits the what's-this cursor from a parent does not count.
bool HasHelpCursor(QWidget* widget) {
  return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::WhatsThisCursor;
}

// F1 in the axis dialog, shown and active as a user meets it.
void PressF1InTheAxisDialog(HelpProgram& program) {
  // F1 reaches the dialog only once it is the active window; QTRY_VERIFY polls until the window
  // system activates it.
  AxisDialog& axis = program.desktop->Axis();
  axis.show();
  axis.activateWindow();
  QTRY_VERIFY(axis.isActiveWindow());
  QTest::keyClick(&axis, Qt::Key_F1);
}

// Chooses the first item of the next pop-up menu that opens.
void ChooseFirstItemOfNextMenu() {
  // Scheduled before the caller emits the menu signal, so it fires from the event loop after the
  // menu has had 50 ms to open; Down highlights the first item and Return triggers it, and if no
  // pop-up is active then, nothing is pressed and the caller's later wait times out.
  QTimer::singleShot(50, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      QTest::keyClick(popup, Qt::Key_Down);
      QTest::keyClick(popup, Qt::Key_Return);
    }
  });
}

}  // namespace

// QtTest runs each private slot as a separate test case, in declaration order.
class HelpTest : public QObject {
  Q_OBJECT

private slots:
  // Opens the compiled help files directly, without the program, and checks that each listed
  // context maps to a page with a title and that the contents sitemap points only at pages stored
  // in the file.
  void EveryContextResolvesToATopicInBothHelpFiles() {
    for (const char* name : {"FenloHlpDK.chm", "FenloHlpUK.chm"}) {
      const ChmFile file(BuiltFile(name).toStdString());
      QVERIFY2(file.IsOpen(), name);
      QVERIFY(!file.ContentsFile().empty());
      QVERIFY(!file.IndexFile().empty());
      for (int context : Contexts) {
        // The table's contexts are plain ints; TopicOf takes an unsigned 32-bit number, hence the
        // cast.
        const std::optional<std::string> topic = file.TopicOf(static_cast<std::uint32_t>(context));
        QVERIFY2(topic, qPrintable(QStringLiteral("%1: context %2").arg(QString::fromUtf8(name)).arg(context)));
        const std::optional<std::string> page = file.Read(*topic);
        QVERIFY(page && page->find("<title>") != std::string::npos);
      }
      // Contexts skips 24 and 27; only 24 is checked to have no topic.
      QVERIFY(!file.TopicOf(24));  // no topic of that number
      // The pages' stylesheet must be inside the help file under this root path.
      QVERIFY(file.Read("/orven.css"));
      // The contents lead to pages that are in the file.
      const std::vector<SitemapEntry> contents = ReadSitemap(*file.Read(file.ContentsFile()));
      // A floor on the sitemap size, so a contents file that parses to almost nothing fails here
      // rather than passing the loop below vacuously.
      QVERIFY(contents.size() > 20);
      for (const SitemapEntry& entry : contents) QVERIFY2(file.Read(entry.Local), entry.Local.c_str());
    }
  }

  // The interface starts in Danish, so the first article comes from the DK file; after miEnglish
  // the next request loads the UK file, and miContents shows context 0.
  void HelpOpensInTheLanguageOfTheInterface() {
    HelpProgram program(AllFiles);
    program.Main().Action("miIntroArt1")->trigger();
    QCOMPARE(program.Help().CurrentFileName(), QStringLiteral("FenloHlpDK.chm"));
    QCOMPARE(program.TopicTitle(), QStringLiteral("Vækstmodellerne og metoderne til bonitering"));
    QVERIFY(program.Help().isVisible());
    program.Main().Action("miEnglish")->trigger();
    program.Main().Action("miIntroArt2")->trigger();
    QCOMPARE(program.Help().CurrentFileName(), QStringLiteral("FenloHlpUK.chm"));
    QCOMPARE(program.TopicTitle(), QStringLiteral("Thinning regimes and how to read the tables"));
    program.Main().Action("miContents")->trigger();
    QCOMPARE(program.Help().LastContext(), 0);
    QCOMPARE(program.TopicTitle(), QStringLiteral("ORVEN help"));
    // Back returns to the article.
    program.Help().findChild<QAbstractButton*>(QStringLiteral("btnBack"))->click();
    QCOMPARE(program.TopicTitle(), QStringLiteral("Thinning regimes and how to read the tables"));
    QVERIFY(program.Help().findChild<QTreeWidget*>(QStringLiteral("tvContents"))->topLevelItemCount() > 0);
  }

  // With no files copied, the index request shows an error line in the topic browser instead of a
  // page, naming the Danish file because that is the start-up language; the three leading spaces
  // are part of the expected text.
  void AMissingHelpFileIsSaidInTheHelpWindow() {
    HelpProgram program({});
    program.Main().Action("miIndex")->trigger();
    QCOMPARE(program.TopicText(), QStringLiteral("   Fejl: Hjælpefilen blev ikke fundet: FenloHlpDK.chm"));
  }

  void HelpPointerOnTheSiteClassLabelOpensTopic9Once() {
    HelpProgram program(AllFiles);
    program.Main().GoToPage(PageId::Site);
    // Species 0, site-quality item 2 and height item 0 are set through the session so the
    // site-class label is on screen before the pointer is armed.
    program.Run([](Session& s) { s.rgSpeciesClick(0); });
    program.Run([](Session& s) { s.rgSiteQualityClick(2); });  // site class: the site-index edits are shown
    program.Run([](Session& s) { s.rgHeightClick(0); });
    auto* label = program.Find<QLabel>("lblSiteClass");
    QVERIFY(label && label->isVisible());
    auto* button = program.Find<QAbstractButton>("sbtnHelpP3");
    QVERIFY(button->isEnabled());
    // Arming the pointer puts the what's-this cursor on the page's controls, here checked on the
    // tab sheet and the species group.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(HasHelpCursor(program.Find("TabSheet3")));
    QVERIFY(HasHelpCursor(program.Find("rgSpecies")));
    QVERIFY(program.desktop->HelpRoutes().Pointer().Active());

    QTest::mouseClick(label, Qt::LeftButton);
    // QTRY_COMPARE because the request may arrive after the click returns.
    QTRY_COMPARE(program.Help().Requests(), 1);
    QCOMPARE(program.Help().LastContext(), 9);
    QCOMPARE(program.TopicTitle(), QStringLiteral("Bestemmelse af bonitet"));
    // One click disarms the pointer and clears the cursor from every control listed for the Site
    // page.
    for (std::string_view name : HelpCursorControls(PageId::Site))
      QVERIFY2(!HasHelpCursor(program.Find(std::string(name).c_str())), name.data());

    // A second click on the same label must not open help again: processEvents lets any queued
    // request land before the count is checked to still be 1.
    QTest::mouseClick(label, Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(program.Help().Requests(), 1);
  }

  // A pointer click is not swallowed: the third species button (index 2) both opens context 4 and
  // selects species 2 in the session.
  void HelpPointerClickStillDoesTheControlsWork() {
    HelpProgram program(AllFiles);
    program.Main().GoToPage(PageId::Site);
    program.Run([](Session& s) { s.rgSpeciesClick(0); });
    QTest::mouseClick(program.Find<QAbstractButton>("sbtnHelpP3"), Qt::LeftButton);
    // The third species item: help on the species, and the species chosen.
    auto* species = program.Find("rgSpecies");
    auto buttons = species->findChildren<QAbstractButton*>();
    QVERIFY(buttons.size() >= 3);
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    QTRY_COMPARE(program.Help().LastContext(), 4);
    QCOMPARE(program.session().SiteView.rgSpecies, 2);
  }

  // Leaving the page with the pointer armed disarms it and clears the cursor on the controls of
  // every page that has a help button; names that Find cannot resolve are skipped.
  void APageChangeLeavesNoHelpCursor() {
    HelpProgram program(AllFiles);
    program.Main().GoToPage(PageId::Site);
    program.Run([](Session& s) { s.rgSpeciesClick(0); });
    QTest::mouseClick(program.Find<QAbstractButton>("sbtnHelpP3"), Qt::LeftButton);
    QVERIFY(HasHelpCursor(program.Find("gbSiteQuality")));
    program.Main().GoToPage(PageId::Guide);
    QVERIFY(!program.desktop->HelpRoutes().Pointer().Active());
    for (const auto& [button, page] : HelpButtons())
      for (std::string_view name : HelpCursorControls(page))
        if (QWidget* control = program.Find(std::string(name).c_str()))
          QVERIFY2(!HasHelpCursor(control), name.data());
    // Back on the Site page the pointer stays off, so clicking a label yields no request at all,
    // counted from program start.
    program.Main().GoToPage(PageId::Site);
    QTest::mouseClick(program.Find<QLabel>("lblInventory"), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(program.Help().Requests(), 0);
  }

  // Track bars and the description answer the armed pointer when they receive focus, not only on a
  // mouse click.
  void TrackBarsAndTheDescriptionAnswerTheHelpPointerOnEntry() {
    HelpProgram program(AllFiles, " 0 1 1 0 1\n");
    WalkToTheFinalStep(program);
    // Preset 1 gives first and last thinning, which brings up the track bars the test focuses.
    program.Run([](Session& s) { s.rgPresetClick(1); });  // first and last thinning: the track bars
    program.Main().GoToPage(PageId::Thinning);
    QTest::mouseClick(program.Find<QAbstractButton>("sbtnHelpP4"), Qt::LeftButton);
    QVERIFY(HasHelpCursor(program.Find("gbThinning")));
    auto* bar = program.Find("tbThinIstart");
    QVERIFY(bar && bar->isEnabled());
    bar->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(program.Help().LastContext(), 14);
    QVERIFY(!HasHelpCursor(program.Find("gbThinning")));

    // Back from the help window to the main window.
    program.Main().activateWindow();
    QTRY_VERIFY(program.Main().isActiveWindow());
    // The same entry rule is checked for the description editor, this time with a mouse focus
    // reason.
    program.Main().GoToPage(PageId::Description);
    QTest::mouseClick(program.Find<QAbstractButton>("sbtnHelpP7"), Qt::LeftButton);
    QVERIFY(HasHelpCursor(program.Find("reDescription")));
    program.Find("reDescription")->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(program.Help().LastContext(), 28);
    QCOMPARE(program.TopicTitle(), QStringLiteral("Beskrivelse af oversigten"));
  }

  // English preferences, so the axis dialog's F1 opens context 26 with its English title.
  void F1InTheAxisDialogOpensItsTopic() {
    HelpProgram program(AllFiles, " 1 0 0 1 0\n");
    PressF1InTheAxisDialog(program);
    QTRY_COMPARE(program.Help().LastContext(), 26);
    QCOMPARE(program.TopicTitle(), QStringLiteral("Choosing the variable of an axis"));
  }

  // The large graph and the axis dialog stay on top of the main window; help
  // asked for from them must not open underneath, and help from the main
  // window afterwards need not cover everything.
  void HelpFromAStayOnTopWindowComesAboveIt() {
    // The stay-on-top flag of the help window follows the window that made the latest request: set
    // for the large graph, cleared for the main menu, set again for the axis dialog.
    HelpProgram program(AllFiles, " 1 0 0 1 0\n");
    GraphWindow& graph = program.desktop->LargeGraph();
    graph.show();
    QVERIFY(graph.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    graph.findChild<QAction*>(QStringLiteral("miGraphHelp"))->trigger();
    QTRY_COMPARE(program.Help().LastContext(), 23);
    QVERIFY(program.Help().isVisible());
    QVERIFY(program.Help().windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    program.Main().Action("miContents")->trigger();
    QVERIFY(program.Help().isVisible());
    QVERIFY(!program.Help().windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    PressF1InTheAxisDialog(program);
    QTRY_COMPARE(program.Help().LastContext(), 26);
    QVERIFY(program.Help().isVisible());
    QVERIFY(program.Help().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  // The open help window changes language with the program: its title, its
  // contents and the topic shown.
  void TheHelpWindowFollowsALanguageSwitch() {
    // Switching language while help is open re-titles the window, swaps the file, re-shows the
    // same article in the new language and rebuilds the contents tree with the new root title.
    HelpProgram program(AllFiles);
    program.Main().Action("miIntroArt2")->trigger();
    QCOMPARE(program.Help().windowTitle(), QStringLiteral("ORVEN Hjælp"));
    program.Main().Action("miEnglish")->trigger();
    QCOMPARE(program.Help().windowTitle(), QStringLiteral("ORVEN Help"));
    QCOMPARE(program.Help().CurrentFileName(), QStringLiteral("FenloHlpUK.chm"));
    QCOMPARE(program.TopicTitle(), QStringLiteral("Thinning regimes and how to read the tables"));
    auto* contents = program.Help().findChild<QTreeWidget*>(QStringLiteral("tvContents"));
    QCOMPARE(contents->topLevelItem(0)->text(0), QStringLiteral("ORVEN help"));
    program.Main().Action("miDanish")->trigger();
    QCOMPARE(program.Help().windowTitle(), QStringLiteral("ORVEN Hjælp"));
    QCOMPARE(program.TopicTitle(), QStringLiteral("Hugstbehandlinger og hvordan tabellerne læses"));
  }

  // Species 3 with site-quality item 4 brings up the soil grid; the pop-up is opened by emitting
  // the signal directly rather than by a right-click, and its first item opens context 10.
  void TheStep4PopUpWithTheSoilMethodOpensTopic10() {
    HelpProgram program(AllFiles);
    program.Main().GoToPage(PageId::Site);
    program.Run([](Session& s) { s.rgSpeciesClick(3); });
    program.Run([](Session& s) { s.rgSiteQualityClick(4); });
    auto* soil = program.Find("sgSoil");
    QVERIFY(soil->isVisible());
    ChooseFirstItemOfNextMenu();
    emit soil->customContextMenuRequested(QPoint(5, 5));
    QTRY_COMPARE(program.Help().LastContext(), 10);
    QCOMPARE(program.TopicTitle(), QStringLiteral("Data vedr. jordbunden"));
  }

  // Each case first selects the site-quality item that shows its control, then sends F1 to
  // whatever widget ends up focused and checks one new request with the expected context and
  // English title.
  void F1OnEveryControlOfTheSitePageOpensItsTopic() {
    HelpProgram program(AllFiles, " 1 0 0 1 0\n");  // English
    program.Main().GoToPage(PageId::Site);
    program.Run([](Session& s) { s.rgSpeciesClick(0); });
    program.Run([](Session& s) { s.rgSiteQualityClick(0); });
    program.Run([](Session& s) { s.rgHeightClick(0); });
    program.Run([](Session& s) { s.rgVolumeClick(0); });
    // Set on the session's site view directly, before the loop, and never reset by the cases.
    program.Run([](Session& s) { s.SiteView.ShowA0param = true; });
    struct Case {
      int method;  // the site-quality item that shows the control
      const char* control;
      int context;
      const char* title;
    } cases[] = {
        {0, "rgSpecies", 4, "Choosing the species"},
        {0, "rgSiteQuality", 5, "Determining the growth rate"},
        {0, "rgHeight", 7, "Stand height: dominant or mean height"},
        {0, "sgInventory", 8, "Repeated measurements"},
        {1, "edtStandHeight", 9, "Site index estimation"},
        {1, "edtStandAge", 9, "Site index estimation"},
        {2, "edtSiteClass", 9, "Site index estimation"},
        {3, "edtYieldClass", 9, "Site index estimation"},
        {4, "sgSoil", 10, "Soil texture data"},
        {0, "edtGcorrection", 11, "Growth parameter and basal-area growth correction"},
        {0, "rgVolume", 12, "Volume definition"},
    };
    // Starts at 0 because no help has been requested yet; each F1 must add exactly one request, so
    // a double request or a missed one fails.
    int requests = 0;
    for (const Case& c : cases) {
      program.Run([&c](Session& s) { s.rgSiteQualityClick(c.method); });
      QWidget* control = program.Find(c.control);
      QVERIFY2(control, c.control);
      // A radio group takes the focus on its first item.
      QWidget* target = control;
      // Only controls whose name starts with 'r' and that contain buttons are treated as radio
      // groups; for those, focus goes to the first button.
      if (auto items = control->findChildren<QAbstractButton*>(); c.control[0] == 'r' && !items.isEmpty())
        target = items.first();
      QVERIFY2(target->isVisible() && target->isEnabled(), c.control);
      target->setFocus(Qt::OtherFocusReason);
      // Focus may settle on a child of the target, so either holding it or containing the focus
      // widget is accepted.
      QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
      QTRY_COMPARE(program.Help().Requests(), requests + 1);
      ++requests;
      QCOMPARE(program.Help().LastContext(), c.context);
      QCOMPARE(program.TopicTitle(), QString::fromUtf8(c.title));
    }
  }

  // miTableHelp chooses its topic from the focused grid: thinning gives 21, remaining gives 22 by
  // F1, and before-thinning gives 20.
  void TheTablesHelpFollowsTheFocusedGrid() {
    HelpProgram program(AllFiles, " 0 1 1 0 1\n");  // Danish, no welcome window to take the focus
    WalkToTheFinalStep(program);
    program.Main().GoToPage(PageId::Tables);
    auto* thinning = program.Find("sgThinning");
    thinning->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(thinning->hasFocus());
    program.Main().Action("miTableHelp")->trigger();
    QCOMPARE(program.Help().LastContext(), 21);
    QCOMPARE(program.TopicTitle(), QStringLiteral("Tabellen Tynding"));
    auto* remaining = program.Find("sgRemaining");
    remaining->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(remaining->hasFocus());
    QTest::keyClick(remaining, Qt::Key_F1);
    QTRY_COMPARE(program.Help().LastContext(), 22);
    program.Find("sgBeforeThin")->setFocus(Qt::OtherFocusReason);
    program.Main().Action("miTableHelp")->trigger();
    QCOMPARE(program.Help().LastContext(), 20);
  }

  // Each Tables-page pop-up must be a custom context menu; two controls share context 18, so the
  // help is reset to context 0 between cases, otherwise the second 18 could pass on the earlier
  // request.
  void TheTablesPagesHelpPopUpsOpenTheirTopics() {
    HelpProgram program(AllFiles, " 1 0 0 1 0\n");
    WalkToTheFinalStep(program);
    program.Main().GoToPage(PageId::Tables);
    const std::pair<const char*, int> cases[] = {{"rgShowYears", 19}, {"rgThinInterval", 18}, {"edtThinYear", 18}};
    for (const auto& [control, context] : cases) {
      QWidget* widget = program.Find(control);
      QVERIFY2(widget && widget->contextMenuPolicy() == Qt::CustomContextMenu, control);
      ChooseFirstItemOfNextMenu();
      emit widget->customContextMenuRequested(QPoint(3, 3));
      QTRY_COMPARE(program.Help().LastContext(), context);
      program.Help().ShowContext(0);
    }
    // The last reset also proves ShowContext(0) shows the contents topic in English.
    QCOMPARE(program.TopicTitle(), QStringLiteral("ORVEN help"));
  }

  void TheQuickGuideShowsTheFileOrOnlyTheErrorLine() {
    {
      HelpProgram program(AllFiles);
      auto* info = program.Find<QTextBrowser>("reInfo");
      QVERIFY(info->toPlainText().startsWith(QStringLiteral("Kvikguide til ORVEN")));
      program.Main().Action("miEnglish")->trigger();
      QVERIFY(info->toPlainText().startsWith(QStringLiteral("Quick guide to ORVEN")));
      QVERIFY(info->toPlainText().contains(QStringLiteral("10.\tTables, graphs and description.")));
    }
    // With only the DK file, switching to English replaces the quick guide by a single error line
    // naming the UK file.
    HelpProgram program({"FenloInfDK.rtf"});
    program.Main().Action("miEnglish")->trigger();
    QCOMPARE(program.Find<QTextBrowser>("reInfo")->toPlainText(),
             QStringLiteral("   Error: The information file was not found: FenloInfUK.rtf"));
  }

  // With no files, the description comes from built-in text whose third line, index 2, is the
  // table heading; value(2) returns an empty string if fewer lines exist, so the comparison fails
  // cleanly.
  void TheDescriptionIsKeptAfterTypingAndRestoredByANewTable() {
    HelpProgram program({});
    WalkToTheFinalStep(program);
    auto* description = program.Find<QTextEdit>("reDescription");
    QCOMPARE(description->toPlainText().split(QLatin1Char('\n')).value(2), QStringLiteral("Produktionsoversigt"));
    program.Main().Action("miEnglish")->trigger();
    QCOMPARE(description->toPlainText().split(QLatin1Char('\n')).value(2), QStringLiteral("Growth and yield table"));

    program.Main().GoToPage(PageId::Description);
    description->setFocus();
    // Typing marks the description edited and the table changed; the later language switch must
    // then leave the typed text as it is.
    QTest::keyClicks(description, "Beech on loam");
    QTRY_VERIFY(program.session().DescriptionEdited);
    QVERIFY(program.session().TableChanged);
    const QString typed = description->toPlainText();
    QVERIFY(typed.contains(QStringLiteral("Beech on loam")));
    program.Main().Action("miDanish")->trigger();
    QCOMPARE(description->toPlainText(), typed);

    // The queued answer is consumed by the question miNew asks; afterwards the edited flag is
    // cleared and the Danish heading is rebuilt.
    program.presenter.answers = {true};  // clear everything without saving
    program.Main().Action("miNew")->trigger();
    QVERIFY(!program.session().DescriptionEdited);
    QCOMPARE(description->toPlainText().split(QLatin1Char('\n')).value(2), QStringLiteral("Produktionsoversigt"));
  }

  // With the template files present the description starts from the file, whose first character is
  // bold; text typed at the end must survive a save, a new table and a reopen unchanged.
  void TheDescriptionIsSavedAndReopenedWithTheTable() {
    HelpProgram program({"FenloDesDK.rtf", "FenloDesUK.rtf"});
    WalkToTheFinalStep(program);
    auto* description = program.Find<QTextEdit>("reDescription");
    // The template file, with its title in bold.
    QTextCursor title(description->document());
    // charFormat reports the format of the character just before the cursor, so moving one
    // character forward reads the first character.
    title.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(title.charFormat().fontWeight(), int(QFont::Bold));
    program.Main().GoToPage(PageId::Description);
    description->setFocus();
    description->moveCursor(QTextCursor::End);
    QTest::keyClicks(description, "Thinned from below");
    QTRY_VERIFY(program.session().DescriptionEdited);
    const QString typed = description->toPlainText();

    const std::string path = program.folder.Path("beech.orven").toStdString();
    QVERIFY(program.session().Save(path));
    // A different answer from the previous test; the check that follows only needs the typed line
    // to be gone.
    program.presenter.answers = {false};
    program.Main().Action("miNew")->trigger();
    QVERIFY(!description->toPlainText().contains(QStringLiteral("Thinned from below")));
    program.Run([&path](Session& s) { s.Open(path); });
    QCOMPARE(description->toPlainText(), typed);
  }

  // The About window shows its language's file, recognised by a heading found only in the file, or
  // falls back to built-in text ending in a version line when no file exists.
  void TheAboutWindowShowsItsFileOrTheBuiltInText() {
    {
      HelpProgram program(AllFiles);
      program.Main().Action("miAbout")->trigger();
      AboutWindow& about = program.desktop->About();
      QVERIFY(about.isVisible());
      QCOMPARE(about.windowTitle(), QStringLiteral(" Om ORVEN"));
      auto* text = about.findChild<QTextBrowser*>(QStringLiteral("reAbout"));
      QVERIFY(text->toPlainText().startsWith(QStringLiteral("ORVEN 1.0")));
      QVERIFY(text->toPlainText().contains(QStringLiteral("Filer")));  // a heading of the file only
      // The window is the same object after the language switch, so the text pointer stays valid;
      // hiding it makes miAbout show it again.
      about.hide();
      program.Main().Action("miEnglish")->trigger();
      program.Main().Action("miAbout")->trigger();
      QCOMPARE(about.windowTitle(), QStringLiteral(" About ORVEN"));
      QVERIFY(text->toPlainText().contains(QStringLiteral("Species and models")));
    }
    HelpProgram program({});
    program.Main().Action("miAbout")->trigger();
    auto* text = program.desktop->About().findChild<QTextBrowser*>(QStringLiteral("reAbout"));
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("ORVEN 1.0")));
    QVERIFY(text->toPlainText().endsWith(QStringLiteral("ORVEN version 1.0, 2026")));
  }

  // F1, the help pop-up and the help button's pointer open the same topic for
  // a control of each page with help; an edit inside a thinning-preset group
  // answers its group's pop-up.
  void EveryRoadToHelpOpensTheSameTopic() {
    // Each case reaches help three ways in turn, F1, the pop-up's first item and the page's
    // help-button pointer, and each way must add exactly one request with the case's context.
    HelpProgram program(AllFiles, " 1 0 0 1 0\n");
    WalkToTheFinalStep(program);
    const struct Case {
      PageId page;
      const char* control;
      int context;
    } cases[] = {
        {PageId::Site, "rgVolume", 12},
        {PageId::Thinning, "sgConstraints", 16}, {PageId::Thinning, "sgInitState", 17},
        {PageId::Thinning, "edtStartAge", 15},   {PageId::Tables, "rgShowYears", 19},
        {PageId::Description, "reDescription", 28},
    };
    // Counts from whatever the walk left, and moves forward after each checked request.
    int asked = program.Help().Requests();
    for (const Case& c : cases) {
      const QByteArray what = QByteArray(c.control);
      program.Main().GoToPage(c.page);
      QCOMPARE(program.Main().CurrentPage(), c.page);
      // The help window opened last has the keyboard.
      program.Main().activateWindow();
      QTRY_VERIFY(program.Main().isActiveWindow());
      QWidget* control = program.Find(c.control);
      QVERIFY2(control && control->isVisible() && control->isEnabled(), what);
      QWidget* target = control;
      // A group with radio buttons is focused and clicked through its first button.
      if (auto items = control->findChildren<QRadioButton*>(); !items.isEmpty()) target = items.first();
      auto opened = [&](const char* road) {
        const QByteArray where = what + " by " + road;
        QTRY_VERIFY2(program.Help().Requests() == asked + 1, where);
        QVERIFY2(program.Help().LastContext() == c.context, where + " opened " +
                                                               QByteArray::number(program.Help().LastContext()));
        asked = program.Help().Requests();
      };

      // Set again until it holds: the activation gives the page's last focus back.
      QTRY_VERIFY2((target->setFocus(Qt::OtherFocusReason),
                    target->hasFocus() || target->isAncestorOf(QApplication::focusWidget())),
                   what);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
      opened("F1");

      ChooseFirstItemOfNextMenu();
      emit control->customContextMenuRequested(QPoint(3, 3));
      opened("pop-up");

      // HelpButtons pairs a button name with its page; the first pair whose page matches this case
      // gives the button to arm the pointer.
      const auto button = std::find_if(HelpButtons().begin(), HelpButtons().end(),
                                       [&c](const auto& b) { return b.second == c.page; });
      QVERIFY2(button != HelpButtons().end(), what);
      // Away from the control: the description answers the pointer on entry.
      program.Find("pcTabSheets")->setFocus(Qt::OtherFocusReason);
      // Focus was moved to the tab sheets first so that the click below, not an earlier focus, is
      // what answers the pointer.
      QTest::mouseClick(program.Find<QAbstractButton>(std::string(button->first).c_str()), Qt::LeftButton);
      QVERIFY2(program.desktop->HelpRoutes().Pointer().Page() == c.page, what);
      auto* area = qobject_cast<QAbstractScrollArea*>(target);
      // Scroll areas get mouse events on their viewport, so the click goes there; otherwise the
      // target itself is clicked.
      QTest::mouseClick(area ? area->viewport() : target, Qt::LeftButton, {}, QPoint(4, 4));
      opened("help pointer");
      QVERIFY2(!program.desktop->HelpRoutes().Pointer().Active(), what);
    }
  }

private:
  // A beech stand of site class 1.5 with the heavy standard regime, through
  // to the final step that enables the description.
  static void WalkToTheFinalStep(HelpProgram& program) {
    // Both walk stages run in one handler on the session; the final step must then be enabled for
    // the description checks.
    program.Run([](Session& s) {
      WalkToTheThinningPage(s);
      FinishTheWalk(s);
    });
    QVERIFY(program.session().Steps.FinalEnabled);
  }
};

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
