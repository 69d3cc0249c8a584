// The demo build of the client: the same program aimed at a sandbox of the
// service, whose address and certificate it takes on its command line.
#include <cstdio>

#include "app/Startup.h"
#include "net/Connection.h"
#include "platform/Display.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: zonivo-demo SANDBOX-ADDRESS CERTIFICATE-FILE\n", stderr);
    return 2;
  }
  if (!zonivo::DisplayAvailable()) {
    std::fputs("zonivo-demo: no display found\n", stderr);
    return 1;
  }
  zonivo::Connection sandbox = zonivo::BuiltInConnection();
  sandbox.apiBase = argv[1];
  sandbox.caFile = argv[2];
  const zonivo::ConnectionScope connection(sandbox);
  int qtArgc = 1;
  return zonivo::StartClient(qtArgc, argv);
}
