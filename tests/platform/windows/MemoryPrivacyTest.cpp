#include <gtest/gtest.h>
#include <werapi.h>
#include <windows.h>

#include "platform/MemoryPrivacy.h"

namespace zonivo {
namespace {

TEST(MemoryPrivacyTest, CrashReportsLeaveTheHeapOut) {
  ASSERT_TRUE(KeepMemoryPrivate());
  DWORD flags = 0;
  ASSERT_EQ(WerGetFlags(GetCurrentProcess(), &flags), S_OK);
  EXPECT_NE(flags & WER_FAULT_REPORTING_FLAG_NOHEAP, 0u);
}

}  // namespace
}  // namespace zonivo
