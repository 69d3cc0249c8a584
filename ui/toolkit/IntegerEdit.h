#pragma once

#include <QLineEdit>

#include "net/Text.h"

namespace zonivo {

// `text` read as a whole number: leading white space skipped, an optional
// sign, the digits up to the first other character (none gives 0), clamped
// to the 32-bit signed range; written in decimal, 0 as the empty text.
Text NormalisedInteger(const Text& text);

// An edit box for whole numbers: typing, from the keyboard or an input
// method, takes only "-" and the digits, while control keys and pastes work as
// usual. Losing the focus to another control or window normalises the text,
// but not to the box's own context menu. Text set by the program stays as it
// is until then.
class IntegerEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit IntegerEdit(QWidget* parent);

  // Normalises the text now, as losing the focus does.
  void Tidy();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace zonivo
