#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "net/Connection.h"
#include "net/HttpRequest.h"
#include "net/Pause.h"
#include "net/RequestOwner.h"
#include "net/WindowEvents.h"

namespace zonivo {
namespace {

// Records every step made on it; its body appears at a chosen read.
struct ComponentLog {
  std::vector<std::string> steps;
  int reads = 0;
  int bodyAtRead = -1;  // 1-based; -1 never
};

class FakeComponent final : public HttpComponent {
 public:
  explicit FakeComponent(ComponentLog& log) : log_(log) {}
  ~FakeComponent() override { log_.steps.push_back("release"); }
  void SetProxy(const std::string& server) override { log_.steps.push_back("proxy " + server); }
  void SetProxyCredentials(const std::string& user, const std::string& password) override {
    log_.steps.push_back("credentials " + user + " " + password);
  }
  void Open(const std::string& method, const std::string& url) override {
    log_.steps.push_back("open " + method + " " + url);
  }
  void SetHeader(const std::string& name, const std::string& value) override {
    log_.steps.push_back("header " + name + "=" + value);
  }
  void Send(std::string_view body, RequestOwner&) override {
    log_.steps.push_back("send " + std::string(body));
  }
  Bytes ReadBody() override {
    ++log_.reads;
    return log_.reads == log_.bodyAtRead ? Bytes{'o', 'k'} : Bytes{};
  }

 private:
  ComponentLog& log_;
};

class HttpRequestTest : public testing::Test {
 protected:
  void SetUp() override {
    connection_->makeComponent = [this]() -> std::unique_ptr<HttpComponent> {
      return std::make_unique<FakeComponent>(log_);
    };
    connection_->pause = [this](int lengthMs) {
      EXPECT_EQ(lengthMs, 1);
      ++pauses_;
    };
  }

