/*
 * Runs squid as a child process for proxy tests, alongside helpers for loopback ports, waiting on
 * listeners and reading files. CompanyProxy writes a per-process folder holding a hosts file, a
 * password file and a squid.conf filled from a template. It then starts squid through Process,
 * whose output goes to squid.out in that folder. Ready, Log and LogShows poll that squid from
 * outside. Destruction ends squid first and only then deletes the folder it writes into.
 */
#include "tests/support/CompanyProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

// Passed to posix_spawnp so that squid and other children inherit the test's environment.
extern char** environ;

namespace zonivo::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A successful connect means something accepts on the port; the socket is closed in both cases.
bool Listens(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const bool connected =
      connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return connected;
}

}  // namespace

// Binding to port 0 lets the kernel choose an unused port, which getsockname reads back before the
// socket is closed.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

bool AwaitListening(int port) {
  // Polls every 50 ms, so about 600 tries fit into the 30 s.
  for (const Clock::time_point end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
    if (Listens(port)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A missing file yields an empty string, so callers can read logs that squid has not created yet.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Process::Process(const std::vector<std::string>& arguments, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opens the log as the child's stdout (truncated, mode 0600), then duplicates it onto stderr so
  // both streams land in one file.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  // argv needs char*; the strings outlive the spawn call, which copies them into the child.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // posix_spawnp searches PATH for argv[0]; on failure pid_ goes back to -1, so Started is false
  // and the destructor does nothing.
  if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

// Asked to end first, so that it can take along what it made (squid's shared
// memory); made to after 5 s.
Process::~Process() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (const Clock::time_point end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Reached only if the process has not exited within 5 s; the blocking waitpid then reaps it.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

CompanyProxy::CompanyProxy()
    : folder_(fs::temp_directory_path() / ("zonivo-proxy-" + std::to_string(getpid()))) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "hosts") << "127.0.0.1 api.zonivo.test\n";
  std::ofstream(folder_ / "passwords") << "staff:$apr1$zonivo01$mp27YCrFwYv0FYJa0Ho5h.\n";
  const std::string f = folder_.string();
  std::string conf = ReadFile(ZONIVO_SQUID_CONF_TEMPLATE);
  // Replaces every occurrence of each placeholder, resuming the search after the inserted value;
  // for example "@FOLDER@/hosts" becomes "/tmp/zonivo-proxy-123/hosts", and the next search starts
  // after "123".
  for (const auto& [name, value] : {std::pair<std::string, std::string>{"@FOLDER@", f},
                                    {"@OPEN_PORT@", std::to_string(openPort)},
                                    {"@SIGNIN_PORT@", std::to_string(signInPort)}})
    for (std::size_t at = conf.find(name); at != std::string::npos;
         at = conf.find(name, at + value.size()))
      conf.replace(at, name.size(), value);
  std::ofstream(folder_ / "squid.conf") << conf;
  // A service name of its own names its shared memory apart from that of
  // every other squid. Started by root, squid would change to a user of its
  // own, who could not write here: root starts it as nobody.
  std::vector<std::string> command = {
      "squid", "-N", "-n", "zonivo" + std::to_string(getpid()), "-f", f + "/squid.conf"};
  if (geteuid() == 0) {
    // Opens the folder to every user so that squid, running as nobody, can write its logs there.
    fs::permissions(folder_, fs::perms::all);
    command.insert(command.begin(),
                   {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  }
  squid_ = std::make_unique<Process>(command, folder_ / "squid.out");
}

CompanyProxy::~CompanyProxy() {
  // Resetting first waits for squid to end, so it is no longer writing when the folder is removed.
  squid_.reset();
  fs::remove_all(folder_);
}

bool CompanyProxy::Ready() const {
  // Started short-circuits a failed spawn; otherwise each port may take up to 30 s.
  return squid_->Started() && AwaitListening(openPort) && AwaitListening(signInPort);
}

std::string CompanyProxy::Log() const {
  return ReadFile(folder_ / "access.log") + ReadFile(folder_ / "cache.log") +
         ReadFile(folder_ / "squid.out");
}

bool CompanyProxy::LogShows(const std::string& text) const {
  // Polls the combined logs every 20 ms, because squid writes a tunnel's line only when the tunnel
  // closes.
  for (const Clock::time_point end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
    if (Log().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string CompanyProxy::Address(int port, const std::string& userInfo) {
  return "http://" + userInfo + "127.0.0.1:" + std::to_string(port);
}

}  // namespace zonivo::test
