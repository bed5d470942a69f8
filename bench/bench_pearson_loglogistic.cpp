// Likelihood fits of the Pearson 5, Pearson 6 and log-logistic families on
// 10^4 to 10^6 points drawn from the family itself: the fit with the
// minimum free (Mle) and the fit above a fixed bound (MleBound), at the
// default fit accuracy; and the moment fits, whose cost is the document's
// statistics.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_samples.h"

namespace {

using bench::NewDoc;
using bench::OpenLibraries;
using bench::Sample;

struct Law {
  int index;
  double p1, p2, p3, p4;
};

// Pearson 5(10, 4, 6), Pearson 6(5, 2, 3, 8), LogLogistic(2, 4, 3).
const Law kLaws[] = {
    {kDistPearson5, 10, 4, 6, 0},
    {kDistPearson6, 5, 2, 3, 8},
    {kDistLoglogistic, 2, 4, 3, 0},
};

// A document of n variates of the law (stream 1 of the multiplicative
// generator), its descriptive statistics already made.
tallyDoc* MakeDoc(const Law& law, int n) {
  tallyDoc* doc = NewDoc(Sample(law.index, {law.p1, law.p2, law.p3, law.p4}, n));
  doc->InputMean();
  doc->CaptiveMin();
  return doc;
}

enum Kind { kMle, kMleBound, kMom };

void Fit(benchmark::State& state, Kind kind) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  const Law& law = kLaws[state.range(0)];
  tallyDoc* doc = MakeDoc(law, static_cast<int>(state.range(1)));
  Distribution* d = CreateDistribution(law.index);
  for (auto _ : state) {
    switch (kind) {
      case kMle: d->Mle(doc); break;
      case kMleBound: d->MleBound(doc, law.p1); break;
      default: d->Mom(doc); break;
    }
    if (!d->EstimateDone()) {
      state.SkipWithError("the fit failed");
      break;
    }
    benchmark::DoNotOptimize(d->P2());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
  DestroyDistribution(d);
  DestroyTallyDoc(doc);
}

void BM_Mle(benchmark::State& state) { Fit(state, kMle); }
void BM_MleBound(benchmark::State& state) { Fit(state, kMleBound); }
void BM_Mom(benchmark::State& state) { Fit(state, kMom); }

// Arguments: the law (0 Pearson 5, 1 Pearson 6, 2 log-logistic) and the
// number of points.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int law = 0; law < 3; ++law) {
    for (int n : {10000, 100000, 1000000}) b->Args({law, n});
  }
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Mle)->Apply(Sizes);
BENCHMARK(BM_MleBound)->Apply(Sizes);
BENCHMARK(BM_Mom)->Apply(Sizes);
