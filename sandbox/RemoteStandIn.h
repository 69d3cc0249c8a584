#pragma once

#include "sandbox/ControlMessage.h"
#include "sandbox/StandIn.h"

namespace zonivo::sandbox {

// A stand-in served by the sandbox of another process, perhaps of another
// system, through its ControlServer at `controlUrl`; it ends with the
// object. The sandbox's certificate file is named as this process reaches
// it: `fileRoot` followed by the sandbox's own path; its base URL names the
// loopback host `host`, one of the names the certificate holds. A control
// request that fails ends the process with a message, as a test cannot go
// on without it.
class RemoteStandIn final : public StandIn {
 public:
  RemoteStandIn(std::string controlUrl, std::string fileRoot, const std::string& host);
  ~RemoteStandIn() override;
  RemoteStandIn(const RemoteStandIn&) = delete;
  RemoteStandIn& operator=(const RemoteStandIn&) = delete;

  std::string BaseUrl() const override { return baseUrl_; }
  std::string CaFile() const override { return caFile_; }
  std::string UnrelatedCaFile() const override { return unrelatedCaFile_; }
  void Stop() override;
  void KeepConnectionsOpen() override;

  void SetAccount(std::string email, std::string password) override;
  std::string AddDomain(const std::string& name, const std::string& status = "enable") override;
  std::string AddRecord(const std::string& domainId, StandInRecord record) override;
  std::vector<StandInDomain> Domains() const override;

  void ReplyNext(Reply reply) override;
  std::vector<ReceivedRequest> Requests() const override;
  void ClearRequests() override;

 private:
  std::string Call(const std::string& operation, const MessageWriter& arguments = {}) const;

  std::string control_;
  std::string id_;
  std::string baseUrl_;
  std::string caFile_;
  std::string unrelatedCaFile_;
};

}  // namespace zonivo::sandbox
