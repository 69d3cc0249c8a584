// Runs as a Wayland client of a compositor that the test command starts
// (weston's headless back end): the compositor's events reach the program
// while a request's send waits, as its ping does.
#include <gtest/gtest.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <chrono>

#include "net/Connection.h"
#include "net/HttpRequest.h"
#include "tests/support/ServiceEnvironment.h"

namespace zonivo {
namespace {

using Clock = std::chrono::steady_clock;

void NoteAnswer(void* answered, wl_callback* callback, std::uint32_t) {
  *static_cast<Clock::time_point*>(answered) = Clock::now();
  wl_callback_destroy(callback);
}
const wl_callback_listener kAnswerListener = {NoteAnswer};

TEST(WaylandDispatchTest, TheCompositorsEventsAreHandledWhileASendWaits) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
  test::ServiceEnvironment env;
  QWidget window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* display = static_cast<wl_display*>(
      QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
  ASSERT_NE(display, nullptr);

  Clock::time_point sendEnded, answered;
  env.StallNextSend(sendEnded);
  // A round trip to the compositor, as its ping is: the answer is an event on
  // the queue the program's windows use, handled only when the program
  // dispatches it.
  wl_callback_add_listener(wl_display_sync(display), &kAnswerListener, &answered);
  const Clock::time_point sendStarted = Clock::now();
  EXPECT_TRUE(HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST").empty());

  ASSERT_GT(sendEnded - sendStarted, std::chrono::seconds(1)) << "the send did not wait";
  ASSERT_NE(answered, Clock::time_point()) << "the compositor's answer was never handled";
  EXPECT_LT(answered, sendEnded) << "the compositor's answer waited for the end of the send";
}

}  // namespace
}  // namespace zonivo
