#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace zonivo {

// A blue gradient header banner with the program's logo at its left.
QPixmap HeaderBanner(QSize size);

// The program's icon: the logo's globe on a blue tile, in the usual sizes.
QIcon ProgramIcon();

// The picture of a yellow button bearing `captionUtf8`; the pressed variant
// looks pushed in.
QPixmap YellowButtonPicture(QSize size, const char* captionUtf8, bool pressed);

}  // namespace zonivo
