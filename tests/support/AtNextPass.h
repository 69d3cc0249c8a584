#pragma once

#include <functional>
#include <utility>

#include "net/WindowEvents.h"

namespace zonivo::test {

// Runs `act` at the next processing of pending events by the service layers
// (before a list request, or in a pause of a request), as a click meanwhile
// would, then processes them as before. Installed for its lifetime.
class AtNextPass final : public WindowEvents {
 public:
  explicit AtNextPass(std::function<void()> act)
      : act_(std::move(act)), previous_(InstalledWindowEvents()) {
    InstallWindowEvents(this);
  }
  ~AtNextPass() override { InstallWindowEvents(previous_); }
  AtNextPass(const AtNextPass&) = delete;
  AtNextPass& operator=(const AtNextPass&) = delete;

  void ProcessPending() override {
    if (auto act = std::exchange(act_, nullptr)) act();
    if (previous_) previous_->ProcessPending();
  }

 private:
  std::function<void()> act_;
  WindowEvents* previous_;
};

}  // namespace zonivo::test
