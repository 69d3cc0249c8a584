#pragma once

#include <memory>

namespace zonivo {

// For its lifetime, lets the window thread handle the window system's own
// events (paint, expose, activation, the window manager's or the system's
// check that the window answers) while input, timers and queued calls wait
// in their queues, so that no handler starts meanwhile. Where the system's
// event loop does not allow it, it is not active, and the windows must be
// redrawn by other means.
class WindowSystemOnly {
 public:
  WindowSystemOnly();
  ~WindowSystemOnly();
  WindowSystemOnly(const WindowSystemOnly&) = delete;
  WindowSystemOnly& operator=(const WindowSystemOnly&) = delete;

  bool Active() const;
  // Handles the window system's pending events, then returns.
  void DispatchPending() const;

 private:
  class Hold;
  std::unique_ptr<Hold> hold_;
};

}  // namespace zonivo
