#pragma once

#include "ui/RecordEditorWindow.h"

namespace zonivo {

// The editor that changes one record of the domain of its task. It keeps the
// record it was filled for, so a refresh of the list (which renumbers the
// rows) never changes what it sends.
class ModifyRecordWindow final : public RecordEditorWindow {
  Q_OBJECT

 public:
  ModifyRecordWindow(QWidget* parent, RecordEditorTask task, const RecordRow& record);

  // Shows `record` in the fields and takes its id as the one to modify.
  void Fill(const RecordRow& record);
  // Whether it was filled for the record `recordId`.
  bool Shows(const Text& recordId) const { return recordId_ == recordId; }

 private:
  void OnModifyRecordTypeChosen();
  void OnModifyRecordOk();
  void OnModifyRecordCancel();

  Text recordId_;
};

}  // namespace zonivo
