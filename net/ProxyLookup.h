#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "net/RequestOwner.h"
#include "platform/DesktopProxies.h"

namespace zonivo {

struct PendingLookUp;

// A look-up of the desktop's proxies for a request's address, read anew on
// the thread of the look-ups. It is handed over when made, so that it runs
// while the request is handed to its transfer.
class ProxyLookUp {
 public:
  explicit ProxyLookUp(const std::string& url);
  ~ProxyLookUp();
  ProxyLookUp(const ProxyLookUp&) = delete;
  ProxyLookUp& operator=(const ProxyLookUp&) = delete;

  // The proxies, waiting at most `limit` and not past `owner`'s abandoning
  // the request; nothing then. A look-up that outlives its wait (a PAC
  // script that runs for ever) goes on alone, and those handed over after it
  // wait behind it, each within its own limit.
  std::optional<DesktopProxies> Await(std::chrono::milliseconds limit, RequestOwner& owner);

 private:
  std::shared_ptr<PendingLookUp> pending_;
};

}  // namespace zonivo
