#include "platform/HeapBlocks.h"

#include <malloc.h>

namespace zonivo {

std::size_t HeapBlockSize(void* block) { return _msize(block); }

// The Windows heap itself maps each block above its own limit (below 1 MiB)
// apart and gives it back to the system when it is freed.
void HandLongBlocksBackWhenFreed() {}

}  // namespace zonivo
