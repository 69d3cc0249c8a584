#include "ui/YellowButton.h"

#include "ui/Pictures.h"
#include "ui/toolkit/Controls.h"

namespace zonivo {

PictureButton* MakeYellowButton(QWidget* parent, const char* name, QRect place,
                                const char* captionUtf8) {
  return MakePictureButton(parent, name, place, captionUtf8,
                           YellowButtonPicture(place.size(), captionUtf8, false),
                           YellowButtonPicture(place.size(), captionUtf8, true));
}

}  // namespace zonivo
