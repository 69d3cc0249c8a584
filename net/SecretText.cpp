#include "net/SecretText.h"

#include <algorithm>

#include "net/CodePage.h"

namespace zonivo {
namespace {

// 64 KiB: deeper than a request's calls on the window thread, and than
// libcurl's and the TLS library's on the transfer's thread. In frames of
// 2 KiB, which need no probing of the stack: MinGW's GCC 12 fails to
// compile the probes of one large frame.
constexpr std::size_t kWipedFrame = 2048;
constexpr int kWipedFrames = 32;

// Wipes `frames` frames, the deepest first.
[[gnu::noinline]] void WipeFrames(int frames) {
  char area[kWipedFrame];
  if (frames > 1) WipeFrames(frames - 1);
  WipeBytes(area, sizeof area);
}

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

void WipeStackBelow() { WipeFrames(kWipedFrames); }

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
