#pragma once

#include <cstddef>

namespace zonivo {

// The bytes a block from malloc holds, at least the size asked for; what a
// wipe of the whole block covers.
std::size_t HeapBlockSize(void* block);

// Makes the C library give every block of memory longer than 4 MiB, which
// in this program is a long answer or its decoded text, back to the system
// when it is freed, so that a long answer is not kept in the heap after it
// has been read. Shorter blocks stay in the heap, where they are reused
// without new page faults. Called once at start.
void HandLongBlocksBackWhenFreed();

}  // namespace zonivo
