#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace orven {

// True when `widget` is the menu bar or lies in a menu. A menu opened from
// the keyboard takes the focus without the user leaving the control he works
// in: the menus and the grids keep following that control.
inline bool IsMenuFocus(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)) return true;
  return false;
}

}  // namespace orven
