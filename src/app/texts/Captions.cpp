/*
 * Applies two-language caption tables to a widget tree by object name. ApplyCaptions looks up each
 * name below root, picks the Danish or English text and writes it according to the kind of object
 * found: menu, action, group box, label, button, or else a tab page. ApplyAccessibleNames writes
 * the text as a widget's accessible name instead. Both functions warn about each name that matches
 * nothing and return those names. WithoutMnemonic strips the & markers, so a spoken name carries
 * no ampersands.
 */
#include "app/texts/Captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace orven {

QStringList ApplyCaptions(QObject* root, std::span<const Caption> captions, bool english) {
  QStringList unknown;
  for (const Caption& caption : captions) {
    // findChild searches all descendants, not only the direct children of root.
    QObject* object = root->findChild<QObject*>(QString::fromUtf8(caption.Name));
    if (!object) {
      unknown << QString::fromUtf8(caption.Name);
      qWarning("A caption names no control below %s: %s", qPrintable(root->objectName()), caption.Name);
      continue;
    }
    const QString text = Pick(caption, english);
    // The casts run from the most specific kind to the plainest. A menu, group box, label or
    // button is also a QWidget, so the last branch must stay last or those objects would be taken
    // for tab pages.
    if (auto* menu = qobject_cast<QMenu*>(object)) {
      menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(object)) {
      action->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
      group->setTitle(text);
      group->setAccessibleName(WithoutMnemonic(text).trimmed());
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
      label->setText(text);
      // The input a label names is announced by that name.
      if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(WithoutMnemonic(text).trimmed());
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
      button->setText(text);
    } else if (auto* page = qobject_cast<QWidget*>(object)) {
      // A page of a tab widget: its parent is the tab widget's stack.
      for (QWidget* up = page->parentWidget(); up; up = up->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
          const int index = tabs->indexOf(page);
          // A widget whose nearest tab widget does not hold it as a page gets no text and is not
          // reported as unknown.
          if (index >= 0) tabs->setTabText(index, text);
          break;
        }
    }
  }
  return unknown;
}

QStringList ApplyAccessibleNames(QObject* root, std::span<const Caption> names, bool english) {
  QStringList unknown;
  for (const Caption& name : names) {
    // Only widgets are looked up here, so a name that matches only an action counts as unknown.
    if (auto* widget = root->findChild<QWidget*>(QString::fromUtf8(name.Name))) {
      widget->setAccessibleName(Pick(name, english));
      continue;
    }
    unknown << QString::fromUtf8(name.Name);
    qWarning("A caption names no control below %s: %s", qPrintable(root->objectName()), name.Name);
  }
  return unknown;
}

QString WithoutMnemonic(QString text) {
  // "&&" is a literal ampersand; a single "&" marks the mnemonic.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

}  // namespace orven
