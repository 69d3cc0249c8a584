// The record list and the result code read with the expressions' exact
// meaning, linear in the answer: checked against PCRE2 wherever PCRE2 does not
// refuse the text, and on the answers that PCRE2's limits used to refuse.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "api/RecordList.h"
#include "api/RecordScanner.h"
#include "api/ServiceCall.h"
#include "net/CodePage.h"
#include "net/RegexEngine.h"
#include "tests/support/RecordReference.h"

namespace zonivo {
namespace {

// Covers every record tag, some in capitals; CDATA markers whole, in lower case and in part; stray
// "<" forms; each kind of white space including \v and CRLF; plain characters; multi-byte UTF-8
// sequences alone and after "<"; and code tags for ReadResultCode.
const char* const kPieces[] = {"<id>",      "</id>",
                               "<name>",    "</name>",
                               "<line>",    "</line>",
                               "<type>",    "</type>",
                               "<ttl>",     "</ttl>",
                               "<value>",   "</value>",
                               "<mx>",      "</mx>",
                               "<enabled>", "</enabled>",
                               "<ID>",      "</Value>",
                               "<VALUE>",   "<![CDATA[",
                               "<![cdata[", "]]>",
                               "]",         "]]",
                               "<",         "<b>",
                               "</b>",      "<!",
                               "<1",        "< ",
                               " ",         "  ",
                               "\t",        "\n",
                               "\r\n",      "\v",
                               "a",         "1",
                               "x y",       "&",
                               "中",        "\xE2\x84\xAA",
                               "\xC5\xBF",  "<\xE2\x84\xAA",
                               "<\xC5\xBF", "\xC4\xB0",
                               "<code>",    "</code>",
                               "<CODE>"};

// One record with no blank anywhere, fixed apart from its id and value.
std::string CompactRecord(const std::string& id, const std::string& value) {
  return "<id>" + id + "</id><name>www</name><line>ln</line><type>A</type><ttl>600</ttl><value>" +
         value + "</value><mx>0</mx><enabled>1</enabled>";
}

std::string RandomPieces(std::mt19937& random, int most) {
  std::string text;
  // Between 0 and most pieces, each drawn uniformly from kPieces.
  const int pieces = std::uniform_int_distribution<int>(0, most)(random);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  for (int i = 0; i < pieces; ++i) text += kPieces[pick(random)];
  return text;
}

// Loose pieces, and records whose elements hold a few random pieces each, so
// that many texts come close to a match and PCRE2 has choices to make.
std::string RandomText(std::mt19937& random) {
  std::string text;
  // One to four parts. Each part is loose pieces and, half the time, a full run of the eight
  // elements with up to two pieces inside each. One element in three is followed by a blank or a
  // line break.
  const int parts = std::uniform_int_distribution<int>(1, 4)(random);
  for (int part = 0; part < parts; ++part) {
    text += RandomPieces(random, 6);
    if (random() % 2 == 0) continue;
    for (const char* tag : {"id", "name", "line", "type", "ttl", "value", "mx", "enabled"}) {
      text += "<" + std::string(tag) + ">" + RandomPieces(random, 2) + "</" + tag + ">";
      if (random() % 3 == 0) text += random() % 2 ? " " : "\n";
    }
  }
  return text;
}

std::string Shown(const std::string& text) {
  std::string shown;
  // Writes line breaks as \n so a failing text stays on one line of the test output.
  for (const char c : text) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
  return shown;
}

TEST(RecordScannerTest, FindsWhatPcre2FindsInRandomAnswers) {
  // Fixed seed, so any failing text can be reproduced.
  std::mt19937 random(20261212);
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(random);
    std::string difference;
    const std::optional<bool> agrees = test::ScanAgreesWithPcre2(text, difference);
    // ScanAgreesWithPcre2 gives no value when PCRE2 refuses the text; such texts are skipped and
    // not counted.
    if (!agrees) continue;
    ++compared;
    ASSERT_TRUE(*agrees) << difference << " in " << Shown(text);
  }
  // Requiring more than 19000 of 20000 to be compared keeps a rise in refusals from quietly
  // hollowing out the test.
  EXPECT_GT(compared, 19000);
}

TEST(RecordScannerTest, FindsWhatPcre2FindsWhereItsChoicesMatter) {
  const std::string good = CompactRecord("1", "v");
  const std::string tail = "<name>n</name><line>l</line><type>A</type><ttl>6</ttl>";
  const std::string rest = "<mx>0</mx><enabled>1</enabled>";
  const std::string control = "\x01";
  // Each text makes PCRE2 choose between matches or backtrack. PCRE2 must accept every one, so a
  // refusal fails the test instead of skipping it.
  const std::vector<std::string> texts = {
      good,
      // the last "</id>" of the run leads nowhere; an earlier one does
      "<id>1</id>" + tail + "<value>v</value>" + rest + "</id>",
      "<id>1</id><name>a</id>" + tail + "<value>v</value>" + rest,
      // "\S*" first, then the value with blanks
      "<id>1</id>" + tail + "<value>a</value>b c</value>" + rest,
      "<id>1</id>" + tail + "<value>a b</value>c</value>" + rest,
      "<id>1</id>" + tail + "<value>a <![CDATA[x </id> y]]></value>" + rest,
      "<id>1</id>" + tail + "<value><![CDATA[a]]]>b c</value>" + rest,
      "<id>1</id>" + tail + "<value><![CDATA[<![CDATA[<b>]]> x</value>" + rest,
      "<id>1</id>" + tail + "<value>a < b <1 <!x</value>" + rest,
      "<id>1</id>" + tail + "<value>a <\xE2\x84\xAA b</value>" + rest,
      "<id>1</id>" + tail + "<value>a <\xC5\xBF b</value>" + rest,
      "<id>1</id>" + tail + "<value>a\nb</value>" + rest + good,
      "<id>1</id>" + tail + "<value>a\tb</value>" + rest,
      // a control character is no white space, in a long run as in a short one
      "<id>1" + control + "2345678901</id>" + tail + "<value>a" + control + "bcdefghijk</value>" +
          rest,
      "<ID>1</Id>\n<NAME>n</name> <line>l</line>\t<type>A</type><ttl>6</ttl><VALUE>a b</Value>" +
          rest,
      "<id>1</id>" + good + "</id>",
      "<id></id><name><id></id><name><id></id><name>" + good,
      good + good + "<id>" + good,
  };
  for (const std::string& text : texts) {
    std::string difference;
    const std::optional<bool> agrees = test::ScanAgreesWithPcre2(text, difference);
    ASSERT_TRUE(agrees.has_value()) << "PCRE2 refused " << text;
    EXPECT_TRUE(*agrees) << difference << " in " << Shown(text);
  }
}

// Answers that PCRE2's match limit refused, and shapes that would make a
// backtracking reader quadratic, each a few mebibytes: read whole, each in
// one pass.
TEST(RecordScannerTest, ReadsAnswersThatTheMatchLimitRefused) {
  const std::string record = CompactRecord("last", "v");
  std::string junk;
  while (junk.size() < 24 * 1024) junk += "<id></id><name>";
  // About 24 KiB of "<id></id><name>" ahead of one record must still give exactly one match.
  EXPECT_EQ(ScanRecords(junk + record).size(), 1u);
  const std::string bigValue(4 * 1024 * 1024, 'v');
  const std::vector<RecordGroups> big = ScanRecords(CompactRecord("1", bigValue));
  ASSERT_EQ(big.size(), 1u);
  // Group 5 follows the element order id, name, line, type, ttl, value, and the 4 MiB value must
  // come back whole in it.
  EXPECT_EQ(big[0][5].size(), bigValue.size());

  // Builds a text of at least 2 MiB from one piece.
  const auto repeated = [](const std::string& piece) {
    std::string text;
    while (text.size() < 2 * 1024 * 1024) text += piece;
    return text;
  };
  // Each shape is followed, directly or after a line break, by one good record. Up to two matches
  // are allowed because a match may begin inside the shape; the point is that each shape is read
  // at all, in one pass.
  for (const std::string& shape :
       {repeated("<id>"), repeated("<id>x"), "<id>" + repeated("</id>"),
        repeated("<id>1</id><name>"), repeated("<id>1</id> <name>2</name> <line>"),
        "<id>1</id><name>n</name><line>l</line><type>A</type><ttl>6</ttl><value>" +
            repeated("<![CDATA[") + "</value>",
        "<id>1</id><name>n</name><line>l</line><type>A</type><ttl>6</ttl><value>" +
            repeated("</ttl><value> x") + "</value>"})
    for (const char* between : {"", "\n"})
      EXPECT_LE(ScanRecords(shape + between + record).size(), 2u);
}

// The match starts at the first "<id>", so the junk is part of the id.
TEST(RecordScannerTest, ListsTheRecordAfterJunkAndTheRecordOfAFourMebibyteValue) {
  std::string junk;
  while (junk.size() < 24 * 1024) junk += "<id></id><name>";
  const std::vector<ListRow> afterJunk = RecordListRows(junk + CompactRecord("7", "v"));
  ASSERT_EQ(afterJunk.size(), 1u);
  // substr(4) drops the first "<id>". The id runs from there up to the "</id>" of the record's own
  // id, so all the junk plus the record's "<id>7" belong to it.
  EXPECT_EQ(afterJunk[0][kRecordId], junk.substr(4) + "<id>7");
  EXPECT_EQ(afterJunk[0][kRecordValue], "v");
  const std::vector<ListRow> big =
      RecordListRows(CompactRecord("8", std::string(4 * 1024 * 1024, 'v')));
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0][kRecordValue].size(), 4u * 1024 * 1024);
}

