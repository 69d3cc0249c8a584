/*
 * Builds each control at its place under its parent, names it after its window definition, and
 * applies the program's colours and accessible names. Every maker goes through Place, which shifts
 * the control below a drawn title bar when its parent has one. The text helpers convert between Qt
 * strings and the program's Text.
 */
#include "ui/toolkit/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <limits>

#include "ui/toolkit/Colours.h"
#include "ui/toolkit/ComboBox.h"
#include "ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/IntegerEdit.h"
#include "ui/toolkit/LinkLabel.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/QtText.h"

namespace zonivo {
namespace {

// Places are given in the client area, which a drawn frame moves below its
// title bar.
template <typename W>
W* Place(W* control, const char* name, QRect place) {
  control->setObjectName(QString::fromUtf8(name));
  // The offset is zero unless the parent has a drawn frame for placed controls; then it is the
  // frame's top-left margin.
  control->setGeometry(place.translated(DrawnFrame::ClientOrigin(control->parentWidget())));
  return control;
}

}  // namespace

QFrame* MakeFrame(QWidget* parent, const char* name, QRect place) {
  auto* frame = Place(new QFrame(parent), name, place);
  // A sunken box outline that groups the controls placed inside it.
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  return frame;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect place, const char* utf8Text) {
  auto* label = Place(new QLabel(QString::fromUtf8(utf8Text), parent), name, place);
  // A style sheet rather than a palette sets the white text on the blue window background.
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour::kLabelText.name()));
  return label;
}

LinkLabel* MakeLinkLabel(QWidget* parent, const char* name, QRect place, const char* utf8Text) {
  return Place(new LinkLabel(parent, QString::fromUtf8(utf8Text)), name, place);
}

QLineEdit* MakeEditBox(QWidget* parent, const char* name, QRect place, bool password) {
  auto* edit = Place(new QLineEdit(parent), name, place);
  // This lifts QLineEdit's default limit of 32767 characters.
  edit->setMaxLength(std::numeric_limits<int>::max());
  SetEntryColours(edit);
  if (password) {
    edit->setEchoMode(QLineEdit::Password);
    // Character code 42 is "*", which replaces the style's own echo mark.
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  }
  return edit;
}

IntegerEdit* MakeIntegerEdit(QWidget* parent, const char* name, QRect place) {
  auto* edit = Place(new IntegerEdit(parent), name, place);
  SetEntryColours(edit);
  return edit;
}

ComboBox* MakeComboBox(QWidget* parent, const char* name, QRect place,
                       const std::vector<const char*>& itemsUtf8) {
  return Place(new ComboBox(parent, itemsUtf8), name, place);
}

PictureBox* MakePictureBox(QWidget* parent, const char* name, QRect place, PictureMaker make) {
  // The maker moves into the picture box, which calls it whenever it needs a picture.
  return Place(new PictureBox(parent, std::move(make)), name, place);
}

PictureButton* MakePictureButton(QWidget* parent, const char* name, QRect place,
                                 const char* captionUtf8, PictureMaker normal,
                                 PictureMaker pressed) {
  auto* button =
      Place(new PictureButton(parent, std::move(normal), std::move(pressed)), name, place);
  // The button shows only a picture, so its caption reaches assistive tools as the accessible
  // name.
  button->setAccessibleName(QString::fromUtf8(captionUtf8));
  return button;
}

ListView* MakeListView(QWidget* parent, const char* name, QRect place, const char* accessibleUtf8,
                       const std::vector<ListColumn>& columns) {
  auto* list = Place(new ListView(parent, columns), name, place);
  // The list's name for assistive tools is given separately from its object name.
  list->setAccessibleName(QString::fromUtf8(accessibleUtf8));
  return list;
}

void SetEntryColours(QWidget* entry) {
  QPalette colours = entry->palette();
  colours.setColor(QPalette::Text, colour::kEntryText);
  // The button roles colour the face of a drop-down list that takes no typing; the text roles
  // colour edit boxes.
  colours.setColor(QPalette::ButtonText, colour::kEntryText);
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Button, Qt::white);
  entry->setPalette(colours);
}

// The text passes through ToText and ToQString in both directions, so edit boxes and captions hold
// the same Text the rest of the program uses.
Text EditText(const QLineEdit* edit) { return ToText(edit->text()); }

void SetEditText(QLineEdit* edit, const Text& text) { edit->setText(ToQString(text)); }

void SetCaption(QWidget* window, const Text& caption) {
  window->setWindowTitle(ToQString(caption));
}

}  // namespace zonivo
