#pragma once

#include <string>
#include <vector>

namespace zonivo {

// The proxies that the desktop is set to use for a request's address, as its
// browser would use them: on Linux the environment's variables and the
// desktop's settings, PAC scripts and automatic detection included; on
// Windows the user's Internet settings, else WinHTTP's own.
struct DesktopProxies {
  // False when the settings could not be read; a request then goes by the
  // environment's variables.
  bool read = false;
  // In the order to try them, each as libcurl names a proxy
  // ("http://user:password@host:port", "socks5h://host:port"); an empty text
  // stands for a direct connection.
  std::vector<std::string> proxies;
};

// May take long (a PAC script is fetched and run): never on the window thread.
DesktopProxies DesktopProxiesFor(const std::string& url);

// Whether a proxy of the desktop that asks for credentials gets those of the
// signed-in user (Negotiate, NTLM), as the system's own HTTP stack gives
// them; otherwise it gets those in its address.
bool ProxiesGetTheSignedInUser();

}  // namespace zonivo
