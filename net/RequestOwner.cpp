/*
 * One static pointer holds the owner of the innermost scope, and each scope restores the owner it
 * replaced. Wake-ups live in a list under the owner's mutex.
 */
#include "net/RequestOwner.h"

#include <utility>

namespace zonivo {
namespace {

std::shared_ptr<RequestOwner>& InScope() {
  static std::shared_ptr<RequestOwner> owner;
  return owner;
}

}  // namespace

void RequestOwner::Abandon() {
  // The flag is set before the wake-ups run, so a woken waiter already reads Abandoned() as true.
  abandoned_ = true;
  const std::lock_guard lock(mutex_);
  for (const std::function<void()>& wake : wakes_) wake();
}

RequestOwner::Waking::Waking(RequestOwner& owner, std::function<void()> wake) : owner_(owner) {
  const std::lock_guard lock(owner_.mutex_);
  // List iterators stay valid while other entries come and go, so the destructor erases only this
  // entry.
  entry_ = owner_.wakes_.insert(owner_.wakes_.end(), std::move(wake));
}

RequestOwner::Waking::~Waking() {
  const std::lock_guard lock(owner_.mutex_);
  owner_.wakes_.erase(entry_);
}

RequestOwnerScope::RequestOwnerScope(std::shared_ptr<RequestOwner> owner)
    : replaced_(std::exchange(InScope(), std::move(owner))) {}

RequestOwnerScope::~RequestOwnerScope() { InScope() = std::move(replaced_); }

std::shared_ptr<RequestOwner> CurrentRequestOwner() {
  return InScope() ? InScope() : std::make_shared<RequestOwner>();
}

}  // namespace zonivo