struct CodeCase {
  const char* name;
  std::string answer;
  std::string code;
};

// Makes gtest show only a case's name when it prints a parameter.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class ReadResultCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(ReadResultCodeTest, ReadsTheFirstMatch) {
  EXPECT_EQ(ReadResultCode(FromUtf8(GetParam().answer)), FromUtf8(GetParam().code));
}

// A blank ends the run that a code may span. So "<code>1</code>2</code> </code>" gives
// "1</code>2", and a blank inside the first code moves the read on to the next "<code>". Each
// case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadResultCodeTest,
    testing::Values(
        CodeCase{"Plain", "<status><code>1</code></status>", "1"},
        CodeCase{"None", "<status>1</status>", ""}, CodeCase{"Empty", "<code></code>", ""},
        CodeCase{"LetterCaseIgnored", "<CODE>-1</Code>", "-1"},
        CodeCase{"GreedyToTheLastCloseOfTheRun", "<code>1</code>2</code> </code>", "1</code>2"},
        CodeCase{"BlankInsideFailsThenTheNextOpens", "<code>1 </code><code>5</code>", "5"},
        CodeCase{"OpenInsideTheRun", "<code><code>1</code>", "<code>1"},
        CodeCase{"Chinese", "<code>正常</code>", "正常"}),
    [](const testing::TestParamInfo<CodeCase>& param) { return param.param.name; });

