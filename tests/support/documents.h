// Statistics documents and distribution objects for tests: owning pointers
// that free through the libraries' destroy functions, a document holding
// given values, and a distribution object with given parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"

struct DocDeleter {
  void operator()(tallyDoc* doc) const { DestroyTallyDoc(doc); }
};
using DocPtr = std::unique_ptr<tallyDoc, DocDeleter>;

struct DistDeleter {
  void operator()(Distribution* d) const { DestroyDistribution(d); }
};
using DistPtr = std::unique_ptr<Distribution, DistDeleter>;

struct RannumDeleter {
  void operator()(rannum* r) const { DestroyRannum(r); }
};
using RannumPtr = std::unique_ptr<rannum, RannumDeleter>;

// Every state bit of the statistics document's calculation steps.
inline constexpr int kAllStates = kStateIntervals | kStateBaseStatistics | kStateHistograms |
                                  kStateMoments | kStateMle | kStateGof | kStateCorrelation |
                                  kStateRuns | kStateRankwise;

// A new document holding `values` in this order, with the fit accuracy set
// when `accuracy` is above 0 (fails the test when none can be made).
DocPtr NewDoc(const std::vector<double>& values = {}, double accuracy = 0.0);

// A new object of the catalogue's family `index` with the parameters
// P1..P4 (null outside the catalogue).
DistPtr NewDist(int index, double p1 = 0.0, double p2 = 0.0, double p3 = 0.0, double p4 = 0.0);
// The same with the parameters listed in order (at most four).
DistPtr NewDist(int index, const std::vector<double>& params);

// The catalogue's family `index` fitted to `values` by maximum likelihood,
// with the document it was fitted on and the passes over the values the
// fit counted: its own, and apart from them those of the limit laws it was
// compared with (each law's own fit, made once for all the families that
// compare with it).
struct CountedFit {
  DocPtr doc;
  DistPtr dist;
  long passes = 0;
  long lawPasses = 0;
};
CountedFit FitCountingPasses(int index, const std::vector<double>& values);

// The text of CalcError() as GetLastCalcError gives it.
std::string LastError(Distribution& d);
