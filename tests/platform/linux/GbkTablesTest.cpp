/*
 * Checks the GBK tables made at build time against iconv in both directions. Every lead byte from
 * 0x81 to 0xFF is paired with every trail byte and decoded, the lone euro byte is decoded, and
 * every basic-plane character from 0x80 up, surrogates skipped, is encoded. One helper converts
 * through iconv and yields an empty string on failure or leftover input. Another packs a UTF-16
 * unit little-endian, so both sides compare as byte strings.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

#include "net/GbkTable.h"

namespace zonivo {
namespace {

// The tables made at build time hold what the C library's converter says of
// every byte pair and every character of the basic plane.
TEST(CodePageTest, TheBuiltTablesAgreeWithTheCLibraryConverter) {
  const auto convert = [](const char* to, const char* from, std::string in) {
    const iconv_t cd = iconv_open(to, from);
    char out[8];
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size(), outLeft = sizeof out;
    const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != std::size_t(-1);
    iconv_close(cd);
    // A failed or partial conversion gives an empty string, which the asserts treat like a zero
    // table entry.
    return converted && inLeft == 0 ? std::string(out, outPtr) : std::string();
  };
  const auto unit = [](char16_t c) {
    return std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  };
  for (int lead = 0x81; lead <= 0xFF; ++lead) {
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const std::string expected =
          convert("UTF-16LE", "GBK", {static_cast<char>(lead), static_cast<char>(trail)});
      const char16_t c =
          GbkToUnicode(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      // Only a one-unit iconv result counts; a zero table entry must match an empty string.
      ASSERT_EQ(c == 0 ? std::string() : unit(c), expected.size() == 2 ? expected : "")
          << lead << " " << trail;
    }
  }
  EXPECT_EQ(unit(GbkEuro()), convert("UTF-16LE", "GBK", "\x80"));
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string expected = convert("GBK", "UTF-16LE", unit(static_cast<char16_t>(c)));
    const std::uint16_t code = GbkFromUnicode(static_cast<char16_t>(c));
    // Codes below 0x100 are single bytes; larger ones are written lead byte first.
    const std::string actual =
        code == 0      ? std::string()
        : code < 0x100 ? std::string(1, static_cast<char>(code))
                       : std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    ASSERT_EQ(actual, expected.size() <= 2 ? expected : "") << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace zonivo
