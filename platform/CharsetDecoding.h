#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zonivo {

// Reads `bytes` in the character set named `charset` (an IANA name such as
// "GB2312", "Big5" or "ISO-8859-1", as the system's converter knows it) and
// returns them in UTF-8. A byte that cannot be read becomes "?"; nothing
// when the system knows no character set of that name.
std::optional<std::string> DecodeCharsetToUtf8(const char* charset, std::string_view bytes);

}  // namespace zonivo
