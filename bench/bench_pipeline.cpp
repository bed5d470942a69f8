// The fitting pipeline on large data sets.
//
// Part one: the whole pipeline (intervals, descriptive statistics,
// histograms, moment and maximum-likelihood estimates of every continuous
// family, goodness of fit, ranking) at 10^4, 10^5 and 10^6 points on four
// samples drawn from fixed-seed generators: gamma-, Weibull-, lognormal- and
// normal-like. Each registration is one (sample, n):
//   Pipeline/<sample>/<n>       all steps; one counter per step (ms)
//   GoodnessOfFit/<sample>/<n>  the goodness-of-fit step alone (of the
//                               moment estimates)
//   GoodnessOfFit/<test>/<sample>/<n>  the same with one test chosen
//                               (chi2, ks or ad): the shared distribution-
//                               function pass and that test
//   Fit/<family>/<sample>/<n>   one family's likelihood fit; "passes" the
//                               passes over the data its iterations made
//                               (LikelihoodPassCount) per fit
//   Cdf/<family>/<sample>/<n>   one family's distribution function (its
//                               moment estimate) at every sorted value, the
//                               batch the goodness-of-fit step asks for
// Every registration reports "log_passes": its time divided by the time of
// one pass of log over the same n values, measured in the same run (the
// shortest of a few passes before the timed loop and a few after it); both
// times, and the steps' counters, are the processor time of the
// benchmark's thread. A slow registration runs once (its first iteration
// passes the minimum time).
// The 10^6 pipelines and fits take minutes; leave them out with
// --benchmark_filter='/(10000|100000)$'.
//
// Part two: the earlier small set on an exponential sample and its whole
// parts (exponential and extreme value families, Poisson, geometric and
// discrete uniform families), kept for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "distributions/passes.h"
#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"
#include "bench_samples.h"
#include "bench_timing.h"

namespace {

using bench::Clock;
using bench::ContinuousFamilies;
using bench::FamilyTag;
using bench::kSteps;
using bench::LogPass;
using bench::OpenLibraries;
using bench::SampleDoc;
using bench::Seconds;

// ---------------------------------------------------------------------------
// Part one: four samples, every continuous family.

enum Sample { kGammaLike, kWeibullLike, kLognormalLike, kNormalLike };
const char* const kSampleNames[] = {"gamma", "weibull", "lognormal", "normal"};
const int kSizes[] = {10000, 100000, 1000000};

std::vector<double> Draw(Sample sample, int n) {
  std::mt19937_64 gen(20261214u + static_cast<unsigned>(sample));
  std::gamma_distribution<double> gamma(2.0, 3.0);
  std::weibull_distribution<double> weibull(1.5, 2.0);
  std::lognormal_distribution<double> lognormal(1.0, 0.5);
  std::normal_distribution<double> normal(10.0, 2.0);
  std::vector<double> x(static_cast<std::size_t>(n));
  for (double& v : x) {
    switch (sample) {
      case kGammaLike: v = gamma(gen); break;
      case kWeibullLike: v = weibull(gen); break;
      case kLognormalLike: v = lognormal(gen); break;
      case kNormalLike: v = normal(gen); break;
    }
  }
  return x;
}

// The sample and the time of one log pass over it, measured before the
// timed loop and again after it: a machine shared with other work can slow
// every pass of one measurement, and the shorter of the two is the unit.
struct LogUnit {
  std::vector<double> values;
  double logPass = 0.0;
};

// The sample's document (null after a failed handshake), with the sample
// and its first log pass in `unit`.
tallyDoc* Prepare(benchmark::State& state, Sample sample, int n, const std::vector<int>& families,
                  LogUnit* unit) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return nullptr;
  }
  unit->values = Draw(sample, n);
  unit->logPass = LogPass(unit->values);
  return SampleDoc(unit->values, families);
}

// Reports the time per iteration in log passes and frees the document.
void Finish(benchmark::State& state, double total, const LogUnit& unit, int n, tallyDoc* doc) {
  const double logPass = std::min(unit.logPass, LogPass(unit.values));
  state.counters["log_passes"] = total / static_cast<double>(state.iterations()) / logPass;
  state.SetItemsProcessed(state.iterations() * n);
  DestroyTallyDoc(doc);
}

void AverageMs(benchmark::State& state, const char* name, double seconds) {
  state.counters[name] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
}

