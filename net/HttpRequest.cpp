/*
 * Makes one HTTP exchange through a copy of the current connection, which supplies the component
 * and the pause. The component is given the proxy, method, URL, headers and the body as secret
 * UTF-8, then its body is read and the pause run between empty reads, until a read is non-empty,
 * the owner abandons the request, or the limit is passed. Afterwards the stack below the caller is
 * wiped.
 */
#include "net/HttpRequest.h"

#include "net/CodePage.h"
#include "net/Connection.h"
#include "net/FailureCause.h"
#include "net/Pause.h"
#include "net/RequestOwner.h"
#include "net/WindowEvents.h"

namespace zonivo {
namespace {

constexpr int kDefaultPollLimit = 10000;
constexpr int kPauseMs = 1;

std::string ProxyServer(const Text& host, int port) {
  // A port of 0 means 80: host "proxy" with port 0 gives "proxy:80".
  return ToUtf8(host) + ":" + std::to_string(port == 0 ? 80 : port);
}

void NameProxy(HttpComponent& component, const HttpRequestDescription& request) {
  if (request.proxyHost.empty()) return;
  component.SetProxy(ProxyServer(request.proxyHost, request.proxyPort));
  if (!request.proxyUser.empty())
    component.SetProxyCredentials(ToUtf8(request.proxyUser), ToUtf8(request.proxyPassword));
}

// The request, made as described.
Bytes Exchange(const HttpRequestDescription& request) {
  // A copy, so that nothing the pauses run can change or destroy the transport
  // under way.
  const Connection connection = CurrentConnection();  // NOLINT(performance-unnecessary-copy-*)
  std::unique_ptr<HttpComponent> component = connection.makeComponent();
  if (!component) return {};
  const std::shared_ptr<RequestOwner> owner = CurrentRequestOwner();
  const BusyWhileAlive busy;
  const FineSleeps fine(*connection.timer);
  NameProxy(*component, request);
  component->Open(request.method.empty() ? "GET" : ToUtf8(request.method), ToUtf8(request.url));
  component->SetHeader("Referer", ToUtf8(request.referer));
  component->SetHeader("Accept-Language", "zh-cn");
  component->SetHeader("Content-Type", "application/x-www-form-urlencoded");
  component->Send(SecretUtf8(request.body), *owner);

  const int limit = request.pollLimit == 0 ? kDefaultPollLimit : request.pollLimit;
  Bytes answer;
  // Each empty read is followed by a pause and then the limit check, so with a limit of 2 there
  // are three reads: after the third, polls is 3 > 2.
  for (int polls = 0;;) {
    // Checked before every read, so an abandoned request returns empty even when a body has
    // already come.
    if (owner->Abandoned()) {
      RecordCause(CauseLayer::kNet, ToUtf8(request.url) + ": given up, its window closed");
      return {};
    }
    answer = component->ReadBody();
    if (!answer.empty()) break;
    ++polls;
    connection.pause(kPauseMs);
    if (polls > limit) {
      RecordCause(CauseLayer::kNet,
                  ToUtf8(request.url) + ": no answer after " + std::to_string(polls) + " reads");
      break;
    }
  }
  return answer;
}

}  // namespace

Bytes SendHttpRequest(const HttpRequestDescription& request) {
  Bytes answer = Exchange(request);
  // Runs after Exchange has returned, so its frame is dead and is overwritten along with anything
  // it held from the body.
  WipeStackBelow();
  return answer;
}

Bytes HttpRequest(const Text& url, const Text& method, const Text& proxyHost, int proxyPort,
                  const Text& proxyUser, const Text& proxyPassword, const Text& body,
                  const Text& referer, int pollLimit) {
  // SecretCopy puts even a short body in an allocator buffer, so it is wiped when released.
  return SendHttpRequest({url, method, proxyHost, proxyPort, proxyUser, proxyPassword,
                          SecretCopy(body), referer, pollLimit});
}

}  // namespace zonivo
