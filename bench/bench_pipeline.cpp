// The fitting pipeline on large data sets: histograms, moment and
// maximum-likelihood estimates, goodness of fit and the automatic ranking
// for 10^4 to 10^6 points. Continuous data are fitted by the exponential
// and the two extreme value families, whole numbers by the Poisson,
// geometric and discrete uniform families; a family whose estimates fail
// on the data (or that is not available yet) is left out, and the number
// of families used is reported as the counter "families".
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "distributions/brcdist.h"
#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"

namespace {

bool OpenLibraries() {
  static const bool open = OpenBrclogInterface(kBrclogInterfaceId) == 1 &&
                           OpenBrcmathInterface(kBrcmathInterfaceId) == 1 &&
                           OpenBrcrannumInterface(kBrcrannumInterfaceId) == 1 &&
                           OpenBrcdistInterface(kBrcdistInterfaceId) == 1 &&
                           OpenTallydocInterface(kTallydocInterfaceId) == 1;
  return open;
}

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
