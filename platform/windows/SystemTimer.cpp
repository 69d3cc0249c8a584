#include "platform/SystemTimer.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <timeapi.h>

#include <algorithm>

namespace zonivo {
namespace {

// Windows 10 1803 and later; not yet named by every SDK's headers.
constexpr DWORD kHighResolutionTimer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// Windows 11 ignores a process's finer timer resolution while its windows are
// hidden, minimised or covered, unless the process asks it not to.
void KeepFineResolutionWhileHidden() {
  PROCESS_POWER_THROTTLING_STATE state{};
  state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
  state.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
  state.StateMask = 0;
  SetProcessInformation(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state);
}

// A high-resolution waitable timer of the calling thread: it ends a sleep to
// a fraction of a millisecond, whatever the tick. Null where Windows has none.
HANDLE ThreadTimer() {
  static thread_local const struct Timer {
    HANDLE handle =
        CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    ~Timer() {
      if (handle) CloseHandle(handle);
    }
  } timer;
  return timer.handle;
}

// Fine sleeps ask for a 1 ms timer resolution, which also ends the other
// timed waits of a request's wait within a millisecond; each sleep itself
// waits on a high-resolution timer, for Sleep(1) at a 1 ms resolution lasts
// anywhere between one and two milliseconds.
class WindowsTimer final : public SystemTimer {
 public:
  WindowsTimer() { KeepFineResolutionWhileHidden(); }
  void BeginFineSleeps() override { timeBeginPeriod(1); }
  void EndFineSleeps() override { timeEndPeriod(1); }
  void Sleep(std::int64_t microseconds) override {
    LARGE_INTEGER due;
    due.QuadPart = -10 * microseconds;  // relative, in 100 ns
    if (HANDLE timer = ThreadTimer();
        timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      WaitForSingleObject(timer, INFINITE);
      return;
    }
    // Whole milliseconds, at least one: Sleep(0) returns at once.
    ::Sleep(static_cast<DWORD>(std::max<std::int64_t>(1, microseconds / 1000)));
  }
};

}  // namespace

SystemTimer& PlatformTimer() {
  static WindowsTimer timer;
  return timer;
}

}  // namespace zonivo
