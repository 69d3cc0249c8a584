/*
 * Runs all eight operations, both list refreshes and the six commands, against hostile or broken
 * server answers and checks what each makes of them. Answers() gives, for each case, whether an
 * answer counted at all, the code a reader takes from it and each list's row count. Operations()
 * says which kind of result to check. The fixture shortens the stall and total limits so a stalled
 * reply ends quickly. Each round signs in, sets the body cap and queues one reply, then checks the
 * result and whether the credentials survived.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/Commands.h"
#include "api/DomainList.h"
#include "api/RecordList.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "net/Connection.h"
#include "tests/api/RecordingList.h"
#include "tests/support/ServiceEnvironment.h"

namespace zonivo {
namespace {

using sandbox::Reply;

// One answer of a hostile or broken server, and what reading it must give:
// whether an answer came at all, the result code the commands read from it,
// and the rows of the two lists.
struct Hostile {
  const char* name;
  std::function<Reply()> reply;
  bool answered;
  std::string code;
  std::size_t domainRows;
  std::size_t recordRows;
  // Body limit for this case; only the two oversize cases lower it, to a mebibyte.
  std::size_t bodyCap = kAnswerCapBytes;
};

// A domain item and a record in the service's shape; each list reads one row.
const std::string kItem =
    "<item>\n<id>1</id>\n<name>a</name>\n<line>x</line>\n<type>A</type>\n<ttl>6</ttl>\n"
    "<value>v</value>\n<mx>0</mx>\n<enabled>1</enabled>\n<status>enable</status>\n"
    "<records>1</records>\n<group_id>1</group_id>\n</item>\n";

// Raises ASCII letters only; every other byte stays as it is.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

// Many complete items followed by one run of openers with no closers, so each item gives a domain
// row holding its id while the later fields are never closed.
std::string IdsThenOpeners(int items) {
  std::string answer = "<code>1</code>";
  for (int i = 0; i < items; ++i) answer += "<item><id>1</id>";
  return answer + "<name><status><records><group_id>";
}

std::vector<Hostile> Answers() {
  const auto body = [](std::string b, int status = 200) {
    return [b, status] { return Reply::Body(b, status); };
  };
  // Removing every newline puts the code and both items on one line; the domain list still reads
  // two rows, the record list one.
  std::string minified = "<code>1</code>" + kItem + kItem;
  std::erase(minified, '\n');
  // An empty body, a body over the cap with or without a length, a stall and a dropped connection
  // count as no answer. A 500 with a body, invalid UTF-8 and ten megabytes without white space are
  // still read. A blank in the code gives no code, and capital tags give the code and a record row
  // but no domain row.
  return {
      {"EmptyBody", body(""), false, "", 0, 0},
      {"ErrorStatusWithABody", body("<code>1</code>\n" + kItem, 500), true, "1", 1, 1},
      // The cap is a mebibyte here, so that going past it is quick.
      {"OverTheCapWithALength", [] { return Reply::OversizeWithLength((1 << 20) + 1); }, false, "",
       0, 0, 1 << 20},
      {"OverTheCapChunked", [] { return Reply::Oversize((1 << 20) + 1); }, false, "", 0, 0,
       1 << 20},
      {"Stalled", [] { return Reply::Stall(3); }, false, "", 0, 0},
      {"DroppedConnection", [] { return Reply::Drop(); }, false, "", 0, 0},
      {"InvalidUtf8", body("<code>1</code>\xFF\xC0\xAF\n" + kItem + "\xED\xA0\x80"), true, "1", 1,
       1},
      // Without white space between records the expression takes both as one.
      {"MinifiedOnOneLine", body(minified), true, "1", 2, 1},
      {"TenMegabytesWithoutWhiteSpace", body("<code>1</code>" + std::string(10 << 20, 'x')), true,
       "1", 0, 0},
      {"BlankInTheCode", body("<code> 1</code>\n" + kItem), true, "", 0, 0},
      {"TagsInCapitals", body(Upper("<code>1</code>\n" + kItem)), true, "1", 0, 1},
      // A megabyte of items whose later fields open only at the very end.
      {"FieldsOpenedOnlyAtTheEnd", body(IdsThenOpeners(65536)), true, "1", 65536, 0},
  };
}

// What one of the eight operations does with an answer.
struct Operation {
  const char* name;
  enum class Kind { kCommand, kDomainList, kRecordList } kind;
  // Null for the two list kinds, which the test calls directly.
  std::function<Text()> command;
  const char* success = nullptr;
};

std::vector<Operation> Operations() {
  using K = Operation::Kind;
  // Static so the capture-free lambdas can refer to it.
  static const RecordFields www{"www", "A", "x", "1.2.3.4", "0", "600"};
  return {
      {"RefreshDomainList", K::kDomainList, nullptr},
      {"RefreshRecordList", K::kRecordList, nullptr},
      {"CreateDomain", K::kCommand, [] { return CreateDomain("a.com"); }, "添加域名成功"},
      {"RemoveDomain", K::kCommand, [] { return RemoveDomain("1"); }, "删除域名成功"},
      {"CreateRecord", K::kCommand, [] { return CreateRecord("1", www); }, "添加记录成功"},
      {"ModifyRecord", K::kCommand, [] { return ModifyRecord("1", "2", www); }, "修改记录成功"},
      {"RemoveRecord", K::kCommand, [] { return RemoveRecord("1", "2"); }, "删除记录成功"},
      {"SetRecordStatus", K::kCommand, [] { return SetRecordStatus("1", "2", "disable"); },
       "设置状态成功"},
  };
}

class HostileAnswersTest : public testing::Test {
 protected:
  // A one-second stall limit and two-second total make the three-second stall end as no answer
  // without a long wait.
  void SetUp() override {
    Connection& limits = env_.connection();
    limits.stallSeconds = 1;
    limits.totalTimeoutSeconds = 2;
  }
  test::ServiceEnvironment env_;
};

TEST_F(HostileAnswersTest, EveryOperationReadsEveryAnswerSafely) {
  for (const Operation& op : Operations()) {
    for (const Hostile& answer : Answers()) {
      const std::string where = std::string(op.name) + " / " + answer.name;
      env_.SignIn();
      // Set every round, so the mebibyte cap of the oversize cases does not carry into the next
      // case.
      env_.connection().bodyCap = answer.bodyCap;
      env_.service().ReplyNext(answer.reply());
      test::RecordingList list(8);
      bool kept = true;
      switch (op.kind) {
        case Operation::Kind::kCommand: {
          // No answer gives the connection failure text, code "1" the operation's success text,
          // and any other code, the empty one included, the fallback text.
          const char* expected = !answer.answered     ? "连接服务器失败"
                                 : answer.code == "1" ? op.success
                                                      : "未知错误";
          EXPECT_EQ(ToUtf8(op.command()), expected) << where;
          break;
        }
        case Operation::Kind::kDomainList:
          // The domain list returns true for any answer, whatever its code, and the credentials
          // survive exactly when an answer came.
          EXPECT_EQ(RefreshDomainList(list), answer.answered) << where;
          EXPECT_EQ(list.rows.size(), answer.domainRows) << where;
          kept = answer.answered;
          break;
        case Operation::Kind::kRecordList: {
          // The record list returns true only for code "1"; an answer with any other code empties
          // the credentials, while no answer keeps them.
          const bool listed = answer.answered && answer.code == "1";
          EXPECT_EQ(RefreshRecordList(list, "1"), listed) << where;
          EXPECT_EQ(list.rows.size(), answer.recordRows) << where;
          kept = !answer.answered || listed;
          break;
        }
      }
      // Commands keep the credentials in every case here, because no answer in the set carries
      // "-1".
      EXPECT_EQ(!State().account.empty(), kept) << where;
      EXPECT_EQ(!State().password.empty(), kept) << where;
    }
  }
}

}  // namespace
}  // namespace zonivo
