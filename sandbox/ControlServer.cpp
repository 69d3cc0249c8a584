/*
 * Runs a loopback HTTP server through which remote clients create, drive and end StandInService
 * instances. Each POST names its operation in the path: "new" makes a service and returns its id
 * and files, "end" removes one, and any other operation takes an id parameter and an encoded body
 * and returns an encoded answer. A mutex guards the map of services.
 */
#include "sandbox/ControlServer.h"

#include <httplib.h>

#include <chrono>

#include "sandbox/ControlMessage.h"

namespace zonivo::sandbox {

ControlServer::ControlServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Post("/([a-z-]+)",
                [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
  // Binding to any free port before listening makes port_ known at once.
  port_ = server_->bind_to_any_port("127.0.0.1");
  // The constructor then waits until the server runs, so Url() works as soon as it returns.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ControlServer::~ControlServer() {
  server_->stop();
  thread_.join();
}

std::string ControlServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

StandIn* ControlServer::Find(const std::string& id) {
  const std::lock_guard lock(mutex_);
  const auto found = standIns_.find(id);
  return found == standIns_.end() ? nullptr : found->second.get();
}

void ControlServer::Handle(const httplib::Request& req, httplib::Response& res) {
  const std::string operation = req.matches[1];
  if (operation == "new") {
    auto standIn = std::make_unique<StandInService>();
    // The answer is built before the lock is taken; the reply is the id followed by the base URL,
    // the CA file and the unrelated CA file, in that order.
    const std::string answer = MessageWriter()
                                   .Add(standIn->BaseUrl())
                                   .Add(standIn->CaFile())
                                   .Add(standIn->UnrelatedCaFile())
                                   .Text();
    const std::lock_guard lock(mutex_);
    const std::string id = std::to_string(nextId_++);
    standIns_.emplace(id, std::move(standIn));
    res.set_content(MessageWriter().Add(id).Text() + answer, "text/plain");
    return;
  }
  const std::string id = req.get_param_value("id");
  if (operation == "end") {
    std::unique_ptr<StandInService> ended;
    {
      const std::lock_guard lock(mutex_);
      const auto found = standIns_.find(id);
      // The service is moved out under the lock and destroyed when ended leaves scope, after the
      // lock is released; an unknown id still gets an empty answer.
      if (found != standIns_.end()) ended = std::move(found->second);
      standIns_.erase(id);
    }
    res.set_content("", "text/plain");
    return;
  }
  StandIn* standIn = Find(id);
  if (standIn == nullptr) {
    res.status = 404;
    return;
  }
  res.set_content(Operate(operation, *standIn, req.body), "text/plain");
}

// Operations not listed here leave the answer empty. Fields go into locals first because argument
// evaluation order is unspecified.
std::string ControlServer::Operate(const std::string& operation, StandIn& standIn,
                                   const std::string& body) {
  MessageReader in(body);
  MessageWriter out;
  if (operation == "stop") standIn.Stop();
  if (operation == "keep-open") standIn.KeepConnectionsOpen();
  if (operation == "set-account") {
    std::string email = in.Text();
    standIn.SetAccount(std::move(email), in.Text());
  }
  if (operation == "add-domain") {
    const std::string name = in.Text();
    out.Add(standIn.AddDomain(name, in.Text()));
  }
  if (operation == "add-record") {
    const std::string domainId = in.Text();
    out.Add(standIn.AddRecord(domainId, in.Record()));
  }
  if (operation == "domains") {
    const std::vector<StandInDomain> domains = standIn.Domains();
    out.Add(domains.size());
    for (const StandInDomain& domain : domains) out.Add(domain);
  }
  if (operation == "reply-next") standIn.ReplyNext(in.ReadReply());
  if (operation == "requests") {
    const std::vector<ReceivedRequest> requests = standIn.Requests();
    out.Add(requests.size());
    for (const ReceivedRequest& request : requests) out.Add(request);
  }
  if (operation == "clear-requests") standIn.ClearRequests();
  return out.Text();
}

}  // namespace zonivo::sandbox
