// The stand-in of the Windows tests, run under Wine on Linux: served by the
// Linux sandbox whose control ZONIVO_STANDIN_CONTROL names. Wine shows the
// Linux file system as drive Z:, where the sandbox's certificate file is.
// libcurl's Schannel matches a certificate's DNS names but not its IP
// addresses: the stand-in is reached as localhost.
#include <cstdio>
#include <cstdlib>

#include "sandbox/RemoteStandIn.h"

namespace zonivo::sandbox {

std::unique_ptr<StandIn> MakeStandIn() {
  const char* control = std::getenv("ZONIVO_STANDIN_CONTROL");
  if (control == nullptr || *control == '\0') {
    std::fputs("ZONIVO_STANDIN_CONTROL names no sandbox control (zonivo-sandbox --control)\n",
               stderr);
    std::abort();
  }
  return std::make_unique<RemoteStandIn>(control, "Z:", "localhost");
}

}  // namespace zonivo::sandbox
