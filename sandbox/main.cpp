// The sandbox of the service: the demo account over HTTPS on a loopback port,
// with a certificate made at start. Prints where it serves, the certificate
// to trust and the account, then serves until its standard input closes.
// An account and a password given as arguments take the demo account's place.
// With --control it serves stand-ins to the tests of another system instead,
// and prints where it takes their requests.
#include <cstdio>
#include <cstring>
#include <string>

#include "sandbox/Certificate.h"
#include "sandbox/ControlServer.h"
#include "sandbox/DemoAccount.h"
#include "sandbox/StandInService.h"

namespace {

void ServeUntilInputCloses() {
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zonivo::sandbox;
  if (argc == 2 && std::strcmp(argv[1], "--control") == 0) {
    const ControlServer control;
    std::printf("control %s\n", control.Url().c_str());
    ServeUntilInputCloses();
    return 0;
  }
  const std::string account = argc == 3 ? argv[1] : "demo@zonivo.com";
  const std::string password = argc == 3 ? argv[2] : "demo1234";
  StandInService service;
  service.SetAccount(account, password);
  AddDemoAccount(service);
  std::printf("base %s\ncertificate %s\naccount %s\npassword %s\n", service.BaseUrl().c_str(),
              LoopbackCertificate().pemFile.c_str(), account.c_str(), password.c_str());
  ServeUntilInputCloses();
  return 0;
}
