#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <utility>

namespace zonivo {

// Draws a picture of a given size.
using PictureMaker = std::function<QPixmap(QSize)>;

// A picture made the first time it is asked for, which is mostly the first
// paint of the control showing it. Pictures with words on them make a
// window's first font look-ups; made at the first paint, they cost nothing
// before the window is on the screen.
class LazyPicture {
 public:
  explicit LazyPicture(PictureMaker make) : make_(std::move(make)) {}

  const QPixmap& At(QSize size) {
    if (picture_.isNull()) picture_ = make_(size);
    return picture_;
  }

 private:
  PictureMaker make_;
  QPixmap picture_;
};

// A control that shows one picture of its own size.
class PictureBox final : public QWidget {
  Q_OBJECT

 public:
  PictureBox(QWidget* parent, PictureMaker make);

  const QPixmap& Picture() { return picture_.At(size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LazyPicture picture_;
};

}  // namespace zonivo
