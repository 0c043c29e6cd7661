#include "app/MessagePresenter.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>

namespace orven {
namespace {

// The texts break their own lines and are padded with blanks to their width.
// Qt's box wraps a text wider than about half the screen anew, which leaves
// single words on lines of their own; this box shows the lines as written.
class LineKeepingBox : public QMessageBox {
public:
  using QMessageBox::QMessageBox;

protected:
  // The box sizes itself, wrapping a wide text, when shown and on every
  // layout request; the lines are put back after each.
  bool event(QEvent* event) override {
    const bool result = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) KeepLines();
    return result;
  }

private:
  void KeepLines() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !label->wordWrap()) return;
    label->setWordWrap(false);
    layout()->activate();
    const QSize needed = layout()->totalMinimumSize();
    setFixedSize(qMax(width(), needed.width()), needed.height());
    // The change of the label asks for a layout again, which would wrap anew.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  }
};

}  // namespace

QString ScreenText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

bool BoxPresenter::Show(const Message& message) {
  // The window the user works in gets the keyboard back when the box closes,
  // so that a refused field has the focus again; a window system need not
  // hand it back by itself.
  QPointer<QWidget> working = QApplication::activeWindow();
  if (!working && parent_) working = parent_->window();
  const auto giveBack = qScopeGuard([&working] {
    if (working && working->isVisible() && QApplication::activeWindow() != working) working->activateWindow();
  });
  // Qt gives one system sound; errors, notes and questions all use it. A plain
  // box is silent.
  if (message.Kind != MessageKind::Plain) QApplication::beep();
  LineKeepingBox box(parent_);
  box.setTextFormat(Qt::PlainText);
  box.setText(ScreenText(message.Text));
  if (message.Kind == MessageKind::Question) {
    box.setWindowTitle(ScreenText(message.Caption));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }
  box.setWindowTitle(QString::fromUtf8(ApplicationTitle));
  box.setIcon(message.Kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return false;
}

}  // namespace orven
