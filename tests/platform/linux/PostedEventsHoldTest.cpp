#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/linux/PostedEventsHold.h"

namespace zonivo {
namespace {

// The hold finds Qt's source of posted events by itself, with no dispatch to
// learn it from, and keeps queued calls back while events are handled.
TEST(PostedEventsHoldTest, QueuedCallsWaitWhileTheHoldLasts) {
  bool ran = false;
  const auto call = [&ran] { ran = true; };
  {
    const PostedEventsHold hold;
    ASSERT_TRUE(hold.Active());
    QMetaObject::invokeMethod(qApp, call, Qt::QueuedConnection);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zonivo
