#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sandbox/StandInService.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace zonivo::sandbox {

// Serves stand-ins to the tests of another system (the Windows tests under
// Wine), which drive them through RemoteStandIn: over plain HTTP on a
// loopback port, each POST /<operation>?id=<n> makes, drives or ends one
// stand-in of this process, its arguments and its answer messages of
// ControlMessage.h.
class ControlServer {
 public:
  ControlServer();
  ~ControlServer();
  ControlServer(const ControlServer&) = delete;
  ControlServer& operator=(const ControlServer&) = delete;

  std::string Url() const;

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);
  std::string Operate(const std::string& operation, StandIn& standIn, const std::string& body);
  StandIn* Find(const std::string& id);

  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<StandInService>> standIns_;
  int nextId_ = 1;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace zonivo::sandbox
