#include "net/ProxyLookup.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace zonivo {
namespace {

struct LookUp {
  explicit LookUp(std::string address) : url(std::move(address)) {}
  const std::string url;
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
  bool awaited = true;  // false once its request has stopped waiting
  DesktopProxies proxies;
};

// One thread for every look-up, started with the first and never ended, so
// that a look-up that never ends holds one thread, not one per request.
class LookUpThread {
 public:
  static LookUpThread& Get() {
    static auto* thread = new LookUpThread;
    return *thread;
  }

  void Hand(std::shared_ptr<LookUp> lookUp) {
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
      std::shared_ptr<LookUp> lookUp;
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

  static bool Awaited(LookUp& lookUp) {
    const std::lock_guard lock(lookUp.mutex);
    return lookUp.awaited;
  }

  std::mutex mutex_;
  std::condition_variable handed_;
  std::deque<std::shared_ptr<LookUp>> queue_;
};

}  // namespace

std::optional<DesktopProxies> LookUpDesktopProxies(const std::string& url,
                                                   std::chrono::milliseconds limit,
                                                   RequestOwner& owner) {
  auto lookUp = std::make_shared<LookUp>(url);
  LookUpThread::Get().Hand(lookUp);
  const RequestOwner::Waking waking(owner, [lookUp] {
    const std::lock_guard lock(lookUp->mutex);
    lookUp->changed.notify_all();
  });
  std::unique_lock lock(lookUp->mutex);
  lookUp->changed.wait_for(lock, limit, [&] { return lookUp->ended || owner.Abandoned(); });
  if (!lookUp->ended) {
    lookUp->awaited = false;
    return std::nullopt;
  }
  return std::move(lookUp->proxies);
}

}  // namespace zonivo
