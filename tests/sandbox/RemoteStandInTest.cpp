#include <gtest/gtest.h>

#include <string>

#include "net/Connection.h"
#include "net/HttpRequest.h"
#include "sandbox/ControlMessage.h"
#include "sandbox/ControlServer.h"
#include "sandbox/RemoteStandIn.h"

namespace zonivo::sandbox {
namespace {

// Copies the raw reply bytes into a string so they can be compared and searched.
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

Bytes PostDomainList(const StandIn& standIn) {
  return HttpRequest(standIn.BaseUrl() + "/Domain.List", "POST", {}, 0, {}, {},
                     "login_email=a%40b.c&format=xml", {}, 3);
}

// A stand-in driven through the sandbox's control does what one in the test
// process does; texts of any bytes cross unchanged both ways.
TEST(RemoteStandInTest, EveryOperationCrossesTheControl) {
  const ControlServer control;
  RemoteStandIn standIn(control.Url(), "", "localhost");
  // The explicit length 15 takes the 14 visible characters plus the literal's terminating NUL, so
  // the value carries an embedded NUL at index 12 and a trailing one.
  const std::string value("v=spf1 a:b\n%\0x", 15);
  // The password mixes form-encoding characters (&, =, %) with a colon and a newline, so any
  // escaping on the way across would show.
  standIn.SetAccount("a@b.c", "p&=:\n%");
  const std::string domainId = standIn.AddDomain("例子.com", "pause");
  StandInRecord record;
  record.name = "www";
  record.value = value;
  const std::string recordId = standIn.AddRecord(domainId, record);

  const std::vector<StandInDomain> domains = standIn.Domains();
  ASSERT_EQ(domains.size(), 1u);
  EXPECT_EQ(domains[0].id, domainId);
  EXPECT_EQ(domains[0].name, "例子.com");
  EXPECT_EQ(domains[0].status, "pause");
  ASSERT_EQ(domains[0].records.size(), 1u);
  EXPECT_EQ(domains[0].records[0].id, recordId);
  EXPECT_EQ(domains[0].records[0].value, value);
  EXPECT_EQ(domains[0].records[0].line, "默认");

  Connection trusting = BuiltInConnection();
  trusting.caFile = standIn.CaFile();
  trusting.pause = [](int) {};
  const ConnectionScope scope(trusting);
  standIn.ReplyNext(Reply::Body("<busy/>", 500));
  EXPECT_EQ(standIn.BaseUrl().rfind("https://localhost:", 0), 0u) << standIn.BaseUrl();
  EXPECT_EQ(AsString(PostDomainList(standIn)), "<busy/>");
  EXPECT_NE(AsString(PostDomainList(standIn)).find("<code>-1</code>"), std::string::npos);
  const std::vector<ReceivedRequest> requests = standIn.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/Domain.List");
  EXPECT_EQ(requests[0].Field("login_email"), "a@b.c");
  // Keys come back in the order the form sent them.
  EXPECT_EQ(requests[0].Keys(), (std::vector<std::string>{"login_email", "format"}));
  EXPECT_FALSE(requests[0].Header("content-type").empty());

  standIn.ClearRequests();
  EXPECT_TRUE(standIn.Requests().empty());
  standIn.Stop();
  // Once stopped, nothing answers at the base URL, so the request returns no bytes.
  EXPECT_TRUE(PostDomainList(standIn).empty());
}

// A message cut anywhere, or holding a number that is not one, reads as not
// whole rather than as other texts.
TEST(ControlMessageTest, ACutOrBrokenMessageIsNotOk) {
  const std::string text = MessageWriter().Add("ab:c").Add(std::size_t{42}).Text();
  // Length runs from 0 up to and including the full size, so every cut point is tried as well as
  // the whole message.
  for (std::size_t length = 0; length <= text.size(); ++length) {
    MessageReader reader(text.substr(0, length));
    const std::string first = reader.Text();
    const std::size_t second = reader.Number();
    EXPECT_EQ(reader.Ok(), length == text.size()) << length;
    if (reader.Ok()) {
      EXPECT_EQ(first + std::to_string(second), "ab:c42");
    }
  }
  // "4x" is written as a text but read as a number, which must mark the reader as not Ok.
  MessageReader notANumber(MessageWriter().Add("4x").Text());
  notANumber.Number();
  EXPECT_FALSE(notANumber.Ok());
}

}  // namespace
}  // namespace zonivo::sandbox
