// Runs as a Wayland client of a compositor (weston, sway) on its X11 back
// end, nested in a virtual X server, which centres a window of fixed size
// on its output (run-with-pointer.sh): the pointer is moved and pressed
// through the X server's test extension and reaches the program through the
// compositor, as a person's mouse does. The close box that the program draws on Wayland is a click
// like any other, which a send holds back; a click on it closes its window
// at once all the same, and ends the window's request.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <thread>

#include "net/Connection.h"
#include "net/HttpRequest.h"
#include "net/RequestOwner.h"
#include "tests/support/ServiceEnvironment.h"
#include "ui/toolkit/ClientWindow.h"
#include "ui/toolkit/DrawnFrame.h"

namespace zonivo {
namespace {

using Clock = std::chrono::steady_clock;

// The pointer of the X server that weston's output window is on, at (0, 0).
class XPointer {
 public:
  XPointer() : connection_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~XPointer() { xcb_disconnect(connection_); }
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;

  bool Connected() const { return xcb_connection_has_error(connection_) == 0; }
  void MoveTo(QPoint at) { Fake(XCB_MOTION_NOTIFY, 0, at); }
  void Press() { Fake(XCB_BUTTON_PRESS, 1, {}); }
  void Release() { Fake(XCB_BUTTON_RELEASE, 1, {}); }

 private:
  void Fake(std::uint8_t type, std::uint8_t button, QPoint at) {
    xcb_test_fake_input(connection_, type, button, XCB_CURRENT_TIME,
                        type == XCB_MOTION_NOTIFY ? root_ : xcb_window_t{XCB_NONE},
                        static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0);
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
};

struct Click {
  const char* name;
  bool releasedOnTheBox;  // else the pointer leaves the box before the release
};

class DrawnCloseBoxTest : public testing::TestWithParam<Click> {};

// During a stalled send the window's close box is clicked: pressed, and
// released on it or after leaving it. A click closes the window and ends
// its request within a second; a press that leaves the box closes nothing,
// during the send or after it, as a button's press does.
TEST_P(DrawnCloseBoxTest, AClickOnTheCloseBoxDuringASendClosesTheWindowAtOnce) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
  XPointer pointer;
  ASSERT_TRUE(pointer.Connected());
  test::ServiceEnvironment env;
  QPointer<ClientWindow> window = new ClientWindow(nullptr, QSize(306, 230), "closing");
  window->Create();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const auto* closeBox = window->findChild<DrawnFrame*>()->findChild<QAbstractButton*>();
  ASSERT_NE(closeBox, nullptr);
  // Where the compositor puts the window: centred on the output.
  const QSize output = QGuiApplication::primaryScreen()->size();
  const QPoint origin((output.width() - window->width()) / 2,
                      (output.height() - window->height()) / 2);
  const QPoint onTheBox = origin + closeBox->mapTo(window, closeBox->rect().center());
  pointer.MoveTo(onTheBox + QPoint(-60, 60));
  QTest::qWait(200);

  const bool releasedOnTheBox = GetParam().releasedOnTheBox;
  Clock::time_point sendEnded, abandoned, released;
  env.StallNextSend(sendEnded);
  env.connection().stallSeconds = 3;
  std::thread person([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send waits by now
    pointer.MoveTo(onTheBox);
    pointer.Press();
    if (!releasedOnTheBox) pointer.MoveTo(onTheBox + QPoint(-60, 0));
    pointer.Release();
    released = Clock::now();
  });
  const Clock::time_point start = Clock::now();
  {
    const RequestOwnerScope requests = window->OwnRequests();
    const RequestOwner::Waking noted(*CurrentRequestOwner(),
                                     [&abandoned] { abandoned = Clock::now(); });
    EXPECT_TRUE(HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST").empty());
  }
  person.join();
  if (releasedOnTheBox) {
    ASSERT_NE(abandoned, Clock::time_point()) << "the click did not end the request";
    EXPECT_LT(abandoned - released, std::chrono::milliseconds(1000));
    EXPECT_TRUE(!window || !window->IsOpen());
  } else {
    EXPECT_EQ(abandoned, Clock::time_point()) << "a press that left the box ended the request";
    EXPECT_GT(sendEnded - start, std::chrono::milliseconds(900));
    QTest::qWait(200);  // the held press and release, handled after the send
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsOpen());
  }
  delete window.data();
}

INSTANTIATE_TEST_SUITE_P(Clicks, DrawnCloseBoxTest,
                         testing::Values(Click{"ReleasedOnTheBox", true},
                                         Click{"ReleasedAfterLeavingIt", false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zonivo