  ComponentLog log_;
  int pauses_ = 0;
  ConnectionScope connection_{BuiltInConnection()};
};

TEST_F(HttpRequestTest, SendsTheStepsInOrderAndReturnsTheFirstBodyWithoutPause) {
  log_.bodyAtRead = 1;
  const Bytes body = HttpRequest("https://h/x", "POST", {}, 0, {}, {}, "a=1");
  EXPECT_EQ(body, (Bytes{'o', 'k'}));
  EXPECT_EQ(pauses_, 0);
  EXPECT_EQ(log_.steps,
            (std::vector<std::string>{
                "open POST https://h/x", "header Referer=", "header Accept-Language=zh-cn",
                "header Content-Type=application/x-www-form-urlencoded", "send a=1", "release"}));
}

TEST_F(HttpRequestTest, ConvertsTextArgumentsToUtf8) {
  log_.bodyAtRead = 1;
  HttpRequest("https://h/x", "POST", {}, 0, {}, {}, "v=\xC4\xAC\xC8\xCF", "r\xD5\xFD");
  EXPECT_EQ(log_.steps[1], "header Referer=r\xE6\xAD\xA3");
  EXPECT_EQ(log_.steps[4], "send v=\xE9\xBB\x98\xE8\xAE\xA4");
}

TEST_F(HttpRequestTest, EmptyMethodSendsGet) {
  log_.bodyAtRead = 1;
  HttpRequest("https://h/");
  EXPECT_EQ(log_.steps[0], "open GET https://h/");
}

TEST_F(HttpRequestTest, ProxyRules) {
  struct Case {
    std::string host;
    int port;
    std::string user, password;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"proxy", 0, "", "", {"proxy proxy:80"}},
      {"proxy", 81, "", "", {"proxy proxy:81"}},
      {"proxy", 0, "", "pw", {"proxy proxy:80"}},
      {"proxy", 8080, "me", "pw", {"proxy proxy:8080", "credentials me pw"}},
      {"", 81, "me", "pw", {}},
  };
  for (const Case& c : cases) {
    log_ = ComponentLog{};
    log_.bodyAtRead = 1;
    HttpRequest("https://h/", "GET", c.host, c.port, c.user, c.password);
    const std::vector<std::string> before(
        log_.steps.begin(), log_.steps.begin() + static_cast<long>(c.expected.size()));
    EXPECT_EQ(before, c.expected) << c.host << ":" << c.port;
    EXPECT_EQ(log_.steps[c.expected.size()], "open GET https://h/");
  }
}

TEST_F(HttpRequestTest, PollLimitCountsReadsAndPauses) {
  struct Case {
    int pollLimit, bodyAtRead, reads, pauses;
    bool answered;
  };
  const Case cases[] = {
      {3, -1, 4, 4, false},         {3, 4, 4, 3, true}, {3, 5, 4, 4, false},
      {0, -1, 10001, 10001, false}, {1, 2, 2, 1, true},
  };
  for (const Case& c : cases) {
    log_ = ComponentLog{};
    log_.bodyAtRead = c.bodyAtRead;
    pauses_ = 0;
    const Bytes body = HttpRequest("https://h/", "POST", {}, 0, {}, {}, {}, {}, c.pollLimit);
    EXPECT_EQ(log_.reads, c.reads) << "limit " << c.pollLimit;
    EXPECT_EQ(pauses_, c.pauses) << "limit " << c.pollLimit;
    EXPECT_EQ(!body.empty(), c.answered) << "limit " << c.pollLimit;
  }
}

TEST_F(HttpRequestTest, NoComponentSendsNothingAndDoesNotPause) {
  connection_->makeComponent = [] { return std::unique_ptr<HttpComponent>(); };
  EXPECT_TRUE(HttpRequest("https://h/", "POST").empty());
  EXPECT_TRUE(log_.steps.empty());
  EXPECT_EQ(pauses_, 0);
}

// A clock that moves on by 400 microseconds at every reading.
class TickingClock final : public Clock {
 public:
  std::int64_t Microseconds() override { return now += 400; }
  std::int64_t now = 0;
};

class CountingEvents final : public WindowEvents {
 public:
  void ProcessPending() override { ++passes; }
  int passes = 0;
};

// The system's timer as Windows has it: a sleep lasts whole ticks, 15.625 ms
// unless fine sleeps were asked for, 1 ms while they are. Its clock moves on
// by a microsecond at every reading and by the ticks slept.
class TickingSystem final : public Clock, public SystemTimer {
 public:
  std::int64_t Microseconds() override { return ++now; }
  void BeginFineSleeps() override { ++fine; }
  void EndFineSleeps() override { --fine; }
  void Sleep(std::int64_t microseconds) override {
    const std::int64_t tick = fine > 0 ? 1000 : 15'625;
    asked = std::max(asked, microseconds);
    now += (microseconds + tick - 1) / tick * tick;
  }
  std::int64_t now = 0;
  std::int64_t asked = 0;  // the longest sleep asked for
  int fine = 0;
};

TEST(PauseTest, ProcessesEventsUntilTheClockPassesTheLength) {
  CountingEvents events;
  WindowEvents* const saved = InstalledWindowEvents();
  InstallWindowEvents(&events);
  TickingClock clock;
  TickingSystem timer;
  PauseWhileProcessingEvents(1, clock, timer);
  // Noted 400, so 1400 is the end; a pass before each of the readings 800,
  // 1200 and 1600, the first past the end, and after the first a sleep to
  // its first microsecond past the end.
  EXPECT_EQ(events.passes, 3);
  EXPECT_EQ(timer.asked, 601);
  events.passes = 0;
  PauseWhileProcessingEvents(0, clock, timer);
  PauseWhileProcessingEvents(-5, clock, timer);
  EXPECT_EQ(events.passes, 0);
  InstallWindowEvents(saved);
}

// A request that gets no answer makes 10,001 pauses of a millisecond: about
// ten seconds on a timer that rounds each sleep up to its tick, for the
// request asks for fine sleeps while it waits, and no pause sleeps past its
// end.
TEST(PauseTest, TenThousandAndOnePausesLastAboutTenSecondsOnATickingTimer) {
  TickingSystem system;
  ConnectionScope connection(BuiltInConnection());
  connection->makeComponent = [log = std::make_shared<ComponentLog>()] {
    return std::make_unique<FakeComponent>(*log);
  };
  connection->timer = &system;
  connection->pause = [&system](int lengthMs) {
    PauseWhileProcessingEvents(lengthMs, system, system);
  };
  EXPECT_TRUE(HttpRequest("https://h/", "POST").empty());
  EXPECT_EQ(system.fine, 0) << "fine sleeps given back";
  EXPECT_LE(system.asked, 1001);
  EXPECT_GE(system.now, 10'001'000);
  EXPECT_LT(system.now, 10'200'000);
}

// A request whose owner abandons it makes no more reads or pauses and
// returns no answer.
TEST_F(HttpRequestTest, AnAbandonedRequestStopsPollingAndReturnsNoAnswer) {
  const auto owner = std::make_shared<RequestOwner>();
  const RequestOwnerScope scope(owner);
  connection_->pause = [this, &owner](int) {
    if (++pauses_ == 3) owner->Abandon();
  };
  log_.bodyAtRead = 5;
  EXPECT_TRUE(HttpRequest("https://h/", "POST").empty());
  EXPECT_EQ(log_.reads, 3);
  EXPECT_EQ(pauses_, 3);
  EXPECT_EQ(log_.steps.back(), "release");
}

TEST(ConnectionScopeTest, ScopesNestAndEachRestoresEveryPartItReplaced) {
  const Connection builtIn = BuiltInConnection();
  EXPECT_EQ(CurrentConnection().apiBase, "https://api.zonivo.com");
  {
    Connection elsewhere = builtIn;
    elsewhere.apiBase = "https://127.0.0.1:1";
    elsewhere.caFile = "/trusted.pem";
    elsewhere.stallSeconds = 1;
    elsewhere.bodyCap = 10;
    elsewhere.makeComponent = nullptr;
    const ConnectionScope outer(elsewhere);
    {
      ConnectionScope inner(builtIn);
      inner->apiBase = "https://changed";
      EXPECT_EQ(CurrentConnection().apiBase, "https://changed");
    }
    EXPECT_EQ(CurrentConnection().apiBase, "https://127.0.0.1:1");
    EXPECT_EQ(CurrentConnection().caFile, "/trusted.pem");
    EXPECT_FALSE(CurrentConnection().makeComponent);
  }
  const Connection& now = CurrentConnection();
  EXPECT_EQ(now.apiBase, builtIn.apiBase);
  EXPECT_EQ(now.caFile, "");
  EXPECT_EQ(now.stallSeconds, builtIn.stallSeconds);
  EXPECT_EQ(now.bodyCap, builtIn.bodyCap);
  EXPECT_TRUE(now.makeComponent && now.pause);
}

}  // namespace
}  // namespace zonivo
