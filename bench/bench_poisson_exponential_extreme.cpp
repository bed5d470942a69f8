// The fitting pipeline on large data sets for the Poisson, geometric and
// discrete uniform families (integer data) and the exponential and the two
// extreme value families (real data): histograms, moment estimates,
// maximum-likelihood estimates, goodness of fit, autocorrelation, runs tests
// and the automatic ranking, each step timed alone on 10^4 to 10^6 points.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_samples.h"

namespace {

using bench::NewDoc;
using bench::OpenLibraries;
using bench::Sample;

// A document of n variates of `source` (p1, p2) with the three families of
// `families` in its estimate lists and all three tests chosen.
tallyDoc* MakeDoc(int n, int source, double p1, double p2, const int (&families)[3]) {
  tallyDoc* doc = NewDoc(Sample(source, {p1, p2}, n, 7, 11));
  for (int index : families) {
    doc->momentList->Add(CreateDistribution(index));
    doc->mleList->Add(CreateDistribution(index));
  }
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);
  return doc;
}

constexpr int kContinuous[3] = {kDistExponential, kDistExtremeValueIA, kDistExtremeValueIB};
constexpr int kDiscrete[3] = {kDistPoisson, kDistGeometric, kDistDiscreteUniform};

void Run(benchmark::State& state, bool discrete) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  const int code = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  tallyDoc* doc = discrete ? MakeDoc(n, kDistPoisson, 12.0, 0.0, kDiscrete)
                           : MakeDoc(n, kDistExtremeValueIA, 100.0, 15.0, kContinuous);
  // The steps before the timed one.
  for (int step : {3, 4, 5, 6, 7, 8, 9}) doc->Calculate(step);
  const int bit = 1 << (code - 1);
  for (auto _ : state) {
    doc->ClearState(bit);
    doc->Calculate(code);
    benchmark::DoNotOptimize(doc->CalculationState());
  }
  if (!doc->IsState(bit)) state.SkipWithError("the step failed");
  state.SetItemsProcessed(state.iterations() * n);
  DestroyTallyDoc(doc);
}

void BM_ContinuousFamilies(benchmark::State& state) { Run(state, false); }
void BM_DiscreteFamilies(benchmark::State& state) { Run(state, true); }

void Steps(benchmark::internal::Benchmark* b) {
  for (int code = 3; code <= 9; ++code) {
    for (int n : {10000, 100000, 1000000}) b->Args({code, n});
  }
  b->ArgNames({"step", "n"})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ContinuousFamilies)->Apply(Steps);
BENCHMARK(BM_DiscreteFamilies)->Apply(Steps);
