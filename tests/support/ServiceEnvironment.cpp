#include "tests/support/ServiceEnvironment.h"

#include <gtest/gtest.h>

#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "net/WindowEvents.h"
#include "tests/support/LateBody.h"

namespace zonivo::test {

namespace {

Connection StandInConnection(const sandbox::StandIn& service) {
  Connection connection = BuiltInConnection();
  connection.apiBase = service.BaseUrl();
  connection.caFile = service.CaFile();
  connection.pause = [](int) { ProcessPendingEvents(); };
  return connection;
}

}  // namespace

ServiceEnvironment::ServiceEnvironment()
    : service_(sandbox::MakeStandIn()), connection_(StandInConnection(*service_)) {
  State() = AppState{};
  State().matcher = std::make_unique<PatternMatcher>();
}

ServiceEnvironment::~ServiceEnvironment() { State() = AppState{}; }

void ServiceEnvironment::SignIn() {
  State().account = "user@example.com";
  State().password = "secret";
}

void ServiceEnvironment::StallNextSend(std::chrono::steady_clock::time_point& sendEnded) {
  connection().stallSeconds = 1;
  connection().totalTimeoutSeconds = 3;
  // The lambda keeps a reference, so sendEnded must outlive the stalled send.
  connection().makeComponent = [&sendEnded] { return std::make_unique<TimedSend>(sendEnded); };
  service_->ReplyNext(sandbox::Reply::Stall(3));
}

sandbox::ReceivedRequest ServiceEnvironment::Request(std::size_t index) const {
  const std::vector<sandbox::ReceivedRequest> requests = service_->Requests();
  if (index < requests.size()) return requests[index];
  ADD_FAILURE() << "only " << requests.size() << " requests, none numbered " << index;
  return {};
}

}  // namespace zonivo::test
