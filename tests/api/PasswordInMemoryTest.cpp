// Counts the copies of the password in this process's memory after requests
// through real libcurl and TLS to the sandbox, which runs as a process of its
// own so that only the client's copies are counted, directly, through an
// HTTP/2 front (nghttpx) that offers both HTTP/2 and HTTP/1.1, and through the
// desktop's proxy (squid, named in the environment).
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "api/Commands.h"
#include "api/DomainList.h"
#include "api/RequestForm.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "net/Connection.h"
#include "sandbox/Certificate.h"
#include "tests/api/RecordingList.h"
#include "tests/support/CompanyProxy.h"

extern char** environ;

// Set by AddressSanitizer when it gives each new stack frame a heap block of
// its own, to catch uses after return: blocks that no stack wipe reaches and
// that a build without it does not have. GCC 14's runtime does so by default.
extern "C" __attribute__((weak)) int __asan_option_detect_stack_use_after_return;

namespace zonivo {
namespace {

// Needles are kept masked, so that the counting's own copy of what it looks
// for is not found.
constexpr unsigned char kMask = 0xA5;

std::string Masked(std::string_view clear) {
  std::string masked(clear);
  for (char& c : masked) c = static_cast<char>(static_cast<unsigned char>(c) ^ kMask);
  return masked;
}

bool MatchesAt(const char* data, const std::string& masked) {
  for (std::size_t k = 0; k < masked.size(); ++k)
    if ((static_cast<unsigned char>(data[k]) ^ kMask) != static_cast<unsigned char>(masked[k]))
      return false;
  return true;
}

// Matches that start in the first `starts` bytes of `data`.
std::size_t CountIn(const char* data, std::size_t size, std::size_t starts,
                    const std::string& masked) {
  const int first = static_cast<unsigned char>(masked[0]) ^ kMask;
  std::size_t count = 0;
  const char* end = data + std::min(starts, size);
  for (const char* at = data; (at = static_cast<const char*>(std::memchr(
                                   at, first, static_cast<std::size_t>(end - at)))) != nullptr;
       ++at) {
    if (static_cast<std::size_t>(at - data) + masked.size() <= size && MatchesAt(at, masked))
      ++count;
  }
  return count;
}

// How often `masked`, unmasked, stands in the readable and writable memory of
// this process. Regions above 1 GiB are the sanitizers' reserved shadow,
// never the program's data.
std::size_t CopiesInMemory(const std::string& masked) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream listing;
  listing << maps.rdbuf();
  const int memory = open("/proc/self/mem", O_RDONLY);
  constexpr std::size_t kChunk = 1 << 20;
  const std::size_t overlap = masked.size() - 1;
  void* buffer =
      mmap(nullptr, kChunk + overlap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  auto* bytes = static_cast<char*>(buffer);
  std::size_t count = 0;
  std::string line;
  while (std::getline(listing, line)) {
    unsigned long start = 0, end = 0;
    char permissions[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, permissions) != 3) continue;
    if (permissions[0] != 'r' || permissions[1] != 'w' || end - start > (1UL << 30)) continue;
    for (unsigned long at = start; at < end; at += kChunk) {
      const std::size_t want = std::min<std::size_t>(kChunk + overlap, end - at);
      const ssize_t got = pread(memory, bytes, want, static_cast<off_t>(at));
      if (got <= 0) continue;
      count += CountIn(bytes, static_cast<std::size_t>(got), kChunk, masked);
      std::memset(bytes, 0, kChunk + overlap);
    }
  }
  munmap(buffer, kChunk + overlap);
  close(memory);
  return count;
}

// The sandbox, as a separate process that accepts `account` and the password
// given masked. Both go to it through its standard input, never its
// arguments, which the C library and the sanitizers copy; the clear copy
// written there is wiped here.
class SandboxProcess {
 public:
  SandboxProcess(const std::string& account, const std::string& maskedPassword) {
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = ZONIVO_SANDBOX_EXECUTABLE, option = "--account";
    char* args[] = {program.data(), option.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, args, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    // Unmasked in place, in a buffer too long to live in the string object.
    std::string lines = account + "\n" + maskedPassword + "\n";
    for (std::size_t k = account.size() + 1; k + 1 < lines.size(); ++k)
      lines[k] = static_cast<char>(static_cast<unsigned char>(lines[k]) ^ kMask);
    EXPECT_EQ(write(input_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    WipeText(lines);
    // Read byte by byte up to the certificate, never as far as the password
    // that the sandbox prints after it.
    FILE* said = fdopen(out[0], "r");
    std::setvbuf(said, nullptr, _IONBF, 0);
    char text[512];
    while (certificate_.empty() && std::fgets(text, sizeof text, said) != nullptr) {
      const std::string_view words(text, std::strcspn(text, "\n"));
      if (words.starts_with("base ")) base_ = words.substr(5);
      if (words.starts_with("certificate ")) certificate_ = words.substr(12);
    }
    std::fclose(said);
  }
  ~SandboxProcess() {
    close(input_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  SandboxProcess(const SandboxProcess&) = delete;
  SandboxProcess& operator=(const SandboxProcess&) = delete;

  Connection ConnectionToIt() const {
    Connection connection = BuiltInConnection();
    connection.apiBase = base_;
    connection.caFile = certificate_;
    return connection;
  }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  std::string base_;
  std::string certificate_;
};

int FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

// nghttpx in front of `backend`, with TLS on both sides: it offers HTTP/2
// and HTTP/1.1 to the client and speaks HTTP/1.1 to the sandbox. Its
// certificate is this process's loopback one. A port found free can be
// taken before nghttpx binds it: nghttpx says on its error log whether it
// listens there or gave up, and on another port it tries again.
class HttpTwoFront {
 public:
  explicit HttpTwoFront(const std::string& backend) {
    const sandbox::Certificate& certificate = sandbox::LoopbackCertificate();
    keyFile_ = certificate.pemFile + ".key";
    if (FILE* file = std::fopen(keyFile_.c_str(), "w")) {
      PEM_write_PrivateKey(file, certificate.key, nullptr, nullptr, 0, nullptr, nullptr);
      std::fclose(file);
    }
    constexpr int kTries = 5;
    for (int tries = 0; tries < kTries && !Listening(); ++tries) Start(backend, FreeLoopbackPort());
    EXPECT_TRUE(Listening()) << "nghttpx found no port to listen on";
  }
  ~HttpTwoFront() {
    Stop();
    std::filesystem::remove(keyFile_);
  }
  HttpTwoFront(const HttpTwoFront&) = delete;
  HttpTwoFront& operator=(const HttpTwoFront&) = delete;

  Connection ConnectionToIt() const {
    Connection connection = BuiltInConnection();
    connection.apiBase = "https://127.0.0.1:" + std::to_string(port_);
    connection.caFile = sandbox::LoopbackCertificate().pemFile;
    return connection;
  }

 private:
  bool Listening() const { return pid_ > 0; }

  // Starts nghttpx on `port` and reads its error log up to the line that says
  // it listens there; one that ends first leaves no process behind.
  void Start(const std::string& backend, int port) {
    const std::string hostAndPort = backend.substr(backend.find("://") + 3);
    const std::string host = hostAndPort.substr(0, hostAndPort.rfind(':'));
    const std::string backendPort = hostAndPort.substr(hostAndPort.rfind(':') + 1);
    const std::string address = "127.0.0.1:" + std::to_string(port);
    std::vector<std::string> words = {"nghttpx",
                                      "--conf=/dev/null",
                                      "--frontend=127.0.0.1," + std::to_string(port),
                                      "--backend=" + host + "," + backendPort + ";;tls",
                                      "--insecure",
                                      "--workers=1",
                                      "--no-ocsp",
                                      "--errorlog-file=/dev/stderr",
                                      keyFile_,
                                      sandbox::LoopbackCertificate().pemFile};
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    int log[2];
    ASSERT_EQ(pipe2(log, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log[1], 2);
    posix_spawn_file_actions_addclose(&actions, log[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "nghttpx", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(log[1]);
    log_ = fdopen(log[0], "r");
    ASSERT_EQ(spawned, 0) << "nghttpx could not be started";
    pid_ = pid;
    char line[512];
    while (std::fgets(line, sizeof line, log_) != nullptr)
      if (std::strstr(line, ("Listening on " + address).c_str()) != nullptr) {
        port_ = port;
        return;
      }
    Stop();
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
    if (log_ != nullptr) std::fclose(log_);
    log_ = nullptr;
  }

  int port_ = 0;
  pid_t pid_ = 0;  // 0 while nghttpx does not listen
  FILE* log_ = nullptr;
  std::string keyFile_;
};

enum class Path { kDirect, kHttpTwoFront, kDesktopProxy };

struct PasswordCase {
  const char* name;
  std::string_view asciiPart;
  const char* chineseUtf8;
  Path path;
};

// The desktop's proxy, named in the environment for the object's lifetime.
class DesktopProxy {
 public:
  DesktopProxy() {
    EXPECT_TRUE(proxy_.Ready()) << proxy_.Log();
    setenv("https_proxy", test::CompanyProxy::Address(proxy_.openPort).c_str(), 1);
  }
  ~DesktopProxy() {
    unsetenv("https_proxy");
    EXPECT_TRUE(proxy_.LogShows("CONNECT 127.0.0.1:")) << proxy_.Log();
  }
  DesktopProxy(const DesktopProxy&) = delete;
  DesktopProxy& operator=(const DesktopProxy&) = delete;

 private:
  test::CompanyProxy proxy_;
};

// Both a password too long and one short enough to live in a string object
// itself, whose code-page bytes and percent-encoded form differ and that no
// form field can shorten; the long one's UTF-8 bytes differ too.
const PasswordCase kPasswords[] = {
    {"Long", "Zq7&p=w+1 Kx9-", "默认", Path::kDirect},
    {"EightBytes", "k&9=Zq+2", "", Path::kDirect},
    {"LongThroughHttpTwo", "Zq7&p=w+1 Kx9-", "默认", Path::kHttpTwoFront},
    {"EightBytesThroughHttpTwo", "k&9=Zq+2", "", Path::kHttpTwoFront},
    {"LongThroughTheDesktopsProxy", "Zq7&p=w+1 Kx9-", "默认", Path::kDesktopProxy},
};

class PasswordInMemoryTest : public testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordInMemoryTest, OnlyTheStatesCopyRemainsAfterRequests) {
  if (&__asan_option_detect_stack_use_after_return != nullptr)
    __asan_option_detect_stack_use_after_return = 0;
  const PasswordCase& c = GetParam();
  const Text chinese = FromUtf8(c.chineseUtf8);
  AppState& state = State();
  state.account = "owner@example.com";
  state.password.reserve(c.asciiPart.size() + chinese.size());
  state.password.append(c.asciiPart).append(chinese);
  const std::string inCodePage = Masked(state.password);
  const std::string asUtf8 = Masked(c.asciiPart) + Masked(c.chineseUtf8);
  const std::string encoded = Masked(std::string_view(PercentEncode(state.password)));

  const SandboxProcess sandbox("owner@example.com", asUtf8);
  std::optional<HttpTwoFront> front;
  if (c.path == Path::kHttpTwoFront) front.emplace(sandbox.ConnectionToIt().apiBase);
  std::optional<DesktopProxy> proxy;
  if (c.path == Path::kDesktopProxy) proxy.emplace();
  const ConnectionScope scope(front ? front->ConnectionToIt() : sandbox.ConnectionToIt());
  test::RecordingList domains(5);
  for (int round = 0; round < 6; ++round) {
    ASSERT_TRUE(RefreshDomainList(domains));
    EXPECT_EQ(ToUtf8(CreateDomain("example" + std::to_string(round) + ".org")), "添加域名成功");
    RemoveDomain("1");
    SetRecordStatus("1", "1", "enable");
  }
  ASSERT_FALSE(domains.rows.empty());

  EXPECT_EQ(CopiesInMemory(inCodePage), 1U) << "the state's own copy, and no other";
  if (asUtf8 != inCodePage) {
    EXPECT_EQ(CopiesInMemory(asUtf8), 0U);
  }
  EXPECT_EQ(CopiesInMemory(encoded), 0U);
  ReleaseAppState();
  EXPECT_EQ(CopiesInMemory(inCodePage), 0U);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordInMemoryTest, testing::ValuesIn(kPasswords),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zonivo
