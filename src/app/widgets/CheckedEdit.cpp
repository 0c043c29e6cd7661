#include "app/widgets/CheckedEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>

#include "session/FieldLeaving.h"

namespace orven {
namespace {

FocusMove MoveOf(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::ActiveWindowFocusReason: return FocusMove::ToOtherWindow;
    case Qt::PopupFocusReason: return FocusMove::ToPopupMenu;
    case Qt::MenuBarFocusReason: return FocusMove::ToMenuBar;
    default: return FocusMove::ToControl;
  }
}

}  // namespace

QPointer<CheckedEdit> CheckedEdit::holder_;

CheckedEdit::CheckedEdit(const char* objectName, QWidget* parent) : QLineEdit(parent) {
  setObjectName(QString::fromUtf8(objectName));
  // Another control of the window taking the focus ends the holding, also
  // when the edit itself saw no focus event (its page was hidden).
  static const bool watching = [] {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
      CheckedEdit* holder = holder_.data();
      // While its page is hidden the edit holds on, for the page change to check it.
      if (!holder || !now || now == holder || qobject_cast<QMenuBar*>(now) || !holder->isVisible()) return;
      if (now->window() == holder->window()) holder_ = nullptr;
    });
    return true;
  }();
  (void)watching;
}

void CheckedEdit::Show(const std::string& text) {
  // Text being typed stays until its check has run: a refresh for another
  // reason (a menu command, a timer) must not write the old value back.
  if (hasFocus() && isModified()) return;
  const QString shown = QString::fromStdString(text);
  if (this->text() != shown) setText(shown);
}

void CheckedEdit::Refused() {
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

void CheckedEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  holder_ = this;
  if (MovesBetweenFields(MoveOf(event->reason())) && !checking_) emit Entered();
}

void CheckedEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!FieldCheckRuns(MoveOf(event->reason()), isEnabled(), isVisible())) return;
  if (holder_ == this) holder_ = nullptr;
  RunCheck();
}

void CheckedEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    RunCheck();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool CheckedEdit::RunCheck() {
  if (checking_ || !check_) return true;
  checking_ = true;
  const bool taken = check_(text());
  if (taken)
    setModified(false);  // the session's text may be shown again
  else
    Refused();
  checking_ = false;
  return taken;
}

}  // namespace orven
