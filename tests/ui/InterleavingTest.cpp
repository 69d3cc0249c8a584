/*
 * Stress-tests closing windows in the middle of requests: for each of 100 seeds it signs in, opens
 * the records window over the main window, then runs four random actions while CloseAtPass closes
 * a random visible client window during one of the first four passes over pending events. Every
 * request's component is a LateBody. At the end, deleting the main window must also have destroyed
 * the records window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>
#include <random>

#include "app/state/AppState.h"
#include "net/HttpRequest.h"
#include "net/WindowEvents.h"
#include "tests/support/LateBody.h"
#include "tests/support/MenuDriver.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/ServiceEnvironment.h"
#include "ui/AddRecordWindow.h"
#include "ui/MainWindow.h"
#include "ui/ModifyRecordWindow.h"
#include "ui/RecordsWindow.h"
#include "ui/toolkit/ListView.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Closes a window of the program at a chosen pass over the pending events of
// a request's wait, as a user's click on a close box would.
class CloseAtPass final : public WindowEvents {
 public:
  // Installs itself as the WindowEvents in place and keeps the previous one to forward to and to
  // restore.
  explicit CloseAtPass(std::mt19937& random) : random_(random), previous_(InstalledWindowEvents()) {
    InstallWindowEvents(this);
  }
  ~CloseAtPass() override { InstallWindowEvents(previous_); }
  // passesLeft_ gets 0 to 3: with 2, the first two passes count down to 0 and the third closes a
  // window.
  void Arm() { passesLeft_ = static_cast<int>(random_() % 4); }
  void ProcessPending() override {
    // At -1 it is disarmed; the post-decrement leaves -1 after the close, so each Arm closes at
    // most one window.
    if (passesLeft_ >= 0 && passesLeft_-- == 0) CloseOne();
    // Events are always processed as well, so the request's wait goes on as usual.
    previous_->ProcessPending();
  }

 private:
  void CloseOne() {
    QList<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ClientWindow*>(w) && w->isVisible()) open << w;
    if (!open.isEmpty()) open[static_cast<int>(random_() % open.size())]->close();
  }

  std::mt19937& random_;
  WindowEvents* previous_;
  int passesLeft_ = -1;
};

// Chooses `item` of the pop-up on `row`, when the window is still there and
// its menu offers it.
void ChooseIfOffered(QWidget* window, const char* list, const char* menu, int row,
                     const char* item) {
  if (!window) return;
  auto* view = window->findChild<ListView*>(U(list));
  auto* popup = window->findChild<QMenu*>(U(menu));
  // Row -1 always passes this check.
  if (!view || !popup || row >= view->RowCount()) return;
  // Earlier steps may have changed the window's state, so an item is chosen only when the menu
  // still offers it.
  if (test::RightClickMenu(view, popup, row).contains(U(item)))
    test::ChooseFromMenu(view, popup, row, item);
}

void Confirm(QWidget* editor) {
  if (auto* ok = editor ? editor->findChild<QWidget*>(U("按钮_确定")) : nullptr)
    QTest::mouseClick(ok, Qt::LeftButton);
}

TEST(InterleavingTest, ClosingWindowsInTheMiddleOfRequests) {
  for (unsigned seed = 0; seed < 100; ++seed) {
    std::mt19937 random(seed);
    test::ServiceEnvironment env;
    test::ScriptedPresenter dialogs;
    const std::string domain = env.service().AddDomain("a.com");
    for (int i = 0; i < 3; ++i) env.service().AddRecord(domain, {.name = "r", .value = "v"});
    env.connection().makeComponent = [] { return std::make_unique<test::LateBody>(); };
    QPointer<MainWindow> main;
    LoadWindow(main, nullptr, false);
    main->findChild<QLineEdit*>(U("编辑框_账号"))->setText(QStringLiteral("user@example.com"));
    main->findChild<QLineEdit*>(U("编辑框_密码"))->setText(QStringLiteral("secret"));
    QTest::mouseClick(main->findChild<QWidget*>(U("按钮_登陆")), Qt::LeftButton);
    // The records window is opened for this domain without going through the main window's menu.
    State().domainId = domain;
    QPointer<RecordsWindow> records;
    LoadWindow(records, main, false);

    CloseAtPass closer(random);
    const std::function<void()> actions[] = {
        [&] {
          if (main) QTest::mouseClick(main->findChild<QWidget*>(U("按钮_登陆")), Qt::LeftButton);
        },
        [&] { ChooseIfOffered(main, "域名列表", "右键菜单_域名列表", 0, "删除域名"); },
        [&] { ChooseIfOffered(records, "记录列表", "右键菜单_管理域名", 0, "禁用"); },
        [&] { ChooseIfOffered(records, "记录列表", "右键菜单_管理域名", 1, "删除记录"); },
        [&] {
          ChooseIfOffered(records, "记录列表", "右键菜单_管理域名", -1, "添加记录");
          if (records) Confirm(records->findChild<AddRecordWindow*>());
        },
        [&] {
          ChooseIfOffered(records, "记录列表", "右键菜单_管理域名", 0, "修改记录");
          if (records) Confirm(records->findChild<ModifyRecordWindow*>());
        },
        [&] {
          if (records) records->RefreshRecords(domain);
        },
    };
    for (int step = 0; step < 4; ++step) {
      closer.Arm();
      // The action is drawn from the same generator, so a seed replays the same run.
      actions[random() % std::size(actions)]();
      QCoreApplication::processEvents();
    }
    delete main.data();
    // Pending deferred deletions happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(records.isNull()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace zonivo
