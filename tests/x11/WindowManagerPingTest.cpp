// Runs on a real X server (the test command starts Xvfb for it): a client of
// its own plays the window manager, pings a window of the program while a
// request's send waits, clicks it, and closes it.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "net/Connection.h"
#include "net/HttpRequest.h"
#include "net/RequestOwner.h"
#include "tests/support/ServiceEnvironment.h"
#include "ui/toolkit/ClientWindow.h"

namespace zonivo {
namespace {

using Clock = std::chrono::steady_clock;

// A second connection to the X server, doing what a window manager does: it
// sends _NET_WM_PING to a window and sees the answer, which goes to the root
// window; and it clicks through the server's test extension.
class WindowManagerStandIn {
 public:
  WindowManagerStandIn() : connection_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    protocols_ = Atom("WM_PROTOCOLS");
    ping_ = Atom("_NET_WM_PING");
    deleteWindow_ = Atom("WM_DELETE_WINDOW");
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~WindowManagerStandIn() { xcb_disconnect(connection_); }
  WindowManagerStandIn(const WindowManagerStandIn&) = delete;
  WindowManagerStandIn& operator=(const WindowManagerStandIn&) = delete;

  bool Connected() const { return xcb_connection_has_error(connection_) == 0; }

  void Ping(xcb_window_t window, std::uint32_t stamp) { Send(window, {ping_, stamp, window}); }

  // What the close box of a window's frame sends it.
  void Close(xcb_window_t window) { Send(window, {deleteWindow_, XCB_CURRENT_TIME, 0}); }

  // When the answer to the ping `stamp` came, if it came within `limit`.
  std::optional<Clock::time_point> AnswerTo(std::uint32_t stamp, std::chrono::milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool answer = IsAnswer(event, stamp);
        std::free(event);
        if (answer) return Clock::now();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  // A left click at the root position (x, y).
  void Click(std::int16_t x, std::int16_t y) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, x, y, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
  }

 private:
  // A message of the window manager's protocols to `window`.
  void Send(xcb_window_t window, const std::array<std::uint32_t, 3>& data) {
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols_;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
  }

  xcb_atom_t Atom(const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  bool IsAnswer(const xcb_generic_event_t* event, std::uint32_t stamp) const {
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return message->window == root_ && message->data.data32[0] == ping_ &&
           message->data.data32[1] == stamp;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t protocols_ = XCB_ATOM_NONE;
  xcb_atom_t ping_ = XCB_ATOM_NONE;
  xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

TEST(WindowManagerPingTest, APingIsAnsweredWhileASendWaitsAndAClickWaitsForItsEnd) {
  WindowManagerStandIn manager;
  ASSERT_TRUE(manager.Connected());
  test::ServiceEnvironment env;

  QPushButton button(QStringLiteral("OK"));
  button.setGeometry(100, 100, 200, 100);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QTest::qWait(100);
  const auto window = static_cast<xcb_window_t>(button.winId());
  std::optional<Clock::time_point> answered;
  std::thread idlePing([&] {
    manager.Ping(window, 1);
    answered = manager.AnswerTo(1, std::chrono::milliseconds(1000));
  });
  QTest::qWait(1000);
  idlePing.join();
  ASSERT_TRUE(answered) << "the idle window does not answer pings";
  answered.reset();

  Clock::time_point sendEnded, clicked;
  QObject::connect(&button, &QPushButton::clicked, [&clicked] { clicked = Clock::now(); });
  env.StallNextSend(sendEnded);
  const QPoint centre = button.mapToGlobal(button.rect().center());
  std::thread windowManager([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send waits by now
    const std::uint32_t busyStamp = 2;
    manager.Ping(window, busyStamp);
    answered = manager.AnswerTo(busyStamp, std::chrono::milliseconds(500));
    manager.Click(static_cast<std::int16_t>(centre.x()), static_cast<std::int16_t>(centre.y()));
  });
  EXPECT_TRUE(HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST").empty());
  windowManager.join();

  ASSERT_TRUE(answered) << "no answer to the ping while the send waited";
  EXPECT_LT(*answered, sendEnded);
  const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
  while (clicked == Clock::time_point() && Clock::now() < end) QTest::qWait(10);
  ASSERT_NE(clicked, Clock::time_point()) << "the click never arrived";
  EXPECT_GT(clicked, sendEnded);  // the click waited for the end of the send
}

// The close box of the window manager's frame during a stalled send closes
// the window that made the request and abandons the request at once, long
// before the stand-in's stall.
TEST(WindowManagerPingTest, TheWindowManagersCloseEndsTheRequestOfItsWindowAtOnce) {
  WindowManagerStandIn manager;
  ASSERT_TRUE(manager.Connected());
  test::ServiceEnvironment env;
  QPointer<ClientWindow> window = new ClientWindow(nullptr, QSize(306, 230), "closing");
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const auto handle = static_cast<xcb_window_t>(window->winId());
  Clock::time_point sendEnded, abandoned;
  env.StallNextSend(sendEnded);
  env.connection().stallSeconds = 30;
  std::thread windowManager([&manager, handle] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send waits by now
    manager.Close(handle);
  });
  const Clock::time_point start = Clock::now();
  {
    const RequestOwnerScope requests = window->OwnRequests();
    const RequestOwner::Waking noted(*CurrentRequestOwner(),
                                     [&abandoned] { abandoned = Clock::now(); });
    EXPECT_TRUE(HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST").empty());
  }
  windowManager.join();
  ASSERT_NE(abandoned, Clock::time_point()) << "the request was not abandoned";
  EXPECT_LT(abandoned - start, std::chrono::milliseconds(1000));
  EXPECT_LT(sendEnded - start, std::chrono::milliseconds(1500));
  EXPECT_TRUE(!window || !window->IsOpen());
  delete window.data();
}

// Counts the closes that reach a window, and refuses them, so that the
// window stays open for more.
class CloseCount final : public QObject {
 public:
  int closes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    ++closes;
    event->ignore();
    return true;
  }
};

// One close of the window manager reaches its window once: not again at each
// pass of a send that goes on after it (the request is not the window's), nor
// when the send has ended and Qt reaches the original, also when the window
// refused it and stays open.
TEST(WindowManagerPingTest, TheWindowManagersCloseReachesItsWindowOnce) {
  WindowManagerStandIn manager;
  ASSERT_TRUE(manager.Connected());
  test::ServiceEnvironment env;
  QWidget window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  CloseCount count;
  window.installEventFilter(&count);
  const auto handle = static_cast<xcb_window_t>(window.winId());
  Clock::time_point sendEnded;
  env.StallNextSend(sendEnded);
  std::thread windowManager([&manager, handle] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send waits by now
    manager.Close(handle);
  });
  EXPECT_TRUE(HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST").empty());
  windowManager.join();
  EXPECT_EQ(count.closes, 1) << "while the send waited";
  QTest::qWait(200);
  EXPECT_EQ(count.closes, 1) << "after the send";
}

}  // namespace
}  // namespace zonivo
