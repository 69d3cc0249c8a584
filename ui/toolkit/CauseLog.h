#pragma once

#include <QLoggingCategory>

#include "net/FailureCause.h"

namespace zonivo {

// The program's log of failure causes: "zonivo.net" for the transfer and the
// text layer, "zonivo.api" for the service's operations. Each cause is an
// info message, which Qt leaves off until a logging rule switches it on, for
// example QT_LOGGING_RULES="zonivo.*.info=true".
Q_DECLARE_LOGGING_CATEGORY(NetCauses)
Q_DECLARE_LOGGING_CATEGORY(ApiCauses)
// "zonivo.ui": what keeps the windows from working as they should, such as a
// send's wait that cannot hold back queued calls. Warnings, shown by default.
Q_DECLARE_LOGGING_CATEGORY(UiCauses)

// The sink that writes each cause to its layer's category.
void LogCause(CauseLayer layer, std::string_view cause);

}  // namespace zonivo