void Pipeline(benchmark::State& state, Sample sample, int n) {
  LogUnit unit;
  tallyDoc* doc = Prepare(state, sample, n, ContinuousFamilies(), &unit);
  if (doc == nullptr) return;
  double stepSeconds[sizeof kSteps / sizeof kSteps[0]] = {};
  double total = 0.0;
  for (auto _ : state) {
    doc->ClearState(0);
    for (std::size_t s = 0; s < sizeof kSteps / sizeof kSteps[0]; ++s) {
      const Clock::time_point start = Clock::now();
      doc->Calculate(kSteps[s].code);
      const double t = Seconds(start);
      stepSeconds[s] += t;
      total += t;
    }
    benchmark::DoNotOptimize(doc->CalculationState());
  }
  for (std::size_t s = 0; s < sizeof kSteps / sizeof kSteps[0]; ++s) {
    AverageMs(state, kSteps[s].counter, stepSeconds[s]);
  }
  int fitted = 0;
  for (Distribution* d = doc->mleList->Next(nullptr); d != nullptr; d = doc->mleList->Next(d)) {
    if (d->EstimateDone()) ++fitted;
  }
  state.counters["fitted"] = fitted;
  Finish(state, total, unit, n, doc);
}

// The tests a goodness-of-fit registration chooses.
enum GofTests { kAllTests, kChi2Only, kKsOnly, kAdOnly };
const char* const kGofTestNames[] = {"", "chi2", "ks", "ad"};

void GoodnessOfFit(benchmark::State& state, Sample sample, int n, GofTests tests) {
  LogUnit unit;
  tallyDoc* doc = Prepare(state, sample, n, ContinuousFamilies(), &unit);
  if (doc == nullptr) return;
  if (tests != kAllTests) {
    doc->Chi2Test(tests == kChi2Only);
    doc->KsTest(tests == kKsOnly);
    doc->AdTest(tests == kAdOnly);
  }
  // The moment estimates are tested, so that the set-up needs no
  // likelihood fits; the step does the same work for either set.
  doc->MleEstimatesUsed(false);
  for (int code : {1, 2, 3, 4}) doc->Calculate(code);
  double total = 0.0;
  for (auto _ : state) {
    doc->ClearState(0x20);
    const Clock::time_point start = Clock::now();
    doc->Calculate(6);
    total += Seconds(start);
    benchmark::DoNotOptimize(doc->CalculationState());
  }
  if (!doc->IsState(kStateGof)) state.SkipWithError("step failed");
  Finish(state, total, unit, n, doc);
}

void Fit(benchmark::State& state, int family, Sample sample, int n) {
  LogUnit unit;
  tallyDoc* doc = Prepare(state, sample, n, {}, &unit);
  if (doc == nullptr) return;
  doc->Calculate(2);
  Distribution* d = CreateDistribution(family);
  double total = 0.0;
  const long passesBefore = LikelihoodPassCount();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    d->Mle(doc);
    total += Seconds(start);
  }
  state.counters["done"] = d->EstimateDone() ? 1 : 0;
  // The passes its iterations made (LikelihoodPassCount), per fit.
  state.counters["passes"] = static_cast<double>(LikelihoodPassCount() - passesBefore) /
                             static_cast<double>(state.iterations());
  DestroyDistribution(d);
  Finish(state, total, unit, n, doc);
}

void Cdf(benchmark::State& state, int family, Sample sample, int n) {
  LogUnit unit;
  tallyDoc* doc = Prepare(state, sample, n, {family}, &unit);
  if (doc == nullptr) return;
  doc->MleEstimatesUsed(false);
  for (int code : {1, 2, 3, 4}) doc->Calculate(code);
  Distribution* d = doc->momentList->Next(nullptr);
  std::vector<double> sorted = Draw(sample, n);
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> out(sorted.size());
  double total = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    d->PointsToProbs(sorted.data(), n, out.data(), kFunctionCumulative);
    total += Seconds(start);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["done"] = d->EstimateDone() ? 1 : 0;
  Finish(state, total, unit, n, doc);
}

