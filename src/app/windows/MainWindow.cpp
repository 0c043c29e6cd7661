/*
 * The main window: a tab control of seven pages, the main and pop-up menus, and the file commands.
 * Every way of changing the page goes through the session's PageChanging, which can refuse the
 * change, and a refusal is reported to the field being edited. The menus are refreshed on session
 * changes, focus changes, table view changes and page changes. FirstActivation is scheduled once,
 * from the first activation or the first show. Closing asks first, saves preferences and quits the
 * application.
 */
#include "app/windows/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "app/SessionController.h"
#include "app/pages/DescriptionPage.h"
#include "app/pages/GraphsPage.h"
#include "app/pages/GuidePage.h"
#include "app/pages/SitePage.h"
#include "app/pages/TablesPage.h"
#include "app/pages/ThinningPage.h"
#include "app/pages/WelcomePage.h"
#include "session/Navigation.h"
#include "session/Preferences.h"
#include "app/texts/MenuTexts.h"
#include "app/windows/ColumnDialog.h"
#include "app/widgets/CheckedEdit.h"
#include "app/windows/FileCommands.h"

namespace orven {

MainWindow::MainWindow(SessionController& controller, QWidget* parent)
    : QMainWindow(parent), controller_(controller) {
  setObjectName(QStringLiteral("Form1"));
  BuildMenus();
  BuildPopupMenus();
  BuildPages();
  // Made before ConnectMenus, whose file commands call it.
  files_ = new FileCommands(controller_, *this);
  ConnectMenus();
  // The design's window is 892 x 501 inside; layouts take over from there.
  setMinimumSize(900, 547);
  resize(900, 560);
  connect(&controller_, &SessionController::Changed, this, &MainWindow::RefreshMenus);
  // The enabled state depends on the focused grid or field through CurrentViewState, so every
  // focus move refreshes the menus.
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::RefreshMenus);
  // Captions are applied before the first refresh, which only sets states.
  SetLanguage();
  RefreshMenus();
}

MainWindow::~MainWindow() {
  // The child windows close while this one is half gone: no more refreshes.
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(&controller_, nullptr, this, nullptr);
  // The pages' connections to this window are cut too.
  for (Page* page : pages_) page->disconnect(this);
}

void MainWindow::BuildPages() {
  pcTabSheets_ = new QTabWidget(this);
  pcTabSheets_->setObjectName(QStringLiteral("pcTabSheets"));
  pages_ = {new WelcomePage(controller_, this), new GuidePage(controller_, this),
            new SitePage(controller_, this),    new ThinningPage(controller_, this),
            new TablesPage(controller_, this),  new GraphsPage(controller_, this),
            new DescriptionPage(controller_, this)};
  for (Page* page : pages_) {
    pcTabSheets_->addTab(page, QString());
    // A page can ask for the neighbouring page; that request goes through ChangePage as well.
    connect(page, &Page::StepPage, this, &MainWindow::StepPage);
  }
  // These two pages show pmStart at the point of a right-click.
  for (PageId id : {PageId::Welcome, PageId::Guide}) {
    Page* page = PageAt(id);
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [this, page](const QPoint& at) { Popup("pmStart")->popup(page->mapToGlobal(at)); });
  }
  auto* tables = static_cast<TablesPage*>(PageAt(PageId::Tables));
  // Queued: focus changes while the window is torn down reach no half-destroyed menus.
  connect(tables, &TablesPage::ViewStateChanged, this, &MainWindow::RefreshMenus, Qt::QueuedConnection);
  connect(tables, &TablesPage::ColumnDialogRequested, this, &MainWindow::ShowColumnDialog);
  setCentralWidget(pcTabSheets_);
  pcTabSheets_->tabBar()->installEventFilter(this);
  pcTabSheets_->installEventFilter(this);
  // currentChanged reaches PageChanged for every change. The changes made by ShowPage and
  // ChangePage set changing_ to mark that the session was already asked.
  connect(pcTabSheets_, &QTabWidget::currentChanged, this, &MainWindow::PageChanged);
}

PageId MainWindow::CurrentPage() const { return PageAtIndex(pcTabSheets_->currentIndex()).value_or(PageId::Welcome); }

// Asks the session but ignores its answer and passes no field. It is used to bring a page back
// after a refusal.
void MainWindow::ShowPage(PageId page) {
  const PageId from = CurrentPage();
  if (page == from) return;
  PageChanging(from, page, nullptr);
  // currentChanged fires synchronously inside setCurrentIndex, so the flag covers exactly that
  // call.
  changing_ = true;
  pcTabSheets_->setCurrentIndex(PageIndex(page));
  changing_ = false;
}

// Returns the field from CheckedEdit::Holder only if it lies inside the given page and is enabled;
// otherwise it returns null.
CheckedEdit* MainWindow::FieldOn(PageId page) const {
  CheckedEdit* field = CheckedEdit::Holder();
  if (!field || !PageAt(page)->isAncestorOf(field)) return nullptr;
  return field->isEnabled() ? field : nullptr;
}

bool MainWindow::PageChanging(PageId from, PageId to, CheckedEdit* field) {
  std::optional<FocusedEdit> focused;
  // The session sees the field's object name and current text, not the widget itself.
  if (field) focused = FocusedEdit{field->objectName().toStdString(), field->text().toStdString()};
  const bool allowed = controller_.Run([&](Session& s) { return s.PageChanging(from, to, focused); });
  if (!allowed && field) field->Refused();
  return allowed;
}

