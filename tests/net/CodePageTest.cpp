#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "net/CodePage.h"
#include "net/DecodeText.h"
#include "net/GbkTable.h"
#include "net/SecretText.h"

namespace zonivo {
namespace {

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

struct DecodeCase {
  const char* name;
  std::string in;
  std::string charset;
  std::string expected;
};

// A failure names the case, not its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class DecodeTextTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, DecodesToGbk) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(DecodeText(B(c.in), c.charset), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextTest,
    testing::Values(DecodeCase{"Empty", "", "utf-8", ""},
                    DecodeCase{"Ascii", "<code>1</code>", "utf-8", "<code>1</code>"},
                    DecodeCase{"Chinese", "\xE6\xAD\xA3\xE5\xB8\xB8", "utf-8", "\xD5\xFD\xB3\xA3"},
                    DecodeCase{"CharsetNameCase", "\xE6\xAD\xA3", "UTF-8", "\xD5\xFD"},
                    DecodeCase{"EmojiNotInGbk", "a\xF0\x9F\x98\x80\xE6\xAD\xA3", "utf-8",
                               "a?\xD5\xFD"},
                    DecodeCase{"ThaiNotInGbk", "x\xE0\xB8\x81y", "utf-8", "x?y"},
                    DecodeCase{"InvalidByte",
                               "a\xFF"
                               "b",
                               "utf-8", "a?b"},
                    DecodeCase{"LoneContinuation", "\x80z", "utf-8", "?z"},
                    DecodeCase{"Overlong", "\xC0\xAF.", "utf-8", "??."},
                    DecodeCase{"Surrogate", "\xED\xA0\x80.", "utf-8", "???."},
                    DecodeCase{"CutOffAtEnd", "ab\xE6\xAD", "utf-8", "ab??"},
                    DecodeCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFok", "utf-8", "ok"},
                    DecodeCase{"OtherCharset", "\xD5\xFD", "gbk", "\xD5\xFD"},
                    DecodeCase{"InvalidInOtherCharset", "\xD5\xFD\xFF", "gbk", "\xD5\xFD?"},
                    DecodeCase{"UnknownCharset", "abc", "no-such-charset", ""},
                    DecodeCase{"CharsetNotNamed", "abc", "", ""},
                    // Characters that the C library's converter would drop:
                    // each is a "?", so no tag can be assembled from them.
                    DecodeCase{"TagCharacter",
                               "\xF3\xA0\x80\xBE"
                               "De",
                               "utf-8", "?De"},
                    DecodeCase{"TagCharacterInsideATag",
                               "<co\xF3\xA0\x81\x81"
                               "de>",
                               "utf-8", "<co?de>"},
                    DecodeCase{"EuroSign", "5\xE2\x82\xAC", "utf-8", "5\x80"}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return param.param.name; });

TEST(DecodeTextTest, LargeMixedInputKeepsEveryCharacter) {
  std::string utf8, gbk;
  for (int i = 0; i < 50000; ++i) {
    utf8 += "id\xE6\xAD\xA3";
    gbk += "id\xD5\xFD";
  }
  EXPECT_EQ(DecodeText(B(utf8), "utf-8"), gbk);
}

TEST(CodePageTest, RoundTripsBetweenGbkAndUtf8) {
  EXPECT_EQ(ToUtf8("\xD5\xFD\xB3\xA3 ok"), "\xE6\xAD\xA3\xE5\xB8\xB8 ok");
  EXPECT_EQ(FromUtf8("默认"), ToUtf8("") + "\xC4\xAC\xC8\xCF");
  EXPECT_EQ(ToUtf8("a\xFF"), "a?");
}

// Whether the text's bytes lie in a block of its allocator, which wipes it
// when it is given back, rather than in the string object itself, which
// nothing wipes.
bool InWipedBlock(const SecretText& text) {
  const auto* object = reinterpret_cast<const char*>(&text);
  return text.data() < object || text.data() >= object + sizeof text;
}

// The wiped conversion of a password gives the bytes of the plain one, and
// lies in a block that is wiped however short the password is.
TEST(CodePageTest, SecretUtf8IsToUtf8) {
  for (const std::string_view text :
       {std::string_view(""), std::string_view("p&w=1 ~"), std::string_view("\xD5\xFD\xB3\xA3 ok"),
        std::string_view("\x80\x80x"), std::string_view("a\xFF"), std::string_view("z\x81"),
        std::string_view("\xFF\xCD\xCD"), std::string_view("\x81\x40@")}) {
    const SecretText utf8 = SecretUtf8(text);
    EXPECT_EQ(std::string_view(utf8), ToUtf8(text)) << text;
    EXPECT_TRUE(InWipedBlock(utf8)) << text;
    EXPECT_TRUE(InWipedBlock(SecretCopy(text))) << text;
  }
}

// Every character of the code page survives the way to Unicode and back, and
// agrees with the C library's converter.
TEST(CodePageTest, EveryGbkCharacterRoundTrips) {
  int characters = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const Text pair = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = ToUtf8(pair);
      if (utf8.find('?') != std::string::npos) continue;
      ++characters;
      ASSERT_EQ(FromUtf8(utf8), pair) << lead << " " << trail;
      const std::u16string utf16 = ToUtf16(pair);
      ASSERT_EQ(utf16.size(), 1u);
      ASSERT_EQ(FromUtf16(utf16), pair);
    }
  }
  EXPECT_GT(characters, 21000);
  EXPECT_EQ(DecodeText(B("\xE2\x82\xAC"), "utf-8"), "\x80");  // the euro sign is one byte
  EXPECT_EQ(ToUtf8("\x80"), "\xE2\x82\xAC");
}

