#include "net/ProxyLookup.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace zonivo {

struct PendingLookUp {
  explicit PendingLookUp(std::string address) : url(std::move(address)) {}
  const std::string url;
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<bool> ended = false;
  bool awaited = true;  // false once its request has stopped waiting
  DesktopProxies proxies;
};

namespace {

// A look-up mostly ends within a few tens of microseconds of being handed
// over; waiting this long for it without sleeping spares a sleep and a wake,
// which cost more than the look-up itself.
constexpr std::chrono::microseconds kSpin{200};

// One thread for every look-up, started with the first and never ended, so
// that a look-up that never ends holds one thread, not one per request.
class LookUpThread {
 public:
  static LookUpThread& Get() {
    static auto* thread = new LookUpThread;
    return *thread;
  }

  void Hand(std::shared_ptr<PendingLookUp> lookUp) {
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(std::move(lookUp));
    }
    handed_.notify_one();
  }

 private:
  LookUpThread() { std::thread(&LookUpThread::Serve, this).detach(); }

  [[noreturn]] void Serve() {
    for (;;) {
      std::shared_ptr<PendingLookUp> lookUp;
      {
        std::unique_lock lock(mutex_);
        handed_.wait(lock, [this] { return !queue_.empty(); });
        lookUp = std::move(queue_.front());
        queue_.pop_front();
      }
      if (!Awaited(*lookUp)) continue;
      DesktopProxies proxies = DesktopProxiesFor(lookUp->url);
      {
        const std::lock_guard lock(lookUp->mutex);
        lookUp->proxies = std::move(proxies);
        lookUp->ended = true;
      }
      lookUp->changed.notify_all();
    }
  }

  static bool Awaited(PendingLookUp& lookUp) {
    const std::lock_guard lock(lookUp.mutex);
    return lookUp.awaited;
  }

  std::mutex mutex_;
  std::condition_variable handed_;
  std::deque<std::shared_ptr<PendingLookUp>> queue_;
};

}  // namespace

ProxyLookUp::ProxyLookUp(const std::string& url) : pending_(std::make_shared<PendingLookUp>(url)) {
  LookUpThread::Get().Hand(pending_);
}

// A look-up never awaited is not run, or its result is dropped.
ProxyLookUp::~ProxyLookUp() {
  const std::lock_guard lock(pending_->mutex);
  pending_->awaited = false;
}

std::optional<DesktopProxies> ProxyLookUp::Await(std::chrono::milliseconds limit,
                                                 RequestOwner& owner) {
  const auto spinEnd = std::chrono::steady_clock::now() + kSpin;
  while (!pending_->ended && !owner.Abandoned() && std::chrono::steady_clock::now() < spinEnd)
    std::this_thread::yield();
  const std::shared_ptr<PendingLookUp> pending = pending_;
  const RequestOwner::Waking waking(owner, [pending] {
    const std::lock_guard lock(pending->mutex);
    pending->changed.notify_all();
  });
  std::unique_lock lock(pending->mutex);
  pending->changed.wait_for(lock, limit, [&] { return pending->ended || owner.Abandoned(); });
  if (!pending->ended) {
    pending->awaited = false;
    return std::nullopt;
  }
  return std::move(pending->proxies);
}

}  // namespace zonivo
