#include "platform/SystemTimer.h"

#include <chrono>
#include <thread>

namespace zonivo {
namespace {

// Linux sleeps to the microsecond (within the thread's timer slack, 50 µs):
// every sleep is fine.
class LinuxTimer final : public SystemTimer {
 public:
  void BeginFineSleeps() override {}
  void EndFineSleeps() override {}
  void Sleep(std::int64_t microseconds) override {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  }
};

}  // namespace

SystemTimer& PlatformTimer() {
  static LinuxTimer timer;
  return timer;
}

}  // namespace zonivo
