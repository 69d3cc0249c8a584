#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "net/RequestOwner.h"
#include "platform/DesktopProxies.h"

namespace zonivo {

// The desktop's proxies for `url`, read anew on the thread of the look-ups.
// Waits at most `limit`, and not past `owner`'s abandoning the request;
// nothing then. A look-up that outlives its wait (a PAC script that runs for
// ever) goes on alone, and those handed over after it wait behind it, each
// within its own limit.
std::optional<DesktopProxies> LookUpDesktopProxies(const std::string& url,
                                                   std::chrono::milliseconds limit,
                                                   RequestOwner& owner);

}  // namespace zonivo