TEST(ReadResultCodeTest, ReadsWhatPcre2ReadsInRandomAnswers) {
  // The reference is the same expression run through RegexEngine on the UTF-8 form of the answer;
  // being static, it is built once for all rounds.
  static const RegexEngine engine("<code>(\\S*)</code>", false, false);
  std::mt19937 random(1212);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  for (int i = 0; i < 20000; ++i) {
    Text answer;
    const int pieces = std::uniform_int_distribution<int>(0, 30)(random);
    for (int p = 0; p < pieces; ++p) {
      const int kind = static_cast<int>(random() % 8);
      // One piece in eight is a lone byte from 0x81 to 0xFE put straight into the Text without
      // conversion, so answers also hold raw high bytes that no UTF-8 piece would give.
      answer += kind == 0 ? std::string(1, static_cast<char>(0x81 + random() % 0x7E))
                          : FromUtf8(kPieces[pick(random)]);
    }
    const std::optional<MatchCollection> reference = engine.Run(ToUtf8(answer));
    ASSERT_TRUE(reference.has_value());
    // No match means an empty code; otherwise the expected code is group 1 of the first match,
    // converted back to Text.
    const Text expected = reference->Count() > 0 ? FromUtf8(reference->Group(0, 1)) : Text();
    ASSERT_EQ(ReadResultCode(answer), expected) << Shown(answer);
  }
}

}  // namespace
}  // namespace zonivo
