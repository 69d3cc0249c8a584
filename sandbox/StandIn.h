#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zonivo::sandbox {

// All texts here are UTF-8.
struct StandInRecord {
  std::string id = {}, name = {}, line = "默认", type = "A", ttl = "600", value = {}, mx = "0",
              enabled = "1";
};

struct StandInDomain {
  std::string id, name, status = "enable", groupId = "1";
  std::vector<StandInRecord> records;
};

struct ReceivedRequest {
  std::string method, path, body;
  std::multimap<std::string, std::string> headers;          // names in lower case
  std::vector<std::pair<std::string, std::string>> fields;  // decoded, in order

  std::string Header(const std::string& lowerName) const;
  std::string Field(const std::string& key) const;
  std::vector<std::string> Keys() const;
};

// An answer chosen by a test for the next request, instead of the account's.
struct Reply {
  enum class Kind { kBody, kStall, kDrop, kOversize, kOversizeWithLength };
  Kind kind = Kind::kBody;
  int status = 200;
  std::string body;
  std::size_t size = 0;
  int stallSeconds = 0;

  static Reply Code(const std::string& code);  // an answer holding only this code
  static Reply Body(std::string body, int status = 200);
  static Reply Stall(int seconds = 30);                // headers, then no byte for this long
  static Reply Drop();                                 // the connection closes mid-body
  static Reply Oversize(std::size_t bytes);            // a chunked body of this size
  static Reply OversizeWithLength(std::size_t bytes);  // the same, its length announced
};

// The service's API over HTTPS on a loopback port, serving one in-memory
// account, as the tests see it. It checks the credentials of every request,
// answers XML as the service does, and keeps every request it received.
class StandIn {
 public:
  virtual ~StandIn() = default;

  virtual std::string BaseUrl() const = 0;
  // The certificate file that a client of the stand-in trusts.
  virtual std::string CaFile() const = 0;
  // A certificate file that does not hold the stand-in's certificate.
  virtual std::string UnrelatedCaFile() const = 0;
  // Stops serving: later requests find no server.
  virtual void Stop() = 0;
  // Keeps each connection open for further requests, as the real service
  // does; stopping may then wait a second for an idle one.
  virtual void KeepConnectionsOpen() = 0;

  virtual void SetAccount(std::string email, std::string password) = 0;
  virtual std::string AddDomain(const std::string& name, const std::string& status = "enable") = 0;
  virtual std::string AddRecord(const std::string& domainId, StandInRecord record) = 0;
  virtual std::vector<StandInDomain> Domains() const = 0;

  // Answers the next request with `reply`; replies queue up in order.
  virtual void ReplyNext(Reply reply) = 0;
  virtual std::vector<ReceivedRequest> Requests() const = 0;
  virtual void ClearRequests() = 0;
};

// The stand-in of this build's tests: served by this process on Linux; on
// Windows, served by the sandbox on Linux, which the test process drives
// over loopback (sandbox/RemoteStandIn.h).
std::unique_ptr<StandIn> MakeStandIn();

// The XML answer of the service holding status `code` and then `inner`.
std::string Envelope(const std::string& code, const std::string& inner = {});

}  // namespace zonivo::sandbox
