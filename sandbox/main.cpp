// The sandbox of the service: the demo account over HTTPS on a loopback port,
// with a certificate made at start. Prints where it serves, the certificate
// to trust and the account, then serves until its standard input closes.
// With --account, an account and a password read as the first two lines of
// its standard input take the demo account's place: a test that counts the
// password's copies in its own memory hands it over without an argument list
// that the C library or a sanitizer may copy.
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

std::string InputLine() {
  std::string line;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
    line.push_back(static_cast<char>(c));
  return line;
}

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
  const bool given = argc == 2 && std::strcmp(argv[1], "--account") == 0;
  const std::string account = given ? InputLine() : "demo@zonivo.com";
  const std::string password = given ? InputLine() : "demo1234";
  StandInService service;
  service.SetAccount(account, password);
  AddDemoAccount(service);
  std::printf("base %s\ncertificate %s\naccount %s\npassword %s\n", service.BaseUrl().c_str(),
              LoopbackCertificate().pemFile.c_str(), account.c_str(), password.c_str());
  ServeUntilInputCloses();
  return 0;
}
