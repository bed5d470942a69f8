// The fits kept with a document's values. A family fitted as a limit law for
// another family's certification runs its own search and certification on
// the same standardised values as its fit of the data would: the family's
// own fit of the document then reads it, with the answer of the same fit run
// alone on a document of its own and hardly a pass. A change of the fit's
// accuracy drops what was kept (the laws were fitted at the accuracy
// before), also where the standardised copy is the document itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"
#include "tests/support/documents.h"

namespace {

// Gamma variates of shape 2 (the beta family's fit compares with the gamma
// law there), standardised where `standard` (mean 0, spread 1: the
// standardised copy of the values is the document itself).
std::vector<double> GammaValues(bool standard) {
  std::mt19937_64 gen(20261218u);
  std::gamma_distribution<double> g(2.0, 1.0);
  std::vector<double> x(3000);
  for (double& v : x) v = 1.0 + g(gen);
  if (standard) {
    double mean = 0.0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    for (double& v : x) v -= mean;
  }
  return x;
}

// The gamma fit of `doc` after the beta fit of it, with the passes of the
// gamma fit; the beta fit must have fitted the gamma law for its
// certification.
DistPtr GammaAfterBeta(tallyDoc* doc, long* passes) {
  DistPtr beta = NewDist(kDistBeta);
  const long laws = LimitLawPassCount();
  beta->Mle(doc);
  EXPECT_GT(LimitLawPassCount(), laws) << "the beta fit fitted no limit law";
  DistPtr gamma = NewDist(kDistGamma);
  const long before = LikelihoodPassCount();
  gamma->Mle(doc);
  *passes = LikelihoodPassCount() - before;
  return gamma;
}

}  // namespace

TEST(KeptFits, AFamilyFittedForAnotherCertificationIsItsOwnFit) {
  const std::vector<double> x = GammaValues(false);
  DocPtr doc = NewDoc(x);
  long passes = 0;
  DistPtr gamma = GammaAfterBeta(doc.get(), &passes);
  const long before = LikelihoodPassCount();
  DistPtr alone = FitLikelihood(kDistGamma, x, 0.0);
  const long alonePasses = LikelihoodPassCount() - before;
  ASSERT_TRUE(alone && alone->EstimateDone());
  ASSERT_TRUE(gamma->EstimateDone()) << "error " << gamma->CalcError();
  EXPECT_EQ(gamma->P1(), alone->P1());
  EXPECT_EQ(gamma->P2(), alone->P2());
  EXPECT_EQ(gamma->P3(), alone->P3());
  EXPECT_LT(passes, alonePasses);
}

TEST(KeptFits, AChangedAccuracyDropsTheLawsKept) {
  // Values whose standardised copy is the document itself, which keeps the
  // laws fitted on it.
  const std::vector<double> x = GammaValues(true);
  constexpr double kCoarse = 10.0;
  DistPtr coarse = FitLikelihood(kDistGamma, x, kCoarse);
  ASSERT_TRUE(coarse && coarse->EstimateDone());
  DocPtr doc = NewDoc(x);
  long passes = 0;
  DistPtr kept = GammaAfterBeta(doc.get(), &passes);
  ASSERT_TRUE(kept->EstimateDone()) << "error " << kept->CalcError();
  // The gamma law the beta fit kept was fitted at the accuracy before: the
  // gamma fit at the new one runs its own search.
  doc->FitAccuracy(kCoarse);
  DistPtr gamma = NewDist(kDistGamma);
  const long before = LikelihoodPassCount();
  gamma->Mle(doc.get());
  EXPECT_GT(LikelihoodPassCount() - before, passes);
  ASSERT_TRUE(gamma->EstimateDone()) << "error " << gamma->CalcError();
  EXPECT_EQ(gamma->P1(), coarse->P1());
  EXPECT_EQ(gamma->P2(), coarse->P2());
  EXPECT_EQ(gamma->P3(), coarse->P3());
}
