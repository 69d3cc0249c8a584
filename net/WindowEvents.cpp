#include "net/WindowEvents.h"

namespace zonivo {
namespace {
WindowEvents* installed = nullptr;
}  // namespace

void Completion::Reset() {
  const std::lock_guard lock(mutex_);
  done_ = false;
}

void Completion::Signal() {
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  signalled_.notify_all();
}

bool Completion::Done() const {
  const std::lock_guard lock(mutex_);
  return done_;
}

bool Completion::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return signalled_.wait_for(lock, timeout, [this] { return done_; });
}

void Completion::Wait() {
  std::unique_lock lock(mutex_);
  signalled_.wait(lock, [this] { return done_; });
}

void InstallWindowEvents(WindowEvents* events) { installed = events; }

WindowEvents* InstalledWindowEvents() { return installed; }

void ProcessPendingEvents() {
  if (installed) installed->ProcessPending();
}

BusyWhileAlive::BusyWhileAlive() : events_(installed) {
  if (events_) events_->SetBusy(true);
}

BusyWhileAlive::~BusyWhileAlive() {
  if (events_) events_->SetBusy(false);
}

void KeepWindowsDrawnUntil(Completion& done) {
  if (installed)
    installed->KeepDrawnUntil(done);
  else
    done.Wait();
}

}  // namespace zonivo
