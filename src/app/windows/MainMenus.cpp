// The main window's menus: built from the item table, captions and icons by
// language, enabled and checked from the session's menu rule.
#include <QActionGroup>
#include <QMenuBar>

#include "app/SessionController.h"
#include "app/pages/Page.h"
#include "app/resources/Pictures.h"
#include "app/texts/MenuTexts.h"
#include "app/widgets/CheckedEdit.h"
#include "app/windows/FileCommands.h"
#include "app/windows/MainWindow.h"

namespace orven {
namespace {

// The icon of each item that has one.
constexpr std::pair<const char*, const char*> MenuIcons[] = {
    {"miNew", "new"},
    {"miSave", "save"},
    {"miSaveAs", "saveas"},
    {"miExport", "export"},
    {"miCopySelection", "copyselection"},
    {"miCopyTables", "copytables"},
    {"miClearTable", "cleartable"},
    {"miDeleteEntry", "deleteentry"},
    {"miOpenExisting", "openexisting"},
    {"miVariableSelection", "variables"},
    {"miListOfVariables", "variables"},
    {"miLargeGraph", "largegraph"},
    {"miIncFontm", "incfont"},
    {"miDecFontm", "decfont"},
    {"miVertShiftGraph", "vertshift"},
    {"miShowA0param", "showa0"},
    {"miTabDelim", "tabdelim"},
    {"miSemiColon", "semicolon"},
    {"miAutoUpdate", "autoupdate"},
    {"miUpdatem", "update"},
    {"miDanish", "danish"},
    {"miEnglish", "english"},
};

// The seventeen help pop-up menus of the pages' controls.
constexpr const char* HelpMenus[] = {"pmHelp3s1", "pmHelp3s2", "pmHelp3s3", "pmHelp3s4", "pmHelp3s5", "pmHelp3s6",
                                     "pmHelp3s7", "pmHelp4s1", "pmHelp4s2", "pmHelp4s3", "pmHelp4s4", "pmHelp4s5",
                                     "pmHelp4s6", "pmHelp5s1", "pmHelp5s2", "pmHelp5s3", "pmHelp7s1"};

}  // namespace

// Builds everything in one pass over MainMenuItems in order. A submenu is entered in popups_ when
// its row is reached, so it must come before any row that names it as Parent. Separators and plain
// items dereference their parent, so only submenus may leave Parent empty. Radio items with the
// same parent share one QActionGroup, which makes them exclusive.
void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  QHash<QString, QActionGroup*> radioGroups;
  for (const MenuItem& item : MainMenuItems()) {
    const QString name = QString::fromUtf8(item.Name);
    // A null Parent means a top-level menu on the bar.
    QMenu* parent = item.Parent ? popups_.value(QString::fromUtf8(item.Parent)) : nullptr;
    if (item.Type == MenuItem::Separator) {
      parent->addSeparator();
      continue;
    }
    if (item.Type == MenuItem::Submenu) {
      // Captions start empty; SetLanguage applies them through ApplyCaptions.
      QMenu* menu = parent ? parent->addMenu(QString()) : bar->addMenu(QString());
      menu->setObjectName(name);
      // The menu's own action gets the name plus "Action", so it can be found apart from the menu
      // object.
      menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
      popups_.insert(name, menu);
      continue;
    }
    auto* action = new QAction(this);
    action->setObjectName(name);
    // Only the first character is tested: an empty Shortcut string means no shortcut. The pointer
    // itself must not be null.
    if (*item.Shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(item.Shortcut)));
    if (item.Type == MenuItem::Check || item.Type == MenuItem::Radio) action->setCheckable(true);
    if (item.Type == MenuItem::Radio) {
      // The groups are keyed by the parent's name and live only in this pass, so a radio set
      // cannot span two submenus.
      QActionGroup*& group = radioGroups[QString::fromUtf8(item.Parent)];
      if (!group) group = new QActionGroup(this);
      group->addAction(action);
    }
    parent->addAction(action);
    addAction(action);  // shortcuts work while the menu bar is closed
    // actions_ is the lookup behind Action(name), which ConnectMenus, SetLanguage and RefreshMenus
    // rely on.
    actions_.insert(name, action);
    // This connection is made here, before ConnectMenus attaches the commands. Qt calls slots in
    // connection order, so the pending edit is committed before each command runs.
    CommitBeforeCommand(action);
  }
  // Every item in MenuIcons must exist in actions_; otherwise value() returns null and setIcon is
  // called on it.
  for (const auto& [item, icon] : MenuIcons) actions_.value(QString::fromUtf8(item))->setIcon(MenuIcon(QString::fromUtf8(icon)));
  // Hidden at start; RefreshMenus shows it once the session has a recent file.
  Action("miOpenExisting")->setVisible(false);
}

