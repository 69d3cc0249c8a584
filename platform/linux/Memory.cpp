#include "platform/Memory.h"

#include <malloc.h>

#include <cstring>

namespace zonivo {

void WipeBytes(void* data, std::size_t size) { explicit_bzero(data, size); }

std::size_t HeapBlockSize(void* block) { return malloc_usable_size(block); }

// glibc otherwise raises the limit above which a block is mapped on its own
// to the longest block freed so far, so that the next long answer stays in
// its heap on top of the rows read from it.
void HandLongBlocksBackWhenFreed() {
  constexpr int kLongBlock = 4 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLongBlock);
  // Fixing one limit fixes the other too, at a default far below it; the
  // heap keeps twice a long block, as the C library's own setting would.
  mallopt(M_TRIM_THRESHOLD, 2 * kLongBlock);
}

std::size_t FindInLongText(std::string_view text, std::string_view piece) {
  const void* hit = memmem(text.data(), text.size(), piece.data(), piece.size());
  if (hit == nullptr) return std::string_view::npos;
  return static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

}  // namespace zonivo
