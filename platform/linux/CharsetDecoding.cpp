#include "platform/CharsetDecoding.h"

#include "platform/linux/CharsetConverter.h"

namespace zonivo {

// iconv's converter, which also rejects unknown names.
std::optional<std::string> DecodeCharsetToUtf8(const char* charset, std::string_view bytes) {
  CharsetConverter toUtf8("UTF-8", charset);
  if (!toUtf8.IsOpen()) return std::nullopt;
  return toUtf8.Convert(bytes, [](std::string_view) { return 1; });
}

}  // namespace zonivo
