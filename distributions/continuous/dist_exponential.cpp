// The exponential distribution: location minimum, mean beta above it.
#include "distributions/continuous/dist_exponential.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistExponential::DistExponential() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistExponential);
}

DistExponential::DistExponential(const DistExponential& other) : Distribution(other) {}

DistExponential::~DistExponential() = default;

DistExponential& DistExponential::operator=(const DistExponential& other) {
  Distribution::operator=(other);
  return *this;
}

int DistExponential::ParameterNumber() { return 2; }

char* DistExponential::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistExponential::Name(char* buf, int size) { return brcdist::LoadText(7, buf, size); }

bool DistExponential::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistExponential::Variates(double*, int, rannum*, int) { return 3; }

void DistExponential::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistExponential::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistExponential::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistExponential::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistExponential::ProbToPoint(double, int) { return 0.0; }

double DistExponential::PointToProb(double, int) { return 0.0; }

int DistExponential::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistExponential::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistExponential::CalculateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistExponential::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistExponential::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
