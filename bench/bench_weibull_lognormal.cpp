// Likelihood fits of the Weibull, lognormal, inverse Gaussian and inverse
// Weibull families on 10^4 to 10^6 points drawn from the family itself:
// the three-parameter fit (Mle) and the fit above a fixed bound (MleBound,
// below the law's minimum or at the data minimum), at the default fit
// accuracy.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_samples.h"

namespace {

using bench::NewDoc;
using bench::OpenLibraries;
using bench::Sample;

struct Law {
  int index;
  double p1, p2, p3;
};

// Weibull(10, 2.5, 5), Lognormal(5, 1, 0.5), Inverse Gaussian(2, 4, 3),
// Inverse Weibull(1, 5, rate 0.5).
const Law kLaws[] = {
    {kDistWeibull, 10, 2.5, 5},
    {kDistLognormal, 5, 1, 0.5},
    {kDistInverseGaussian, 2, 4, 3},
    {kDistInverseWeibull, 1, 5, 0.5},
};

// A document of n variates of law k (stream 1 of the multiplicative
// generator).
tallyDoc* MakeDoc(const Law& law, int n) {
  tallyDoc* doc = NewDoc(Sample(law.index, {law.p1, law.p2, law.p3}, n));
  doc->InputMean();  // the descriptive statistics are not part of the fit
  return doc;
}

enum class Bound { None, BelowLaw, AtDataMinimum };

void Fit(benchmark::State& state, Bound kind) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  const Law& law = kLaws[state.range(0)];
  tallyDoc* doc = MakeDoc(law, static_cast<int>(state.range(1)));
  Distribution* d = CreateDistribution(law.index);
  const bool bounded = kind != Bound::None;
  const double bound = kind == Bound::AtDataMinimum ? doc->InputMinimum() : law.p1 - 0.5;
  for (auto _ : state) {
    if (bounded) {
      d->MleBound(doc, bound);
    } else {
      d->Mle(doc);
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

void BM_Mle(benchmark::State& state) { Fit(state, Bound::None); }
void BM_MleBound(benchmark::State& state) { Fit(state, Bound::BelowLaw); }
// The bound at the data minimum: the Weibull fit then also weighs the
// exponential law placed there.
void BM_MleBoundAtMinimum(benchmark::State& state) { Fit(state, Bound::AtDataMinimum); }

// Arguments: the law (0 Weibull, 1 lognormal, 2 inverse Gaussian, 3 inverse
// Weibull) and the number of points.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int law = 0; law < 4; ++law) {
    for (int n : {10000, 100000, 1000000}) b->Args({law, n});
  }
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Mle)->Apply(Sizes);
BENCHMARK(BM_MleBound)->Apply(Sizes);
BENCHMARK(BM_MleBoundAtMinimum)->Apply(Sizes);
