/*
 * A pick-only drop-down that selects items by a case-insensitive prefix, can append one extra item
 * for a value the list lacks, and passes on only the user's own choices.
 */
#include "ui/toolkit/ComboBox.h"

#include <QWheelEvent>

#include "ui/toolkit/Controls.h"
#include "ui/toolkit/QtText.h"

namespace zonivo {

ComboBox::ComboBox(QWidget* parent, const std::vector<const char*>& itemsUtf8)
    : QComboBox(parent), ownItems_(static_cast<int>(itemsUtf8.size())) {
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);
  for (const char* item : itemsUtf8) addItem(QString::fromUtf8(item));
  // An empty list starts with no selection.
  setCurrentIndex(itemsUtf8.empty() ? -1 : 0);
  SetEntryColours(this);
  // `activated` is emitted only on user interaction, which is why ItemChosen never follows a
  // selection the program makes.
  connect(this, &QComboBox::activated, this, &ComboBox::ItemChosen);
}

Text ComboBox::ComboItemText(int index) const {
  // An index out of range gives an empty Text instead of failing.
  return index >= 0 && index < count() ? ToText(itemText(index)) : Text();
}

void ComboBox::ComboSelectText(const Text& text) {
  const QString wanted = ToQString(text);
  for (int i = 0; i < count(); ++i) {
    // A prefix match: "mx" selects "MX", and only the first match counts.
    if (itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      setCurrentIndex(i);
      return;
    }
  }
}

void ComboBox::SelectOrKeepText(const Text& text) {
  while (count() > ownItems_) removeItem(count() - 1);
  // Clearing the selection first lets a failed match be detected through currentIndex.
  setCurrentIndex(-1);
  ComboSelectText(text);
  if (currentIndex() >= 0) return;
  addItem(ToQString(text));
  setCurrentIndex(count() - 1);
}

int ComboBox::ComboCurrentIndex() const { return currentIndex(); }

void ComboBox::wheelEvent(QWheelEvent* event) {
  // Without the focus the event is ignored, so it passes to the parent and scrolls the window
  // instead.
  if (hasFocus())
    QComboBox::wheelEvent(event);
  else
    event->ignore();
}

}  // namespace zonivo
