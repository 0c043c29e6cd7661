#pragma once

#include <QColor>
#include <QMargins>
#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;

namespace orven {

// The cell delegate of the editable grids: the session keeps the cell texts,
// so the editor reports every keystroke. A grid that paints its cells by a
// rule of colours gives the look of a cell and where its text stands.
class EditReportingDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  struct Look {
    QColor Background;
    QColor Text;
  };
  using Keystroke = std::function<void(const QModelIndex& index, const QString& text, QLineEdit* editor)>;
  using LookOf = std::function<Look(const QModelIndex& index, bool selected)>;
  // How the text shown is written into an open editor.
  enum class EditorText {
    Always,      // every time the view asks
    WhenOther,   // only when it differs, so the caret stays where the user put it
    OnceAtStart  // only when the editor opens: later repaints leave the typing alone
  };

  explicit EditReportingDelegate(QObject* parent, EditorText editorText = EditorText::Always);

  void SetKeystroke(Keystroke keystroke) { keystroke_ = std::move(keystroke); }
  // The editor fills its cell without a frame.
  void SetFrameless(bool frameless) { frameless_ = frameless; }
  // Cells painted in the colours `look` gives, the text inside `margins`
  // (clipped to the cell when `clip`); without a look the style paints them.
  void SetLook(LookOf look, std::function<QMargins()> margins, bool clip);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
  EditorText editorText_;
  bool frameless_ = false;
  bool clip_ = false;
  Keystroke keystroke_;
  LookOf look_;
  std::function<QMargins()> margins_;
};

}  // namespace orven
