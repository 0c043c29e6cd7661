/*
 * Connects the main window's ways of asking for help to the HelpWindow: an F1 key on each page,
 * the Help menu actions, help pop-up menus on named controls, and the help buttons that arm a help
 * pointer. Topic numbers come from the core's lookups (HelpContextOf, TableHelpContext,
 * HelpMenuContext, HelpPointer), keyed by object names, so the widgets must carry the names those
 * lookups use. The HelpPointer is the shared state. A help button press arms it and gives that
 * page's listed controls the help cursor. While it is active, an application-wide event filter
 * asks it for a topic for each pressed or focused control, clears the cursors and queues the
 * opening.
 */
#include "app/help/HelpRouter.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabWidget>

#include "app/SessionController.h"
#include "app/help/HelpWindow.h"
#include "app/pages/Page.h"
#include "app/windows/MainWindow.h"

namespace orven {
namespace {

// Walks from the focused widget up through its parents to the first of the three result grids,
// found by name. It gives nullopt when focus is in none of them, and TableHelpContext receives
// that as it is.
std::optional<ResultGrid> FocusedGrid() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (w->objectName() == QLatin1String("sgBeforeThin")) return ResultGrid::BeforeThin;
    if (w->objectName() == QLatin1String("sgThinning")) return ResultGrid::Thinning;
    if (w->objectName() == QLatin1String("sgRemaining")) return ResultGrid::Remaining;
  }
  return std::nullopt;
}

}  // namespace

HelpRouter::HelpRouter(SessionController& controller, MainWindow& main, HelpWindow& help)
    : QObject(&main), controller_(controller), main_(main), help_(help) {
  // PageAt's result is dereferenced, so every page in AllPages must exist when the router is
  // built.
  for (PageId page : AllPages) AddHelpKey(*main_.PageAt(page));

  // Connects each action with that object name, so several copies of one menu item all work; a
  // name with no action connects nothing.
  auto on = [this](const char* name, auto&& slot) {
    for (QAction* action : main_.findChildren<QAction*>(QString::fromUtf8(name)))
      connect(action, &QAction::triggered, this, slot);
  };
  on("miContents", [this] { Open(help_topic::Contents); });
  on("miIndex", [this] { help_.ShowIndex(); });
  on("miIntroArt1", [this] { Open(help_topic::Introduction1); });
  on("miIntroArt2", [this] { Open(help_topic::Introduction2); });
  on("miTableHelp", [this] { Open(TableHelpContext(FocusedGrid())); });
  on("miGraphHelp", [this] { Open(help_topic::Charts); });

  AttachHelpMenus();

  // Buttons not found in the main window are skipped; the init-capture gives the lambda its own
  // copy of the page.
  for (const auto& [name, page] : HelpButtons())
    if (auto* button = main_.findChild<QAbstractButton*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))))
      connect(button, &QAbstractButton::clicked, this, [this, page = page] { PressHelpButton(page); });
  if (auto* tabs = main_.findChild<QTabWidget*>(QStringLiteral("pcTabSheets")))
    connect(tabs, &QTabWidget::currentChanged, this, &HelpRouter::PageChanged);
  // Installed on the application, so eventFilter sees presses and focus changes of every widget;
  // the destructor removes it again.
  qApp->installEventFilter(this);
}

HelpRouter::~HelpRouter() { qApp->removeEventFilter(this); }

void HelpRouter::AddHelpKey(QWidget& page) {
  // The focused control's topic, or that of the nearest control around it that has one.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  // The page is captured by reference, which holds because the shortcut is the page's child and
  // goes with it. The walk stops at the page, so the page's own name never gives a topic. When no
  // control on the way has a topic (a negative context), F1 does nothing.
  connect(key, &QShortcut::activated, this, [this, &page] {
    for (QWidget* w = QApplication::focusWidget(); w && w != &page; w = w->parentWidget()) {
      const int context = HelpContextOf(w->objectName().toStdString());
      if (context >= 0) return Open(context);
    }
  });
}

void HelpRouter::AttachHelpMenus() {
  for (const auto& [control, menu] : HelpMenuAttachments()) {
    auto* widget = main_.findChild<QWidget*>(QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size())));
    // A control whose page shows a menu of its own keeps it.
    if (!widget || widget->contextMenuPolicy() != Qt::DefaultContextMenu) continue;
    const QString name = QString::fromUtf8(menu.data(), static_cast<qsizetype>(menu.size()));
    AttachHelpMenu(*widget, name);
    // Line edits inside the control get the same help menu when the core says the control covers
    // them.
    if (HelpMenuCoversEdits(control))
      for (QLineEdit* edit : widget->findChildren<QLineEdit*>()) AttachHelpMenu(*edit, name);
  }
}

