#include <gtest/gtest.h>
#include <windows.h>

#include "platform/MemoryPrivacy.h"

// Of Windows Error Reporting, whose header in MinGW does not compile.
extern "C" HRESULT WINAPI WerGetFlags(HANDLE process, PDWORD flags);

namespace zonivo {
namespace {

TEST(MemoryPrivacyTest, CrashReportsLeaveTheHeapOut) {
  ASSERT_TRUE(KeepMemoryPrivate());
  DWORD flags = 0;
  const HRESULT read = WerGetFlags(GetCurrentProcess(), &flags);
  if (read == E_NOTIMPL) GTEST_SKIP() << "this system cannot tell (Wine)";
  ASSERT_EQ(read, S_OK);
  EXPECT_NE(flags & 1u, 0u);  // WER_FAULT_REPORTING_FLAG_NOHEAP
}

}  // namespace
}  // namespace zonivo
