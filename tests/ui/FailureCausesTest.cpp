// The causes of failures in the program's log: each in its layer's category,
// silent until a logging rule switches them on, and never holding the
// password or a request's form.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "api/DomainList.h"
#include "api/RecordList.h"
#include "app/state/AppState.h"
#include "net/PatternMatcher.h"
#include "tests/api/RecordingList.h"
#include "tests/support/ServiceEnvironment.h"

namespace zonivo {
namespace {

using sandbox::Reply;

struct Logged {
  QString category;
  QString message;
};

// Collects what reaches Qt's message handler while it lives.
class LogCatcher {
 public:
  // Installing Catch returns the handler in place, which the destructor puts back; clearing caught
  // means only messages after construction are seen.
  LogCatcher() : previous_(qInstallMessageHandler(Catch)) { caught.clear(); }
  ~LogCatcher() { qInstallMessageHandler(previous_); }
  LogCatcher(const LogCatcher&) = delete;
  LogCatcher& operator=(const LogCatcher&) = delete;

  // Static because a Qt message handler is a plain function with no object to write into.
  static inline std::vector<Logged> caught;

 private:
  static void Catch(QtMsgType, const QMessageLogContext& context, const QString& message) {
    caught.push_back({QString::fromUtf8(context.category), message});
  }
  QtMessageHandler previous_;
};

// Switches the causes on for its lifetime.
class CausesOn {
 public:
  // The rule turns on info messages for every category whose name starts with zonivo.; clearing
  // the rules afterwards lets the second test see the categories at their defaults.
  CausesOn() { QLoggingCategory::setFilterRules(QStringLiteral("zonivo.*.info=true")); }
  ~CausesOn() { QLoggingCategory::setFilterRules(QString()); }
  CausesOn(const CausesOn&) = delete;
  CausesOn& operator=(const CausesOn&) = delete;
};

constexpr const char* kPassword = "pw-9f3k-secret";

// provoke triggers one failure; the log must then hold a line in category whose message contains
// cause.
struct Failure {
  const char* name;
  std::function<void(test::ServiceEnvironment&)> provoke;
  const char* category;
  const char* cause;
};

void RefreshRecords(test::ServiceEnvironment&) {
  test::RecordingList list(8);
  RefreshRecordList(list, "1");
}

void RefreshDomains(test::ServiceEnvironment&) {
  test::RecordingList list(5);
  RefreshDomainList(list);
}

std::vector<Failure> Failures() {
  return {
      {"CertificateRefused",
       [](test::ServiceEnvironment& env) {
         // A CA file unrelated to the service's certificate makes verification fail.
         env.connection().caFile = env.service().UnrelatedCaFile();
         RefreshDomains(env);
       },
       "zonivo.net", "certificate"},
      {"TimeOut",
       [](test::ServiceEnvironment& env) {
         env.connection().totalTimeoutSeconds = 1;
         // The 3 s stall outlasts the 1 s total timeout.
         env.service().ReplyNext(Reply::Stall(3));
         RefreshDomains(env);
       },
       "zonivo.net", "Timeout was reached"},
      {"BodyOverTheCap",
       [](test::ServiceEnvironment& env) {
         env.connection().bodyCap = 1024;
         // A 4096-byte body against a 1024-byte cap.
         env.service().ReplyNext(Reply::Oversize(4096));
         RefreshDomains(env);
       },
       "zonivo.net", "longer than the cap of 1024 bytes"},
      {"NoAnswerClearsTheCredentials",
       [](test::ServiceEnvironment& env) {
         env.service().ReplyNext(Reply::Drop());
         RefreshDomains(env);
       },
       "zonivo.api", "/Domain.List: credentials cleared after no answer"},
      {"RecordListRejected",
       [](test::ServiceEnvironment& env) {
         env.service().ReplyNext(Reply::Code("-1"));
         RefreshRecords(env);
       },
       "zonivo.api", "/Record.List: result code \"-1\", credentials cleared"},
      {"ExpressionRefused", [](test::ServiceEnvironment&) { PatternMatcher().Create("(unclosed"); },
       "zonivo.net", "expression refused at offset 9"},
      {"MatchRefused",
       [](test::ServiceEnvironment&) {
         PatternMatcher matcher;
         // Nested quantifiers over 40 a's followed by a '!' that defeats the $ make the matcher
         // backtrack until its limit; 41 is the subject's length.
         matcher.Create("(a+)+$");
         matcher.Execute(std::string(40, 'a') + "!");
       },
       "zonivo.net", "match refused at offset 0 of 41: match limit exceeded"},
  };
}

TEST(FailureCausesTest, EachCauseIsLoggedInItsLayersCategoryWithoutThePassword) {
  const CausesOn on;
  for (const Failure& failure : Failures()) {
    test::ServiceEnvironment env;
    env.SignIn();
    // A distinctive password, so any log line holding it can be spotted.
    StorePassword(State(), kPassword);
    // Created after the setup, so only lines logged by provoke are checked.
    const LogCatcher log;
    failure.provoke(env);
    bool found = false;
    std::string seen;
    for (const Logged& line : LogCatcher::caught) {
      seen += "\n  " + line.category.toStdString() + ": " + line.message.toStdString();
      EXPECT_FALSE(line.message.contains(QString::fromUtf8(kPassword))) << failure.name;
      // login_password is checked as a marker of a request's form.
      EXPECT_FALSE(line.message.contains(QStringLiteral("login_password"))) << failure.name;
      // Any one line matching both category and cause is enough; seen keeps every line for the
      // failure message.
      found = found || (line.category == QString::fromUtf8(failure.category) &&
                        line.message.contains(QString::fromUtf8(failure.cause)));
    }
    EXPECT_TRUE(found) << failure.name << ": no \"" << failure.cause << "\" in " << failure.category
                       << "; logged:" << seen;
  }
}

TEST(FailureCausesTest, CausesAreSilentUntilALoggingRuleSwitchesThemOn) {
  test::ServiceEnvironment env;
  env.SignIn();
  const LogCatcher log;
  // No CausesOn here, so the same no-answer failure must leave nothing in any zonivo. category.
  env.service().ReplyNext(Reply::Drop());
  RefreshDomains(env);
  for (const Logged& line : LogCatcher::caught)
    EXPECT_FALSE(line.category.startsWith(QStringLiteral("zonivo."))) << line.message.toStdString();
}

}  // namespace
}  // namespace zonivo
