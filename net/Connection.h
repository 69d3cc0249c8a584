#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "net/HttpComponent.h"
#include "net/Text.h"
#include "platform/SystemTimer.h"

namespace zonivo {

// Where and how the program reaches the service: the address of its API, the
// certificates it trusts beyond the system's, the limits of every request and
// the transport that makes requests and waits between reads. The program
// runs on the built-in one; the demo and the tests put another in place with
// a ConnectionScope.
struct Connection {
  Text apiBase;
  std::string caFile;  // extra trusted certificates (PEM); empty for none
  long connectTimeoutSeconds = 15;
  long totalTimeoutSeconds = 60;
  long stallSeconds = 30;  // below 1 byte/s for this long ends the request
  std::size_t bodyCap = kAnswerCapBytes;
  // Makes a request object; null when none can be made.
  std::function<std::unique_ptr<HttpComponent>()> makeComponent;
  // The pause between two reads of the body.
  std::function<void(int lengthMs)> pause;
  // Asked for fine sleeps for the whole of a request's wait.
  SystemTimer* timer = &PlatformTimer();
};

// The service's API server "https://api.zonivo.com", reached through
// libcurl with a pause that keeps the windows responsive.
Connection BuiltInConnection();

// The connection in use.
const Connection& CurrentConnection();

// Puts a connection in place for its lifetime and then restores the one it
// replaced, every part of it.
class ConnectionScope {
 public:
  explicit ConnectionScope(Connection connection);
  ~ConnectionScope();
  ConnectionScope(const ConnectionScope&) = delete;
  ConnectionScope& operator=(const ConnectionScope&) = delete;

  // The connection in place, to be changed while the scope lasts.
  Connection& operator*();
  Connection* operator->() { return &**this; }

 private:
  Connection replaced_;
};

}  // namespace zonivo
