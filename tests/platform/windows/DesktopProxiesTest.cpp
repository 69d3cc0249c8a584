// The proxies of the user's Internet settings, as WinHTTP reads them from the
// registry: the settings are written where Windows keeps them, and a PAC
// script is served from loopback by the test. Last, a sign-in through squid
// on Linux, which the Wine check starts as the company's proxy.
#include <gtest/gtest.h>
#include <windows.h>
#include <winsock2.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/DomainList.h"
#include "platform/DesktopProxies.h"
#include "tests/api/RecordingList.h"
#include "tests/support/ServiceEnvironment.h"

namespace zonivo {
namespace {

constexpr wchar_t kConnections[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr DWORD kNamedProxy = 0x2, kPacScript = 0x4;

// DefaultConnectionSettings as Windows keeps it: a header (its version, a
// counter, what is in use), then the proxy list, the bypass list and the
// PAC script's address, each after its length.
class InternetSettings {
 public:
  InternetSettings(DWORD flags, const std::string& proxy, const std::string& bypass,
                   const std::string& pac) {
    std::vector<BYTE> blob;
    for (const DWORD word : {DWORD{0x46}, DWORD{1}, flags}) Put(blob, word);
    for (const std::string* text : {&proxy, &bypass, &pac}) {
      Put(blob, static_cast<DWORD>(text->size()));
      blob.insert(blob.end(), text->begin(), text->end());
    }
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"DefaultConnectionSettings", 0, REG_BINARY, blob.data(),
                   static_cast<DWORD>(blob.size()));
    RegCloseKey(key);
  }
  ~InternetSettings() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kConnections, L"DefaultConnectionSettings");
  }
  InternetSettings(const InternetSettings&) = delete;
  InternetSettings& operator=(const InternetSettings&) = delete;

 private:
  static void Put(std::vector<BYTE>& blob, DWORD word) {
    for (int byte = 0; byte < 4; ++byte) blob.push_back(static_cast<BYTE>(word >> (8 * byte)));
  }
};

using Proxies = std::vector<std::string>;

Proxies For(const std::string& url) {
  const DesktopProxies desktop = DesktopProxiesFor(url);
  EXPECT_TRUE(desktop.read);
  return desktop.proxies;
}

TEST(DesktopProxiesTest, TheNamedProxyOfTheSettingsAndItsBypassList) {
  struct Case {
    const char* proxy;
    const char* bypass;
    const char* url;
    Proxies expected;
  };
  const Case cases[] = {
      {"127.0.0.1:3128", "", "https://api.zonivo.test/", {"http://127.0.0.1:3128"}},
      {"http=a:1;https=b:2", "", "https://api.zonivo.test/", {"http://b:2"}},
      {"http=a:1", "", "https://api.zonivo.test/", {""}},
      {"127.0.0.1:3128", "<local>", "https://intranet/", {""}},
      {"127.0.0.1:3128", "*.zonivo.test;10.*", "https://api.zonivo.test:8443/", {""}},
      {"127.0.0.1:3128", "*.example.com", "https://api.zonivo.test/", {"http://127.0.0.1:3128"}},
  };
  for (const Case& c : cases) {
    const InternetSettings settings(kNamedProxy, c.proxy, c.bypass, "");
    EXPECT_EQ(For(c.url), c.expected) << c.proxy << " / " << c.bypass << " for " << c.url;
  }
  const InternetSettings none(0x1, "", "", "");
  EXPECT_EQ(For("https://api.zonivo.test/"), Proxies{""});
}

// A PAC script from a loopback server of the test's, which answers one
// request with it.
class PacServer {
 public:
  explicit PacServer(std::string script) : script_(std::move(script)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 4);
    server_ = std::thread([this] { Serve(); });
  }
  ~PacServer() {
    closesocket(listener_);
    server_.join();
  }
  PacServer(const PacServer&) = delete;
  PacServer& operator=(const PacServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/proxy.pac"; }

 private:
  void Serve() {
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    char request[4096];
    recv(client, request, sizeof request, 0);
    const std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\n"
        "Content-Length: " +
        std::to_string(script_.size()) + "\r\nConnection: close\r\n\r\n" + script_;
    send(client, answer.data(), static_cast<int>(answer.size()), 0);
    closesocket(client);
  }

  std::string script_;
  SOCKET listener_;
  int port_ = 0;
  std::thread server_;
};

TEST(DesktopProxiesTest, APacScriptOfTheSettingsComesBeforeTheNamedProxy) {
  const PacServer pac(
      "function FindProxyForURL(url, host) {\n"
      "  return host == 'api.zonivo.test' ? 'PROXY 127.0.0.1:3999' : 'DIRECT';\n}\n");
  const InternetSettings settings(kNamedProxy | kPacScript, "127.0.0.1:3128", "", pac.Url());
  EXPECT_EQ(For("https://api.zonivo.test/"), Proxies{"http://127.0.0.1:3999"});
}

TEST(DesktopProxiesTest, WithoutItsPacScriptTheNamedProxyIsUsed) {
  const InternetSettings settings(kNamedProxy | kPacScript, "127.0.0.1:3128", "",
                                  "http://127.0.0.1:9/nothing-here.pac");
  EXPECT_EQ(For("https://api.zonivo.test/"), Proxies{"http://127.0.0.1:3128"});
}

// The service's test name resolves nowhere but in squid, so the list comes
// through the proxy or not at all; squid's log, read through Wine's drive Z:,
// shows the tunnel.
TEST(DesktopProxiesTest, TheProxyOfTheSettingsCarriesTheSignIn) {
  const char* proxy = std::getenv("ZONIVO_COMPANY_PROXY");
  const char* log = std::getenv("ZONIVO_COMPANY_PROXY_LOG");
  if (proxy == nullptr || log == nullptr)
    GTEST_SKIP() << "no company proxy; the Wine check starts one";
  test::ServiceEnvironment env;
  const std::string base = env.service().BaseUrl();
  const std::string serviceName = "api.zonivo.test:" + base.substr(base.rfind(':') + 1);
  env.connection().apiBase = "https://" + serviceName;
  env.service().AddDomain("example.com");
  env.SignIn();
  const InternetSettings settings(kNamedProxy, proxy, "", "");
  test::RecordingList list(5);
  EXPECT_TRUE(RefreshDomainList(list));
  EXPECT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(env.service().Requests().size(), 1u);
  // squid writes a tunnel's line when the tunnel closes, a moment later.
  std::string text;
  for (int look = 0; look < 500 && text.find("CONNECT " + serviceName) == std::string::npos;
       ++look) {
    Sleep(20);
    std::ifstream in(std::string("Z:") + log);
    std::stringstream read;
    read << in.rdbuf();
    text = read.str();
  }
  EXPECT_NE(text.find("CONNECT " + serviceName), std::string::npos) << text;
}

}  // namespace
}  // namespace zonivo
