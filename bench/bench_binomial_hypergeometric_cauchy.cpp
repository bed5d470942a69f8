// Maximum-likelihood fits of the hypergeometric distribution on 500 to 10^5
// draws of a few members, at the default fit accuracy and at a tight one.
#include <benchmark/benchmark.h>

#include <cmath>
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

constexpr int kHypergeometric = 28;

// A document of `size` draws of Hypergeometric(n, m, N) (fixed stream).
tallyDoc* MakeDoc(int size, double n, double m, double N) {
  tallyDoc* doc = CreateTallyDoc();
  Distribution* source = CreateDistribution(kHypergeometric);
  source->P1(n);
  source->P2(m);
  source->P3(N);
  rannum* gen = CreateRannum(0);
  std::vector<double> x(static_cast<std::size_t>(size));
  source->Variates(x.data(), size, gen, 3);
  for (double v : x) doc->Add(v);
  DestroyRannum(gen);
  DestroyDistribution(source);
  doc->InputMean();  // the descriptive statistics outside the timing
  return doc;
}

// range(0): the number of draws; range(1): the member (0: (35, 40, 103),
// 1: (8, 12, 30), 2: (12, 150, 1500)); range(2): the fit accuracy's
// exponent (0: the default).
void BM_HypergeometricMle(benchmark::State& state) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  static const double kMembers[3][3] = {{35, 40, 103}, {8, 12, 30}, {12, 150, 1500}};
  const double* member = kMembers[state.range(1)];
  tallyDoc* doc = MakeDoc(static_cast<int>(state.range(0)), member[0], member[1], member[2]);
  if (state.range(2) != 0) doc->FitAccuracy(std::pow(10.0, -static_cast<double>(state.range(2))));
  Distribution* d = CreateDistribution(kHypergeometric);
  for (auto _ : state) {
    d->Mle(doc);
    benchmark::DoNotOptimize(d->P3());
  }
  if (!d->EstimateDone()) state.SkipWithError("the fit failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  DestroyDistribution(d);
  DestroyTallyDoc(doc);
}

}  // namespace

BENCHMARK(BM_HypergeometricMle)
    ->ArgsProduct({{500, 100000}, {0, 1, 2}, {0, 12}})
    ->ArgNames({"size", "member", "accuracy"})
    ->Unit(benchmark::kMillisecond);
