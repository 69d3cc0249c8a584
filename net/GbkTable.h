#pragma once

#include <cstdint>

namespace zonivo {

// The GBK code page as the C library's converter defines it, made into tables
// once, at build time, by GbkTableMaker: a conversion is one look-up per
// character, and the program runs no converter for its code page.
namespace gbk {
extern const char16_t kEuro;
extern const char16_t kPairs[128 * 256];
extern const std::uint16_t kFromUnicode[65536];
}  // namespace gbk

// The character of the pair `lead`, `trail` (lead 0x81 to 0xFF); 0 when the
// code page has none.
inline char16_t GbkToUnicode(unsigned char lead, unsigned char trail) {
  return gbk::kPairs[(lead - 0x80u) * 256u + trail];
}

// The character of the single byte 0x80; 0 when the code page has none.
inline char16_t GbkEuro() { return gbk::kEuro; }

// The GBK bytes of a character of the basic plane above U+007F: a pair as
// lead * 256 + trail, or one byte below 0x100; 0 when GBK lacks it.
inline std::uint16_t GbkFromUnicode(char16_t c) { return gbk::kFromUnicode[c]; }

}  // namespace zonivo
