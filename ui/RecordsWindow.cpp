/*
 * Shows one domain's records in a list view and runs the right-click menu that edits them. The
 * list is filled by RefreshRecords through a guarded target, and SelectedRecord turns the current
 * row's cells back into a RecordRow, so every handler works on what is displayed rather than on a
 * fresh fetch. Modify and add write their ids into the shared AppState and open an editor through
 * LoadWindow, handing it an EditorTask. Delete, disable and enable go through RunCommand, whose
 * success message triggers a refresh of the list.
 */
#include "ui/RecordsWindow.h"

#include <QMenu>

#include "api/Commands.h"
#include "api/RecordList.h"
#include "api/RecordRow.h"
#include "api/ResultMessages.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "ui/AddRecordWindow.h"
#include "ui/ModifyRecordWindow.h"
#include "ui/Pictures.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/DialogPresenter.h"
#include "ui/toolkit/GuardedListTarget.h"
#include "ui/toolkit/PopupMenu.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

// Includes the desktop frame's border and title bar; ClientWindow shrinks it to the client area.
constexpr QSize kOuterSize(622, 465);
constexpr const char* kRefreshFailed = "获取记录列表失败";

// An editor whose confirmation is under way closes by itself; the next
// request for that editor opens a new one.
template <typename W>
void ForgetConfirming(QPointer<W>& editor) {
  // Clearing the pointer means the LoadWindow call that follows is handed an empty pointer instead
  // of the editor that is about to close itself.
  if (editor && editor->Confirming()) editor.clear();
}

}  // namespace

RecordsWindow::RecordsWindow(QWidget* parent)
    : ClientWindow(parent, kOuterSize, "Zonivo 客户端   -   域名管理   作者Marbeck") {
  setObjectName(QStringLiteral("RecordsWindow"));
  MakePictureBox(this, "图片框_顶部", {0, 0, 616, 100}, HeaderBanner);
  BuildRecordList();
}

void RecordsWindow::BuildRecordList() {
  // The list's place is in the frame's coordinates; a drawn frame shifts only the controls whose
  // parent is the window, so the list is never shifted twice.
  QFrame* frame = MakeFrame(this, "外形框_管理域名", {2, 103, 612, 332});
  records_ = MakeListView(frame, "记录列表", {6, 6, 600, 320}, "记录列表",
                          {{"编号", 50},
                           {"线路", 60},
                           {"主机名", 60},
                           {"记录值", 180},
                           {"记录类型", 60},
                           {"MX优先级", 66},
                           {"TTL", 50},
                           {"状态", 50}});
  // A right click opens the menu only after its items have been matched to the selection.
  connect(records_, &ListView::RightClicked, this, &RecordsWindow::OnRecordListRightClick);
  records_->setFocus();
  menu_ = MakePopupMenu(this, "右键菜单_管理域名");
  modifyItem_ = AddMenuItem(menu_, "修改记录");
  addItem_ = AddMenuItem(menu_, "添加记录");
  deleteItem_ = AddMenuItem(menu_, "删除记录");
  disableItem_ = AddMenuItem(menu_, "禁用");
  enableItem_ = AddMenuItem(menu_, "启用");
  connect(modifyItem_, &QAction::triggered, this, &RecordsWindow::OnModifyRecord);
  connect(addItem_, &QAction::triggered, this, &RecordsWindow::OnAddRecord);
  connect(deleteItem_, &QAction::triggered, this, &RecordsWindow::OnDeleteRecord);
  connect(disableItem_, &QAction::triggered, this, &RecordsWindow::OnDisableRecord);
  connect(enableItem_, &QAction::triggered, this, &RecordsWindow::OnEnableRecord);
}

bool RecordsWindow::RefreshRecords(const Text& domainId) {
  GuardedListTarget list(records_);
  return RefreshRecordList(list, domainId);
}

std::optional<RecordRow> RecordsWindow::SelectedRecord() const {
  // A negative row means nothing is selected.
  const int row = records_->ListCurrentRow();
  if (row < 0) return std::nullopt;
  return RecordFromCells(records_->ListRowCells(row));
}

