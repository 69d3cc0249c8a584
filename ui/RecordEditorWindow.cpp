/*
 * Builds the editor shared by adding and modifying records: six labelled fields in a frame, then
 * OK and cancel buttons that the subclasses connect. ReadFields collects the fields. Confirm hides
 * the window and runs the subclass's send as a command whose success refreshes the task's list.
 * Enter and Escape press the same buttons.
 */
#include "ui/RecordEditorWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <iterator>
#include <string_view>

#include "ui/YellowButton.h"
#include "ui/toolkit/ComboBox.h"
#include "ui/toolkit/CommandTail.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/IntegerEdit.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

constexpr QSize kOuterSize(452, 128);
constexpr std::array<const char*, 14> kLines = {"默认", "电信", "联通", "教育网", "搜索引擎",
                                                "移动", "铁通", "国外", "百度",   "Google",
                                                "有道", "必应", "搜搜", "搜狗"};
constexpr std::array<const char*, 7> kTypes = {"A", "CNAME", "MX", "URL", "NS", "TXT", "AAAA"};

// The position of "MX" among the types.
constexpr int kMxItem = [] {
  // For the list above the loop stops at 2.
  int item = 0;
  while (std::string_view(kTypes[static_cast<std::size_t>(item)]) != "MX") ++item;
  return item;
}();

}  // namespace

RecordEditorWindow::RecordEditorWindow(QWidget* parent, const char* captionUtf8, int lineX,
                                       RecordEditorTask task)
    : ClientWindow(parent, kOuterSize, captionUtf8), task_(std::move(task)) {
  QFrame* frame = MakeFrame(this, "外形框_添加记录", {2, 2, 442, 62});
  QLabel* const labels[] = {MakeLabel(frame, "标签_主机名", {14, 8, 48, 24}, "主机名"),
                            MakeLabel(frame, "标签_线路", {85, 8, 48, 24}, "线路"),
                            MakeLabel(frame, "标签_记录值", {173, 8, 48, 24}, "记录值"),
                            MakeLabel(frame, "标签_记录类型", {257, 8, 56, 24}, "记录类型"),
                            MakeLabel(frame, "标签_MX优先级", {323, 8, 64, 24}, "MX优先级"),
                            MakeLabel(frame, "标签_TTL", {391, 8, 40, 24}, "TTL")};
  host_ = MakeEditBox(frame, "编辑框_主机名", {8, 32, 60, 20});
  // lineX comes from the subclass (74 when adding, 72 when modifying) and moves only the line box.
  line_ = MakeComboBox(frame, "组合框_线路", {lineX, 32, 72, 21}, {kLines.begin(), kLines.end()});
  value_ = MakeEditBox(frame, "编辑框_记录值", {150, 32, 96, 20});
  type_ = MakeComboBox(frame, "组合框_记录类型", {251, 32, 72, 21}, {kTypes.begin(), kTypes.end()});
  mx_ = MakeIntegerEdit(frame, "编辑框_MX优先级", {327, 32, 57, 20});
  ttl_ = MakeIntegerEdit(frame, "编辑框_TTL", {390, 32, 44, 20});
  QWidget* const fields[] = {host_, line_, value_, type_, mx_, ttl_};
  // Labels and fields are listed in the same order, six of each, so each label's buddy is the
  // field below it.
  for (std::size_t i = 0; i < std::size(fields); ++i) labels[i]->setBuddy(fields[i]);
  host_->setFocus();
  ok_ = MakeYellowButton(this, "按钮_确定", {136, 70, 76, 26}, "确定");
  cancel_ = MakeYellowButton(this, "按钮_取消", {240, 70, 76, 26}, "取消");
}

void RecordEditorWindow::ApplyMxDefault() {
  // The priority becomes 1 only when MX is the current type, and 0 otherwise.
  SetEditText(mx_, type_->ComboCurrentIndex() == kMxItem ? "1" : "0");
}

RecordFields RecordEditorWindow::ReadFields() const {
  // Order follows RecordFields: host, type, line, value, MX, TTL. Type and line give the text of
  // their current items.
  return {EditText(host_),
          type_->ComboItemText(type_->ComboCurrentIndex()),
          line_->ComboItemText(line_->ComboCurrentIndex()),
          EditText(value_),
          EditText(mx_),
          EditText(ttl_)};
}

// A key that a field leaves alone reaches the window. Enter does what a
// click on "确定" does, which takes the focus and so tidies a number box
// first.
void RecordEditorWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* number = qobject_cast<IntegerEdit*>(focusWidget())) number->Tidy();
      ok_->setFocus(Qt::OtherFocusReason);
      ok_->click();
      return;
    // Escape presses cancel, which both subclasses connect to unloading the window.
    case Qt::Key_Escape: cancel_->click(); return;
    default: ClientWindow::keyPressEvent(event);
  }
}

void RecordEditorWindow::Confirm(const std::function<Text(const RecordFields&)>& send,
                                 const char* successUtf8) {
  confirming_ = true;
  // The window is hidden before the command runs, and it is unloaded only when RunCommand returns
  // true.
  hide();
  // Fields are read once, before the request, and the send lambda captures them by reference.
  const RecordFields fields = ReadFields();
  // RunCommand gets the success message, then the task's list refresh, with 获取记录列表失败 as the text
  // for a failed refresh.
  if (RunCommand(this, [&send, &fields] { return send(fields); },
                 {successUtf8, task_.refreshList, "获取记录列表失败"}))
    UnloadWindow(this);
}

}  // namespace zonivo
