#pragma once

#include <QObject>
#include <string_view>

#include "session/HelpTopics.h"

class QWidget;

namespace orven {

class HelpWindow;
class MainWindow;
class SessionController;

// Every road to help: F1 on every page and tool window, the help pop-up
// menus, the Help menu, the table and chart pop-ups' help items, and the help
// buttons with their help pointer. The rules (which control opens which
// topic, which controls show the help cursor) are the core's; this only finds
// the controls by their names.
class HelpRouter : public QObject {
  Q_OBJECT

public:
  HelpRouter(SessionController& controller, MainWindow& main, HelpWindow& help);
  ~HelpRouter() override;

  const HelpPointer& Pointer() const { return pointer_; }
  // Help asked for from the main window, or from the window `origin`.
  void Open(int context);
  void OpenFrom(const QWidget* origin, int context);
  // F1 anywhere in one of the tool windows, and its help item, open its topic.
  void AddWindowHelp(QWidget& window, int context);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void AddHelpKey(QWidget& page);
  void AttachHelpMenus();
  void AttachHelpMenu(QWidget& control, const QString& menu);
  void PressHelpButton(PageId page);
  void SetCursors(PageId page, bool help);
  void PageChanged();
  // The nearest control, from `widget` up to its page, that has a name.
  template <class Rule>
  bool Serve(QWidget* widget, Rule rule);

  SessionController& controller_;
  MainWindow& main_;
  HelpWindow& help_;
  HelpPointer pointer_;
};

}  // namespace orven
