#include "platform/MemoryPrivacy.h"

#include <werapi.h>
#include <windows.h>

namespace zonivo {

// Windows Error Reporting writes the dump of a crashed or hung program; this
// process's dumps leave the heap out. A debugger of the same user can still
// read the process, as on any Windows.
bool KeepMemoryPrivate() { return SUCCEEDED(WerSetFlags(WER_FAULT_REPORTING_FLAG_NOHEAP)); }

}  // namespace zonivo
