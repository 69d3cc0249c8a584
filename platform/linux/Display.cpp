#include "platform/Display.h"

#include <cstdlib>
#include <string_view>

namespace zonivo {
namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayAvailable() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const std::string_view platform = chosen != nullptr ? chosen : "";
  if (platform.starts_with("xcb")) return Set("DISPLAY");
  if (platform.starts_with("wayland")) return Set("WAYLAND_DISPLAY");
  return !platform.empty() || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace zonivo
