/*
 * Reports a display as always available on Windows.
 */
#include "platform/Display.h"

namespace zonivo {

bool DisplayAvailable() { return true; }

}  // namespace zonivo
