/*
 * Thin helpers over QMenu: menus belong to their owner widget, and items take their text as object
 * name.
 */
#include "ui/toolkit/PopupMenu.h"

namespace zonivo {

QMenu* MakePopupMenu(QWidget* owner, const char* name) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(QString::fromUtf8(name));
  return menu;
}

QAction* AddMenuItem(QMenu* menu, const char* utf8Text) {
  QAction* action = menu->addAction(QString::fromUtf8(utf8Text));
  action->setObjectName(action->text());
  return action;
}

void SetItemVisible(QAction* item, bool visible) { item->setVisible(visible); }

// popup returns at once, unlike exec, which would wait for a choice.
void ShowPopupMenu(QMenu* menu, QPoint place) { menu->popup(place); }

}  // namespace zonivo
