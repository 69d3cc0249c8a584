#include "net/CurlComponent.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "net/Connection.h"
#include "net/CurlLibrary.h"
#include "net/FailureCause.h"
#include "net/ProxyLookup.h"
#include "net/SecretText.h"
#include "net/TransferThread.h"
#include "platform/DesktopProxies.h"

namespace zonivo {
namespace {

// Connections, TLS sessions and name look-ups are kept between requests; each
// request still has its own easy handle. Exchanges run one at a time, on the
// transfers' thread, so the share handle takes a lock (libcurl may take it
// again for another kind of data while holding it).
std::recursive_mutex shareLock;

// The longest wait on the network between two looks at the transfer; an
// abandonment wakes it at once.
constexpr int kLongestPollMs = 1000;

void LockShare(CURL*, curl_lock_data, curl_lock_access, void*) { shareLock.lock(); }
void UnlockShare(CURL*, curl_lock_data, void*) { shareLock.unlock(); }

CURLSH* SharedCache(const CurlFunctions& curl) {
  static CURLSH* share = [&curl] {
    CURLSH* s = curl.shareInit();
    curl.shareSetopt(s, CURLSHOPT_LOCKFUNC, LockShare);
    curl.shareSetopt(s, CURLSHOPT_UNLOCKFUNC, UnlockShare);
    curl.shareSetopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl.shareSetopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl.shareSetopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return s;
  }();
  return share;
}

class CurlComponent final : public HttpComponent {
 public:
  CurlComponent(const CurlFunctions& curl, CURL* easy, const Connection& connection)
      : curl_(curl),
        easy_(easy),
        bodyCap_(connection.bodyCap),
        connectLimit_(connection.connectTimeoutSeconds),
        totalLimit_(connection.totalTimeoutSeconds) {
    ApplyLimits(connection);
  }
  ~CurlComponent() override {
    curl_.easyCleanup(easy_);
    curl_.slistFreeAll(headers_);
  }

  void SetProxy(const std::string& server) override {
    proxyNamed_ = true;
    curl_.easySetopt(easy_, CURLOPT_PROXY, server.c_str());
  }
  void SetProxyCredentials(const std::string& user, const std::string& password) override {
    curl_.easySetopt(easy_, CURLOPT_PROXYUSERNAME, user.c_str());
    curl_.easySetopt(easy_, CURLOPT_PROXYPASSWORD, password.c_str());
  }
  void Open(const std::string& method, const std::string& url) override {
    method_ = method;
    url_ = url;
    curl_.easySetopt(easy_, CURLOPT_URL, url.c_str());
  }
  void SetHeader(const std::string& name, const std::string& value) override {
    // "Name;" is libcurl's way to send a header whose value is empty.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headers_ = curl_.slistAppend(headers_, line.c_str());
  }
  void Send(std::string_view body, RequestOwner& owner) override;
  // The body is handed over, not copied: a long answer is not held twice.
  Bytes ReadBody() override { return complete_ ? std::move(body_) : Bytes{}; }

 private:
  void ApplyLimits(const Connection& connection);
  void SetMethodAndBody(std::string_view body);
  CURLcode Perform(RequestOwner& owner);
  CURLcode PerformThroughDesktopProxies(ProxyLookUp& lookUp, RequestOwner& owner);
  void UseDesktopProxy(const std::string& proxy);
  void RecordFailure(CURLcode result) const;
  void ReserveAnnouncedLength();
  static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);

