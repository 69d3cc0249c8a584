#include "net/SecretText.h"

#include <cstring>

#include "net/CodePage.h"

namespace zonivo {

void WipeText(Text& text) {
  WipeBytes(text.data(), text.size());
  text.clear();
}

// Converted into one buffer with room for the longest result, so that it is
// never moved and leaves no copy behind, then wiped.
SecretText SecretUtf8(std::string_view text) {
  std::string converted;
  converted.reserve(3 * text.size());
  AppendToUtf8(text, converted);
  SecretText utf8(converted.begin(), converted.end());
  WipeText(converted);
  return utf8;
}

}  // namespace zonivo
