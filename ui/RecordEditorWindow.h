#pragma once

#include <functional>

#include "api/RecordRow.h"
#include "net/Text.h"
#include "ui/toolkit/ClientWindow.h"

class QLineEdit;

namespace zonivo {

class ComboBox;
class IntegerEdit;
class PictureButton;

// What the records window hands an editor: the domain whose records it edits
// and how to fetch that domain's list again, false when that failed.
struct RecordEditorTask {
  Text domainId;
  std::function<bool()> refreshList;
};

// What the two record editors share: their layout, the MX default, the
// confirmation, and the keys of a dialog: Enter in any field confirms as
// "确定" does, Escape cancels as "取消" does.
class RecordEditorWindow : public ClientWindow {
  Q_OBJECT

 public:
  // From the confirmation on the editor is hidden, waits for its answer and
  // then closes; it is not reused meanwhile.
  bool Confirming() const { return confirming_; }

 protected:
  // `lineX` is the left edge of the line list, which differs by a few pixels
  // between the two editors.
  RecordEditorWindow(QWidget* parent, const char* captionUtf8, int lineX, RecordEditorTask task);

  const Text& DomainId() const { return task_.domainId; }
  // "1" into the MX box when the chosen type is "MX", else "0".
  void ApplyMxDefault();
  // Hides the editor, reads the fields, sends them with `send`, shows the
  // message and, on `successUtf8`, fetches the list again; then closes,
  // whatever the outcome.
  void Confirm(const std::function<Text(const RecordFields&)>& send, const char* successUtf8);
  void keyPressEvent(QKeyEvent* event) override;

  QLineEdit* host_ = nullptr;
  ComboBox* line_ = nullptr;
  QLineEdit* value_ = nullptr;
  ComboBox* type_ = nullptr;
  IntegerEdit* mx_ = nullptr;
  IntegerEdit* ttl_ = nullptr;
  PictureButton* ok_ = nullptr;
  PictureButton* cancel_ = nullptr;

 private:
  RecordFields ReadFields() const;

  RecordEditorTask task_;
  bool confirming_ = false;
};

}  // namespace zonivo
