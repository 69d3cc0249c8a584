#pragma once

#include <QComboBox>
#include <vector>

#include "net/Text.h"

namespace zonivo {

// A drop-down list the user can only pick from, items counted from 0. The
// mouse wheel changes the choice only while the list has the focus, so
// scrolling over a window never changes it by the way.
class ComboBox final : public QComboBox {
  Q_OBJECT

 public:
  ComboBox(QWidget* parent, const std::vector<const char*>& itemsUtf8);

  Text ComboItemText(int index) const;
  // Selects the first item that begins with `text`, letter case ignored; no
  // such item leaves the selection as it is.
  void ComboSelectText(const Text& text);
  // As ComboSelectText; when no item begins with `text`, `text` becomes an
  // extra last item and is selected, so that a value the list lacks is kept.
  // An extra item of an earlier call goes first.
  void SelectOrKeepText(const Text& text);
  int ComboCurrentIndex() const;

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  int ownItems_;

 signals:
  // The user has picked an item; never raised by a selection of the program.
  void ItemChosen();
};

}  // namespace zonivo
