// The client's whole path for a list over a kept HTTPS connection to the
// sandbox, and libcurl alone fetching the same answer on one handle, the floor.
// The main of the benchmarks prints each client path as a multiple of its floor.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "api/DomainList.h"
#include "api/RecordList.h"
#include "api/RequestForm.h"
#include "app/state/AppState.h"
#include "net/Connection.h"
#include "net/HttpRequest.h"
#include "net/PatternMatcher.h"
#include "sandbox/Certificate.h"
#include "sandbox/StandInService.h"
#include "ui/toolkit/GuardedListTarget.h"
#include "ui/toolkit/ListView.h"

namespace zonivo::bench {
namespace {

constexpr int kListSize = 10000;

// The sandbox: an account of 10,000 domains, the first of which holds
// 10,000 records.
struct Sandbox {
  sandbox::StandInService service;
  std::string zoneId;

  Sandbox() {
    service.KeepConnectionsOpen();
    service.SetAccount("bench@example.com", "secret");
    for (int i = 0; i < kListSize; ++i) service.AddDomain("域名" + std::to_string(i) + ".com");
    zoneId = service.Domains().front().id;
    for (int i = 0; i < kListSize; ++i)
      service.AddRecord(zoneId, {.name = "host" + std::to_string(i),
                                 .value = "10.0." + std::to_string(i / 256 % 256) + "." +
                                          std::to_string(i % 256)});
  }
};

Sandbox& TheSandbox() {
  static Sandbox sandbox;
  return sandbox;
}

// The client signed in to the sandbox while it lives, its shared state made
// as the program makes it at start.
class SignedIn {
 public:
  SignedIn() : scope_(Trusting()) {
    if (!State().matcher) State().matcher = std::make_unique<PatternMatcher>();
    State().account = "bench@example.com";
    State().password = "secret";
  }
  ~SignedIn() { ClearCredentials(State()); }
  SignedIn(const SignedIn&) = delete;
  SignedIn& operator=(const SignedIn&) = delete;

 private:
  static Connection Trusting() {
    Connection trusting = BuiltInConnection();
    trusting.apiBase = TheSandbox().service.BaseUrl();
    trusting.caFile = sandbox::LoopbackCertificate().pemFile;
    return trusting;
  }
  ConnectionScope scope_;
};

std::size_t Keep(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// A libcurl handle that posts `form` to the sandbox's `path`.
class Fetch {
 public:
  Fetch(const std::string& path, const Text& form) : form_(form), easy_(curl_easy_init()) {
    url_ = TheSandbox().service.BaseUrl() + path;
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_CAINFO, sandbox::LoopbackCertificate().pemFile.c_str());
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, form_.c_str());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Keep);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
  }
  ~Fetch() { curl_easy_cleanup(easy_); }
  Fetch(const Fetch&) = delete;
  Fetch& operator=(const Fetch&) = delete;

  // The answer's body; empty when none came.
  const std::string& operator()() {
    body_.clear();
    if (curl_easy_perform(easy_) != CURLE_OK) body_.clear();
    return body_;
  }

 private:
  std::string url_;
  Text form_;
  CURL* easy_;
  std::string body_;
};

// The sandbox builds a big answer slowly, so before each timed request it is
// given the answer ready made: the time is the transfer and the client's
// own work.
void ReadyMade(benchmark::State& state, const std::string& answer) {
  state.PauseTiming();
  TheSandbox().service.ReplyNext(sandbox::Reply::Body(answer));
  state.ResumeTiming();
}

// The click's work: the request, the answer decoded and read, the rows in the
// list and the list's first paint.
template <typename Refresh>
void ThroughTheClient(benchmark::State& state, const std::string& path, const Text& form,
                      int columns, Refresh refresh) {
  const std::string answer = Fetch(path, form)();
  const SignedIn signedIn;
  ListView view(nullptr, std::vector<ListColumn>(static_cast<std::size_t>(columns), {"列", 60}));
  view.resize(600, 320);
  view.show();
  GuardedListTarget list(&view);
  for (auto _ : state) {
    ReadyMade(state, answer);
    if (!refresh(list)) state.SkipWithError("no answer");
    view.viewport()->repaint();
    if (view.RowCount() != kListSize) state.SkipWithError("wrong number of rows");
  }
}

void ThroughLibcurl(benchmark::State& state, const std::string& path, const Text& form) {
  Fetch fetch(path, form);
  const std::string answer = fetch();
  for (auto _ : state) {
    ReadyMade(state, answer);
    if (fetch().size() != answer.size()) state.SkipWithError("no answer");
  }
}

Text SignedInForm(const std::vector<FormField>& fields = {}) {
  const SignedIn signedIn;
  return Text(std::string_view(BuildRequestForm(State(), fields)));
}

void TenThousandDomainsThroughTheClient(benchmark::State& state) {
  ThroughTheClient(state, "/Domain.List", SignedInForm(), 5,
                   [](ListTarget& list) { return RefreshDomainList(list); });
}
BENCHMARK(TenThousandDomainsThroughTheClient)->Unit(benchmark::kMillisecond);

void TenThousandDomainsThroughLibcurl(benchmark::State& state) {
  ThroughLibcurl(state, "/Domain.List", SignedInForm());
}
BENCHMARK(TenThousandDomainsThroughLibcurl)->Unit(benchmark::kMillisecond);

void TenThousandRecordsThroughTheClient(benchmark::State& state) {
  const Text zone = TheSandbox().zoneId;
  ThroughTheClient(state, "/Record.List", SignedInForm({{"domain_id", zone}}), 8,
                   [&zone](ListTarget& list) { return RefreshRecordList(list, zone); });
}
BENCHMARK(TenThousandRecordsThroughTheClient)->Unit(benchmark::kMillisecond);

void TenThousandRecordsThroughLibcurl(benchmark::State& state) {
  ThroughLibcurl(state, "/Record.List", SignedInForm({{"domain_id", TheSandbox().zoneId}}));
}
BENCHMARK(TenThousandRecordsThroughLibcurl)->Unit(benchmark::kMillisecond);

// The request alone for the same answer, to tell the transfer's share of the
// client's path from the reading and the list's.
void TenThousandRecordsRequestOnly(benchmark::State& state) {
  const Text zone = TheSandbox().zoneId;
  const Text form = SignedInForm({{"domain_id", zone}});
  const std::string answer = Fetch("/Record.List", form)();
  const SignedIn signedIn;
  const Text url = TheSandbox().service.BaseUrl() + "/Record.List";
  for (auto _ : state) {
    ReadyMade(state, answer);
    benchmark::DoNotOptimize(HttpRequest(url, "POST", {}, 0, {}, {}, form));
  }
}
BENCHMARK(TenThousandRecordsRequestOnly)->Unit(benchmark::kMillisecond);

// A tiny answer, which the sandbox makes at once: a refused sign-in.
constexpr const char* kTinyForm = "login_email=a&login_password=b&format=xml";

void TinyRequestThroughTheClient(benchmark::State& state) {
  const SignedIn signedIn;
  const Text url = TheSandbox().service.BaseUrl() + "/Domain.List";
  for (auto _ : state) benchmark::DoNotOptimize(HttpRequest(url, "POST", {}, 0, {}, {}, kTinyForm));
}
BENCHMARK(TinyRequestThroughTheClient)->Unit(benchmark::kMicrosecond);

void TinyRequestThroughLibcurl(benchmark::State& state) {
  Fetch fetch("/Domain.List", kTinyForm);
  for (auto _ : state)
    if (fetch().empty()) state.SkipWithError("no answer");
}
BENCHMARK(TinyRequestThroughLibcurl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zonivo::bench
