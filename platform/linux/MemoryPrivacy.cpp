#include "platform/MemoryPrivacy.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace zonivo {

bool KeepMemoryPrivate() {
  const rlimit noCore{0, 0};
  const bool notDumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return setrlimit(RLIMIT_CORE, &noCore) == 0 && notDumpable;
}

}  // namespace zonivo
