// The Weibull distribution: location minimum, shape alpha, scale beta.
#include "distributions/continuous/dist_weibull.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistWeibull::DistWeibull() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistWeibull);
}

DistWeibull::DistWeibull(const DistWeibull& other) : Distribution(other) {}

DistWeibull::~DistWeibull() = default;

DistWeibull& DistWeibull::operator=(const DistWeibull& other) {
  Distribution::operator=(other);
  return *this;
}

int DistWeibull::ParameterNumber() { return 3; }

char* DistWeibull::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistWeibull::Name(char* buf, int size) { return brcdist::LoadText(21, buf, size); }

bool DistWeibull::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistWeibull::Variates(double*, int, rannum*, int) { return 3; }

void DistWeibull::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistWeibull::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistWeibull::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistWeibull::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistWeibull::ProbToPoint(double, int) { return 0.0; }

double DistWeibull::PointToProb(double, int) { return 0.0; }

int DistWeibull::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistWeibull::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistWeibull::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistWeibull::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistWeibull::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
