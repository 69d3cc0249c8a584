#pragma once

#include <chrono>

#include <memory>
#include "net/Connection.h"

#include "sandbox/StandIn.h"

namespace zonivo::test {

// Points the program at a fresh stand-in service for the lifetime of the
// object: a connection to it that trusts the test certificate, a fresh shared
// matcher and empty state. Pauses of the poll loop only process pending
// events, so a request that gets no answer ends in a few milliseconds. The
// connection it replaced is back in place afterwards.
class ServiceEnvironment {
 public:
  ServiceEnvironment();
  ~ServiceEnvironment();

  sandbox::StandIn& service() { return *service_; }
  // The connection in place, for a test to change while it runs.
  Connection& connection() { return *connection_; }
  // Stores credentials as a sign-in would.
  void SignIn();
  // Makes the next request's send wait: the stand-in sends nothing for 3 s
  // and the connection gives up after 1 s without data. `sendEnded` gets
  // the moment the send returned.
  void StallNextSend(std::chrono::steady_clock::time_point& sendEnded);
  // The request of that number (from 0) that the stand-in received; a test
  // failure and an empty request when there are fewer.
  sandbox::ReceivedRequest Request(std::size_t index) const;

 private:
  std::unique_ptr<sandbox::StandIn> service_;
  ConnectionScope connection_;
};

}  // namespace zonivo::test
