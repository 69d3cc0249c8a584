/*
 * Builds the add-record editor on top of the shared record editor. It starts MX at 0 and TTL at
 * 600, and resets MX whenever a type is chosen. On confirm it sends the fields as a new record of
 * the task's domain; on cancel it unloads itself.
 */
#include "ui/AddRecordWindow.h"

#include "api/Commands.h"
#include "api/ResultMessages.h"
#include "ui/toolkit/ComboBox.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/IntegerEdit.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {

AddRecordWindow::AddRecordWindow(QWidget* parent, RecordEditorTask task)
    : RecordEditorWindow(parent, "添加记录", 74, std::move(task)) {
  setObjectName(QStringLiteral("AddRecordWindow"));
  SetEditText(mx_, "0");
  SetEditText(ttl_, "600");
  connect(type_, &ComboBox::ItemChosen, this, &AddRecordWindow::OnAddRecordTypeChosen);
  connect(ok_, &PictureButton::clicked, this, &AddRecordWindow::OnAddRecordOk);
  connect(cancel_, &PictureButton::clicked, this, &AddRecordWindow::OnAddRecordCancel);
}

// Choosing MX sets the priority to 1 and any other type sets it to 0, replacing whatever was typed
// there.
void AddRecordWindow::OnAddRecordTypeChosen() { ApplyMxDefault(); }

void AddRecordWindow::OnAddRecordOk() {
  const Text domainId = DomainId();
  Confirm([&domainId](const RecordFields& record) { return CreateRecord(domainId, record); },
          message::kRecordAdded);
}

void AddRecordWindow::OnAddRecordCancel() { UnloadWindow(this); }

}  // namespace zonivo
