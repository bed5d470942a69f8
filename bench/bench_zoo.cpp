// Every continuous family's likelihood fit, and the whole pipeline, over
// the law zoo (tests/support/law_zoo.h) at 10^5 and 10^6 values: the zoo's
// first 40 seeds (each shape with each change once; every third sample
// moved far, as the zoo picks), so that the figures are those of the same
// samples run after run.
//
// Two registrations per (sample, n), each run once (/iterations:1):
//   Fits/<shape>/<change>/<seed>[/moved]/<n>
//       each family's fit judged as the zoo tests judge it
//       (tests/likelihood/zoo_check.h): <Family>_passes (the fit's passes,
//       its limit laws' fits apart), <Family>_s (its seconds),
//       <Family>_ok (1: certified, or succeeded without a model; 0: refused
//       with its own message; -1: anything else: another error, a parameter
//       not finite, not certified, over its passes), and <Family>_loglik
//       (a success's log-likelihood on the data, every value counted)
//   Pipeline/<shape>/<change>/<seed>[/moved]/<n>
//       the whole pipeline (as bench_grid's Pipeline), in seconds and in
//       log passes (its time over that of one pass of log over the values)
// When the program ends it prints, per family and per kind of sample (its
// shape), the worst sample by passes with its seconds and outcome, and
// per kind the slowest pipeline: the table to read after a run.
//
// ZOO_NEW_SEEDS=1 draws 40 fresh seeds (from the clock; the first is
// printed, and ZOO_FIRST_SEED=<k> runs those again); ZOO_SEEDS=<count>
// runs that many. The 10^6 half takes long: choose with a filter, e.g.
//   taskset -c 3 bench_zoo --benchmark_filter='^Fits/.*/100000/'
// ZOO_FAMILIES=Gamma,Weibull (the counters' tags) fits only those.
// ZOO_SAMPLE_FILE=<path> writes the sample of each Pipeline registration
// run to that file instead (one value a line), for the program to open:
// bench/rankwise_grid.sh -z times Rankwise in the program on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_samples.h"
#include "bench_timing.h"
#include "distributions/brcdist.h"
#include "statistics/tallydoc.h"
#include "tests/likelihood/zoo_check.h"
#include "tests/support/law_zoo.h"

