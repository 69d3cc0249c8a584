#pragma once

#include <QPointer>
#include <optional>

#include "api/RecordRow.h"
#include "ui/RecordEditorWindow.h"

#include "ui/toolkit/ClientWindow.h"
#include "ui/toolkit/CommandTail.h"

class QAction;
class QMenu;

namespace zonivo {

class AddRecordWindow;
class ListView;
class ModifyRecordWindow;

// The records of one domain and the pop-up menu that adds, modifies,
// removes, disables and enables them. Opened modally from the main window;
// it owns the two record editors and hands each its task.
class RecordsWindow final : public ClientWindow {
  Q_OBJECT

 public:
  explicit RecordsWindow(QWidget* parent);

  // Fetches the list of `domainId` again; false when that failed.
  bool RefreshRecords(const Text& domainId);

 protected:
  void OnCreated() override;

 private:
  void BuildRecordList();
  // The selected record; none when no row is selected.
  std::optional<RecordRow> SelectedRecord() const;
  // What an editor of the shown domain's records is handed.
  RecordEditorTask EditorTask();

  void OnRecordListRightClick();
  void OnModifyRecord();
  void OnAddRecord();
  void OnDeleteRecord();
  void OnDisableRecord();
  void OnEnableRecord();

  void SetStatus(const char* status);
  RefreshAfterSuccess RefreshRecordsAfter(const char* successUtf8);

  ListView* records_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* modifyItem_ = nullptr;
  QAction* addItem_ = nullptr;
  QAction* deleteItem_ = nullptr;
  QAction* disableItem_ = nullptr;
  QAction* enableItem_ = nullptr;
  QPointer<ModifyRecordWindow> modifyWindow_;
  QPointer<AddRecordWindow> addWindow_;
};

}  // namespace zonivo