// Pop-up items get the same registration and commit hook as menu-bar items, so ConnectMenus and
// RefreshMenus handle both kinds alike.
QAction* MainWindow::NewPopupAction(QMenu* menu, const char* name) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(QString::fromUtf8(name));
  actions_.insert(action->objectName(), action);
  CommitBeforeCommand(action);
  return action;
}

// These menus are not on the menu bar. They are kept in popups_ under their object names, so
// Popup(name) and SetLanguage's help loop can find them.
void MainWindow::BuildPopupMenus() {
  auto newMenu = [this](const char* name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromUtf8(name));
    popups_.insert(menu->objectName(), menu);
    return menu;
  };
  // Welcome and Guide open this menu as their context menu; miStart leads to the Site page.
  QMenu* start = newMenu("pmStart");
  NewPopupAction(start, "miStart");

  QMenu* copy = newMenu("pmCopy");
  for (const char* name : {"miCopyGraph", "miOpenLarge", "miPrintGraph", "miPrinterSetup"}) NewPopupAction(copy, name);
  copy->addSeparator();
  // The font items are separated from the copy and print group and from the help item.
  NewPopupAction(copy, "miIncFontG");
  NewPopupAction(copy, "miDecFontG");
  copy->addSeparator();
  NewPopupAction(copy, "miGraphHelp");

  QMenu* variables = newMenu("pmVariables");
  for (const char* name : {"miSelectVariables", "miCopySelect", "miCopyAll", "miUpdate"})
    NewPopupAction(variables, name);
  variables->addSeparator();
  NewPopupAction(variables, "miIncFont");
  NewPopupAction(variables, "miDecFont");
  variables->addSeparator();
  NewPopupAction(variables, "miDelEntry");
  NewPopupAction(variables, "miTableHelp");

  // Each help menu gets one item, added directly: it is not in actions_ and has no commit hook. It
  // is named after its menu plus "Help", for example pmHelp3s1Help.
  for (const char* name : HelpMenus) {
    QMenu* help = newMenu(name);
    QAction* item = help->addAction(QString());
    item->setObjectName(QString::fromUtf8(name) + QStringLiteral("Help"));
  }
  // A second item after pmHelp4s6's help item. It is registered in actions_, so RefreshMenus
  // enables and disables it.
  NewPopupAction(Popup("pmHelp4s6"), "miDelInitEntry");
}

void MainWindow::CommitBeforeCommand(QAction* action) {
  // Connected before the command itself: a menu opened from a grid leaves its
  // cell editor pending, and the command must see what was typed.
  connect(action, &QAction::triggered, this, [this] {
    // Runs a session step only when some edit is pending; otherwise the hook does nothing.
    if (controller_.session().Typing.AnyPendingEdit()) controller_.Run([](Session& s) { s.CommitPendingEdits(); });
  });
}

