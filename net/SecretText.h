#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "net/Text.h"
#include "platform/Memory.h"

namespace zonivo {

// Overwrites the bytes of `text` with zeros, then empties it; the buffer
// itself is given back when `text` is released.
void WipeText(Text& text);

// Overwrites the stack below the caller's frame, where the calls it has made
// left what they held in frames now dead: their locals, and the vector
// registers that the dynamic linker's lazy binding or a signal saved there
// while a copy of the form passed through them.
void WipeStackBelow();

// Hands out blocks as std::allocator does and wipes each before giving it
// back, so that a string that grows or is released leaves no copy of what it
// held in freed memory.
template <typename T>
struct WipingAllocator {
  using value_type = T;

  WipingAllocator() = default;
  template <typename U>
  explicit WipingAllocator(const WipingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* block, std::size_t n) noexcept {
    WipeBytes(block, n * sizeof(T));
    std::allocator<T>().deallocate(block, n);
  }
  friend bool operator==(const WipingAllocator&, const WipingAllocator&) { return true; }
};

// A text with the password in it: a request form and every copy of it. Each
// buffer it used is wiped when given back. A text short enough to fit in the
// string object itself never reaches the allocator and is not wiped: make
// every one that holds a secret with SecretCopy or SecretUtf8.
using SecretText = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

// A copy of `text` in a buffer of the allocator's, however short it is, so
// that it is wiped when given back.
SecretText SecretCopy(std::string_view text);

// ToUtf8 of `text`, made without a buffer that is not wiped.
SecretText SecretUtf8(std::string_view text);

}  // namespace zonivo
