#include "net/SecretText.h"

#include <cstring>

#include "net/CodePage.h"

namespace zonivo {

void WipeBytes(void* data, std::size_t size) { explicit_bzero(data, size); }

void WipeText(Text& text) {
  WipeBytes(text.data(), text.size());
  text.clear();
}

// One character at a time: the UTF-8 of one character fits in the string
// object itself, which is wiped before the next.
SecretText SecretUtf8(std::string_view text) {
  SecretText utf8;
  utf8.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLength(text, pos);
    std::string character = ToUtf8(text.substr(pos, length));
    utf8 += character;
    WipeText(character);
    pos += length;
  }
  return utf8;
}

}  // namespace zonivo
