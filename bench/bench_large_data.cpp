// A data file of 10^7 values read into a project (File/Open's reading) and
// the descriptive statistics of those values, on files of several kinds:
// gamma-like values with nine digits, uniform values with every digit of a
// double, and whole numbers. Each file is made once per kind and seed in the
// temporary folder and removed at the end.
//
// Absolute times differ too much between machines; each registration also
// times the plainest way to do the same on the same core in the same
// iteration, and gives the ratio of the two (the processor time of the
// benchmark's thread, summed over the iterations):
//   ReadDataFile: "plain_s", the seconds of reading the file line by line
//       with fgets and strtod into a vector, and "to_plain", the project
//       reader's time over that;
//   DescriptiveStatistics: "sort_s", the seconds of one std::sort of a copy
//       of the values, and "to_sort", the statistics' time over that.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/projectfile/binder.h"
#include "app/projectfile/filecommands.h"
#include "app/kit/profile.h"
#include "bench_samples.h"
#include "bench_timing.h"
#include "statistics/tallydoc.h"

namespace {

using bench::Clock;
using bench::OpenLibraries;
using bench::Seconds;

constexpr int kValues = 10000000;
const Profile g_noStore(nullptr, false);

enum FileKind : int { kGammaLike, kUniformFull, kWhole };

// A 64-bit congruential stream in [0, 1).
struct Stream {
  std::uint64_t state;
  double Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * 0x1.0p-53;
  }
};

// The files made so far, removed when the program ends.
struct Files {
  std::map<std::pair<int, int>, std::string> paths;
  ~Files() {
    for (const auto& entry : paths) std::remove(entry.second.c_str());
  }
};
Files g_files;

const std::string& DataFile(int kind, int seed) {
  std::string& path = g_files.paths[{kind, seed}];
  if (!path.empty()) return path;
  const char* tmp = std::getenv("TMPDIR");
  path = std::string(tmp != nullptr ? tmp : "/tmp") + "/orv-bench-" + std::to_string(getpid()) + "-" +
         std::to_string(kind) + "-" + std::to_string(seed) + ".txt";
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return path;
  Stream s{static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ULL + 1};
  for (int i = 0; i < kValues; ++i) {
    switch (kind) {
      case kGammaLike: {
        const double x = 1.0 - 2.0 * (std::log1p(-s.Next()) + std::log1p(-s.Next()) + std::log1p(-s.Next()));
        std::fprintf(out, "%.9g\n", x);
        break;
      }
      case kUniformFull: std::fprintf(out, "%.17g\n", -5.0 + 10.0 * s.Next()); break;
      default: std::fprintf(out, "%d\n", static_cast<int>(s.Next() * 1000.0)); break;
    }
  }
  std::fclose(out);
  return path;
}

class KeepingHost : public projectfile::OpenHost {
 public:
  COrvantaDoc* NewProject() override {
    project = std::make_unique<COrvantaDoc>(&g_noStore);
    return project.get();
  }
  void Opened(COrvantaDoc&, const std::string&, const std::string&) override {}
  projectfile::WindowHost& Windows() override { return windows; }
  std::unique_ptr<COrvantaDoc> project;
  projectfile::DocumentWindowHost windows;
};

// The plainest reader: a line at a time with fgets, each read by strtod.
std::vector<double> PlainRead(const std::string& path) {
  std::vector<double> values;
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (in == nullptr) return values;
  char line[256];
  while (std::fgets(line, sizeof line, in) != nullptr) values.push_back(std::strtod(line, nullptr));
  std::fclose(in);
  return values;
}

void SetRatio(benchmark::State& state, const char* plainName, const char* ratioName, double seconds,
              double plain) {
  state.counters["seconds"] = seconds;
  state.counters[plainName] = plain;
  state.counters[ratioName] = plain > 0.0 ? seconds / plain : 0.0;
}

void BM_ReadDataFile(benchmark::State& state) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  const std::string& path = DataFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double seconds = 0.0;
  double plain = 0.0;
  for (auto _ : state) {
    KeepingHost host;
    const Clock::time_point start = Clock::now();
    COrvantaDoc* doc = projectfile::OpenDataFile(path, host);
    seconds += Seconds(start);
    if (doc == nullptr || doc->GetTallyDoc()->Size() != kValues) {
      state.SkipWithError("the file was not read whole");
      return;
    }
    state.PauseTiming();
    host.project.reset();
    const Clock::time_point plainStart = Clock::now();
    const std::vector<double> values = PlainRead(path);
    plain += Seconds(plainStart);
    if (values.size() != static_cast<std::size_t>(kValues)) {
      state.SkipWithError("the plain reader did not read the file whole");
      return;
    }
    state.ResumeTiming();
  }
  SetRatio(state, "plain_s", "to_plain", seconds, plain);
}

void BM_DescriptiveStatistics(benchmark::State& state) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  const std::string& path = DataFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  KeepingHost host;
  COrvantaDoc* doc = projectfile::OpenDataFile(path, host);
  if (doc == nullptr) {
    state.SkipWithError("the file could not be read");
    return;
  }
  tallyDoc& t = *doc->GetTallyDoc();
  double seconds = 0.0;
  double sorting = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    // The data as a freshly opened project holds them: no statistics and
    // no sorted copy.
    const double first = t.InputData(0);
    t.Delete(0);
    t.Insert(0, first);
    std::vector<double> copy(static_cast<std::size_t>(t.Size()));
    for (int i = 0; i < t.Size(); ++i) copy[static_cast<std::size_t>(i)] = t.InputData(i);
    const Clock::time_point sortStart = Clock::now();
    std::sort(copy.begin(), copy.end());
    sorting += Seconds(sortStart);
    benchmark::DoNotOptimize(copy.data());
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    t.Calculate(kCalcBaseStatistics);
    seconds += Seconds(start);
    if (!t.IsState(kStateBaseStatistics)) {
      state.SkipWithError("the statistics failed");
      return;
    }
  }
  SetRatio(state, "sort_s", "to_sort", seconds, sorting);
}

void Files(benchmark::internal::Benchmark* b) {
  for (int kind : {kGammaLike, kUniformFull, kWhole}) {
    for (int seed : {1, 2}) b->Args({kind, seed});
  }
}

BENCHMARK(BM_ReadDataFile)->Apply(Files)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DescriptiveStatistics)->Apply(Files)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
