/*
 * Builds owned documents and distribution objects for the tests. The fit helper combines both and
 * measures its work as differences of running pass counters, so passes of earlier fits do not
 * enter.
 */
#include "documents.h"

#include <gtest/gtest.h>

#include "distributions/passes.h"

DocPtr NewDoc(const std::vector<double>& values, double accuracy) {
  DocPtr doc(CreateTallyDoc());
  EXPECT_NE(doc, nullptr);
  if (doc) {
    for (double v : values) doc->Add(v);
    if (accuracy > 0) doc->FitAccuracy(accuracy);
  }
  return doc;
}

DistPtr NewDist(int index, double p1, double p2, double p3, double p4) {
  return NewDist(index, std::vector<double>{p1, p2, p3, p4});
}

DistPtr NewDist(int index, const std::vector<double>& params) {
  DistPtr d(CreateDistribution(index));
  if (d) {
    void (Distribution::*const setters[])(double) = {&Distribution::P1, &Distribution::P2,
                                                     &Distribution::P3, &Distribution::P4};
    // A short list leaves the remaining parameters as created, and values past the fourth are
    // ignored.
    for (std::size_t k = 0; k < params.size() && k < std::size(setters); ++k) {
      (d.get()->*setters[k])(params[k]);
    }
  }
  return d;
}

CountedFit FitCountingPasses(int index, const std::vector<double>& values) {
  CountedFit fit{NewDoc(values), NewDist(index), 0};
  const long before = LikelihoodPassCount(), lawsBefore = LimitLawPassCount();
  if (fit.dist) fit.dist->Mle(fit.doc.get());
  fit.lawPasses = LimitLawPassCount() - lawsBefore;
  // The likelihood counter includes the limit laws' passes, so they are taken off: 50 counted with
  // 20 for laws leaves 30.
  fit.passes = LikelihoodPassCount() - before - fit.lawPasses;
  return fit;
}

std::string LastError(Distribution& d) {
  char text[256];
  d.GetLastCalcError(text, sizeof text);
  return text;
}
