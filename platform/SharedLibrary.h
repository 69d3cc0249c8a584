#pragma once

#include <string>

namespace zonivo {

// The file of libcurl that the program loads.
extern const char* const kCurlLibraryFile;

// Loads the shared library `file`, with its dependencies, from the system's
// own folders and, on Windows, the program's folder only. Null, with the
// system's reason in `error`, when it cannot be loaded.
void* OpenSharedLibrary(const char* file, std::string& error);
// The address of the function `name` in `library`; null when it has none.
void* FindInSharedLibrary(void* library, const char* name);
void CloseSharedLibrary(void* library);

}  // namespace zonivo
