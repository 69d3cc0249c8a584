#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "net/Connection.h"
#include "net/CurlLibrary.h"
#include "net/FailureCause.h"
#include "net/HttpRequest.h"
#include "net/RequestOwner.h"
#include "platform/SharedLibrary.h"
#include "sandbox/StandIn.h"
#include "tests/platform/SystemFacts.h"

namespace zonivo {
namespace {

using sandbox::Reply;

class CurlComponentTest : public testing::Test {
 protected:
  Connection TrustingTheStandIn() const {
    Connection connection = BuiltInConnection();
    connection.caFile = service_->CaFile();
    connection.pause = [](int) {};
    return connection;
  }

  Bytes Post(const Text& body, const Text& referer = {}) {
    return HttpRequest(service_->BaseUrl() + "/Domain.List", "POST", {}, 0, {}, {}, body, referer,
                       3);
  }
  static std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

  std::unique_ptr<sandbox::StandIn> service_ = sandbox::MakeStandIn();
  ConnectionScope connection_{TrustingTheStandIn()};
};

TEST_F(CurlComponentTest, ServerSeesMethodHeadersAndBody) {
  const Bytes body = Post("login_email=a%40b&format=xml&v=\xC4\xAC", "https://ref.example/");
  EXPECT_NE(AsString(body).find("<code>-1</code>"), std::string::npos);
  const auto requests = service_->Requests();
  ASSERT_EQ(requests.size(), 1u);
  const sandbox::ReceivedRequest& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/Domain.List");
  EXPECT_EQ(r.Header("referer"), "https://ref.example/");
  EXPECT_EQ(r.Header("accept-language"), "zh-cn");
  EXPECT_EQ(r.Header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.body, "login_email=a%40b&format=xml&v=\xE9\xBB\x98");  // GBK text goes out as UTF-8
  EXPECT_EQ(r.Field("login_email"), "a@b");
}

TEST_F(CurlComponentTest, ErrorStatusBodyIsReturned) {
  service_->ReplyNext(Reply::Body("<error>busy</error>", 500));
  EXPECT_EQ(AsString(Post("x=1")), "<error>busy</error>");
}

// Neither the system's certificates nor a file of another one trust the
// stand-in's. Under Wine only the file is tried: Wine's Schannel, unlike
// Windows', leaves a certificate unchecked unless libcurl is given the
// certificates to trust.
TEST_F(CurlComponentTest, UntrustedCertificateGivesNoAnswer) {
  for (const std::string& caFile : {std::string(), service_->UnrelatedCaFile()}) {
    if (caFile.empty() && test::RunsUnderWine()) continue;
    connection_->caFile = caFile;
    EXPECT_TRUE(Post("x=1").empty()) << caFile;
  }
  EXPECT_TRUE(service_->Requests().empty());
}

TEST_F(CurlComponentTest, StalledServerEndsWithinTheTimeOut) {
  connection_->stallSeconds = 1;
  connection_->totalTimeoutSeconds = 3;
  service_->ReplyNext(Reply::Stall());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Post("x=1").empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A stalled request whose owner abandons it ends at once, long before the
// server's 30 s stall or the connection's time-outs; the next request, of
// another owner, is answered.
TEST_F(CurlComponentTest, AnAbandonedTransferEndsAtOnce) {
  service_->ReplyNext(Reply::Stall());
  std::chrono::steady_clock::duration took{};
  {
    const auto owner = std::make_shared<RequestOwner>();
    const RequestOwnerScope scope(owner);
    std::thread closer([&owner] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      owner->Abandon();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Post("x=1").empty());
    took = std::chrono::steady_clock::now() - start;
    closer.join();
  }
  EXPECT_LT(took, std::chrono::milliseconds(800));
  EXPECT_FALSE(Post("x=1").empty());
}

TEST_F(CurlComponentTest, DroppedConnectionGivesNoAnswer) {
  service_->ReplyNext(Reply::Drop());
  EXPECT_TRUE(Post("x=1").empty());
}

TEST_F(CurlComponentTest, BodyOverTheCapGivesNoAnswerAndOneUnderItArrives) {
  connection_->bodyCap = 1024 * 1024;
  service_->ReplyNext(Reply::Oversize(2 * 1024 * 1024));
  EXPECT_TRUE(Post("x=1").empty());
  service_->ReplyNext(Reply::Oversize(512 * 1024));
  EXPECT_EQ(Post("x=1").size(), 512u * 1024u);
}

TEST_F(CurlComponentTest, StoppedServerGivesNoAnswer) {
  service_->Stop();
  EXPECT_TRUE(Post("x=1").empty());
}

std::string lastCause;

void KeepLastCause(CauseLayer, std::string_view cause) { lastCause = cause; }

// libcurl is loaded at run time: a library that is missing, or that is not
// libcurl, gives no functions and leaves its cause in the log.
TEST(CurlLibraryTest, OnlyALibraryWithEveryFunctionLoads) {
  const std::string system = test::kSystemLibraryNotCurl;
  InstallCauseSink(KeepLastCause);
  const struct {
    std::string file;
    std::string cause;
  } refused[] = {{"libzonivo-absent.so.0", "libcurl could not be loaded: libzonivo-absent.so.0"},
                 {system, system + " lacks a function of libcurl"}};
  for (const auto& library : refused) {
    lastCause.clear();
    EXPECT_EQ(LoadCurlFunctions(library.file.c_str()), nullptr) << library.file;
    EXPECT_NE(lastCause.find(library.cause), std::string::npos) << lastCause;
  }
  InstallCauseSink(nullptr);
  EXPECT_NE(LoadCurlFunctions(kCurlLibraryFile), nullptr);
}

}  // namespace
}  // namespace zonivo
