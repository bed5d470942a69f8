// The Pareto distribution: scale (and lower end) minimum, shape alpha.
#include "distributions/continuous/dist_pareto.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistPareto::DistPareto() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistPareto);
}

DistPareto::DistPareto(const DistPareto& other) : Distribution(other) {}

DistPareto::~DistPareto() = default;

DistPareto& DistPareto::operator=(const DistPareto& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPareto::ParameterNumber() { return 2; }

char* DistPareto::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistPareto::Name(char* buf, int size) { return brcdist::LoadText(15, buf, size); }

bool DistPareto::Admissible() const { return P1() > 0 && P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistPareto::Variates(double*, int, rannum*, int) { return 3; }

void DistPareto::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPareto::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistPareto::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPareto::MleBound(tallyDoc* doc, double bound) {
  // The likelihood fit refuses a bound above the data minimum with 201 too.
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

double DistPareto::ProbToPoint(double, int) { return 0.0; }

double DistPareto::PointToProb(double, int) { return 0.0; }

int DistPareto::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistPareto::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistPareto::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistPareto::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistPareto::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
