#pragma once

#include <QAbstractButton>

#include "ui/toolkit/PictureBox.h"

namespace zonivo {

// A button drawn from two pictures of its size, one for its pressed state,
// each made when first drawn; no text. With the focus it takes Enter as well
// as Space.
class PictureButton final : public QAbstractButton {
  Q_OBJECT

 public:
  PictureButton(QWidget* parent, PictureMaker normal, PictureMaker pressed);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  LazyPicture normal_;
  LazyPicture pressed_;
};

}  // namespace zonivo
