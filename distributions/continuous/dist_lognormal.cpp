// The lognormal distribution: location minimum, log mean mu, log standard deviation sigma.
#include "distributions/continuous/dist_lognormal.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistLognormal::DistLognormal() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistLognormal);
}

DistLognormal::DistLognormal(const DistLognormal& other) : Distribution(other) {}

DistLognormal::~DistLognormal() = default;

DistLognormal& DistLognormal::operator=(const DistLognormal& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLognormal::ParameterNumber() { return 3; }

char* DistLognormal::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistLognormal::Name(char* buf, int size) { return brcdist::LoadText(12, buf, size); }

bool DistLognormal::Admissible() const { return P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistLognormal::Variates(double*, int, rannum*, int) { return 3; }

void DistLognormal::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLognormal::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistLognormal::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLognormal::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistLognormal::ProbToPoint(double, int) { return 0.0; }

double DistLognormal::PointToProb(double, int) { return 0.0; }

int DistLognormal::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistLognormal::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistLognormal::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistLognormal::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistLognormal::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
