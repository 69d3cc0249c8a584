/*
 * Builds the start window from a header with the sign-up link, a sign-in row, and the domain list
 * with its right-click menu, and wires each control to a handler. Signing in stores the account
 * and password in the shared app state and fetches the domain list. The menu's add and delete
 * items run a command and then fetch the list again. Managing a domain puts its id and name into
 * the shared state before loading the records window.
 */
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QUrl>

#include "api/Commands.h"
#include "api/DomainList.h"
#include "api/ResultMessages.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "ui/Pictures.h"
#include "ui/RecordsWindow.h"
#include "ui/YellowButton.h"
#include "ui/toolkit/CommandTail.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/DialogPresenter.h"
#include "ui/toolkit/GuardedListTarget.h"
#include "ui/toolkit/LinkLabel.h"
#include "ui/toolkit/PictureBox.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/PopupMenu.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

constexpr const char* kSignUpUrl = "http://www.zonivo.com/SignUp/";
constexpr QSize kOuterSize(466, 386);

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : ClientWindow(parent, kOuterSize, "Zonivo 客户端   作者Marbeck") {
  setObjectName(QStringLiteral("MainWindow"));
  // Every window of the program carries the program's icon.
  QApplication::setWindowIcon(ProgramIcon());
  BuildHeader();
  BuildSignIn();
  BuildDomainList();
}

void MainWindow::BuildHeader() {
  PictureBox* header = MakePictureBox(this, "图片框_顶部", {0, 0, 469, 85}, HeaderBanner);
  LinkLabel* signUp = MakeLinkLabel(header, "透明标签_注册", {392, 56, 64, 24}, "注册账号");
  connect(signUp, &LinkLabel::LeftPressed, this, &MainWindow::OnSignUp);
}

void MainWindow::BuildSignIn() {
  QFrame* frame = MakeFrame(this, "外形框_登陆", {2, 89, 456, 48});
  QLabel* accountLabel = MakeLabel(frame, "标签_账号", {9, 16, 40, 24}, "账号:");
  account_ = MakeEditBox(frame, "编辑框_账号", {49, 16, 128, 24});
  accountLabel->setBuddy(account_);
  QLabel* passwordLabel = MakeLabel(frame, "标签_密码", {181, 16, 40, 24}, "密码:");
  password_ = MakeEditBox(frame, "编辑框_密码", {221, 16, 128, 24}, true);
  passwordLabel->setBuddy(password_);
  PictureButton* signIn = MakeYellowButton(frame, "按钮_登陆", {361, 15, 76, 26}, "登录");
  connect(signIn, &PictureButton::clicked, this, &MainWindow::OnSignIn);
  // Enter in the password box signs in, just as the button does.
  connect(password_, &QLineEdit::returnPressed, this, &MainWindow::OnSignIn);
  // Typing at once goes into the account box, not the sign-up link first in the tab order.
  account_->setFocus();
}

void MainWindow::BuildDomainList() {
  QFrame* frame = MakeFrame(this, "外形框_域名列表", {2, 140, 456, 216});
  domains_ = MakeListView(frame, "域名列表", {6, 6, 444, 204}, "域名列表",
                          {{"编号", 50}, {"域名", 200}, {"状态", 50}, {"记录", 50}, {"group", 50}});
  connect(domains_, &ListView::RightClicked, this, &MainWindow::OnDomainListRightClick);
  menu_ = MakePopupMenu(this, "右键菜单_域名列表");
  addItem_ = AddMenuItem(menu_, "添加域名");
  manageItem_ = AddMenuItem(menu_, "管理域名");
  deleteItem_ = AddMenuItem(menu_, "删除域名");
  connect(addItem_, &QAction::triggered, this, &MainWindow::OnAddDomain);
  connect(manageItem_, &QAction::triggered, this, &MainWindow::OnManageDomain);
  connect(deleteItem_, &QAction::triggered, this, &MainWindow::OnDeleteDomain);
}

void MainWindow::OnSignIn() {
  const Text account = EditText(account_);
  Text password = EditText(password_);
  // Both boxes must be non-empty. Otherwise nothing is stored and no request goes out, but the
  // copy is still wiped first.
  const bool complete = !account.empty() && !password.empty();
  if (complete) {
    State().account = account;
    StorePassword(State(), password);
  }
  // The handler's copy is wiped; the edit box keeps its own text.
  WipeText(password);
  if (!complete) return;
  // The window may be closed or deleted while the list request waits, so `self` is checked and the
  // failure box only goes to a window that still exists and is open.
  const QPointer<MainWindow> self(this);
  // Requests made while `requests` lives belong to this window, so closing the window abandons
  // them.
  const RequestOwnerScope requests = OwnRequests();
  GuardedListTarget list(domains_);
  if (!RefreshDomainList(list) && self && self->IsOpen())
    ShowMessageBox(FromUtf8("登陆失败"), kOkOnly);
}

void MainWindow::OnDomainListRightClick() {
  // With no account stored by a sign-in, the list shows no menu.
  if (State().account.empty()) return;
  // With no row selected only the add item shows; with a row selected only manage and delete show.
  const bool selected = domains_->ListCurrentRow() != -1;
  SetItemVisible(addItem_, !selected);
  SetItemVisible(manageItem_, selected);
  SetItemVisible(deleteItem_, selected);
  ShowPopupMenu(menu_, domains_->PopupPlace());
}

void MainWindow::OnAddDomain() {
  // With no text returned, nothing is sent.
  const std::optional<Text> domain = ShowInputBox(FromUtf8("提示信息"), FromUtf8("添加域名"));
  if (!domain) return;
  // On success the command's message is followed by a fresh fetch of the domain list.
  RunCommand(
      this, [&domain] { return CreateDomain(*domain); },
      RefreshDomainsAfter(message::kDomainAdded));
}

void MainWindow::OnManageDomain() {
  const std::optional<DomainRow> domain = SelectedDomain();
  if (!domain) return;
  // LoadWindow is given no domain, so the records window can learn which domain to show only
  // through the shared state set here.
  State().domainId = domain->id;
  State().domainName = domain->name;
  LoadWindow(records_, this, true);
}

void MainWindow::OnDeleteDomain() {
  // The domain is read before the question, so the id sent is the one of the
  // domain named in it.
  const std::optional<DomainRow> domain = SelectedDomain();
  if (!domain) return;
  const Text question = FromUtf8("您确定要删除域名 ") + domain->name + FromUtf8(" 吗?");
  // Answering no sends nothing.
  if (ShowMessageBox(question, kYesNo, FromUtf8("询问")) == kNo) return;
  RunCommand(
      this, [&domain] { return RemoveDomain(domain->id); },
      RefreshDomainsAfter(message::kDomainRemoved));
}

std::optional<DomainRow> MainWindow::SelectedDomain() const {
  // ListCurrentRow gives -1 with no selection, the same test the right-click handler uses.
  const int row = domains_->ListCurrentRow();
  if (row < 0) return std::nullopt;
  // The row's cells, in column order 编号, 域名, 状态, 记录, group, become a DomainRow.
  return DomainFromCells(domains_->ListRowCells(row));
}

void MainWindow::OnSignUp() { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kSignUpUrl))); }

RefreshAfterSuccess MainWindow::RefreshDomainsAfter(const char* successUtf8) {
  // The lambda holds its own guarded list target because it outlives this call. mutable lets that
  // target be passed as non-const, as in OnSignIn.
  return {successUtf8,
          [list = GuardedListTarget(domains_)]() mutable { return RefreshDomainList(list); },
          "获取域名列表失败"};
}

}  // namespace zonivo
