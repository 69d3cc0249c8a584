// Makes the GBK tables of the program from the C library's converter and
// writes them as C++ source to the file named on its command line. Run once
// at build time; the program itself runs no converter for its code page.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// One character through an iconv descriptor: `in` to at most two units of
// `out`; the number of output bytes, 0 when the character does not convert.
std::size_t ConvertOne(iconv_t cd, const char* in, std::size_t inLength, char* out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  std::size_t outLeft = 4;
  if (iconv(cd, &inPtr, &inLength, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return 0;
  return inLength == 0 ? 4 - outLeft : 0;
}

unsigned Utf16(const char* unit) {
  return static_cast<unsigned char>(unit[0]) | static_cast<unsigned char>(unit[1]) << 8;
}

void WriteArray(std::FILE* file, const char* declaration, const std::vector<unsigned>& values) {
  std::fprintf(file, "%s = {", declaration);
  for (std::size_t i = 0; i < values.size(); ++i)
    std::fprintf(file, "%s%u,", i % 16 == 0 ? "\n    " : " ", values[i]);
  std::fprintf(file, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: GbkTableMaker OUTPUT.cpp\n", stderr);
    return 2;
  }
  const iconv_t decode = iconv_open("UTF-16LE", "GBK");
  const iconv_t encode = iconv_open("GBK", "UTF-16LE");
  const iconv_t failed = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  if (decode == failed || encode == failed) {
    std::fputs("GbkTableMaker: the C library has no GBK converter\n", stderr);
    return 1;
  }
  char out[4];
  const char euroByte = '\x80';
  const unsigned euro = ConvertOne(decode, &euroByte, 1, out) == 2 ? Utf16(out) : 0;
  std::vector<unsigned> pairs(std::size_t{128} * 256);
  for (unsigned lead = 0x81; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (ConvertOne(decode, pair, 2, out) == 2) pairs[(lead - 0x80) * 256 + trail] = Utf16(out);
    }
  }
  std::vector<unsigned> fromUnicode(65536);
  for (unsigned c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const char unit[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    const std::size_t n = ConvertOne(encode, unit, 2, out);
    const auto byte = [&out](int i) { return static_cast<unsigned char>(out[i]); };
    if (n == 1) fromUnicode[c] = byte(0);
    if (n == 2) fromUnicode[c] = static_cast<unsigned>(byte(0) << 8 | byte(1));
  }
  iconv_close(decode);
  iconv_close(encode);

  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr) return 1;
  std::fprintf(file,
               "// Made by GbkTableMaker from the C library's GBK converter.\n"
               "#include \"net/GbkTable.h\"\n\nnamespace zonivo::gbk {\n\n"
               "const char16_t kEuro = %u;\n\n",
               euro);
  WriteArray(file, "const char16_t kPairs[128 * 256]", pairs);
  WriteArray(file, "const std::uint16_t kFromUnicode[65536]", fromUnicode);
  std::fprintf(file, "}  // namespace zonivo::gbk\n");
  return std::fclose(file) == 0 ? 0 : 1;
}
