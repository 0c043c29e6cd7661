#include "app/windows/ToolWindow.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>

#include "app/SessionController.h"
#include "session/WindowPlacement.h"

namespace orven {
namespace {

WindowRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

ToolWindow::ToolWindow(SessionController& controller, const char* objectName, const char* danishCaption,
                       const char* englishCaption, QSize clientSize, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint),
      controller_(controller),
      danishCaption_(danishCaption),
      englishCaption_(englishCaption) {
  setObjectName(QString::fromUtf8(objectName));
  resize(clientSize);
  SetLanguage();
}

void ToolWindow::SetLanguage() {
  setWindowTitle(QString::fromUtf8(controller_.English() ? englishCaption_ : danishCaption_));
  // Opened no narrower than its caption; a fixed width grows with it.
  const int caption = CaptionWidth();
  if (width() >= caption) return;
  if (minimumWidth() == maximumWidth())
    setFixedWidth(caption);
  else
    resize(caption, height());
}

int ToolWindow::CaptionWidth() const {
  // Title bars write in a bold face of about the application's size and
  // keep room for a window icon and three buttons, each about a line square.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(windowTitle()) + 4 * (metrics.height() + 10) + 16;
}

void ToolWindow::showEvent(QShowEvent* event) {
  // These windows write their texts each time they are shown.
  SetLanguage();
  if (!event->spontaneous()) PlaceOverMainWindow();
  QWidget::showEvent(event);
}

void ToolWindow::PlaceOverMainWindow() {
  QWidget* main = parentWidget();
  if (!main) return;
  // Until a window has been shown its frame is unknown: the main window's
  // frame, from the same window manager, stands in for it.
  const QRect mainFrame = main->frameGeometry();
  const QMargins frame(main->geometry().left() - mainFrame.left(), main->geometry().top() - mainFrame.top(),
                       mainFrame.right() - main->geometry().right(), mainFrame.bottom() - main->geometry().bottom());
  const QRect current = placed_ ? frameGeometry() : QRect(pos(), size().grownBy(frame));
  const QRect screen = (main->screen() ? main->screen() : QApplication::primaryScreen())->availableGeometry();
  const WindowRect at = orven::PlaceOverMainWindow(RectOf(current), RectOf(mainFrame), RectOf(screen), placed_);
  const QSize client = QSize(at.Width, at.Height).shrunkBy(frame);
  if (client.width() < width() || client.height() < height())
    resize(std::min(client.width(), width()), std::min(client.height(), height()));
  move(at.X, at.Y);
  placed_ = true;
}

}  // namespace orven
