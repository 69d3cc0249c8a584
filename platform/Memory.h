#pragma once

#include <cstddef>
#include <string_view>

namespace zonivo {

// Overwrites `size` bytes at `data` with zeros; the compiler keeps the writes.
void WipeBytes(void* data, std::size_t size);

// The bytes a block from malloc holds, at least the size asked for; what a
// wipe of the whole block covers.
std::size_t HeapBlockSize(void* block);

// Makes the C library give every block of memory longer than 4 MiB, which
// in this program is a long answer or its decoded text, back to the system
// when it is freed, so that a long answer is not kept in the heap after it
// has been read. Shorter blocks stay in the heap, where they are reused
// without new page faults. Called once at start.
void HandLongBlocksBackWhenFreed();

// Where `piece` first occurs in `text`, byte for byte; npos when nowhere. For
// long texts: the C library's search where it has one.
std::size_t FindInLongText(std::string_view text, std::string_view piece);

}  // namespace zonivo
