// The hypergeometric distribution: successes in a sample drawn without replacement from N items of
// which m are successes.
#include "distributions/discrete/dist_hypergeometric.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistHypergeometric::DistHypergeometric() {
  Type(kDistDiscrete);
  Bound(kBoundBoth);
  Index(kDistHypergeometric);
}

DistHypergeometric::DistHypergeometric(const DistHypergeometric& other) : Distribution(other) {}

DistHypergeometric::~DistHypergeometric() = default;

DistHypergeometric& DistHypergeometric::operator=(const DistHypergeometric& other) {
  Distribution::operator=(other);
  return *this;
}

int DistHypergeometric::ParameterNumber() { return 3; }

char* DistHypergeometric::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistHypergeometric::Name(char* buf, int size) { return brcdist::LoadText(31, buf, size); }

bool DistHypergeometric::Admissible() const {
  return P1() >= 1 && P2() >= 0 && P3() >= P1() && P3() >= P2();
}

// ---- the operations below wait for the family's formulas ----

int DistHypergeometric::Variates(double*, int, rannum*, int) { return 3; }

void DistHypergeometric::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistHypergeometric::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistHypergeometric::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistHypergeometric::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistHypergeometric::ProbToPoint(double, int) { return 0.0; }

double DistHypergeometric::PointToProb(double, int) { return 0.0; }

int DistHypergeometric::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistHypergeometric::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistHypergeometric::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistHypergeometric::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistHypergeometric::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
