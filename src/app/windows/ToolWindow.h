#pragma once

#include <QWidget>

namespace orven {

class SessionController;

// A window that stays on top of the main window and writes its caption in the
// session's language: the large graph, the two dialogs and the About window.
// It opens over the main window, whole on the screen, wide enough for its
// caption.
class ToolWindow : public QWidget {
  Q_OBJECT

public:
  ToolWindow(SessionController& controller, const char* objectName, const char* danishCaption,
             const char* englishCaption, QSize clientSize, QWidget* mainWindow);

  virtual void SetLanguage();
  // The width at which a title bar shows the caption whole, its buttons beside it.
  int CaptionWidth() const;

protected:
  void showEvent(QShowEvent* event) override;

  SessionController& controller_;

private:
  void PlaceOverMainWindow();

  const char* danishCaption_;
  const char* englishCaption_;
  bool placed_ = false;  // shown before: the user may have moved it
};

}  // namespace orven
