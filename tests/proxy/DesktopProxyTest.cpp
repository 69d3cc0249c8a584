// Requests that name no proxy, on a network where only a proxy leads to the
// service: in-sandbox-network.sh runs these tests in a network of their own
// with loopback alone, where the service's name resolves nowhere but in the
// proxy (squid) that the tests start. A request that skips the proxy finds no
// service there.
#include <arpa/inet.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "api/DomainList.h"
#include "app/state/AppState.h"
#include "net/RequestOwner.h"
#include "sandbox/Certificate.h"
#include "tests/api/RecordingList.h"
#include "tests/support/CompanyProxy.h"
#include "tests/support/ServiceEnvironment.h"

namespace zonivo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kAccountPassword[] = "account-pw-7Q";

class DesktopProxyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    proxy_ = new test::CompanyProxy;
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
    EXPECT_TRUE(proxy_->LogShows("CONNECT " + serviceName_ + " " + user)) << proxy_->Log();
    EXPECT_EQ(proxy_->Log().find(kAccountPassword), std::string::npos);
    EXPECT_EQ(env_.service().Requests().size(), 1u);
  }

  // A window closed 200 ms into its request ends it within a second.
  void ExpectClosingEndsTheRequestAtOnce() {
    auto owner = std::make_shared<RequestOwner>();
    const RequestOwnerScope scope(owner);
    std::thread closer([owner] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      owner->Abandon();
    });
    ExpectNoAnswerWithin(std::chrono::seconds(1));
    closer.join();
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

  static inline test::CompanyProxy* proxy_ = nullptr;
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
  setenv("https_proxy", proxy_->Address(test::FreePort()).c_str(), 1);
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
  ExpectClosingEndsTheRequestAtOnce();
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
  const int port = test::FreePort();
  const test::Process server(
      {"openssl", "s_server", "-quiet", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
       other.pemFile, "-key", key.string()},
      key.string() + ".out");
  ASSERT_TRUE(test::AwaitListening(port));
  serviceName_ = "api.zonivo.test:" + std::to_string(port);
  env_.connection().apiBase = "https://" + serviceName_;
  setenv("https_proxy", proxy_->Address(proxy_->openPort).c_str(), 1);
  ExpectNoAnswerWithin(std::chrono::seconds(4));
  EXPECT_EQ(test::ReadFile(key.string() + ".out").find(kAccountPassword), std::string::npos);
  fs::remove(key);
  fs::remove(key.string() + ".out");
}

// GNOME's settings, as the desktop keeps them (GSettings), written before the
// process's first request: each test runs in a process of its own.
class GnomeProxyTest : public DesktopProxyTest {
 protected:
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
      std::to_string(test::FreePort()) + "; PROXY 127.0.0.1:" + std::to_string(proxy_->openPort) +
      "';\n  return 'DIRECT';\n}\n");
  EXPECT_TRUE(SignInAndList());
  ExpectThroughTheProxy();
}

TEST_F(GnomeProxyTest, APacScriptThatFailsGivesNoAnswer) {
  UsePac("function FindProxyForURL(url, host) { throw 'broken'; }\n");
  ExpectNoAnswerWithin(std::chrono::seconds(4));
}

// The script never ends, and keeps the thread of the look-ups for the rest
// of the process. Each request waits for it no longer than a
// connection may take, and closing the window ends the wait at once.
TEST_F(GnomeProxyTest, APacScriptThatRunsForEverGivesNoAnswerWithinTheLimits) {
  UsePac("function FindProxyForURL(url, host) { for (;;) {} }\n");
  ExpectNoAnswerWithin(std::chrono::seconds(3));
  ExpectNoAnswerWithin(std::chrono::seconds(3));
  ExpectClosingEndsTheRequestAtOnce();
}

}  // namespace
}  // namespace zonivo
