// Fits of the Johnson SB and SU distributions on 10^4 to 10^6 points at the
// default fit accuracy, and their variates.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_samples.h"

namespace {

using bench::NewDoc;
using bench::OpenLibraries;
using bench::Sample;

// Times Johnson SB and SU work through two shared runners, RunFit and RunVariates, plus a separate
// moments benchmark. Thin BM_ wrappers choose the distribution index, the parameter set and, for
// fits, the estimation method. Each run first needs OpenLibraries to succeed, then builds its
// objects before the timed loop and destroys them after it.
constexpr int kJohnsonSB = kDistJohnsonSB;
constexpr int kJohnsonSU = kDistJohnsonSU;

Distribution* MakeDist(int index, const double* p) {
  return bench::NewDist(index, {p[0], p[1], p[2], p[3]});
}

// A document of n variates of the distribution `index` (fixed stream).
tallyDoc* MakeDoc(int n, int index, const double* p) {
  tallyDoc* doc = NewDoc(Sample(index, {p[0], p[1], p[2], p[3]}, n));
  doc->InputMean();  // the descriptive statistics outside the timing
  return doc;
}

enum class Fit { Mom, Mle, MleBound };

// The first value has a second use: RunFit passes p[0] to MleBound as the fixed bound, so the
// bounded SB fit uses 100, the same value its sample was drawn with.
constexpr double kSBParams[4] = {100.0, 5.0, -1.0, 0.7};
constexpr double kSUParams[4] = {1000.0, 3.0, -1.0, 2.0};

// One document and one Distribution serve all iterations, so drawing the sample and creating
// objects stay out of the measured time.
void RunFit(benchmark::State& state, int index, const double* p, Fit fit) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  tallyDoc* doc = MakeDoc(static_cast<int>(state.range(0)), index, p);
  Distribution* d = CreateDistribution(index);
  for (auto _ : state) {
    switch (fit) {
      case Fit::Mom:
        d->Mom(doc);
        break;
      case Fit::Mle:
        d->Mle(doc);
        break;
      case Fit::MleBound:
        d->MleBound(doc, p[0]);
        break;
    }
    benchmark::DoNotOptimize(d->P2());
  }
  // Checked once after the loop, so it reflects the state left by the last fit; there is no return
  // here, so both objects are still destroyed.
  if (!d->EstimateDone()) state.SkipWithError("the fit failed");
  // Counts points, not fits: 10 iterations at 10000 points report 100000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  DestroyDistribution(d);
  DestroyTallyDoc(doc);
}

void BM_JohnsonSBMom(benchmark::State& s) { RunFit(s, kJohnsonSB, kSBParams, Fit::Mom); }
void BM_JohnsonSBMle(benchmark::State& s) { RunFit(s, kJohnsonSB, kSBParams, Fit::Mle); }
void BM_JohnsonSBMleBound(benchmark::State& s) { RunFit(s, kJohnsonSB, kSBParams, Fit::MleBound); }
void BM_JohnsonSUMom(benchmark::State& s) { RunFit(s, kJohnsonSU, kSUParams, Fit::Mom); }
void BM_JohnsonSUMle(benchmark::State& s) { RunFit(s, kJohnsonSU, kSUParams, Fit::Mle); }

// The buffer and generator are made once and reused; each iteration overwrites the same 100000
// values.
void RunVariates(benchmark::State& state, int index, const double* p) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  Distribution* d = MakeDist(index, p);
  rannum* gen = CreateRannum(0);
  std::vector<double> x(100000);
  for (auto _ : state) {
    d->Variates(x.data(), static_cast<int>(x.size()), gen, 2);
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(x.size()));
  DestroyRannum(gen);
  DestroyDistribution(d);
}

void BM_JohnsonSBVariates(benchmark::State& s) { RunVariates(s, kJohnsonSB, kSBParams); }
void BM_JohnsonSUVariates(benchmark::State& s) { RunVariates(s, kJohnsonSU, kSUParams); }

void BM_JohnsonSBMoments(benchmark::State& state) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  // Benchmark arguments are integers, so the fourth parameter comes in tenths: 1 gives 0.1 and 100
  // gives 10. The cast comes before the division, which would otherwise truncate 1 / 10 to 0.
  const double p[4] = {0.0, 1.0, 0.5, static_cast<double>(state.range(0)) / 10.0};
  Distribution* d = MakeDist(kJohnsonSB, p);
  double mean, sd, skewness, kurtosis;
  for (auto _ : state) {
    d->CalculateMoments(&mean, &sd, &skewness, &kurtosis);
    benchmark::DoNotOptimize(kurtosis);
  }
  DestroyDistribution(d);
}

}  // namespace

BENCHMARK(BM_JohnsonSBMom)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JohnsonSBMle)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JohnsonSBMleBound)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JohnsonSUMom)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JohnsonSUMle)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
// Takes no size argument, because RunVariates fixes its batch size and never reads state.range.
BENCHMARK(BM_JohnsonSBVariates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JohnsonSUVariates)->Unit(benchmark::kMillisecond);
// delta 0.1, 1 and 10: the series grow with delta and with 1 / delta.
BENCHMARK(BM_JohnsonSBMoments)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
