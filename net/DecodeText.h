#pragma once

#include <string>

#include "net/Text.h"

namespace zonivo {

// Reads `bytes` in the character set named `charset` and returns them as Text
// in the system code page. Empty when nothing could be decoded or the
// character set is unknown or not named. A leading UTF-8 byte-order mark is dropped.
Text DecodeText(const Bytes& bytes, const Text& charset);

// What DecodeText(bytes, "utf-8") gives, in its UTF-8 form, the one the
// matcher reads: ToUtf8 of it, made in one pass without the text in between.
std::string DecodeUtf8ThroughCodePage(const Bytes& bytes);

}  // namespace zonivo
