#pragma once

#include <cstdint>

#include "platform/SystemTimer.h"

namespace zonivo {

// A microsecond clock that never runs backwards.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t Microseconds() = 0;
};

Clock& SteadyClock();

// Waits until `clock` reads more than `lengthMs` milliseconds past its
// reading at the start: dispatches the pending window events, then sleeps on
// `timer` until the end or the next pass, never past the end, and so on.
// A length of 0 or less returns at once.
void PauseWhileProcessingEvents(int lengthMs, Clock& clock, SystemTimer& timer);

// Fine sleeps of `timer` for the lifetime of the object: a request's wait.
class FineSleeps {
 public:
  explicit FineSleeps(SystemTimer& timer) : timer_(timer) { timer_.BeginFineSleeps(); }
  ~FineSleeps() { timer_.EndFineSleeps(); }
  FineSleeps(const FineSleeps&) = delete;
  FineSleeps& operator=(const FineSleeps&) = delete;

 private:
  SystemTimer& timer_;
};

}  // namespace zonivo
