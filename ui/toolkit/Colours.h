#pragma once

#include <QColor>

namespace zonivo::colour {

// The colours of the program's windows, in one place.
// The background of every window.
inline const QColor kWindowBackground(0, 136, 255);
// The text of labels and links on that background.
inline const QColor kLabelText(Qt::white);
// The text of edit boxes and drop-down lists, on white.
inline const QColor kEntryText(0, 128, 128);
// The text of the list views, on white.
inline const QColor kListText(0, 96, 192);

}  // namespace zonivo::colour
