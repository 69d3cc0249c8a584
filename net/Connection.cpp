/*
 * Keeps the program's one connection, built-in at first use, which a ConnectionScope swaps out and
 * puts back when it ends.
 */
#include "net/Connection.h"

#include <utility>

#include "net/CurlComponent.h"
#include "net/Pause.h"

namespace zonivo {
namespace {

Connection& InPlace() {
  static Connection connection = BuiltInConnection();
  return connection;
}

}  // namespace

Connection BuiltInConnection() {
  Connection connection;
  connection.apiBase = "https://api.zonivo.com";
  connection.makeComponent = MakeCurlComponent;
  connection.pause = [](int lengthMs) {
    PauseWhileProcessingEvents(lengthMs, SteadyClock(), PlatformTimer());
  };
  return connection;
}

const Connection& CurrentConnection() { return InPlace(); }

// Scopes restore correctly only when they end in the reverse order of their creation, each handing
// back exactly what it displaced.
ConnectionScope::ConnectionScope(Connection connection)
    : replaced_(std::exchange(InPlace(), std::move(connection))) {}

ConnectionScope::~ConnectionScope() { InPlace() = std::move(replaced_); }

Connection& ConnectionScope::operator*() { return InPlace(); }

}  // namespace zonivo
