#pragma once

#include <string_view>

namespace zonivo {

// The layer that met a failure: the transfer and the text layer, or the
// operations of the service's API.
enum class CauseLayer { kNet, kApi };

// Receives the cause of every failure that the user sees only as a plain
// message or an empty list. The toolkit connects one to the program's log;
// without one, causes are dropped.
using CauseSink = void (*)(CauseLayer layer, std::string_view cause);
void InstallCauseSink(CauseSink sink);

// Hands `cause` to the sink. A cause names what failed and why; it never holds
// a password or a request's form.
void RecordCause(CauseLayer layer, std::string_view cause);

}  // namespace zonivo
