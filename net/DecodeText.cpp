/*
 * Turns answer bytes into code-page text. UTF-8 is converted directly, with a leading byte-order
 * mark dropped. Any other named character set goes to UTF-8 through the system's converter first.
 */
#include "net/DecodeText.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "net/CodePage.h"
#include "platform/CharsetDecoding.h"

namespace zonivo {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view WithoutBom(std::string_view utf8) {
  // Only one leading mark is dropped; substr keeps input shorter than three bytes from being read
  // past its end.
  return utf8.substr(0, kUtf8Bom.size()) == kUtf8Bom ? utf8.substr(kUtf8Bom.size()) : utf8;
}

bool NamesUtf8(const Text& charset) {
  Text lower = charset;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Compared case-insensitively, so UTF-8 matches; other spellings such as utf_8 go to the system
  // converter.
  return lower == "utf-8" || lower == "utf8";
}

std::string_view AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Text DecodeText(const Bytes& bytes, const Text& charset) {
  if (bytes.empty() || charset.empty()) return {};
  const std::string_view raw = AsText(bytes);
  if (NamesUtf8(charset)) return FromUtf8(WithoutBom(raw));
  // Other character sets pass through UTF-8, by the system's converter.
  const std::optional<std::string> utf8 = DecodeCharsetToUtf8(charset.c_str(), raw);
  return utf8 ? FromUtf8(*utf8) : Text{};
}

std::string DecodeUtf8ThroughCodePage(const Bytes& bytes) {
  return Utf8ThroughCodePage(WithoutBom(AsText(bytes)));
}

}  // namespace zonivo