const bool kRegistered = [] {
  for (int s = 0; s < 4; ++s) {
    const Sample sample = static_cast<Sample>(s);
    for (int n : kSizes) {
      const std::string tail = std::string("/") + kSampleNames[s] + "/" + std::to_string(n);
      benchmark::RegisterBenchmark(("Pipeline" + tail).c_str(), Pipeline, sample, n)
          ->Unit(benchmark::kMillisecond);
      for (GofTests tests : {kAllTests, kChi2Only, kKsOnly, kAdOnly}) {
        const std::string name =
            tests == kAllTests ? "GoodnessOfFit" + tail
                               : std::string("GoodnessOfFit/") + kGofTestNames[tests] + tail;
        benchmark::RegisterBenchmark(name.c_str(), GoodnessOfFit, sample, n, tests)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  if (!OpenLibraries()) return false;
  for (int family : ContinuousFamilies()) {
    for (int s = 0; s < 4; ++s) {
      for (int n : kSizes) {
        const std::string name = "Fit/" + FamilyTag(family) + "/" + kSampleNames[s] + "/" +
                                 std::to_string(n);
        benchmark::RegisterBenchmark(name.c_str(), Fit, family, static_cast<Sample>(s), n)
            ->Unit(benchmark::kMillisecond);
        const std::string cdf = "Cdf/" + FamilyTag(family) + "/" + kSampleNames[s] + "/" +
                                std::to_string(n);
        benchmark::RegisterBenchmark(cdf.c_str(), Cdf, family, static_cast<Sample>(s), n)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

// ---------------------------------------------------------------------------
// Part two: the small candidate sets on an exponential sample.

// Uniform draws in (0, 1) from a fixed xorshift stream.
class Uniforms {
 public:
  double Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return (static_cast<double>(s_ >> 11) + 0.5) / 9007199254740992.0;
  }

 private:
  std::uint64_t s_ = 88172645463325252ull;
};

// n values: exponential (location 3, scale 2) with six decimals, or their
// whole parts (geometric).
tallyDoc* MakeDoc(int n, bool whole) {
  tallyDoc* doc = CreateTallyDoc();
  Uniforms u;
  for (int i = 0; i < n; ++i) {
    const double x = 3.0 - 2.0 * std::log(u.Next());
    doc->Add(whole ? std::floor(x) : std::round(x * 1e6) / 1e6);
  }
  const int continuous[] = {kDistExponential, kDistExtremeValueIA, kDistExtremeValueIB};
  const int discrete[] = {kDistPoisson, kDistGeometric, kDistDiscreteUniform};
  for (int index : whole ? discrete : continuous) {
    doc->momentList->Add(CreateDistribution(index));
    doc->mleList->Add(CreateDistribution(index));
    doc->gofList->Add(CreateDistribution(index));
  }
  doc->ContinuousDistributions(!whole);
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);

  // Keep the families whose estimates succeed.
  doc->Calculate(5);
  std::vector<int> failed;
  for (DistributionList* list : {doc->momentList, doc->mleList}) {
    for (Distribution* d = list->Next(nullptr); d != nullptr; d = list->Next(d)) {
      if (!d->EstimateDone()) failed.push_back(d->Index());
    }
  }
  for (int index : failed) {
    doc->momentList->Delete(index);
    doc->mleList->Delete(index);
    doc->gofList->Delete(index);
  }
  doc->ClearState(0);
  return doc;
}

// Times step `code` with the bits in `keep` left valid between runs.
void Run(benchmark::State& state, int code, int keep, bool whole) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  tallyDoc* doc = MakeDoc(static_cast<int>(state.range(0)), whole);
  for (int step : {3, 4, 5, 6, 9}) doc->Calculate(step);
  for (auto _ : state) {
    doc->ClearState(keep == 0 ? 0 : ~keep & 0x1FF);
    if (code == 0) {
      for (int step : {3, 4, 5, 6, 9}) doc->Calculate(step);
    } else {
      doc->Calculate(code);
    }
    benchmark::DoNotOptimize(doc->CalculationState());
  }
  if (code != 0 && !doc->IsState(1 << (code - 1))) state.SkipWithError("step failed");
  state.counters["families"] = doc->mleList->Count();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  DestroyTallyDoc(doc);
}

constexpr int kBase = 0x3;       // descriptive statistics and intervals
constexpr int kHist = kBase | 0x4;
constexpr int kEstimates = kHist | 0x8 | 0x10;

void BM_Histograms(benchmark::State& s, bool w) { Run(s, 3, kBase, w); }
void BM_MomentEstimates(benchmark::State& s, bool w) { Run(s, 4, kHist | 0x10, w); }
void BM_MleEstimates(benchmark::State& s, bool w) { Run(s, 5, kHist | 0x8, w); }
void BM_GoodnessOfFit(benchmark::State& s, bool w) { Run(s, 6, kEstimates, w); }
void BM_Ranking(benchmark::State& s, bool w) { Run(s, 9, kEstimates | 0x20, w); }
void BM_WholePipeline(benchmark::State& s, bool w) { Run(s, 0, 0, w); }

}  // namespace

#define PIPELINE_BENCH(fn)                                                                     \
  BENCHMARK_CAPTURE(fn, continuous, false)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(fn, whole, true)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)

PIPELINE_BENCH(BM_Histograms);
PIPELINE_BENCH(BM_MomentEstimates);
PIPELINE_BENCH(BM_MleEstimates);
PIPELINE_BENCH(BM_GoodnessOfFit);
PIPELINE_BENCH(BM_Ranking);
PIPELINE_BENCH(BM_WholePipeline);