// The refresh goes through a guard, since an editor may outlive a request
// that this window's closing ends.
RecordEditorTask RecordsWindow::EditorTask() {
  // The id is copied now, so the task refreshes the domain shown when the editor opened, even if
  // the shared state later names another one.
  const Text domainId = State().domainId;
  // Once this window is deleted, the guard is empty and the refresh reports false without touching
  // the list.
  return {domainId, [self = QPointer<RecordsWindow>(this), domainId] {
            return self && self->RefreshRecords(domainId);
          }};
}

void RecordsWindow::OnCreated() {
  SetCaption(this, FromUtf8("Zonivo 客户端  -  ") + State().domainName);
  // The refresh can wait on a request while the window closes or is deleted, so the failure is
  // shown only if the window still exists and is open.
  const QPointer<RecordsWindow> self(this);
  if (!RefreshRecords(State().domainId) && self && self->IsOpen())
    ShowInformation(FromUtf8(kRefreshFailed));
}

void RecordsWindow::OnRecordListRightClick() {
  const std::optional<RecordRow> record = SelectedRecord();
  const bool selected = record.has_value();
  // For example, a selected enabled row shows modify, delete and disable; no selection shows only
  // add.
  const bool disabled = selected && !record->enabled;
  SetItemVisible(addItem_, !selected);
  SetItemVisible(modifyItem_, selected);
  SetItemVisible(deleteItem_, selected);
  SetItemVisible(disableItem_, selected && !disabled);
  SetItemVisible(enableItem_, selected && disabled);
  ShowPopupMenu(menu_, records_->PopupPlace());
}

void RecordsWindow::OnModifyRecord() {
  const std::optional<RecordRow> record = SelectedRecord();
  if (!record) return;
  AppState& state = State();
  // Records which domain, record and list row the edit is for in the shared state.
  state.editDomainId = state.domainId;
  state.editRecordId = record->id;
  state.editRow = records_->ListCurrentRow();
  // Done before the Fill check, so an editor that is confirming is never refilled.
  ForgetConfirming(modifyWindow_);
  // An open editor takes a newly chosen record, fields and id together; for
  // the record it shows it is only brought to the front, keeping what the
  // user typed.
  if (modifyWindow_ && modifyWindow_->IsOpen() && !modifyWindow_->Shows(record->id))
    modifyWindow_->Fill(*record);
  LoadWindow(modifyWindow_, this, false, EditorTask(), *record);
}

void RecordsWindow::OnAddRecord() {
  State().addDomainId = State().domainId;
  ForgetConfirming(addWindow_);
  LoadWindow(addWindow_, this, false, EditorTask());
}

void RecordsWindow::OnDeleteRecord() {
  // The record is read before the question, so the id sent is the one of
  // the record named in it.
  const std::optional<RecordRow> record = SelectedRecord();
  if (!record) return;
  // For a record of type A and subdomain www, this reads "您确定删除 A 记录 www 吗?".
  const Text question = FromUtf8("您确定删除 ") + record->fields.type + FromUtf8(" 记录 ") +
                        record->fields.subDomain + FromUtf8(" 吗?");
  // Only an explicit "no" cancels; any other answer goes ahead.
  if (ShowMessageBox(question, kYesNo, FromUtf8("询问")) == kNo) return;
  // Capturing `record` by reference is sound because RunCommand calls the command before it
  // returns.
  RunCommand(
      this, [&record] { return RemoveRecord(State().domainId, record->id); },
      RefreshRecordsAfter(message::kRecordRemoved));
}

// The status word is passed on unchanged as the command's argument.
void RecordsWindow::OnDisableRecord() { SetStatus("disable"); }

void RecordsWindow::OnEnableRecord() { SetStatus("enable"); }

void RecordsWindow::SetStatus(const char* status) {
  const std::optional<RecordRow> record = SelectedRecord();
  if (!record) return;
  RunCommand(
      this, [&record, status] { return SetRecordStatus(State().domainId, record->id, status); },
      RefreshRecordsAfter(message::kStatusSet));
}

RefreshAfterSuccess RecordsWindow::RefreshRecordsAfter(const char* successUtf8) {
  // RunCommand calls this refresh only while the window still exists and is open, so the captured
  // `this` is live; the domain id is read at that moment.
  return {successUtf8, [this] { return RefreshRecords(State().domainId); }, kRefreshFailed};
}

}  // namespace zonivo
