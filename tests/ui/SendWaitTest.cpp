/*
 * Checks that a stalled HTTP send lets the window repaint but holds back calls queued to the
 * window until the send ends. PaintLog stamps each paint. The test then stalls the next send,
 * queues a call that records the click time, requests a repaint and sends. Finally it compares the
 * stamps with the moment the send ended.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <chrono>
#include <vector>

#include "net/HttpRequest.h"
#include "tests/support/ServiceEnvironment.h"

namespace zonivo {
namespace {

using Clock = std::chrono::steady_clock;

class PaintLog final : public QWidget {
 public:
  std::vector<Clock::time_point> paints;

 protected:
  void paintEvent(QPaintEvent*) override { paints.push_back(Clock::now()); }
};

TEST(SendWaitTest, WindowsAreDrawnWhileASendWaitsAndAClickRunsAfterIt) {
  test::ServiceEnvironment env;
  PaintLog window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  // Paints from the first exposure are dropped, so the front stamp can only come from the update
  // requested below.
  window.paints.clear();

  Clock::time_point sendEnded;
  env.StallNextSend(sendEnded);
  Clock::time_point clicked;
  const auto click = [&clicked] { clicked = Clock::now(); };
  QMetaObject::invokeMethod(&window, click, Qt::QueuedConnection);
  window.update();
  const Clock::time_point started = Clock::now();
  EXPECT_TRUE(HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST").empty());

  ASSERT_FALSE(window.paints.empty());
  EXPECT_GT(window.paints.front(), started);
  EXPECT_LT(window.paints.front(), sendEnded);  // drawn while the send waited
  EXPECT_GT(clicked, sendEnded);                // the queued call waited for its end
}

}  // namespace
}  // namespace zonivo
