// Runs the benchmarks, then prints each client path as a multiple of its
// floor: a benchmark named "…ThroughTheClient" against "…ThroughLibcurl".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/Memory.h"
#include "ui/toolkit/Toolkit.h"

namespace {

// Passes every report on to the console unchanged and also keeps one time per benchmark name, so
// that PrintRatios can pair the names once all benchmarks have run.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred &&
          (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // For "FooThroughTheClient" it looks up "FooThroughLibcurl" and prints the division, e.g. 3.0
  // against 1.5 gives 2.00x; a name with no floor, or a floor of zero, prints nothing.
  void PrintRatios() const {
    const std::string client = "ThroughTheClient";
    for (const auto& [name, time] : times_) {
      const std::size_t at = name.find(client);
      if (at == std::string::npos) continue;
      std::string floor = name;
      floor.replace(at, client.size(), "ThroughLibcurl");
      const auto found = times_.find(floor);
      if (found != times_.end() && found->second > 0)
        std::printf("%-48s %6.2fx its floor\n", name.c_str(), time / found->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  zonivo::HandLongBlocksBackWhenFreed();
  zonivo::Toolkit toolkit(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // Every run goes through ReportRuns, so the ratios below cover all of them and print only after
  // the last one.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
