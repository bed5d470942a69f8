// The set-up the benchmark programs share: the calculating libraries'
// handshakes, distribution objects with given parameters, samples of their
// variates and documents holding them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "distributions/brcdist.h"
#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"

namespace bench {

// Opens the handshakes of the error log, the numerical library, the random
// numbers, the distributions and the statistics document, once; true when
// every one answered 1.
inline bool OpenLibraries() {
  static const bool open = OpenBrclogInterface(kBrclogInterfaceId) == 1 &&
                           OpenBrcmathInterface(kBrcmathInterfaceId) == 1 &&
                           OpenBrcrannumInterface(kBrcrannumInterfaceId) == 1 &&
                           OpenBrcdistInterface(kBrcdistInterfaceId) == 1 &&
                           OpenTallydocInterface(kTallydocInterfaceId) == 1;
  return open;
}

// A generator that frees itself through the library's destroy function.
struct RannumDeleter {
  void operator()(rannum* g) const { DestroyRannum(g); }
};
using RannumPtr = std::unique_ptr<rannum, RannumDeleter>;

// A new object of the family `index` with the parameters P1, P2, ... listed
// (at most four).
inline Distribution* NewDist(int index, const std::vector<double>& params) {
  Distribution* d = CreateDistribution(index);
  void (Distribution::*const setters[])(double) = {&Distribution::P1, &Distribution::P2,
                                                   &Distribution::P3, &Distribution::P4};
  for (std::size_t k = 0; k < params.size() && k < 4; ++k) (d->*setters[k])(params[k]);
  return d;
}

// n variates of the family `index` with `params`, drawn from generator kind
// `generator` on `stream`.
inline std::vector<double> Sample(int index, const std::vector<double>& params, int n,
                                  int generator = 0, int stream = 1) {
  Distribution* source = NewDist(index, params);
  rannum* gen = CreateRannum(generator);
  std::vector<double> x(static_cast<std::size_t>(n));
  source->Variates(x.data(), n, gen, stream);
  DestroyRannum(gen);
  DestroyDistribution(source);
  return x;
}

// A new document holding `values`.
inline tallyDoc* NewDoc(const std::vector<double>& values) {
  tallyDoc* doc = CreateTallyDoc();
  for (double v : values) doc->Add(v);
  return doc;
}

}  // namespace bench
