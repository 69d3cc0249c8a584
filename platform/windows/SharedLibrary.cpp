#include "platform/SharedLibrary.h"

#include <windows.h>

namespace zonivo {

// Built with the program and installed beside it.
const char* const kCurlLibraryFile = "libcurl.dll";

// Windows' default search also tries the current folder and the PATH for a
// library that is not one of its KnownDLLs (version, dwmapi, uxtheme, dxgi
// and the like, which Qt loads by name).
void SearchLibrariesInTrustedFoldersOnly() {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

// Only the program's folder and the system's are searched, for the library
// and for the libraries it needs: a DLL of the same name in the current
// folder or on the PATH is never loaded in its place.
void* OpenSharedLibrary(const char* file, std::string& error) {
  HMODULE library = LoadLibraryExA(
      file, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (library == nullptr)
    error = std::string(file) + ": Windows error " + std::to_string(GetLastError());
  return library;
}

void* FindInSharedLibrary(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseSharedLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace zonivo
