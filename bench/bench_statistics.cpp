// The statistics document on large data sets: descriptive statistics,
// histograms, runs tests and autocorrelation for 10^4 to 10^6 points.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_samples.h"

namespace {

using bench::OpenLibraries;

// A document of n skewed values (sums of uniform draws, squared).
tallyDoc* MakeDoc(int n) {
  tallyDoc* doc = CreateTallyDoc();
  // A fixed start gives the same values in every run. It must not be zero, because the shifts and
  // exclusive ors would then yield zero for ever.
  std::uint64_t s = 88172645463325252ull;
  for (int i = 0; i < n; ++i) {
    double u = 0.0;
    for (int k = 0; k < 3; ++k) {
      s ^= s << 13;
      s ^= s >> 7;
      s ^= s << 17;
      // Dropping 11 bits leaves 53, as many as a double holds exactly; dividing by 2^53 puts the
      // draw in [0, 1).
      u += static_cast<double>(s >> 11) / 9007199254740992.0;
    }
    // u lies in [0, 3), so the values lie in [0, 90); squaring stretches the upper tail, and the
    // middle u = 1.5 becomes 22.5.
    doc->Add(u * u * 10.0);
  }
  return doc;
}

void Run(benchmark::State& state, int code, int keep) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  // Filled before the loop, so that drawing and adding the values is not timed.
  tallyDoc* doc = MakeDoc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // With a nonzero keep the mask has the nine low bits except those of keep: a keep of 2 gives
    // 0x1FD. What keep names is thus not cleared between iterations, and the timed step need not
    // include it.
    doc->ClearState(keep == 0 ? 0 : ~keep & 0x1FF);
    doc->Calculate(code);
    benchmark::DoNotOptimize(doc->CalculationState());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  DestroyTallyDoc(doc);
}

void BM_DescriptiveStatistics(benchmark::State& state) { Run(state, kCalcBaseStatistics, 0); }
void BM_Histograms(benchmark::State& state) { Run(state, kCalcHistograms, kStateBaseStatistics); }
void BM_RunsTests(benchmark::State& state) { Run(state, kCalcRuns, kStateBaseStatistics); }
void BM_Autocorrelation(benchmark::State& state) { Run(state, kCalcCorrelation, kStateBaseStatistics); }

}  // namespace

// The multiplier of 10 gives the sizes 10000, 100000 and 1000000.
BENCHMARK(BM_DescriptiveStatistics)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Histograms)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsTests)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Autocorrelation)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
