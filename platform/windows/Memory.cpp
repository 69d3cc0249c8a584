#include "platform/Memory.h"

#include <malloc.h>
#include <windows.h>

#include <algorithm>
#include <functional>

namespace zonivo {

void WipeBytes(void* data, std::size_t size) { SecureZeroMemory(data, size); }

std::size_t HeapBlockSize(void* block) { return _msize(block); }

// The Windows heap itself maps each block above its own limit (below 1 MiB)
// apart and gives it back to the system when it is freed.
void HandLongBlocksBackWhenFreed() {}

// The C library of Windows has no search for bytes; Boyer-Moore-Horspool
// skips ahead by up to the piece's length.
std::size_t FindInLongText(std::string_view text, std::string_view piece) {
  const auto hit = std::search(text.begin(), text.end(),
                               std::boyer_moore_horspool_searcher(piece.begin(), piece.end()));
  return hit == text.end() ? std::string_view::npos : static_cast<std::size_t>(hit - text.begin());
}

}  // namespace zonivo
