// Prints the client's peak and present resident memory, in MiB, after each
// of two fills of a shown list with the records of a zone of N records (the
// argument, 40,000 unless given; 0 gives the same program with an empty
// list). The sandbox serves the zone from a process of its own, so that its
// memory is not counted.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "api/RecordList.h"
#include "app/state/AppState.h"
#include "net/Connection.h"
#include "net/PatternMatcher.h"
#include "platform/Memory.h"
#include "sandbox/Certificate.h"
#include "sandbox/StandInService.h"
#include "ui/toolkit/GuardedListTarget.h"
#include "ui/toolkit/ListView.h"
#include "ui/toolkit/Toolkit.h"

namespace zonivo::bench {
namespace {

// What the client needs to reach the sandbox, one line each.
struct Reach {
  std::string baseUrl;
  std::string pemFile;
  std::string zoneId;
};

// Serves a zone of `records` records until ended; writes its reach to `out`.
[[noreturn]] void Serve(int records, int out) {
  sandbox::StandInService service;
  service.KeepConnectionsOpen();
  service.SetAccount("probe@example.com", "secret");
  const std::string zone = service.AddDomain("probe.com");
  for (int i = 0; i < records; ++i)
    service.AddRecord(
        zone, {.name = "host" + std::to_string(i),
               .value = "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) +
                        "." + std::to_string(i % 256)});
  const std::string reach =
      service.BaseUrl() + "\n" + sandbox::LoopbackCertificate().pemFile + "\n" + zone + "\n";
  if (write(out, reach.data(), reach.size()) < 0) _exit(1);
  close(out);
  pause();
  _exit(0);
}

Reach ReadReach(int in) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  Reach reach;
  std::size_t at = 0;
  for (std::string* field : {&reach.baseUrl, &reach.pemFile, &reach.zoneId}) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return {};
    *field = text.substr(at, end - at);
    at = end + 1;
  }
  return reach;
}

// A figure of this process's memory from /proc, in MiB: "VmHWM" the peak
// resident size, "VmRSS" the present one.
double MemoryMib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  return -1;
}

int Probe(int argc, char** argv, const Reach& reach) {
  HandLongBlocksBackWhenFreed();
  Toolkit toolkit(argc, argv);
  Connection connection = BuiltInConnection();
  connection.apiBase = reach.baseUrl;
  connection.caFile = reach.pemFile;
  const ConnectionScope scope(connection);
  State().matcher = std::make_unique<PatternMatcher>();
  State().account = "probe@example.com";
  State().password = "secret";
  ListView view(nullptr, std::vector<ListColumn>(8, {"列", 60}));
  view.resize(600, 320);
  view.show();
  GuardedListTarget list(&view);
  // The second fill is the one after an edit: the first one's rows are freed
  // and the answer comes again.
  for (int fill = 1; fill <= 2; ++fill) {
    if (!RefreshRecordList(list, reach.zoneId)) return 1;
    view.viewport()->repaint();
    QApplication::processEvents();
    std::printf("fill %d, %d rows: peak %.1f MiB, resident after it %.1f MiB\n", fill,
                view.RowCount(), MemoryMib("VmHWM"), MemoryMib("VmRSS"));
  }
  return 0;
}

}  // namespace
}  // namespace zonivo::bench

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::stoi(argv[1]) : 40000;
  int link[2];
  if (pipe(link) != 0) return 1;
  const pid_t server = fork();
  if (server == 0) {
    close(link[0]);
    zonivo::bench::Serve(records, link[1]);
  }
  close(link[1]);
  const zonivo::bench::Reach reach = zonivo::bench::ReadReach(link[0]);
  const int result = reach.zoneId.empty() ? 1 : zonivo::bench::Probe(argc, argv, reach);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return result;
}