TEST(CodePageTest, Utf16OutsideGbkBecomesQuestionMarks) {
  EXPECT_EQ(FromUtf16(u"a\U0001F600b"), "a?b");  // one "?" for a surrogate pair
  EXPECT_EQ(FromUtf16(std::u16string{u'x', char16_t{0xD800}, u'y'}), "x?y");
  EXPECT_EQ(FromUtf16(u"\u0E01\u6B63"), "?\xD5\xFD");
  EXPECT_EQ(ToUtf16("\xD5\xFD\xFFz\xD5"), u"\u6B63?z?");
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

// The one-pass way through the code page gives what the two conversions give:
// every character of the basic plane between others, and invalid and cut-off
// sequences, the byte-order mark and the empty answer.
TEST(CodePageTest, TheWayThroughTheCodePageIsBothConversionsInOne) {
  const auto both = [](std::string_view utf8) { return ToUtf8(FromUtf8(utf8)); };
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string utf8 = "<" + Utf8Of(c) + Utf8Of(0x4E00) + Utf8Of(c) + ">";
    ASSERT_EQ(Utf8ThroughCodePage(utf8), both(utf8)) << static_cast<int>(c);
  }
  for (const std::string_view utf8 : {"", "ok", "\xE4\xB8",
                                      "a\xFF"
                                      "b",
                                      "\xED\xA0\x80", "\xC0\xAF",
                                      "\xF0\x9F\x98\x80"
                                      "x",
                                      "\xE2\x82\xAC", "\x80\x81"})
    EXPECT_EQ(Utf8ThroughCodePage(utf8), both(utf8));
  const Bytes withBom = B("\xEF\xBB\xBF<code>1</code>\xE9\xBB\x98");
  EXPECT_EQ(DecodeUtf8ThroughCodePage(withBom), ToUtf8(DecodeText(withBom, "utf-8")));
  EXPECT_EQ(DecodeUtf8ThroughCodePage(B("\xEF\xBB\xBF")), "");
}

TEST(CodePageTest, CharLengthPairsHighBytesOnly) {
  EXPECT_EQ(CharLength("\xD5\xFD", 0), 2u);
  EXPECT_EQ(CharLength("a\xD5", 1), 1u);  // a lead byte at the end stands alone
  EXPECT_EQ(CharLength("ab", 0), 1u);
}

}  // namespace
}  // namespace zonivo