  const CurlFunctions& curl_;
  CURL* easy_;
  std::size_t bodyCap_;
  std::chrono::seconds connectLimit_;
  std::chrono::seconds totalLimit_;
  bool proxyNamed_ = false;
  curl_slist* headers_ = nullptr;
  std::string method_ = "GET";
  std::string url_;
  SecretText postBody_;
  Bytes body_;
  bool overCap_ = false;
  char error_[CURL_ERROR_SIZE] = {};
  bool complete_ = false;
};

void CurlComponent::ApplyLimits(const Connection& connection) {
  curl_.easySetopt(easy_, CURLOPT_SHARE, SharedCache(curl_));
  curl_.easySetopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // An abandoned transfer does not wait for a name look-up under way.
  curl_.easySetopt(easy_, CURLOPT_QUICK_EXIT, 1L);
  curl_.easySetopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_.easySetopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // HTTP/1.1 only: libcurl before 8.11.1 hands nghttp2, its HTTP/2 layer,
  // none of the wiping memory functions, and nghttp2 copies the request's
  // form, the password in it, into blocks it frees unwiped. One request at a
  // time over a kept connection gains nothing from HTTP/2.
  curl_.easySetopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_.easySetopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_.easySetopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  // Windows' TLS also asks whether the certificate was revoked; where the
  // revocation servers cannot be reached, that one check is passed over, as
  // browsers do, rather than every request refused. The other TLS libraries
  // of libcurl ask no such thing.
  curl_.easySetopt(easy_, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT));
  if (!connection.caFile.empty())
    curl_.easySetopt(easy_, CURLOPT_CAINFO, connection.caFile.c_str());
  curl_.easySetopt(easy_, CURLOPT_CONNECTTIMEOUT, connection.connectTimeoutSeconds);
  curl_.easySetopt(easy_, CURLOPT_TIMEOUT, connection.totalTimeoutSeconds);
  curl_.easySetopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_.easySetopt(easy_, CURLOPT_LOW_SPEED_TIME, connection.stallSeconds);
  curl_.easySetopt(easy_, CURLOPT_WRITEFUNCTION, &CurlComponent::Receive);
  curl_.easySetopt(easy_, CURLOPT_WRITEDATA, this);
  curl_.easySetopt(easy_, CURLOPT_ERRORBUFFER, error_);
}

void CurlComponent::SetMethodAndBody(std::string_view body) {
  if (method_ == "GET" && body.empty()) {
    curl_.easySetopt(easy_, CURLOPT_HTTPGET, 1L);
    return;
  }
  if (method_ == "HEAD") {
    curl_.easySetopt(easy_, CURLOPT_NOBODY, 1L);
    return;
  }
  // libcurl reads the body from our own copy, which is wiped with this
  // object, instead of a copy of its own.
  postBody_ = SecretCopy(body);
  curl_.easySetopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
  curl_.easySetopt(easy_, CURLOPT_POSTFIELDS, postBody_.c_str());
  if (method_ != "POST") curl_.easySetopt(easy_, CURLOPT_CUSTOMREQUEST, method_.c_str());
}

void CurlComponent::Send(std::string_view body, RequestOwner& owner) {
  SetMethodAndBody(body);
  // No "Expect: 100-continue" round trip before a large body.
  headers_ = curl_.slistAppend(headers_, "Expect:");
  curl_.easySetopt(easy_, CURLOPT_HTTPHEADER, headers_);
  body_.clear();
  overCap_ = false;
  error_[0] = '\0';
  // The exchange runs on the transfers' thread while the window thread keeps
  // the windows drawn; nothing else touches this request meanwhile.
  CURLcode result = CURLE_OK;
  std::optional<ProxyLookUp> lookUp;
  if (!proxyNamed_) lookUp.emplace(url_);
  RunOnTransferThread([this, &result, &owner, &lookUp] {
    result = lookUp ? PerformThroughDesktopProxies(*lookUp, owner) : Perform(owner);
  });
  complete_ = result == CURLE_OK;
  // An abandoned request says so where its polls end.
  if (!complete_ && !owner.Abandoned()) RecordFailure(result);
}

