// Needs real windows, as the window answers' test: the frames that Windows
// draws around the program's windows, read back from the windows shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <QPointer>
#include <QTest>

#include "ui/MainWindow.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

// The windows cannot be resized: a fixed border, with no sizing cursors at
// its edges, a title bar with the system menu's close box, and neither a
// minimise nor a maximise box.
TEST(WindowFrameTest, WindowsHaveAFixedBorderAndACloseBoxOnly) {
  QPointer<MainWindow> main;
  LoadWindow(main, nullptr, false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  const auto style =
      static_cast<DWORD>(GetWindowLongPtrW(reinterpret_cast<HWND>(main->winId()), GWL_STYLE));
  EXPECT_EQ(style & WS_THICKFRAME, 0u) << std::hex << style;
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u) << std::hex << style;
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION)) << std::hex << style;
  EXPECT_NE(style & WS_SYSMENU, 0u) << std::hex << style;
  main->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace zonivo
