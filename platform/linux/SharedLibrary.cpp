#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace zonivo {

const char* const kCurlLibraryFile = "libcurl.so.4";

// The dynamic loader looks for a library named alone in the system's folders
// and those the environment names, never in the current folder.
void SearchLibrariesInTrustedFoldersOnly() {}

void* OpenSharedLibrary(const char* file, std::string& error) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) error = dlerror();
  return library;
}

void* FindInSharedLibrary(void* library, const char* name) { return dlsym(library, name); }

void CloseSharedLibrary(void* library) { dlclose(library); }

}  // namespace zonivo
