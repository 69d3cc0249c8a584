#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zonivo::test {

// A loopback port that nothing listens on when it is returned.
int FreePort();
// Waits up to 30 s for something to listen on the loopback port.
bool AwaitListening(int port);
std::string ReadFile(const std::filesystem::path& file);

// A process of the test's, its output in `log`, ended with the object.
class Process {
 public:
  Process(const std::vector<std::string>& arguments, const std::filesystem::path& log);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// A company's proxy: squid on two loopback ports, one open to every request
// from loopback, one that asks for the user "staff" with the password
// "proxy-secret". It resolves api.zonivo.test to loopback. Its log names
// every CONNECT and the user who made it. Run by root, it runs as nobody.
class CompanyProxy {
 public:
  CompanyProxy();
  ~CompanyProxy();
  CompanyProxy(const CompanyProxy&) = delete;
  CompanyProxy& operator=(const CompanyProxy&) = delete;

  // Whether it listens on both ports.
  bool Ready() const;
  // Its access log and its own log.
  std::string Log() const;
  // Whether its log shows `text` within 10 s: squid writes a tunnel's line
  // when the tunnel closes, a moment after the exchange through it.
  bool LogShows(const std::string& text) const;
  // "http://" + `userInfo` + the loopback address of `port`.
  static std::string Address(int port, const std::string& userInfo = {});

  const int openPort = FreePort();
  const int signInPort = FreePort();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Process> squid_;
};

}  // namespace zonivo::test
