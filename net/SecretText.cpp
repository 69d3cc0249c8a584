#include "net/SecretText.h"

#include <algorithm>

#include "net/CodePage.h"

namespace zonivo {
namespace {

// Deeper than a request's calls on the window thread, and than libcurl's and
// the TLS library's on the transfer's thread.
constexpr std::size_t kStackWiped = 64 * 1024;

// An empty text whose buffer is the allocator's, with room for `size` bytes:
// more than fit in the string object itself.
SecretText SecretBuffer(std::size_t size) {
  SecretText text;
  text.reserve(std::max(size, text.capacity() + 1));
  return text;
}

}  // namespace

void WipeText(Text& text) {
  WipeBytes(text.data(), text.size());
  text.clear();
}

[[gnu::noinline]] void WipeStackBelow() {
  char area[kStackWiped];
  WipeBytes(area, sizeof area);
}

SecretText SecretCopy(std::string_view text) {
  SecretText copy = SecretBuffer(text.size());
  copy.assign(text);
  return copy;
}

// Converted into one buffer with room for the longest result, so that it is
// never moved and leaves no copy behind, then wiped.
SecretText SecretUtf8(std::string_view text) {
  std::string converted;
  converted.reserve(3 * text.size());
  AppendToUtf8(text, converted);
  SecretText utf8 = SecretCopy(converted);
  WipeText(converted);
  return utf8;
}

}  // namespace zonivo
