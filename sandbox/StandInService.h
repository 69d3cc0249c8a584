#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "sandbox/StandIn.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace zonivo::sandbox {

// The stand-in served by this process, on a thread of its own.
class StandInService final : public StandIn {
 public:
  StandInService();
  ~StandInService() override;
  StandInService(const StandInService&) = delete;
  StandInService& operator=(const StandInService&) = delete;

  std::string BaseUrl() const override;
  std::string CaFile() const override;
  std::string UnrelatedCaFile() const override;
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
  void Handle(const httplib::Request& request, httplib::Response& response);
  void Answer(const Reply& reply, httplib::Response& response);
  std::string Serve(const std::string& path, const ReceivedRequest& request);
  std::string ServeDomains(const std::string& path, const ReceivedRequest& request);
  std::string ServeRecords(const std::string& path, const ReceivedRequest& request);
  StandInDomain* FindDomain(const std::string& id);

  // Mutable so that the const getters can lock it; it guards every field from email_ to requests_.
  mutable std::mutex mutex_;
  std::string email_ = "user@example.com";
  std::string password_ = "secret";
  std::vector<StandInDomain> domains_;
  // One counter for both domain and record ids, starting at 100.
  int nextId_ = 100;
  std::deque<Reply> replies_;
  std::vector<ReceivedRequest> requests_;
  // Read by stalled replies on the server's threads without the mutex, so that Stop can end their
  // waits.
  std::atomic<bool> stopping_{false};
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace zonivo::sandbox