namespace {

using bench::Clock;
using bench::LogPass;
using bench::Seconds;

constexpr int kZooSizes[] = {100000, 1000000};
constexpr std::uint64_t kZooSeeds = 40;

// The log-likelihood of family `index`'s member p on `values`, by its own
// density.
double OwnLogLikelihood(int index, const std::array<double, 4>& p, const std::vector<double>& values) {
  Distribution* d = bench::NewDist(index, {p[0], p[1], p[2], p[3]});
  std::vector<double> density(values.size());
  d->PointsToProbs(values.data(), static_cast<int>(values.size()), density.data(), kFunctionDensity);
  DestroyDistribution(d);
  double sum = 0.0;
  for (double f : density) sum += std::log(f);
  return sum;
}

// The worst sample of one family on one kind, and the slowest pipeline of
// one kind, printed when the program ends.
struct Worst {
  std::string sample;
  long passes = -1;
  double seconds = 0.0;
  std::string outcome;
};
struct Summary {
  std::map<std::pair<std::string, std::string>, Worst> fits;  // (family, kind)
  std::map<std::string, Worst> pipelines;                     // kind
  ~Summary() { Print(); }
  void Print() const {
    if (fits.empty() && pipelines.empty()) return;
    std::printf("\nWorst sample per family and kind (by passes):\n%-16s %-16s %-40s %8s %9s  %s\n", "family",
                "kind", "sample", "passes", "seconds", "outcome");
    for (const auto& [key, w] : fits) {
      std::printf("%-16s %-16s %-40s %8ld %9.3f  %s\n", key.first.c_str(), key.second.c_str(), w.sample.c_str(),
                  w.passes, w.seconds, w.outcome.c_str());
    }
    std::printf("\nSlowest pipeline per kind:\n");
    for (const auto& [kind, w] : pipelines) {
      std::printf("%-16s %-40s %9.3f  %s\n", kind.c_str(), w.sample.c_str(), w.seconds, w.outcome.c_str());
    }
  }
};
Summary g_summary;

// The fits' outcome in a word: "certified" (or "done" without a model),
// "refused <id>", or what went wrong by the zoo's rules.
std::string Outcome(int family, const zoocheck::ZooFit& fit) {
  const std::string failure = zoocheck::ZooFailure(family, fit);
  if (!failure.empty()) return failure;
  if (!fit.done) return "refused " + std::to_string(fit.error);
  return fit.modelled ? "certified" : "done";
}

struct ZooRun {
  std::uint64_t seed;
  bool moved;
  int n;
};

zoo::Sample DrawRun(const ZooRun& run) { return run.moved ? zoo::DrawMoved(run.seed, run.n) : zoo::Draw(run.seed, run.n); }

void ZooFits(benchmark::State& state, ZooRun run) {
  if (!bench::OpenLibraries()) {
    state.SkipWithError("the libraries did not open");
    return;
  }
  const zoo::Sample sample = DrawRun(run);
  const char* only = std::getenv("ZOO_FAMILIES");
  for (auto _ : state) {
    for (int family : bench::ContinuousFamilies()) {
      const std::string tag = bench::FamilyTag(family);
      if (only != nullptr && ("," + std::string(only) + ",").find("," + tag + ",") == std::string::npos) continue;
      const zoocheck::ZooFit fit = zoocheck::FitOnZoo(family, sample.values, &OwnLogLikelihood);
      const std::string outcome = Outcome(family, fit);
      state.counters[tag + "_passes"] = static_cast<double>(fit.passes);
      state.counters[tag + "_s"] = fit.seconds;
      state.counters[tag + "_ok"] = !zoocheck::ZooFailure(family, fit).empty() ? -1 : fit.done ? 1 : 0;
      if (fit.done) state.counters[tag + "_loglik"] = fit.logLik;
      Worst& worst = g_summary.fits[{tag, zoo::ShapeName(sample.shape)}];
      if (fit.passes > worst.passes) worst = {sample.name + "/" + std::to_string(run.n), fit.passes, fit.seconds, outcome};
    }
  }
}

void ZooPipeline(benchmark::State& state, ZooRun run) {
  const std::vector<int> families = bench::ContinuousFamilies();
  if (families.empty()) {
    state.SkipWithError("the libraries did not open");
    return;
  }
  const zoo::Sample sample = DrawRun(run);
  if (const char* path = std::getenv("ZOO_SAMPLE_FILE")) {
    // The sample written for the program to open (bench/rankwise_grid.sh -z).
    std::FILE* file = std::fopen(path, "w");
    for (double v : sample.values) {
      if (file != nullptr) std::fprintf(file, "%.17g\n", v);
    }
    state.SkipWithError(file == nullptr || std::fclose(file) != 0 ? "the sample could not be written" : "sample written");
    return;
  }
  tallyDoc* doc = bench::SampleDoc(sample.values, families);
  double total = 0.0;
  for (auto _ : state) {
    doc->ClearState(0);
    const Clock::time_point start = Clock::now();
    for (const bench::Step& step : bench::kSteps) doc->Calculate(step.code);
    total += Seconds(start);
  }
  const unsigned wanted = kStateMle | kStateGof | kStateRankwise;
  const bool complete = (doc->CalculationState() & wanted) == wanted;
  if (!complete) state.SkipWithError("a step failed");
  state.counters["seconds"] = total;
  state.counters["log_passes"] = total / (LogPass(sample.values) * static_cast<double>(state.iterations()));
  Worst& worst = g_summary.pipelines[zoo::ShapeName(sample.shape)];
  if (total > worst.seconds) worst = {sample.name + "/" + std::to_string(run.n), 0, total, complete ? "complete" : "a step failed"};
  DestroyTallyDoc(doc);
}

// The seeds to run: the zoo's first 40, or fresh ones.
std::uint64_t FirstSeed() {
  if (const char* first = std::getenv("ZOO_FIRST_SEED")) return std::strtoull(first, nullptr, 10);
  const char* fresh = std::getenv("ZOO_NEW_SEEDS");
  if (fresh == nullptr || std::string(fresh) == "0") return 0;
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  // A multiple of 40, so that the run still holds each shape and change once.
  const std::uint64_t first = (static_cast<std::uint64_t>(now) % 1000000000ull) * kZooSeeds;
  std::printf("bench_zoo: fresh seeds from ZOO_FIRST_SEED=%llu\n", static_cast<unsigned long long>(first));
  return first;
}

const bool kZooRegistered = [] {
  const std::uint64_t first = FirstSeed();
  const char* count = std::getenv("ZOO_SEEDS");
  const std::uint64_t seeds = count != nullptr ? std::strtoull(count, nullptr, 10) : kZooSeeds;
  for (int n : kZooSizes) {
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
      const ZooRun run{seed, seed % 3 == 0, n};
      const zoo::Sample named = DrawRun({seed, run.moved, 1});
      const std::string tail = "/" + named.name + "/" + std::to_string(n);
      benchmark::RegisterBenchmark(("Fits" + tail).c_str(), ZooFits, run)->Iterations(1)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Pipeline" + tail).c_str(), ZooPipeline, run)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
