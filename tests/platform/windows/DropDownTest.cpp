// Needs real windows, as the window answers' test: a drop-down list of the
// add window clicked as a person clicks it, a press and, a moment later, its
// release, posted to the window as Windows posts them.
#include <gtest/gtest.h>
#include <windows.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <chrono>
#include <thread>

#include "ui/AddRecordWindow.h"
#include "ui/toolkit/ComboBox.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

using Clock = std::chrono::steady_clock;

template <typename W>
W* Child(QWidget* window, const char* name) {
  return window->findChild<W*>(QString::fromUtf8(name));
}

// The record type's list, the first list the program opens, after the host
// and the value were typed: the click opens it and its release leaves it
// open; Down and Enter then pick the next type.
TEST(DropDownTest, AClickOnTheRecordTypeOpensItsListTheFirstTime) {
  QPointer<AddRecordWindow> add;
  LoadWindow(add, nullptr, false, RecordEditorTask{"1", [] { return true; }});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(add));
  QTest::keyClicks(Child<QLineEdit>(add, "编辑框_主机名"), QStringLiteral("www"));
  QTest::keyClicks(Child<QLineEdit>(add, "编辑框_记录值"), QStringLiteral("1.2.3.4"));
  auto* type = Child<ComboBox>(add, "组合框_记录类型");
  ASSERT_NE(type, nullptr);
  const QPoint at = type->mapTo(add.data(), type->rect().center());
  const LPARAM where = MAKELPARAM(at.x(), at.y());
  const HWND window = reinterpret_cast<HWND>(add->winId());
  std::thread person([window, where] {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PostMessageW(window, WM_LBUTTONUP, 0, where);
  });
  const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
  while (!type->view()->isVisible() && Clock::now() < end) QTest::qWait(10);
  person.join();
  QTest::qWait(300);  // the release, and what it may close
  ASSERT_TRUE(type->view()->isVisible()) << "the list did not open, or its release closed it";
  EXPECT_TRUE(IsWindowVisible(reinterpret_cast<HWND>(type->view()->window()->winId())));
  QTest::keyClick(type->view(), Qt::Key_Down);
  QTest::keyClick(type->view(), Qt::Key_Return);
  EXPECT_EQ(type->currentText(), QStringLiteral("CNAME"));
  add->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace zonivo
