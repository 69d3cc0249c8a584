#pragma once

#include <QMenu>

namespace zonivo {

// A hidden menu used only as a pop-up.
QMenu* MakePopupMenu(QWidget* owner, const char* name);

// Adds an item showing `utf8Text`, which is also its object name; the item is
// the handle its handler is connected to.
QAction* AddMenuItem(QMenu* menu, const char* utf8Text);
void SetItemVisible(QAction* item, bool visible);

// Shows the visible items of `menu` at `place` on the screen (for a click, 3
// pixels right of and below the pointer); choosing an item triggers it.
// Returns at once.
void ShowPopupMenu(QMenu* menu, QPoint place);

}  // namespace zonivo