void HelpRouter::AttachHelpMenu(QWidget& control, const QString& name) {
  QWidget* widget = &control;
  // Custom policy replaces the default menu with the customContextMenuRequested signal, which
  // carries the point the menu is shown at.
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(widget, &QWidget::customContextMenuRequested, this, [this, widget, name](const QPoint& at) {
    QMenu* popup = main_.Popup(name.toUtf8().constData());
    // An unknown menu name or an empty menu shows nothing.
    if (!popup || popup->actions().isEmpty()) return;
    // A scroll area reports the point in its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    QAction* chosen = popup->exec((area ? area->viewport() : widget)->mapToGlobal(at));
    // Only the first item leads on to help; closing the menu or choosing another item stops here.
    if (!chosen || chosen != popup->actions().first()) return;
    const std::string menuName = name.toStdString();
    // HelpMenuContext asks the predicate about named controls. For the menu "pmHelp5s3" a control
    // counts when it is enabled, for any other menu when it is visible. Capturing menuName by
    // reference holds because the predicate is used only during this call.
    Open(HelpMenuContext(menuName, [this, &menuName](std::string_view c) {
      const auto* w = main_.findChild<QWidget*>(QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())));
      return w && (menuName == "pmHelp5s3" ? w->isEnabled() : w->isVisible());
    }));
  });
}

void HelpRouter::Open(int context) { OpenFrom(&main_, context); }

// Negative contexts are dropped here, so callers can pass a lookup's result on without checking
// it.
void HelpRouter::OpenFrom(const QWidget* origin, int context) {
  if (context >= 0) help_.ShowContext(context, origin);
}

void HelpRouter::AddWindowHelp(QWidget& window, int context) {
  // WindowShortcut fires F1 anywhere in the tool window, whatever has focus; each call adds
  // another shortcut and connection, so call it once per window.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window, nullptr, nullptr, Qt::WindowShortcut);
  connect(key, &QShortcut::activated, this, [this, &window, context] { OpenFrom(&window, context); });
  for (QAction* action : window.findChildren<QAction*>(QStringLiteral("miGraphHelp")))
    connect(action, &QAction::triggered, this, [this, &window, context] { OpenFrom(&window, context); });
}

void HelpRouter::PressHelpButton(PageId page) {
  // One page's pointer at a time.
  if (const std::optional<PageId> on = pointer_.Page()) SetCursors(*on, false);
  pointer_.Press(page);
  // Cursors are set only when the pointer is active after the press, so a press that leaves it
  // inactive leaves the cursors cleared.
  if (pointer_.Active()) SetCursors(page, true);
}

void HelpRouter::SetCursors(PageId page, bool help) {
  for (std::string_view name : HelpCursorControls(page)) {
    auto* control = main_.findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!control) continue;
    if (help)
      control->setCursor(Qt::WhatsThisCursor);
    else
      control->unsetCursor();
  }
}

void HelpRouter::PageChanged() {
  pointer_.PageChanged();
  // Clears the cursors on the page of every help button, whichever page was armed.
  for (const auto& [name, page] : HelpButtons()) SetCursors(page, false);
}

template <class Rule>
bool HelpRouter::Serve(QWidget* widget, Rule rule) {
  // Climbs from the event's widget toward, but not into, its Page or the main window. Unnamed
  // widgets are skipped, so a click on an inner part of a control is served by the nearest named
  // control around it.
  for (QWidget* w = widget; w && !qobject_cast<Page*>(w) && w != &main_; w = w->parentWidget()) {
    if (w->objectName().isEmpty()) continue;
    const std::optional<PageId> page = pointer_.Page();
    const std::optional<int> context = rule(w->objectName().toStdString());
    // No topic for this name: the climb goes on to the parent.
    if (!context) continue;
    // The page was read before the rule ran, so the cursors cleared are those of the page that was
    // armed when the event came.
    if (page) SetCursors(*page, false);
    // After the event: the control's own reaction comes first in the queue
    // of what the user sees, and a help window opening now would take the
    // mouse from the click.
    QMetaObject::invokeMethod(this, [this, context = *context] { Open(context); }, Qt::QueuedConnection);
    return true;
  }
  return false;
}

bool HelpRouter::eventFilter(QObject* watched, QEvent* event) {
  // Nothing to do while no help button has armed the pointer.
  if (!pointer_.Active()) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::FocusIn) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only enabled widgets in the main window itself are served; tool windows and the help window
  // are left alone.
  if (!widget || widget->window() != &main_ || !widget->isEnabled()) return false;
  if (type == QEvent::MouseButtonPress)
    Serve(widget, [this](const std::string& name) { return pointer_.Click(name); });
  else
    Serve(widget, [this](const std::string& name) { return pointer_.Enter(name); });
  return false;  // the control does its normal work
}

}  // namespace orven
