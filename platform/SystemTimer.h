#pragma once

#include <cstdint>

namespace zonivo {

// The system's sleeps, as the pauses of a request's wait use them.
class SystemTimer {
 public:
  virtual ~SystemTimer() = default;
  // From here to the matching EndFineSleeps, a sleep lasts what it asks for
  // to within a millisecond; calls nest.
  virtual void BeginFineSleeps() = 0;
  virtual void EndFineSleeps() = 0;
  // Sleeps at least `microseconds`.
  virtual void Sleep(std::int64_t microseconds) = 0;
};

// The system's own. Windows rounds every sleep up to its clock tick, 15.625 ms
// unless the process asks for a finer one, which fine sleeps do.
SystemTimer& PlatformTimer();

}  // namespace zonivo