bool MainWindow::ChangePage(PageId page) {
  const PageId from = CurrentPage();
  if (page == from) return true;
  // For example, a modified field on the Site page whose text the session refuses returns false
  // here, and the tab stays where it was.
  if (!PageChanging(from, page, FieldOn(from))) return false;
  changing_ = true;
  pcTabSheets_->setCurrentIndex(PageIndex(page));
  changing_ = false;
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every way of the page control to change the page asks first.
  QTabBar* tabs = pcTabSheets_->tabBar();
  // A left click on another enabled tab goes through ChangePage. The event is consumed, so QTabBar
  // never switches by itself. Other buttons, empty areas and the current tab are passed on.
  if (watched == tabs) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int tab = tabs->tabAt(mouse->position().toPoint());
        const std::optional<PageId> page = PageAtIndex(tab);
        if (mouse->button() != Qt::LeftButton || !page || page == CurrentPage()) return false;
        if (tabs->isTabEnabled(tab)) ChangePage(*page);
        return true;
      }
      // The wheel would switch tabs without asking, so it is swallowed.
      case QEvent::Wheel: return true;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // For example, Right on the page at index 2 targets index 3. At either end PageAtIndex
        // gives nothing, and the key is still consumed; Home and End are swallowed as well.
        const int step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        if (step == 0) return key == Qt::Key_Home || key == Qt::Key_End;
        if (const std::optional<PageId> target = PageAtIndex(PageIndex(CurrentPage()) + step)) ChangePage(*target);
        return true;
      }
      default: return false;
    }
  }
  if (watched == pcTabSheets_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier)) return false;
    int step = 0;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown) step = 1;
    if (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_PageUp) step = -1;
    // Ctrl+Shift+Tab can arrive as Tab with Shift held, which also steps back.
    if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)) step = -1;
    if (step == 0) return false;
    StepPage(step);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowColumnDialog() {
  // Modeless: the table stays usable while the dialog is open.
  if (auto* dialog = findChild<ColumnDialog*>(QStringLiteral("VariableForm"))) {
    // Nothing happens unless a child dialog named VariableForm exists; it is shown, raised and
    // activated again rather than created.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  }
}

// If the neighbour is the current page, ChangePage returns true without any change.
void MainWindow::StepPage(int direction) { ChangePage(NeighbourPage(CurrentPage(), direction)); }

void MainWindow::GoToPage(PageId target) {
  // Stops at the first refused step, so the window stays on the last page that was allowed.
  for (PageId page : PagesOnTheWay(CurrentPage(), target))
    if (!ChangePage(page)) return;
}

void MainWindow::PageChanged(int index) {
  const PageId from = shownPage_;
  const PageId page = PageAtIndex(index).value_or(PageId::Welcome);
  shownPage_ = page;
  if (!changing_ && from != page) {
    // A change that did not ask first, as a screen reader's choice of a tab:
    // a refused field brings its page back.
    const QPointer<CheckedEdit> field = FieldOn(from);
    if (!PageChanging(from, page, field)) {
      // The switch back is deferred until after the tab widget's signal handler has returned.
      QTimer::singleShot(0, this, [this, from, field] {
        ShowPage(from);
        if (field) field->Refused();
      });
      return;
    }
  }
  // The held field is released only once the new page is accepted.
  CheckedEdit::Release();
  controller_.Run([page](Session& s) { s.PageShown(page); });
  // The description page takes the keyboard on its page tab, not in the text.
  if (page == PageId::Description) pcTabSheets_->setFocus();
  RefreshMenus();
}

ViewState MainWindow::CurrentViewState() const {
  ViewState view;
  view.Page = CurrentPage();
  view.LargeGraphVisible = largeGraphVisible_;
  // Only the Tables and Thinning pages add their focus to the view.
  if (view.Page == PageId::Tables) static_cast<const TablesPage*>(PageAt(PageId::Tables))->DescribeFocus(view);
  if (view.Page == PageId::Thinning) static_cast<const ThinningPage*>(PageAt(PageId::Thinning))->DescribeFocus(view);
  return view;
}

void MainWindow::SetLargeGraphVisible(bool visible) {
  largeGraphVisible_ = visible;
  RefreshMenus();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // activated_ makes this happen once, whichever comes first, this event or showEvent.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
    activated_ = true;
    // After the window is painted, as the design's activation handler.
    QTimer::singleShot(0, this, &MainWindow::FirstActivation);
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Offscreen and some window managers never activate; start from the show.
  if (!activated_) {
    activated_ = true;
    QTimer::singleShot(0, this, &MainWindow::FirstActivation);
  }
}

void MainWindow::FirstActivation() {
  if (!missingParameters_.empty()) {
    // When parameters are missing, the error is shown and the window closes without asking, as
    // closeEvent skips its question in that case.
    controller_.presenter().Show({MessageKind::Error, missingParameters_, {}});
    close();
    return;
  }
  if (controller_.session().ReturningUser()) {
    // After a fixed delay, the session may name a page for a returning user; GoToPage walks there,
    // and each step asks first.
    QTimer::singleShot(864, this, [this] {
      if (const std::optional<PageId> page = controller_.session().ReturningUserPage(CurrentPage())) GoToPage(*page);
    });
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  Session& s = controller_.session();
  if (missingParameters_.empty() && !controller_.Confirm(s.CloseQuestion())) {
    event->ignore();
    return;
  }
  // Preferences are written only when WelcomeAccepted is set.
  if (s.WelcomeAccepted) WritePreferencesFile(PreferencesFileName, s.PreferencesToSave());
  event->accept();
  // Closing the main window ends the program, also with other windows open.
  QTimer::singleShot(0, qApp, &QApplication::quit);
}

}  // namespace orven
