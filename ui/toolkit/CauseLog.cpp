/*
 * Defines the three log categories and routes each reported cause to its layer's category as an
 * info message.
 */
#include "ui/toolkit/CauseLog.h"

#include <QString>

namespace zonivo {

// QtWarningMsg is the lowest level enabled by default, so info messages stay off until a rule
// enables them.
Q_LOGGING_CATEGORY(NetCauses, "zonivo.net", QtWarningMsg)
Q_LOGGING_CATEGORY(ApiCauses, "zonivo.api", QtWarningMsg)
Q_LOGGING_CATEGORY(UiCauses, "zonivo.ui", QtWarningMsg)

void LogCause(CauseLayer layer, std::string_view cause) {
  const QString text = QString::fromUtf8(cause.data(), static_cast<qsizetype>(cause.size()));
  // Every layer other than kNet is written to the API category.
  if (layer == CauseLayer::kNet)
    qCInfo(NetCauses).noquote() << text;
  else
    qCInfo(ApiCauses).noquote() << text;
}

}  // namespace zonivo
