/*
 * Builds the modify-record editor on the shared record editor. It fills the fields from the given
 * row and keeps that row's id. On confirm it sends the fields as a change to that id in the task's
 * domain; cancel unloads the window.
 */
#include "ui/ModifyRecordWindow.h"

#include "api/Commands.h"
#include "api/ResultMessages.h"
#include "ui/toolkit/ComboBox.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/IntegerEdit.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {

ModifyRecordWindow::ModifyRecordWindow(QWidget* parent, RecordEditorTask task,
                                       const RecordRow& record)
    : RecordEditorWindow(parent, "修改记录", 72, std::move(task)) {
  setObjectName(QStringLiteral("ModifyRecordWindow"));
  connect(type_, &ComboBox::ItemChosen, this, &ModifyRecordWindow::OnModifyRecordTypeChosen);
  connect(ok_, &PictureButton::clicked, this, &ModifyRecordWindow::OnModifyRecordOk);
  connect(cancel_, &PictureButton::clicked, this, &ModifyRecordWindow::OnModifyRecordCancel);
  // Fill runs after the connections are made, so anything its selections trigger is already
  // handled by this window.
  Fill(record);
}

void ModifyRecordWindow::Fill(const RecordRow& record) {
  recordId_ = record.id;
  const RecordFields& f = record.fields;
  // A type or line that begins no item is kept as an extra item, so that
  // confirming sends the record's own type and line back unchanged.
  SetEditText(host_, f.subDomain);
  line_->SelectOrKeepText(f.line);
  SetEditText(value_, f.value);
  type_->SelectOrKeepText(f.type);
  // MX is set after the type is selected, so the record's own priority replaces any default that
  // choosing the type applied.
  SetEditText(mx_, f.mx);
  SetEditText(ttl_, f.ttl);
}

void ModifyRecordWindow::OnModifyRecordTypeChosen() { ApplyMxDefault(); }

void ModifyRecordWindow::OnModifyRecordOk() {
  const Text domainId = DomainId();
  // The id is copied into a local that the lambda captures, so the request names the record this
  // window holds.
  const Text recordId = recordId_;
  Confirm([&domainId, &recordId](
              const RecordFields& record) { return ModifyRecord(domainId, recordId, record); },
          message::kRecordModified);
}

void ModifyRecordWindow::OnModifyRecordCancel() { UnloadWindow(this); }

}  // namespace zonivo
