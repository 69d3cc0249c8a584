/*
 * Paints its picture, made once at the widget's size when first asked for, at the top left.
 */
#include "ui/toolkit/PictureBox.h"

#include <QPainter>

namespace zonivo {

PictureBox::PictureBox(QWidget* parent, PictureMaker make)
    : QWidget(parent), picture_(std::move(make)) {}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, Picture());
}

}  // namespace zonivo
