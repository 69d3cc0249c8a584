#pragma once

#include "net/SecretText.h"
#include "net/Text.h"

namespace zonivo {

// One HTTP exchange as a caller describes it. Empty Texts and 0 mean "not
// given"; a poll limit of 0 means 10000.
struct HttpRequestDescription {
  Text url{};
  Text method{};
  Text proxyHost{};
  int proxyPort = 0;
  Text proxyUser{};
  Text proxyPassword{};
  SecretText body{};  // may hold the password
  Text referer{};
  int pollLimit = 0;
};

// Sends `request` through the connection in use and returns the response
// body, empty when none came. The body of the last read is returned after at
// most pollLimit + 1 reads.
Bytes SendHttpRequest(const HttpRequestDescription& request);

// SendHttpRequest with the description's parts one by one.
Bytes HttpRequest(const Text& url, const Text& method = {}, const Text& proxyHost = {},
                  int proxyPort = 0, const Text& proxyUser = {}, const Text& proxyPassword = {},
                  const Text& body = {}, const Text& referer = {}, int pollLimit = 0);

}  // namespace zonivo