// Must run after BuildMenus, BuildPopupMenus and the creation of files_, because every name must
// already be in actions_ and some slots call files_.
void MainWindow::ConnectMenus() {
  auto on = [this](const char* name, auto&& slot) { connect(Action(name), &QAction::triggered, this, slot); };
  const std::pair<const char*, PageId> pageItems[] = {
      {"miWelcome", PageId::Welcome}, {"miHowTo", PageId::Guide},       {"miSpeciesSite", PageId::Site},
      {"miThin", PageId::Thinning},   {"miGYtable", PageId::Tables},    {"miGYgraphs", PageId::Graphs},
      {"miDescription", PageId::Description}, {"miStart", PageId::Site}};
  // Each item captures its own page by value. GoToPage walks through the pages in between, and any
  // of them can refuse.
  for (const auto& [name, page] : pageItems) on(name, [this, page = page] { GoToPage(page); });
  on("miPreviousTab", [this] { StepPage(-1); });
  on("miNextTab", [this] { StepPage(+1); });
  on("miClose", [this] { close(); });
  on("miNew", [this] {
    // A declined question leaves both the page and the table as they are.
    if (!controller_.Confirm(controller_.session().NewTableQuestion())) return;
    GoToPage(PageId::Site);
    controller_.Run([](Session& s) { s.NewTable(); });
  });
  // These only emit the choice of language; the window changes no language here.
  on("miDanish", [this] { emit LanguageMenuChosen(false); });
  on("miEnglish", [this] { emit LanguageMenuChosen(true); });
  // Checkable items pass their new checked state into the session.
  on("miAutoUpdate", [this](bool checked) { controller_.Run([checked](Session& s) { s.SetAutoUpdate(checked); }); });
  on("miUpdatem", [this] { controller_.Run([](Session& s) { s.miUpdateClick(); }); });
  on("miUpdate", [this] { controller_.Run([](Session& s) { s.miUpdateClick(); }); });
  on("miVertShiftGraph",
     [this](bool checked) { controller_.Run([checked](Session& s) { s.SetVerticalShift(checked); }); });
  on("miShowA0param",
     [this](bool checked) { controller_.Run([checked](Session& s) { s.SetShowA0param(checked); }); });
  // Both radio items set the same session flag, one to true and one to false.
  on("miTabDelim", [this] { controller_.Run([](Session& s) { s.SetTabDelimiter(true); }); });
  on("miSemiColon", [this] { controller_.Run([](Session& s) { s.SetTabDelimiter(false); }); });
  // The menu bar, the tables pop-up and the main window's graph pop-up share one command for each
  // direction.
  for (const char* name : {"miIncFontm", "miIncFont", "miIncFontG"})
    on(name, [this] { controller_.Run([](Session& s) { s.IncreaseFontSize(); }); });
  for (const char* name : {"miDecFontm", "miDecFont", "miDecFontG"})
    on(name, [this] { controller_.Run([](Session& s) { s.DecreaseFontSize(); }); });
  on("miAbout", [this] { emit AboutRequested(); });

  // Commands that write the table out take the value typed into the focused
  // field first, as leaving it would; a refused value stops them, so a file
  // never holds another value than the field shows.
  auto writing = [this, on](const char* name, auto&& command) {
    on(name, [this, command] {
      // FieldOn gives a field only if it is enabled and on the current page. An unmodified field
      // skips the check; a modified field whose check fails stops the command before anything is
      // written.
      if (CheckedEdit* field = FieldOn(CurrentPage()); field && field->isModified() && !field->RunCheck()) return;
      command();
    });
  };
  writing("miSave", [this] { files_->Save(); });
  writing("miSaveAs", [this] { files_->SaveAs(); });
  // Opening reads rather than writes the table, so the typed value is not checked first.
  on("miOpen", [this] { files_->Open(); });
  on("miOpenExisting", [this] { files_->OpenExisting(); });
  writing("miExport", [this] { files_->Export(); });
  for (const char* name : {"miCopyTables", "miCopyAll"}) writing(name, [this] { files_->CopyAllTables(); });
  // Copying a selection is not wrapped either; only whole-table output is.
  for (const char* name : {"miCopySelection", "miCopySelect"}) on(name, [this] { files_->CopySelection(); });
  for (const char* name : {"miVariableSelection", "miListOfVariables", "miSelectVariables"})
    on(name, [this] { ShowColumnDialog(); });
  for (const char* name : {"miDeleteEntry", "miDelEntry"}) on(name, [this] { DeleteEntry(); });
  on("miClearTable", [this] {
    if (!controller_.Confirm(controller_.session().ClearTableQuestion())) return;
    controller_.Run([](Session& s) { s.ClearTable(); });
  });
}

// The view is taken before Run, so the session learns which grid and entry had focus when the
// command was chosen.
void MainWindow::DeleteEntry() {
  const ViewState view = CurrentViewState();
  controller_.Run([&](Session& s) { s.DeleteFocusedEntry(view); });
}

