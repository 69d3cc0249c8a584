#include "net/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace zonivo {

void HandLongBlocksBackWhenFreed() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  constexpr int kLongBlock = 4 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLongBlock);
  // Fixing one limit fixes the other too, at a default far below it; the
  // heap keeps twice a long block, as the C library's own setting would.
  mallopt(M_TRIM_THRESHOLD, 2 * kLongBlock);
#endif
}

}  // namespace zonivo
