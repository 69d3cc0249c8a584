#include "platform/DesktopProxies.h"

#include <windows.h>
#include <winhttp.h>

#include <cwctype>
#include <optional>
#include <string_view>

namespace zonivo {
namespace {

std::wstring Wide(const std::string& utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

// The texts WinHTTP hands over, given back when done with.
struct GlobalTexts {
  ~GlobalTexts() {
    for (LPWSTR text : texts)
      if (text != nullptr) GlobalFree(text);
  }
  LPWSTR texts[3] = {};
};

// The entries of a list of WinHTTP's, apart by semicolons or blanks.
template <typename Each>
void ForEachEntry(std::wstring_view list, Each each) {
  while (!list.empty()) {
    const std::size_t end = list.find_first_of(L"; \t\r\n");
    const std::wstring_view entry = list.substr(0, end);
    if (!entry.empty()) each(entry);
    if (end == std::wstring_view::npos) break;
    list.remove_prefix(end + 1);
  }
}

bool SameText(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// A pattern of the bypass list: '*' stands for any run of characters.
bool Matches(std::wstring_view pattern, std::wstring_view host) {
  const std::size_t star = pattern.find(L'*');
  if (star == std::wstring_view::npos) return SameText(pattern, host);
  if (host.size() < star || !SameText(pattern.substr(0, star), host.substr(0, star))) return false;
  const std::wstring_view rest = pattern.substr(star + 1);
  for (std::size_t from = star; from <= host.size(); ++from)
    if (Matches(rest, host.substr(from))) return true;
  return false;
}

// "<local>" stands for the names without a dot, as in Windows' settings.
bool Bypassed(std::wstring_view bypass, std::wstring_view host) {
  bool bypassed = false;
  ForEachEntry(bypass, [&](std::wstring_view entry) {
    if (SameText(entry, L"<local>") ? host.find(L'.') == std::wstring_view::npos
                                    : Matches(entry, host))
      bypassed = true;
  });
  return bypassed;
}

// The proxies of a list for a secure address: "https=host:port" entries and
// those for every scheme ("host:port"), in order, as URLs.
std::vector<std::string> HttpsProxies(std::wstring_view list) {
  std::vector<std::string> proxies;
  ForEachEntry(list, [&](std::wstring_view entry) {
    const std::size_t equals = entry.find(L'=');
    if (equals != std::wstring_view::npos) {
      if (!SameText(entry.substr(0, equals), L"https")) return;
      entry.remove_prefix(equals + 1);
    }
    const std::string proxy = Utf8(entry);
    proxies.push_back(proxy.find("://") == std::string::npos ? "http://" + proxy : proxy);
  });
  return proxies;
}

DesktopProxies Through(std::wstring_view list, std::wstring_view bypass, std::wstring_view host) {
  DesktopProxies result{true, {}};
  if (!Bypassed(bypass, host)) result.proxies = HttpsProxies(list);
  if (result.proxies.empty()) result.proxies.emplace_back();
  return result;
}

DesktopProxies Direct() { return {true, {std::string()}}; }

std::wstring HostOf(const std::wstring& url) {
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return {};
  return std::wstring(parts.lpszHostName, parts.dwHostNameLength);
}

// What a PAC script, named or found on the network, says for the address;
// nothing when there is none or it fails. The user's credentials go to the
// server of the script when it asks.
std::optional<DesktopProxies> ByScript(const std::wstring& url,
                                       const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& ie) {
  HINTERNET session = WinHttpOpen(L"zonivo-client", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (session == nullptr) return std::nullopt;
  WINHTTP_AUTOPROXY_OPTIONS options{};
  options.fAutoLogonIfChallenged = TRUE;
  if (ie.fAutoDetect) {
    options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
    options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  }
  if (ie.lpszAutoConfigUrl != nullptr) {
    options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
    options.lpszAutoConfigUrl = ie.lpszAutoConfigUrl;
  }
  WINHTTP_PROXY_INFO info{};
  std::optional<DesktopProxies> result;
  if (WinHttpGetProxyForUrl(session, url.c_str(), &options, &info)) {
    const GlobalTexts texts{{info.lpszProxy, info.lpszProxyBypass}};
    result = info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY && info.lpszProxy != nullptr
                 ? Through(info.lpszProxy, info.lpszProxyBypass ? info.lpszProxyBypass : L"",
                           HostOf(url))
                 : Direct();
  }
  WinHttpCloseHandle(session);
  return result;
}

}  // namespace

// The user's Internet settings, as the system's HTTP stack reads them: a PAC
// script (automatic detection or a named one) first, and when it gives
// nothing, the named proxy with its bypass list. Without such settings,
// WinHTTP's own configuration (netsh winhttp).
DesktopProxies DesktopProxiesFor(const std::string& url) {
  const std::wstring wideUrl = Wide(url);
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG ie{};
  if (WinHttpGetIEProxyConfigForCurrentUser(&ie)) {
    const GlobalTexts texts{{ie.lpszAutoConfigUrl, ie.lpszProxy, ie.lpszProxyBypass}};
    if (ie.fAutoDetect || ie.lpszAutoConfigUrl != nullptr)
      if (std::optional<DesktopProxies> byScript = ByScript(wideUrl, ie)) return *byScript;
    if (ie.lpszProxy == nullptr) return Direct();
    return Through(ie.lpszProxy, ie.lpszProxyBypass ? ie.lpszProxyBypass : L"", HostOf(wideUrl));
  }
  WINHTTP_PROXY_INFO info{};
  if (!WinHttpGetDefaultProxyConfiguration(&info)) return {};
  const GlobalTexts texts{{info.lpszProxy, info.lpszProxyBypass}};
  if (info.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY || info.lpszProxy == nullptr)
    return Direct();
  return Through(info.lpszProxy, info.lpszProxyBypass ? info.lpszProxyBypass : L"",
                 HostOf(wideUrl));
}

bool ProxiesGetTheSignedInUser() { return true; }

}  // namespace zonivo
