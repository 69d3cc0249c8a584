#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zonivo {

// The end of a piece of work that runs on another thread: signalled there,
// waited for on the window thread, and reset for the next piece.
class Completion {
 public:
  // Makes it wait for a new signal.
  void Reset();
  void Signal();
  bool Done() const;
  // Waits until the work has ended or `timeout` has passed; whether it ended.
  bool WaitFor(std::chrono::milliseconds timeout);
  void Wait();

 private:
  mutable std::mutex mutex_;
  std::condition_variable signalled_;
  bool done_ = false;
};

// What the service layers need of the window toolkit's event queue. The
// toolkit installs its implementation at start-up; without one, pending
// events are not processed.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // Dispatches all pending window events, then returns.
  virtual void ProcessPending() = 0;
  // Keeps the windows drawn until `done` is signalled, and returns as soon as
  // it is, without dispatching input, timers or queued calls: they wait until
  // it has returned, so no handler starts meanwhile. Without a toolkit it
  // only waits.
  virtual void KeepDrawnUntil(Completion& done) { done.Wait(); }
  // Shows the wait cursor from SetBusy(true) to the matching SetBusy(false);
  // calls nest.
  virtual void SetBusy(bool) {}
};

// The wait cursor for the lifetime of the object, through the events
// installed when it was made.
class BusyWhileAlive {
 public:
  BusyWhileAlive();
  ~BusyWhileAlive();
  BusyWhileAlive(const BusyWhileAlive&) = delete;
  BusyWhileAlive& operator=(const BusyWhileAlive&) = delete;

 private:
  WindowEvents* events_;
};

void InstallWindowEvents(WindowEvents* events);
WindowEvents* InstalledWindowEvents();

void ProcessPendingEvents();

// Waits until `done` is signalled, keeping the windows drawn when a toolkit
// is installed.
void KeepWindowsDrawnUntil(Completion& done);

}  // namespace zonivo
