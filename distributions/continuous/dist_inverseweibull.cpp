// The inverse Weibull distribution: location minimum, shape alpha, scale beta.
#include "distributions/continuous/dist_inverseweibull.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistInverseWeibull::DistInverseWeibull() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistInverseWeibull);
}

DistInverseWeibull::DistInverseWeibull(const DistInverseWeibull& other) : Distribution(other) {}

DistInverseWeibull::~DistInverseWeibull() = default;

DistInverseWeibull& DistInverseWeibull::operator=(const DistInverseWeibull& other) {
  Distribution::operator=(other);
  return *this;
}

int DistInverseWeibull::ParameterNumber() { return 3; }

char* DistInverseWeibull::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistInverseWeibull::Name(char* buf, int size) { return brcdist::LoadText(29, buf, size); }

bool DistInverseWeibull::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistInverseWeibull::Variates(double*, int, rannum*, int) { return 3; }

void DistInverseWeibull::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistInverseWeibull::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistInverseWeibull::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistInverseWeibull::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistInverseWeibull::ProbToPoint(double, int) { return 0.0; }

double DistInverseWeibull::PointToProb(double, int) { return 0.0; }

int DistInverseWeibull::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistInverseWeibull::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistInverseWeibull::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistInverseWeibull::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistInverseWeibull::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
