#pragma once

#include "ui/RecordEditorWindow.h"

namespace zonivo {

// The editor that adds a record to the domain of its task.
class AddRecordWindow final : public RecordEditorWindow {
  Q_OBJECT

 public:
  AddRecordWindow(QWidget* parent, RecordEditorTask task);

 private:
  void OnAddRecordTypeChosen();
  void OnAddRecordOk();
  void OnAddRecordCancel();
};

}  // namespace zonivo
