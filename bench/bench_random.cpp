// Throughput of the random number generators and of the minimisers on a
// small objective.
#include <benchmark/benchmark.h>

#include "bench_samples.h"

namespace {

using bench::RannumPtr;

void BM_dRand(benchmark::State& state) {
  OpenBrcrannumInterface(kBrcrannumInterfaceId);
  RannumPtr g(CreateRannum(static_cast<int>(state.range(0))));
  double sum = 0.0;
  for (auto _ : state) {
    // Each draw stays on stream 7, so no change of stream enters the time. The sum is kept and
    // handed to DoNotOptimize afterwards so that the compiler cannot drop the draws.
    for (int i = 0; i < 1000; ++i) sum += g->dRand(7);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_dRand)->Arg(0)->Arg(7);

// The combined generator rebuilds its shuffle table on every change of
// stream.
void BM_dRandAlternatingStreams(benchmark::State& state) {
  OpenBrcrannumInterface(kBrcrannumInterfaceId);
  RannumPtr g(CreateRannum(7));
  double sum = 0.0;
  for (auto _ : state) {
    // The low bit of i switches between streams 0 and 1, so each draw changes stream, also across
    // iterations: i = 999 draws from 1 and the next i = 0 from 0.
    for (int i = 0; i < 1000; ++i) sum += g->dRand(i & 1);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_dRandAlternatingStreams);

// A tilted quadratic bowl with its minimum 3 at (1, 2).
double Tilted(double* x) {
  const double u = x[0] - 1;
  const double v = x[1] - 2;
  // The term u * v couples the coordinates, so the best x[0] depends on x[1]. At (-3, 4), u = -4
  // and v = 2 give 3 + 16 + 8 - 8 = 19.
  return 3 + u * u + 2 * v * v + u * v;
}
void TiltedGradient(double* x, double* g) {
  const double u = x[0] - 1;
  const double v = x[1] - 2;
  // The partial derivatives of Tilted, which must change together with it; at (-3, 4) they are -6
  // and 4.
  g[0] = 2 * u + v;
  g[1] = 4 * v + u;
}

void BM_NelderMeade(benchmark::State& state) {
  OpenBrcmathInterface(kBrcmathInterfaceId);
  for (auto _ : state) {
    // Built anew in each iteration, so that every search starts from the same triangle whatever
    // the last one left in the arrays. y must hold the values at the rows of p in the same order,
    // here 19, 14 and 17.
    double r0[2] = {-3, 4}, r1[2] = {-2, 4}, r2[2] = {-3, 3};
    double* p[3] = {r0, r1, r2};
    double y[3] = {Tilted(r0), Tilted(r1), Tilted(r2)};
    benchmark::DoNotOptimize(NelderMeade(Tilted, p, y, 2, 2, nullptr, 0));
  }
}
BENCHMARK(BM_NelderMeade);

void BM_DFPMin(benchmark::State& state) {
  OpenBrcmathInterface(kBrcmathInterfaceId);
  const bool noDerivative = state.range(0) != 0;
  for (auto _ : state) {
    // The box contains both the start and the minimum (1, 2), so the bounds do not cut the minimum
    // off.
    double start[2] = {-3, 4}, x[2], lower[2] = {-5, -5}, upper[2] = {5, 5};
    benchmark::DoNotOptimize(DFPMin(Tilted, TiltedGradient, start, x, lower, upper, nullptr, 2, 0, noDerivative));
  }
}
BENCHMARK(BM_DFPMin)->Arg(0)->Arg(1);

void BM_PowellMin(benchmark::State& state) {
  OpenBrcmathInterface(kBrcmathInterfaceId);
  for (auto _ : state) {
    double start[2] = {-3, 4}, x[2], lower[2] = {-5, -5}, upper[2] = {5, 5};
    benchmark::DoNotOptimize(PowellMin(Tilted, start, x, lower, upper, nullptr, 2, 0));
  }
}
BENCHMARK(BM_PowellMin);

}  // namespace
