/*
 * Drives RefreshRecordList and RecordListRows with hand-built XML answers and checks the rows that
 * reach a RecordingList of eight columns. Fields, Record and Answer build an answer in which the
 * status code and each record can be varied. Each Refresh signs in, queues one reply on the
 * service and refreshes domain "12". The tests cover the order rows are inserted in, which element
 * feeds which column, failures that empty the list and may drop the credentials, CDATA markers,
 * blanks inside values, very large compact answers and two refreshes that overlap.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "api/RecordList.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "net/TextSearch.h"
#include "tests/api/RecordingList.h"
#include "tests/support/AtNextPass.h"
#include "tests/support/ServiceEnvironment.h"

namespace zonivo {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using sandbox::Reply;

// Together the defaults make one complete record. Each test overrides only the elements it varies,
// by designated initializers or, in CellsComeFromTheirGroups, by position.
struct Fields {
  std::string id = "1", name = "www", line = "默认", type = "A", ttl = "600", value = "1.2.3.4",
              mx = "0", enabled = "1";
};

// Lays the eight elements out in the order the fields are declared, each on its own line inside an
// <item>, so a record never shares a line with the next one.
std::string Record(const Fields& f) {
  return "<item>\n<id>" + f.id + "</id>\n<name>" + f.name + "</name>\n<line>" + f.line +
         "</line>\n<type>" + f.type + "</type>\n<ttl>" + f.ttl + "</ttl>\n<value>" + f.value +
         "</value>\n<mx>" + f.mx + "</mx>\n<enabled>" + f.enabled + "</enabled>\n</item>\n";
}

// A code other than "1" makes the refresh fail, as FailuresLeaveTheListEmpty shows.
std::string Answer(const std::string& records, const std::string& code = "1") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zonivo>\n<status>\n<code>" + code +
         "</code>\n</status>\n<records>\n" + records + "</records>\n</zonivo>\n";
}

// Gives records r1 to rn; an n of 0 gives an empty string, which makes an answer with no records.
std::string Ids(int n) {
  std::string records;
  for (int i = 1; i <= n; ++i) records += Record({.id = "r" + std::to_string(i)});
  return records;
}

// Assumes every row has an entry at column. RecordingList pads each row to eight cells, so any
// record column index is in range.
std::vector<std::string> Column(const Rows& rows, std::size_t column) {
  std::vector<std::string> cells;
  for (const auto& row : rows) cells.push_back(row[column]);
  return cells;
}

class RefreshRecordListTest : public testing::Test {
 protected:
  // Refreshes against `reply`; returns the result.
  bool Refresh(Reply reply) {
    // Signing in again on every call restores credentials that an earlier failing case cleared, so
    // the cases in one loop stay independent.
    env_.SignIn();
    env_.service().ReplyNext(std::move(reply));
    return RefreshRecordList(list_, "12");
  }

  test::ServiceEnvironment env_;
  // Eight columns, one per record element; tests read the cells through the kRecord column
  // constants.
  test::RecordingList list_{8};
};

TEST_F(RefreshRecordListTest, RowsGoInAsIfEachWereInsertedAtPositionOne) {
  struct Case {
    int records;
    std::vector<std::string> ids;
  };
  // Each row after the first goes in at index 1, above the rows before it. With three records, r2
  // lands at 1 and r3 then pushes it to 2, giving r1, r3, r2. Zero records still count as a
  // successful refresh.
  const Case cases[] = {{0, {}},
                        {1, {"r1"}},
                        {2, {"r1", "r2"}},
                        {3, {"r1", "r3", "r2"}},
                        {4, {"r1", "r4", "r3", "r2"}}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Refresh(Reply::Body(Answer(Ids(c.records))))) << c.records;
    EXPECT_EQ(Column(list_.rows, kRecordId), c.ids) << c.records;
  }
  // Only the first request is checked. It carries the signed-in account with "@" percent-encoded,
  // the password, format=xml and the domain id passed to the refresh, and it goes to /Record.List.
  const auto requests = env_.service().Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].body,
            "login_email=user%40example.com&login_password=secret&format=xml&domain_id=12");
  EXPECT_EQ(requests[0].path, "/Record.List");
}

TEST_F(RefreshRecordListTest, CellsComeFromTheirGroups) {
  ASSERT_TRUE(Refresh(Reply::Body(
      Answer(Record({"7", "mail", "电信", "MX", "3600", "mx.example.com", "10", "0"})))));
  // Rows are ordered id, line, name, value, type, mx, ttl, state, which is not the order of the
  // elements. An enabled of "0" becomes the disabled state text "禁用".
  EXPECT_EQ(list_.rows,
            (Rows{{"7", "电信", "mail", "mx.example.com", "MX", "10", "3600", "禁用"}}));
}

TEST_F(RefreshRecordListTest, FailuresLeaveTheListEmpty) {
  struct Case {
    const char* name;
    std::string body;
    bool credentialsKept;
  };
  // An empty body fails but keeps the credentials. A code other than "1", a missing code element,
  // and a code with a leading blank (which cannot be read as a code) all clear them.
  const Case cases[] = {
      {"NoAnswer", "", true},
      {"Rejected", Answer(Ids(2), "-1"), false},
      {"NotOwner", Answer(Ids(2), "6"), false},
      {"NoCodeElement", "<records>" + Ids(2) + "</records>", false},
      {"CodeWithBlank", Answer(Ids(2), " 1"), false},
  };
  for (const Case& c : cases) {
    // This stale row shows that a failed refresh still empties the list instead of leaving the old
    // rows behind.
    list_.rows = {{"old"}};
    EXPECT_FALSE(Refresh(Reply::Body(c.body))) << c.name;
    EXPECT_TRUE(list_.rows.empty()) << c.name;
    EXPECT_EQ(State().account.empty(), !c.credentialsKept) << c.name;
    EXPECT_EQ(State().password.empty(), !c.credentialsKept) << c.name;
  }
}

// An answer without white space is one run for "\S*": its code is read to the
// last "</code>" of 24 MiB, where the engine's match limit used to give up.
TEST_F(RefreshRecordListTest, ACompactAnswerOfTwentyFourMebibytesIsListed) {
  // There is no blank or line break anywhere and the record has no <item> wrapper, so the whole
  // answer is one run of non-blank characters.
  std::string answer = "<zonivo><status><code>1</code></status><records>";
  while (answer.size() < 24 * 1024 * 1024) answer += "filler--";
  answer +=
      "<id>9</id><name>www</name><line>默认</line><type>A</type><ttl>600</ttl>"
      "<value>1.2.3.4</value><mx>0</mx><enabled>1</enabled></records></zonivo>";
  ASSERT_TRUE(Refresh(Reply::Body(answer)));
  // The kept credentials show that the code was read as "1" despite the size.
  EXPECT_EQ(list_.rows, (Rows{{"9", "默认", "www", "1.2.3.4", "A", "0", "600", "正常"}}));
  EXPECT_FALSE(State().account.empty());
}

TEST_F(RefreshRecordListTest, CdataMarkersGoFromLineAndValueOnly) {
  struct Case {
    Fields fields;
    std::string line, name, value;
  };
  // Only line and value lose their markers; a name keeps them whole. Only the first opening and
  // the first closing marker go, so "<![CDATA[a]]><![CDATA[b]]>" becomes "a<![CDATA[b]]>".
  const Case cases[] = {
      {{.id = "1", .line = "<![CDATA[默认]]>", .value = "<![CDATA[1.2.3.4]]>"},
       "默认",
       "www",
       "1.2.3.4"},
      {{.id = "1", .value = "1.2.3.4"}, "默认", "www", "1.2.3.4"},
      {{.id = "1", .value = "<![CDATA[a]]><![CDATA[b]]>"}, "默认", "www", "a<![CDATA[b]]>"},
      {{.id = "1", .name = "<![CDATA[www]]>"}, "默认", "<![CDATA[www]]>", "1.2.3.4"},
      {{.id = "1", .value = "<![CDATA[5€]]>"}, "默认", "www", "5€"},
      // "乚" is 0x81 0x5D in GBK: a "]]>" that would begin on its second byte
      // is no marker.
      {{.id = "1", .value = "<![CDATA[a乚]>"}, "默认", "www", "a乚]>"},
      // The opening marker in other letter case stays; the closing one goes.
      {{.id = "1", .value = "<![cdata[x]]>"}, "默认", "www", "<![cdata[x"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Refresh(Reply::Body(Answer(Record(c.fields)))));
    // One record per answer, so row 0 is always the record under test.
    ASSERT_EQ(list_.rows.size(), 1u) << c.value;
    EXPECT_EQ(list_.rows[0][kRecordLine], c.line);
    EXPECT_EQ(list_.rows[0][kRecordName], c.name);
    EXPECT_EQ(list_.rows[0][kRecordValue], c.value);
  }
}

TEST_F(RefreshRecordListTest, OnlyEnabledOneIsNormal) {
  std::string records;
  // All four records share the id x, and each still gets its own row. Only "1" counts as enabled;
  // "0", an empty element and "true" all map to the disabled text.
  for (const char* enabled : {"1", "0", "", "true"})
    records += Record({.id = "x", .enabled = enabled});
  ASSERT_TRUE(Refresh(Reply::Body(Answer(records))));
  // The order is r1, r4, r3, r2.
  EXPECT_EQ(Column(list_.rows, kRecordState),
            (std::vector<std::string>{"正常", "禁用", "禁用", "禁用"}));
}

TEST_F(RefreshRecordListTest, CapitalTagsMatchAndBrokenRecordsAreLeftOut) {
  const std::string capitals =
      "<ID>c</ID><NAME>n</NAME><LINE>l</LINE><TYPE>A</TYPE><TTL>1</TTL><VALUE>v</VALUE>"
      "<MX>0</MX><ENABLED>1</ENABLED>\n";
  // The record named "w w" is dropped because a blank is let through only in a value. The last
  // record is dropped because <other/> breaks its element sequence. Rows a, b, c arrive in that
  // order, so the insertion rule gives a, c, b.
  const std::string records = Record({.id = "a"}) + Record({.id = "blank", .name = "w w"}) +
                              Record({.id = "b"}) + capitals +
                              "<id>split</id><name>n</name><other/><line>l</line>\n";
  ASSERT_TRUE(Refresh(Reply::Body(Answer(records))));
  EXPECT_EQ(Column(list_.rows, kRecordId), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(RefreshRecordListTest, OverlappingRefreshesKeepOnlyTheNewestRows) {
  env_.SignIn();
  // Replies are handed out in queue order, so whichever refresh sends first receives "newer".
  env_.service().ReplyNext(Reply::Body(Answer(Record({.id = "newer"}))));
  env_.service().ReplyNext(Reply::Body(Answer(Record({.id = "older"}))));
  {
    // The second refresh starts before the first sends its request, so it
    // takes the first answer; the first one's late rows must be dropped.
    const test::AtNextPass secondClick([this] { RefreshRecordList(list_, "12"); });
    // The second StartFill raises RecordingList's ticket, so only the second refresh's ticket
    // passes IsLatestFill, even though this outer call returns true.
    EXPECT_TRUE(RefreshRecordList(list_, "12"));
  }
  // Both refreshes sent a request, so the stale rows were dropped after a real answer and not
  // skipped for lack of one.
  EXPECT_EQ(env_.service().Requests().size(), 2u);
  EXPECT_EQ(Column(list_.rows, kRecordId), std::vector<std::string>{"newer"});
}

TEST_F(RefreshRecordListTest, ValuesWithBlanksAreListedWhole) {
  const std::string spf = "v=spf1 include:_spf.example.net ip4:192.0.2.0/24 ~all";
  const std::string dmarc = "v=DMARC1; p=none; rua=mailto:dmarc@example.com";
  struct Case {
    std::string value, cell;
  };
  // Tabs and spaces at either end survive, and a section's contents are kept verbatim, including
  // <, &, ]] and CRLF. Outside a section only blanks are allowed, which
  // AValueWithBlanksStaysInsideItsOwnElement checks.
  const Case cases[] = {
      {"<![CDATA[" + spf + "]]>", spf},
      {spf, spf},
      {"<![CDATA[" + dmarc + "]]>", dmarc},
      {"\t v=DKIM1; k=rsa; p=MIGf \t", "\t v=DKIM1; k=rsa; p=MIGf \t"},
      {"<![CDATA[a <b> & c]] d\r\ne</x>]]>", "a <b> & c]] d\r\ne</x>"},
      {"<![CDATA[a b]]><![CDATA[c d]]>", "a b<![CDATA[c d]]>"},
      {"<![CDATA[一 二]]>", "一 二"},
      // An unclosed section reads as plain text, as a value without blanks does.
      {"<![CDATA[a b", "a b"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Refresh(Reply::Body(Answer(
        Record({.id = "a"}) + Record({.id = "b", .value = c.value}) + Record({.id = "c"})))));
    // The rows arrive as a, c, b, so the record under test sits at index 2.
    ASSERT_EQ(Column(list_.rows, kRecordId), (std::vector<std::string>{"a", "c", "b"})) << c.value;
    EXPECT_EQ(list_.rows[2][kRecordValue], c.cell);
  }
}

// The markers removed from the converted text, one character at a time.
Text StrippedOneCharacterAtATime(Text value) {
  // The opening marker is removed first, and the closing one is then searched for in what is left,
  // so "]]><![CDATA[a" loses both and becomes "a". FindText counts from 1, hence the at - 1; a
  // result not above 0 is taken as no match. Searching the converted Text by character keeps a
  // "]]>" that starts inside a two-byte character from being found.
  for (const std::string_view marker : {"<![CDATA[", "]]>"})
    if (const int at = FindText(value, marker, 1); at > 0)
      value.erase(static_cast<std::size_t>(at) - 1, marker.size());
  return value;
}

TEST(RecordListRowsTest, MarkersGoAsFromTheConvertedText) {
  // Markers whole and in part, a character whose second GBK byte is "]",
  // one that GBK lacks and the euro sign, which GBK writes as one byte.
  const std::vector<std::string> pieces = {
      "<![CDATA[", "]]>", "]", "]]", ">", "<![", "乚", "a", "€", "😀", "默认",
  };
  // The fixed seed keeps the 5000 values the same on every run; each value holds 0 to 6 pieces.
  std::mt19937 random(5);
  for (int round = 0; round < 5000; ++round) {
    std::string value;
    for (int i = static_cast<int>(random() % 7); i > 0; --i)
      value += pieces[random() % pieces.size()];
    const std::vector<ListRow> rows =
        RecordListRows(FromUtf8(Answer(Record({.line = value, .value = value}))));
    // No piece holds a blank or line break, so every value must still yield its single record.
    ASSERT_EQ(rows.size(), 1u) << value;
    const Text expected = StrippedOneCharacterAtATime(FromUtf8(value));
    ASSERT_EQ(rows[0][kRecordValue], expected) << value;
    ASSERT_EQ(rows[0][kRecordLine], expected) << value;
  }
}

TEST_F(RefreshRecordListTest, AValueWithBlanksStaysInsideItsOwnElement) {
  // Records on one line, elements and records apart by a blank only.
  const auto oneLine = [](const Fields& f, const std::string& valueEnd = "</value>") {
    // Elements and records are parted by single blanks with no line break, so a value that ran
    // past its own </value> could reach later elements and records. An empty valueEnd leaves the
    // value unclosed.
    return "<id>" + f.id + "</id> <name>" + f.name + "</name> <line>" + f.line + "</line> <type>" +
           f.type + "</type> <ttl>" + f.ttl + "</ttl> <value>" + f.value + valueEnd + " <mx>" +
           f.mx + "</mx> <enabled>" + f.enabled + "</enabled> ";
  };
  struct Case {
    const char* name;
    std::string records;
    std::vector<std::string> ids;
  };
  // Each case puts a broken record x between a and b; only x may be dropped, and a and b keep the
  // insertion order a, b.
  const Case cases[] = {
      {"ValueNotClosed",
       oneLine({.id = "a"}) + oneLine({.id = "x", .value = "a b"}, "") + oneLine({.id = "b"}),
       {"a", "b"}},
      {"SectionNotClosed",
       oneLine({.id = "a"}) + oneLine({.id = "x", .value = "<![CDATA[a b"}, "") +
           oneLine({.id = "b", .value = "<![CDATA[c]]>"}),
       {"a", "b"}},
      {"BlankInTheName",
       oneLine({.id = "a"}) + oneLine({.id = "x", .name = "w w", .value = "a b"}) +
           oneLine({.id = "b"}),
       {"a", "b"}},
      {"LineBreakOutsideASection",
       Record({.id = "a"}) + Record({.id = "x", .value = "a\nb"}) + Record({.id = "b"}),
       {"a", "b"}},
      {"TagInsideTheValue",
       Record({.id = "a"}) + Record({.id = "x", .value = "a <mx>b"}) + Record({.id = "b"}),
       {"a", "b"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Refresh(Reply::Body(Answer(c.records)))) << c.name;
    EXPECT_EQ(Column(list_.rows, kRecordId), c.ids) << c.name;
    // A "<" in any value would mean that a value swallowed a neighbouring tag or kept a marker;
    // b's "<![CDATA[c]]>" must become "c".
    for (const auto& row : list_.rows) EXPECT_EQ(row[kRecordValue].find('<'), std::string::npos);
  }
}

}  // namespace
}  // namespace zonivo
