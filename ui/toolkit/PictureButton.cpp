/*
 * Paints the pressed or the normal picture stretched over the button, and turns Return and Enter
 * into a click.
 */
#include "ui/toolkit/PictureButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace zonivo {

PictureButton::PictureButton(QWidget* parent, PictureMaker normal, PictureMaker pressed)
    : QAbstractButton(parent), normal_(std::move(normal)), pressed_(std::move(pressed)) {
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Each picture is made at the size of its first drawing and kept, then scaled to rect() after a
  // resize.
  p.drawPixmap(rect(), (isDown() ? pressed_ : normal_).At(size()));
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QAbstractButton::keyPressEvent(event);
    return;
  }
  event->accept();
  click();
}

}  // namespace zonivo
