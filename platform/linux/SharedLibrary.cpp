#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace zonivo {

const char* const kCurlLibraryFile = "libcurl.so.4";

void* OpenSharedLibrary(const char* file, std::string& error) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) error = dlerror();
  return library;
}

void* FindInSharedLibrary(void* library, const char* name) { return dlsym(library, name); }

void CloseSharedLibrary(void* library) { dlclose(library); }

}  // namespace zonivo
