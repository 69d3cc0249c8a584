#include "sandbox/RemoteStandIn.h"

#include <cstdio>
#include <cstdlib>

#include "net/CurlLibrary.h"

namespace zonivo::sandbox {
namespace {

// libcurl's write callback: appends each piece of the answer to the string given by
// CURLOPT_WRITEDATA and returns the full byte count, as a shorter count makes libcurl abort the
// transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* answer) {
  static_cast<std::string*>(answer)->append(data, size * count);
  return size * count;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "the sandbox's control: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// POSTs `body` to `url` and returns the answer, which must have status 200.
// The body is sent as bytes: the control's server caps bodies of forms at a
// few KiB, and a test's reply may be a zone of tens of MiB.
std::string Post(const std::string& url, const std::string& body) {
  const CurlFunctions* curl = Curl();
  if (curl == nullptr) Fail("libcurl could not be loaded");
  CURL* easy = curl->easyInit();
  curl_slist* headers = curl->slistAppend(nullptr, "Content-Type: application/octet-stream");
  std::string answer;
  curl->easySetopt(easy, CURLOPT_URL, url.c_str());
  curl->easySetopt(easy, CURLOPT_HTTPHEADER, headers);
  // Bypasses any proxy set in the environment, for every host, so the loopback control is reached
  // directly.
  curl->easySetopt(easy, CURLOPT_NOPROXY, "*");
  // libcurl sends from body's own buffer without copying it, which works because body outlives
  // easyPerform.
  curl->easySetopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, Append);
  curl->easySetopt(easy, CURLOPT_WRITEDATA, &answer);
  const CURLcode result = curl->easyPerform(easy);
  long status = 0;
  // The status is read and the handles are freed before the checks, as Fail never returns.
  curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl->easyCleanup(easy);
  curl->slistFreeAll(headers);
  if (result != CURLE_OK) Fail(url + ": " + curl->easyStrerror(result));
  if (status != 200) Fail(url + ": status " + std::to_string(status));
  return answer;
}

}  // namespace

RemoteStandIn::RemoteStandIn(std::string controlUrl, std::string fileRoot, const std::string& host)
    : control_(std::move(controlUrl)) {
  MessageReader answer(Post(control_ + "/new", {}));
  id_ = answer.Text();
  baseUrl_ = answer.Text();
  const std::string loopback = "127.0.0.1";
  if (const std::size_t at = baseUrl_.find(loopback); at != std::string::npos)
    baseUrl_.replace(at, loopback.size(), host);
  caFile_ = fileRoot + answer.Text();
  unrelatedCaFile_ = fileRoot + answer.Text();
  // Ok is checked once, after all four texts are read.
  if (!answer.Ok()) Fail("no stand-in was made");
}

RemoteStandIn::~RemoteStandIn() { Call("end"); }

std::string RemoteStandIn::Call(const std::string& operation,
                                const MessageWriter& arguments) const {
  return Post(control_ + "/" + operation + "?id=" + id_, arguments.Text());
}

void RemoteStandIn::Stop() { Call("stop"); }

void RemoteStandIn::KeepConnectionsOpen() { Call("keep-open"); }

void RemoteStandIn::SetAccount(std::string email, std::string password) {
  Call("set-account", MessageWriter().Add(email).Add(password));
}

std::string RemoteStandIn::AddDomain(const std::string& name, const std::string& status) {
  return MessageReader(Call("add-domain", MessageWriter().Add(name).Add(status))).Text();
}

std::string RemoteStandIn::AddRecord(const std::string& domainId, StandInRecord record) {
  return MessageReader(Call("add-record", MessageWriter().Add(domainId).Add(record))).Text();
}

std::vector<StandInDomain> RemoteStandIn::Domains() const {
  MessageReader answer(Call("domains"));
  std::vector<StandInDomain> domains;
  // Reads a count and then that many domains, stopping early once the reader is no longer Ok.
  for (std::size_t n = answer.Number(); answer.Ok() && n > 0; --n)
    domains.push_back(answer.Domain());
  return domains;
}

void RemoteStandIn::ReplyNext(Reply reply) { Call("reply-next", MessageWriter().Add(reply)); }

std::vector<ReceivedRequest> RemoteStandIn::Requests() const {
  MessageReader answer(Call("requests"));
  std::vector<ReceivedRequest> requests;
  for (std::size_t n = answer.Number(); answer.Ok() && n > 0; --n)
    requests.push_back(answer.Request());
  return requests;
}

void RemoteStandIn::ClearRequests() { Call("clear-requests"); }

}  // namespace zonivo::sandbox
