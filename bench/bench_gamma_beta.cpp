// Fits of the gamma, Erlang, chi-squared and beta distributions on 10^4 to
// 10^6 points at the default fit accuracy (the three- or four-parameter fit
// and the fit above a fixed bound), and their variates; the hypergeometric
// likelihood fit, whose search among whole triples is the costly one of the
// discrete families, on 500 and 10^5 draws.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_samples.h"

namespace {

using bench::NewDoc;
using bench::OpenLibraries;
using bench::Sample;

// A document of n variates of the distribution `index` with the given
// parameters (fixed stream).
tallyDoc* MakeDoc(int n, int index, const std::vector<double>& params) {
  tallyDoc* doc = NewDoc(Sample(index, params, n));
  doc->InputMean();  // the descriptive statistics outside the timing
  return doc;
}

enum class Fit { Mle, MleBound };

void RunFit(benchmark::State& state, int index, const std::vector<double>& data, Fit fit,
            double bound = 0.0) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  tallyDoc* doc = MakeDoc(static_cast<int>(state.range(0)), index, data);
  Distribution* d = CreateDistribution(index);
  for (auto _ : state) {
    if (fit == Fit::Mle) {
      d->Mle(doc);
    } else {
      d->MleBound(doc, bound);
    }
    benchmark::DoNotOptimize(d->P2());
  }
  if (!d->EstimateDone()) state.SkipWithError("the fit failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  DestroyDistribution(d);
  DestroyTallyDoc(doc);
}

constexpr int kBeta = kDistBeta;
constexpr int kErlang = kDistErlang;
constexpr int kGamma = kDistGamma;
constexpr int kChisquared = kDistChisquared;
constexpr int kHypergeometric = kDistHypergeometric;

void BM_GammaMle(benchmark::State& s) { RunFit(s, kGamma, {10.0, 3.0, 2.0}, Fit::Mle); }
void BM_GammaMleBound(benchmark::State& s) {
  RunFit(s, kGamma, {10.0, 3.0, 2.0}, Fit::MleBound, 9.0);
}
void BM_ErlangMle(benchmark::State& s) { RunFit(s, kErlang, {5.0, 4.0, 1.5}, Fit::Mle); }
void BM_ErlangMleBound(benchmark::State& s) {
  RunFit(s, kErlang, {5.0, 4.0, 1.5}, Fit::MleBound, 4.5);
}
void BM_ChisquaredMle(benchmark::State& s) { RunFit(s, kChisquared, {3.0, 6.0}, Fit::Mle); }
void BM_ChisquaredMleBound(benchmark::State& s) {
  RunFit(s, kChisquared, {3.0, 6.0}, Fit::MleBound, 2.5);
}
void BM_BetaMle(benchmark::State& s) { RunFit(s, kBeta, {1.0, 5.0, 2.0, 3.0}, Fit::Mle); }
void BM_BetaMleBound(benchmark::State& s) {
  RunFit(s, kBeta, {1.0, 5.0, 2.0, 3.0}, Fit::MleBound, 0.8);
}

// Draws of (35, 40, 103), whose likelihood is flat along a long ridge, and
// of (12, 150, 1500), close to the binomial limit.
void BM_HypergeometricMle(benchmark::State& s) {
  RunFit(s, kHypergeometric, {35.0, 40.0, 103.0}, Fit::Mle);
}
void BM_HypergeometricMleNearBinomial(benchmark::State& s) {
  RunFit(s, kHypergeometric, {12.0, 150.0, 1500.0}, Fit::Mle);
}

void BM_GammaVariates(benchmark::State& state) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  const double shape = static_cast<double>(state.range(0)) / 10.0;
  Distribution* d = CreateDistribution(kGamma);
  d->P1(0.0);
  d->P2(shape);
  d->P3(1.0);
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

}  // namespace

BENCHMARK(BM_GammaMle)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaMleBound)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErlangMle)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErlangMleBound)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChisquaredMle)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChisquaredMleBound)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetaMle)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetaMleBound)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HypergeometricMle)->Arg(500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HypergeometricMleNearBinomial)->Arg(500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaVariates)->Arg(5)->Arg(10)->Arg(25)->Arg(500)->Unit(benchmark::kMillisecond);