void MainWindow::SetLanguage() {
  const bool english = controller_.English();
  ApplyCaptions(this, MainMenuCaptions(), english);
  ApplyCaptions(this, PopupMenuCaptions(), english);
  ApplyCaptions(this, PageCaptions(), english);
  const QString help = QString::fromUtf8(english ? "   &Help   " : "   &Hjælp   ");
  for (QMenu* menu : popups_)
    if (menu->objectName().startsWith(QStringLiteral("pmHelp"))) menu->actions().first()->setText(help);
  // The previous-page shortcut differs between the two languages.
  Action("miPreviousTab")->setShortcut(QKeySequence(QString::fromUtf8(PreviousPageShortcut(english))));
  Action("miVertShiftGraph")
      ->setToolTip(QString::fromUtf8(english ? "Show remaining stand with/without vertical shifts in years of thinning"
                                             : "Vis blivende bestand med/uden lodrette skift i tyndingsår"));
  // QMenu shows its actions' tooltips only when this flag is set.
  Popup("miPreferences")->setToolTipsVisible(true);
  RefreshOptionItems();
  const Session& s = controller_.session();
  setWindowTitle(QString::fromStdString(s.FormCaption()));
  QAction* recent = Action("miOpenExisting");
  // Only the text is set here; RefreshMenus decides whether the item is visible and enabled.
  if (s.RecentFileShown()) {
    recent->setText(QString::fromStdString(OpenExistingCaption(s.RecentFileName)));
    recent->setToolTip(QString::fromStdString(s.RecentFileName));
  }
}

void MainWindow::RefreshOptionItems() {
  const Session& s = controller_.session();
  const bool english = s.language() == Language::English;
  // The active language is checked and disabled.
  Action("miDanish")->setChecked(!english);
  Action("miDanish")->setEnabled(english);
  Action("miEnglish")->setChecked(english);
  Action("miEnglish")->setEnabled(!english);
  // setChecked emits toggled, not triggered, so mirroring the session here runs none of the
  // connected commands again.
  Action("miAutoUpdate")->setChecked(s.AutoUpdate);
  Action("miVertShiftGraph")->setChecked(s.VerticalShift);
  Action("miShowA0param")->setChecked(s.SiteView.ShowA0param);
  Action("miTabDelim")->setChecked(s.TabDelimiter);
  Action("miSemiColon")->setChecked(!s.TabDelimiter);
}

// Runs after each session change, focus change and change of page or table view. Pop-up twins copy
// their menu-bar item's flag; for example miCopyAll follows miCopyTables.
void MainWindow::RefreshMenus() {
  const Session& s = controller_.session();
  const MenuState menus = s.Menus(CurrentViewState());
  const std::pair<const char*, bool> enabled[] = {
      {"miNew", menus.miNew},
      {"miSave", menus.miSave},
      {"miSaveAs", menus.miSaveAs},
      {"miExport", menus.miExport},
      {"miClearTable", menus.miClearTable},
      {"miDeleteEntry", menus.miDeleteEntry},
      {"miDelEntry", menus.miDelEntry},
      {"miDelInitEntry", menus.miDelInitEntry},
      {"miCopyTables", menus.miCopyTables},
      {"miCopySelection", menus.miCopySelection},
      {"miCopyAll", menus.miCopyTables},
      {"miCopySelect", menus.miCopySelection},
      {"miVariableSelection", menus.miVariableSelection},
      {"miListOfVariables", menus.miListOfVariables},
      {"miSelectVariables", menus.miVariableSelection},
      {"miLargeGraph", menus.miLargeGraph},
      {"miOpenLarge", menus.miLargeGraph},
      {"miUpdate", menus.miUpdate},
      {"miUpdatem", menus.miUpdate},
      {"miIncFont", menus.FontIncrease},
      {"miIncFontG", menus.FontIncrease},
      {"miDecFont", menus.FontDecrease},
      {"miDecFontG", menus.FontDecrease},
      {"miIncFontm", menus.miIncFontm},
      {"miDecFontm", menus.miDecFontm},
  };
  // Each name here must be in actions_, or Action returns nothing to call setEnabled on.
  for (const auto& [name, on] : enabled) Action(name)->setEnabled(on);
  RefreshOptionItems();
  setWindowTitle(QString::fromStdString(s.FormCaption()));
  QAction* recent = Action("miOpenExisting");
  // Visibility and enabling come from separate session answers, so the item can be shown but
  // disabled.
  recent->setVisible(s.RecentFileShown());
  recent->setEnabled(s.RecentFileEnabled());
  // A new table or an opened file changes the recent file.
  if (s.RecentFileShown()) {
    recent->setText(QString::fromStdString(OpenExistingCaption(s.RecentFileName)));
    recent->setToolTip(QString::fromStdString(s.RecentFileName));
  }
}

}  // namespace orven
