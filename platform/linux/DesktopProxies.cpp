#include "platform/DesktopProxies.h"

#include <proxy.h>

#include <optional>
#include <string_view>
#include <utility>

namespace zonivo {
namespace {

// libproxy names proxies as URLs of its own; libcurl takes the same URLs,
// with these schemes. SOCKS 5 resolves the name at the proxy, as browsers do,
// since the proxy may be the only way to the name.
// Nothing for a kind of proxy that libcurl cannot use.
std::optional<std::string> AsCurlProxy(std::string_view proxy) {
  if (proxy.starts_with("direct://")) return std::string();
  for (const std::string_view scheme :
       {"http://", "https://", "socks4://", "socks4a://", "socks5h://"})
    if (proxy.starts_with(scheme)) return std::string(proxy);
  for (const std::string_view scheme : {"socks://", "socks5://"})
    if (proxy.starts_with(scheme)) return "socks5h://" + std::string(proxy.substr(scheme.size()));
  return std::nullopt;
}

}  // namespace

// The factory reads the settings anew for each address; it is made once and
// used from one thread only, that of the look-ups.
DesktopProxies DesktopProxiesFor(const std::string& url) {
  static pxProxyFactory* const factory = px_proxy_factory_new();
  DesktopProxies result;
  if (factory == nullptr) return result;
  char** proxies = px_proxy_factory_get_proxies(factory, url.c_str());
  if (proxies == nullptr) return result;
  result.read = true;
  for (char** proxy = proxies; *proxy != nullptr; ++proxy) {
    if (std::optional<std::string> curlProxy = AsCurlProxy(*proxy))
      result.proxies.push_back(std::move(*curlProxy));
  }
  px_proxy_factory_free_proxies(proxies);
  // None that libcurl can use: direct, as libproxy's own last resort.
  if (result.proxies.empty()) result.proxies.emplace_back();
  return result;
}

bool ProxiesGetTheSignedInUser() { return false; }

}  // namespace zonivo
