// Requests that name no proxy, on a network where only a proxy leads to the
// service: in-sandbox-network.sh runs these tests in a network of their own
// with loopback alone, where the service's name resolves nowhere but in the
// proxy (squid) that the tests start. A request that skips the proxy finds no
// service there.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/DomainList.h"
#include "app/state/AppState.h"
#include "net/RequestOwner.h"
#include "sandbox/Certificate.h"
#include "tests/api/RecordingList.h"
#include "tests/support/ServiceEnvironment.h"

extern char** environ;

namespace zonivo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kAccountPassword[] = "account-pw-7Q";

// A loopback port that nothing listens on when it is returned.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

bool Listens(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return connected;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A process of the test's, its output in `log`, ended with the test.
class Process {
 public:
  Process(const std::vector<std::string>& arguments, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

bool AwaitListening(int port) {
  for (const Clock::time_point end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
    if (Listens(port)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The company's proxy: squid on two ports, one open to every request from
// loopback, one that asks for a user and password. It alone resolves the
// service's name. Its log names every CONNECT and the user who made it.
class CompanyProxy {
 public:
  CompanyProxy() {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "hosts") << "127.0.0.1 api.zonivo.test\n";
    // The user "staff" with the password "proxy-secret".
    std::ofstream(folder_ / "passwords") << "staff:$apr1$zonivo01$mp27YCrFwYv0FYJa0Ho5h.\n";
    const std::string f = folder_.string();
    std::ofstream(folder_ / "squid.conf")
        << "http_port 127.0.0.1:" << openPort << " name=open\n"
        << "http_port 127.0.0.1:" << signInPort << " name=signin\n"
        << "visible_hostname proxy.test\npinger_enable off\nshutdown_lifetime 0 seconds\n"
        << "cache deny all\ncache_mem 1 MB\ncoredump_dir " << f << "\npid_filename " << f
        << "/squid.pid\naccess_log stdio:" << f << "/access.log\ncache_log " << f
        << "/cache.log\nhosts_file " << f << "/hosts\n"
        << "auth_param basic program /usr/lib/squid/basic_ncsa_auth " << f << "/passwords\n"
        << "acl toSignIn myportname signin\nacl signedIn proxy_auth REQUIRED\n"
        << "http_access deny toSignIn !signedIn\nhttp_access allow localhost\nhttp_access deny "
           "all\n";
    squid_ = std::make_unique<Process>(
        std::vector<std::string>{"squid", "-N", "-f", (folder_ / "squid.conf").string()},
        folder_ / "squid.out");
  }
  ~CompanyProxy() {
    squid_.reset();
    fs::remove_all(folder_);
  }

  bool Ready() const {
    return squid_->Started() && AwaitListening(openPort) && AwaitListening(signInPort);
  }
  std::string Log() const { return Read(folder_ / "access.log") + Read(folder_ / "cache.log"); }
  std::string Address(int port, const std::string& user = {}) const {
    return "http://" + user + "127.0.0.1:" + std::to_string(port);
  }

  const int openPort = FreePort();
  const int signInPort = FreePort();

 private:
  fs::path folder_ = fs::temp_directory_path() / ("zonivo-proxy-" + std::to_string(getpid()));
  std::unique_ptr<Process> squid_;
};

class DesktopProxyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    proxy_ = new CompanyProxy;
    ASSERT_TRUE(proxy_->Ready()) << "squid did not start:\n" << proxy_->Log();
  }
  static void TearDownTestSuite() {
    delete proxy_;
    proxy_ = nullptr;
  }

  void SetUp() override {
    serviceName_ = "api.zonivo.test:" +
                   env_.service().BaseUrl().substr(env_.service().BaseUrl().rfind(':') + 1);
    env_.connection().apiBase = "https://" + serviceName_;
    env_.connection().connectTimeoutSeconds = 2;
    env_.connection().totalTimeoutSeconds = 4;
    env_.service().AddDomain("example.com");
  }

  // Signs in as the program does, by listing the account's domains; whether
  // the list came.
  bool SignInAndList() {
    State().account = "user@example.com";
    State().password = kAccountPassword;
    env_.service().SetAccount("user@example.com", kAccountPassword);
    return RefreshDomainList(list_) && list_.rows.size() == 1 && list_.rows[0][1] == "example.com";
  }

  // The proxy carried the exchange: its log shows the tunnel to the service,
  // the service got the request, and the password went through the tunnel
  // only.
  void ExpectThroughTheProxy(const std::string& user = "-") {
    const std::string log = proxy_->Log();
    EXPECT_NE(log.find("CONNECT " + serviceName_ + " " + user), std::string::npos) << log;
    EXPECT_EQ(log.find(kAccountPassword), std::string::npos);
    EXPECT_EQ(env_.service().Requests().size(), 1u);
  }

  // No answer: the list stays empty, the credentials are cleared and
  // nothing reached the service, within the request's limits.
  void ExpectNoAnswerWithin(std::chrono::seconds limit) {
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(SignInAndList());
    EXPECT_LT(Clock::now() - start, limit);
    EXPECT_TRUE(State().password.empty());
    EXPECT_TRUE(env_.service().Requests().empty());
  }

  static inline CompanyProxy* proxy_ = nullptr;
  test::ServiceEnvironment env_;
  test::RecordingList list_{5};
  std::string serviceName_;
};

// Desktops without settings of their own: the environment's variables.
class EnvironmentProxyTest : public DesktopProxyTest {
 protected:
  void TearDown() override { unsetenv("https_proxy"); }
};

TEST_F(EnvironmentProxyTest, TheProxyOfTheEnvironmentCarriesTheRequest) {
  setenv("https_proxy", proxy_->Address(proxy_->openPort).c_str(), 1);
  EXPECT_TRUE(SignInAndList());
  ExpectThroughTheProxy();
}

TEST_F(EnvironmentProxyTest, AProxyThatAsksForCredentialsGetsThoseOfItsAddress) {
  setenv("https_proxy", proxy_->Address(proxy_->signInPort, "staff:proxy-secret@").c_str(), 1);
  EXPECT_TRUE(SignInAndList());
  ExpectThroughTheProxy("staff");
}

TEST_F(EnvironmentProxyTest, WithoutAProxyTheServiceIsNotReached) {
  ExpectNoAnswerWithin(std::chrono::seconds(4));
}

TEST_F(EnvironmentProxyTest, AProxyThatFailsGivesNoAnswerWithinTheLimits) {
  // Refuses: nothing listens there.
  setenv("https_proxy", proxy_->Address(FreePort()).c_str(), 1);
  ExpectNoAnswerWithin(std::chrono::seconds(2));
  // Asks for credentials the program does not have.
  setenv("https_proxy", proxy_->Address(proxy_->signInPort).c_str(), 1);
  ExpectNoAnswerWithin(std::chrono::seconds(4));
  // Never answers: it takes the connection and says nothing.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(silent, 8), 0);
  socklen_t length = sizeof address;
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  setenv("https_proxy", proxy_->Address(ntohs(address.sin_port)).c_str(), 1);
  ExpectNoAnswerWithin(std::chrono::seconds(4));
  // Closing the window meanwhile ends the request at once.
  auto owner = std::make_shared<RequestOwner>();
  const RequestOwnerScope scope(owner);
  std::thread closer([owner] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    owner->Abandon();
  });
  ExpectNoAnswerWithin(std::chrono::seconds(1));
  closer.join();
  close(silent);
}

// A proxy that presents a certificate of its own for the service's name, one
// the program does not trust: the program refuses to go on, the password
// stays with it.
TEST_F(EnvironmentProxyTest, AnInterceptingProxyIsRefused) {
  const sandbox::Certificate& other = sandbox::UnrelatedCertificate();
  const fs::path key =
      fs::temp_directory_path() / ("zonivo-intercept-" + std::to_string(getpid()) + ".key");
  if (FILE* file = std::fopen(key.c_str(), "w")) {
    PEM_write_PrivateKey(file, other.key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
  }
  const int port = FreePort();
  const Process server(
      {"openssl", "s_server", "-quiet", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
       other.pemFile, "-key", key.string()},
      key.string() + ".out");
  ASSERT_TRUE(AwaitListening(port));
  serviceName_ = "api.zonivo.test:" + std::to_string(port);
  env_.connection().apiBase = "https://" + serviceName_;
  setenv("https_proxy", proxy_->Address(proxy_->openPort).c_str(), 1);
  ExpectNoAnswerWithin(std::chrono::seconds(4));
  EXPECT_EQ(Read(key.string() + ".out").find(kAccountPassword), std::string::npos);
  fs::remove(key);
  fs::remove(key.string() + ".out");
}

// GNOME's settings, as the desktop keeps them (GSettings).
class GnomeProxyTest : public DesktopProxyTest {
 protected:
  void SetUp() override {
    DesktopProxyTest::SetUp();
    Set("org.gnome.system.proxy", "mode", "none");
  }

  static void Set(const char* schema, const char* key, const std::string& value) {
    GSettings* settings = g_settings_new(schema);
    g_settings_set_string(settings, key, value.c_str());
    g_object_unref(settings);
    g_settings_sync();
  }
  static void SetProxy(int port) {
    Set("org.gnome.system.proxy", "mode", "manual");
    GSettings* https = g_settings_new("org.gnome.system.proxy.https");
    g_settings_set_string(https, "host", "127.0.0.1");
    g_settings_set_int(https, "port", port);
    g_object_unref(https);
    g_settings_sync();
  }
  // A PAC script that the settings name, at an address of its own: libproxy
  // keeps the script of an address it has read.
  void UsePac(const std::string& script) {
    std::ofstream(pac_) << script;
    Set("org.gnome.system.proxy", "mode", "auto");
    Set("org.gnome.system.proxy", "autoconfig-url", "file://" + pac_.string());
  }
  void TearDown() override { fs::remove(pac_); }

  fs::path pac_ = fs::temp_directory_path() /
                  ("zonivo-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name() + ".pac");
};

TEST_F(GnomeProxyTest, TheProxyOfTheSettingsCarriesTheRequest) {
  SetProxy(proxy_->openPort);
  EXPECT_TRUE(SignInAndList());
  ExpectThroughTheProxy();
}

// The script's first proxy refuses; the next one is tried, as a browser does.
TEST_F(GnomeProxyTest, TheProxiesOfAPacScriptAreTriedInOrder) {
  UsePac(
      "function FindProxyForURL(url, host) {\n"
      "  if (host == 'api.zonivo.test') return 'PROXY 127.0.0.1:" +
      std::to_string(FreePort()) + "; PROXY 127.0.0.1:" + std::to_string(proxy_->openPort) +
      "';\n  return 'DIRECT';\n}\n");
  EXPECT_TRUE(SignInAndList());
  ExpectThroughTheProxy();
}

TEST_F(GnomeProxyTest, APacScriptThatFailsGivesNoAnswer) {
  UsePac("function FindProxyForURL(url, host) { throw 'broken'; }\n");
  ExpectNoAnswerWithin(std::chrono::seconds(4));
}

// Last of all: the script never ends, and keeps the thread of the look-ups
// for the rest of the process. Each request waits for it no longer than a
// connection may take, and closing the window ends the wait at once.
TEST_F(GnomeProxyTest, APacScriptThatRunsForEverGivesNoAnswerWithinTheLimits) {
  UsePac("function FindProxyForURL(url, host) { for (;;) {} }\n");
  ExpectNoAnswerWithin(std::chrono::seconds(3));
  ExpectNoAnswerWithin(std::chrono::seconds(3));
  auto owner = std::make_shared<RequestOwner>();
  const RequestOwnerScope scope(owner);
  std::thread closer([owner] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    owner->Abandon();
  });
  ExpectNoAnswerWithin(std::chrono::seconds(1));
  closer.join();
}

}  // namespace
}  // namespace zonivo
