#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace orven {

// An edit whose text the session checks when the edit is left and when
// Return is pressed in it. A refused text keeps the focus in the edit with
// the text selected, so the field cannot be left while it is invalid.
class CheckedEdit : public QLineEdit {
  Q_OBJECT

public:
  using Check = std::function<bool(const QString& text)>;

  explicit CheckedEdit(const char* objectName, QWidget* parent = nullptr);

  // The check; true when the text was taken.
  void SetCheck(Check check) { check_ = std::move(check); }
  // Shows the session's text without disturbing an edit in progress.
  void Show(const std::string& text);
  // The text was refused: the focus comes back with the text selected.
  void Refused();
  // Runs the check as leaving the edit would; true when the text was taken.
  bool RunCheck();

  // The edit the user is in: it keeps that role while a menu, the menu bar
  // or a message box has the focus, and while its page is being left, and
  // loses it when the focus moves on to another control of its window.
  static CheckedEdit* Holder() { return holder_.data(); }
  // Its page was left with its value checked: the edit holds nothing more.
  static void Release() { holder_ = nullptr; }

signals:
  void Entered();  // the edit got the focus

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  Check check_;
  bool checking_ = false;
  static QPointer<CheckedEdit> holder_;
};

}  // namespace orven
