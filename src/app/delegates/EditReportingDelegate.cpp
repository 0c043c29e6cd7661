/*
 * Paints cells either through the style or through a look callback. It reports each keystroke in a
 * line-edit editor to the keystroke callback. setEditorData decides by the EditorText mode whether
 * the model's text overwrites what is being typed.
 */
#include "app/delegates/EditReportingDelegate.h"

#include <QLineEdit>
#include <QPainter>

namespace orven {

EditReportingDelegate::EditReportingDelegate(QObject* parent, EditorText editorText)
    : QStyledItemDelegate(parent), editorText_(editorText) {}

void EditReportingDelegate::SetLook(LookOf look, std::function<QMargins()> margins, bool clip) {
  look_ = std::move(look);
  margins_ = std::move(margins);
  clip_ = clip;
}

void EditReportingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  if (!look_) return QStyledItemDelegate::paint(painter, option, index);
  const Look look = look_(index, (option.state & QStyle::State_Selected) != 0);
  // No margin callback means the text starts at the cell's edge.
  const QMargins margins = margins_ ? margins_() : QMargins();
  painter->save();
  painter->fillRect(option.rect, look.Background);
  painter->setPen(look.Text);
  painter->setFont(option.font);
  if (clip_) painter->setClipRect(option.rect);
  // Always one line, from the top left inside the margins; any alignment the model gives is not
  // consulted.
  painter->drawText(option.rect.marginsRemoved(margins), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

QWidget* EditReportingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    if (frameless_) line->setFrame(false);
    // A persistent index keeps pointing at the same cell if rows move while the editor is open;
    // the editor is the connection's context, so the connection ends when the editor is deleted.
    const QPersistentModelIndex at(index);
    connect(line, &QLineEdit::textEdited, line, [this, at, line](const QString& text) {
      // The callback is looked up at each keystroke, so one set after the editor opened still
      // applies.
      if (keystroke_) keystroke_(at, text, line);
    });
  }
  return editor;
}

void EditReportingDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  switch (editorText_) {
    case EditorText::Always: break;
    case EditorText::WhenOther: {
      auto* line = qobject_cast<QLineEdit*>(editor);
      // When the editor already holds the model's text, it is left untouched and the caret does
      // not move.
      if (line && line->text() == index.data(Qt::EditRole).toString()) return;
      break;
    }
    case EditorText::OnceAtStart: {
      static constexpr const char* Started = "orvenEditStarted";
      // The mark lives on the editor object itself, so every new editor starts unmarked and its
      // first fill goes through.
      if (editor->property(Started).toBool()) return;
      editor->setProperty(Started, true);
      break;
    }
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

}  // namespace orven
