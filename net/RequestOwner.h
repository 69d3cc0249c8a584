#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace zonivo {

// The requests made for one window. When the window closes it abandons them:
// a transfer under way ends at once, and a request returns no answer without
// making its polls. Abandoned on the window thread; read on a transfer's.
class RequestOwner {
 public:
  void Abandon();
  bool Abandoned() const { return abandoned_; }

  // Calls a transfer's wake-up when its owner abandons it, from the
  // registration until the object is destroyed.
  class Waking {
   public:
    Waking(RequestOwner& owner, std::function<void()> wake);
    ~Waking();
    Waking(const Waking&) = delete;
    Waking& operator=(const Waking&) = delete;

   private:
    RequestOwner& owner_;
    std::list<std::function<void()>>::iterator entry_;
  };

 private:
  std::atomic<bool> abandoned_ = false;
  std::mutex mutex_;
  std::list<std::function<void()>> wakes_;
};

// For its lifetime, the requests made on the window thread are `owner`'s;
// scopes nest.
class RequestOwnerScope {
 public:
  explicit RequestOwnerScope(std::shared_ptr<RequestOwner> owner);
  ~RequestOwnerScope();
  RequestOwnerScope(const RequestOwnerScope&) = delete;
  RequestOwnerScope& operator=(const RequestOwnerScope&) = delete;

 private:
  std::shared_ptr<RequestOwner> replaced_;
};

// The owner of the innermost scope; outside every scope, a new one that
// nothing abandons.
std::shared_ptr<RequestOwner> CurrentRequestOwner();

}  // namespace zonivo
