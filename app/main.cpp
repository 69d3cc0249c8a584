#include <cstdio>

#include "app/Startup.h"
#include "platform/Display.h"
#include "platform/MemoryPrivacy.h"
#include "platform/SharedLibrary.h"

int main(int argc, char** argv) {
  zonivo::SearchLibrariesInTrustedFoldersOnly();
  // The sanitizers' leak check reads the process through ptrace, which a
  // process that is not dumpable refuses; their builds leave this out.
#ifndef __SANITIZE_ADDRESS__
  zonivo::KeepMemoryPrivate();
#endif
  if (!zonivo::DisplayAvailable()) {
    std::fputs(
        "zonivo-client: no display found; start it on a desktop (DISPLAY or WAYLAND_DISPLAY is not "
        "set)\n",
        stderr);
    return 1;
  }
  return zonivo::StartClient(argc, argv);
}
