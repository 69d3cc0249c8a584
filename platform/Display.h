#pragma once

namespace zonivo {

// Whether a window can be shown: on Linux, a display server named by the
// environment or a platform chosen by QT_QPA_PLATFORM; Windows always has
// its desktop.
bool DisplayAvailable();

}  // namespace zonivo
