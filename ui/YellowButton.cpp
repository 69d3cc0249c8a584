/*
 * Makes a picture button whose normal and pressed faces are yellow pictures that carry the
 * caption.
 */
#include "ui/YellowButton.h"

#include "ui/Pictures.h"
#include "ui/toolkit/Controls.h"

namespace zonivo {

PictureButton* MakeYellowButton(QWidget* parent, const char* name, QRect place,
                                const char* captionUtf8) {
  // For a given pressed state, returns a maker that draws the face at whatever size the button
  // asks for.
  const auto picture = [captionUtf8](bool pressed) {
    return [captionUtf8, pressed](QSize size) {
      return YellowButtonPicture(size, captionUtf8, pressed);
    };
  };
  return MakePictureButton(parent, name, place, captionUtf8, picture(false), picture(true));
}

}  // namespace zonivo