// The transfer, through a multi handle of its own, whose wait on the
// network the owner's abandonment wakes: the transfer then ends at once.
CURLcode CurlComponent::Perform(RequestOwner& owner) {
  CURLM* multi = curl_.multiInit();
  if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  if (curl_.multiAddHandle(multi, easy_) == CURLM_OK) {
    {
      const RequestOwner::Waking waking(owner, [this, multi] { curl_.multiWakeup(multi); });
      int running = 1;
      while (running > 0 && !owner.Abandoned() && curl_.multiPerform(multi, &running) == CURLM_OK) {
        if (running > 0) curl_.multiPoll(multi, nullptr, 0, kLongestPollMs, nullptr);
      }
    }
    int left = 0;
    while (const CURLMsg* message = curl_.multiInfoRead(multi, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy_)
        result = message->data.result;
    curl_.multiRemoveHandle(multi, easy_);
  }
  curl_.multiCleanup(multi);
  return result;
}

// A request that names no proxy goes the way the desktop is set to go for
// its address, trying the desktop's proxies in order while one cannot be
// reached, as a browser does. The look-up counts against the request's
// limits: it may take no longer than a connection, and the transfers after it
// get what is left of the whole.
CURLcode CurlComponent::PerformThroughDesktopProxies(ProxyLookUp& lookUp, RequestOwner& owner) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + totalLimit_;
  const std::optional<DesktopProxies> desktop = lookUp.Await(connectLimit_, owner);
  if (!desktop) {
    std::snprintf(error_, sizeof error_,
                  "the desktop's proxy settings gave no answer within %lld s",
                  static_cast<long long>(connectLimit_.count()));
    return CURLE_COULDNT_RESOLVE_PROXY;
  }
  if (!desktop->read) return Perform(owner);
  CURLcode result = CURLE_COULDNT_CONNECT;
  for (const std::string& proxy : desktop->proxies) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return CURLE_OPERATION_TIMEDOUT;
    curl_.easySetopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    UseDesktopProxy(proxy);
    result = Perform(owner);
    if (owner.Abandoned() ||
        (result != CURLE_COULDNT_CONNECT && result != CURLE_COULDNT_RESOLVE_PROXY))
      break;
  }
  return result;
}

// The account's password goes to the service only: through a proxy, the
// exchange is a tunnel (CONNECT) with TLS from end to end, and the service's
// certificate is verified as on a direct connection.
void CurlComponent::UseDesktopProxy(const std::string& proxy) {
  curl_.easySetopt(easy_, CURLOPT_PROXY, proxy.c_str());
  if (proxy.empty()) return;
  if (ProxiesGetTheSignedInUser()) {
    // An empty user and password: libcurl signs in through the system as
    // the user who runs the program.
    curl_.easySetopt(easy_, CURLOPT_PROXYUSERPWD, ":");
    curl_.easySetopt(easy_, CURLOPT_PROXYAUTH,
                     static_cast<long>(CURLAUTH_NEGOTIATE | CURLAUTH_NTLM));
  } else {
    curl_.easySetopt(easy_, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
  }
}

// The request's form is never part of a cause: it holds the password.
void CurlComponent::RecordFailure(CURLcode result) const {
  std::string cause = method_ + " " + url_ + ": ";
  if (overCap_)
    cause += "the answer is longer than the cap of " + std::to_string(bodyCap_) + " bytes";
  else
    cause +=
        std::string(curl_.easyStrerror(result)) + (error_[0] ? std::string(": ") + error_ : "");
  RecordCause(CauseLayer::kNet, cause);
}

// Room for the whole body when its length is announced, so that a long
// answer is not copied again each time it outgrows its buffer. Never more
// than the cap: a longer answer is refused anyway.
void CurlComponent::ReserveAnnouncedLength() {
  curl_off_t announced = -1;
  if (curl_.easyGetinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
      announced > 0)
    body_.reserve(std::min(static_cast<std::size_t>(announced), bodyCap_));
}

std::size_t CurlComponent::Receive(char* data, std::size_t size, std::size_t count, void* self) {
  auto* component = static_cast<CurlComponent*>(self);
  const std::size_t length = size * count;
  if (component->body_.size() + length > component->bodyCap_) {
    component->overCap_ = true;
    return CURL_WRITEFUNC_ERROR;
  }
  if (component->body_.empty()) component->ReserveAnnouncedLength();
  component->body_.insert(component->body_.end(), data, data + length);
  return length;
}

}  // namespace

std::unique_ptr<HttpComponent> MakeCurlComponent() {
  const CurlFunctions* curl = Curl();
  if (curl == nullptr) return nullptr;
  CURL* easy = curl->easyInit();
  if (easy == nullptr) {
    RecordCause(CauseLayer::kNet, "libcurl could not make a request object");
    return nullptr;
  }
  return std::make_unique<CurlComponent>(*curl, easy, CurrentConnection());
}

}  // namespace zonivo
