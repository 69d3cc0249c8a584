#include "platform/MemoryPrivacy.h"

#include <windows.h>

// Of Windows Error Reporting (wer.dll), whose header in MinGW does not
// compile on its own.
extern "C" HRESULT WINAPI WerSetFlags(DWORD flags);

namespace zonivo {
namespace {

// WER_FAULT_REPORTING_FLAG_NOHEAP.
constexpr DWORD kReportsWithoutHeap = 1;

}  // namespace

// Windows Error Reporting writes the dump of a crashed or hung program; this
// process's dumps leave the heap out. A debugger of the same user can still
// read the process, as on any Windows.
bool KeepMemoryPrivate() { return SUCCEEDED(WerSetFlags(kReportsWithoutHeap)); }

}  // namespace zonivo
