#include "tests/platform/SystemFacts.h"

#include <windows.h>

namespace zonivo::test {

// Wine's ntdll has a function that Windows' lacks.
bool RunsUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

const char* const kSystemLibraryNotCurl = "kernel32.dll";

}  // namespace zonivo::test
