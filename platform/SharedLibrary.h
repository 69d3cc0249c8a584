#pragma once

#include <string>

namespace zonivo {

// The file of libcurl that the program loads.
extern const char* const kCurlLibraryFile;

// From here on, a library that the program or a library it uses loads by its
// name alone is looked for in the program's folder and the system's, never
// in the current folder or on the PATH. Called first thing in main.
void SearchLibrariesInTrustedFoldersOnly();

// Loads the shared library `file`, with its dependencies, from the system's
// own folders and, on Windows, the program's folder only. Null, with the
// system's reason in `error`, when it cannot be loaded.
void* OpenSharedLibrary(const char* file, std::string& error);
// The address of the function `name` in `library`; null when it has none.
void* FindInSharedLibrary(void* library, const char* name);
void CloseSharedLibrary(void* library);

}  // namespace zonivo
