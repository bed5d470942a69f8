// The gamma distribution: location minimum, shape alpha, scale beta.
#include "distributions/continuous/dist_gamma.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistGamma::DistGamma() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistGamma);
}

DistGamma::DistGamma(const DistGamma& other) : Distribution(other) {}

DistGamma::~DistGamma() = default;

DistGamma& DistGamma::operator=(const DistGamma& other) {
  Distribution::operator=(other);
  return *this;
}

int DistGamma::ParameterNumber() { return 3; }

char* DistGamma::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistGamma::Name(char* buf, int size) { return brcdist::LoadText(8, buf, size); }

bool DistGamma::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistGamma::Variates(double*, int, rannum*, int) { return 3; }

void DistGamma::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistGamma::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistGamma::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistGamma::MleBound(tallyDoc* doc, double bound) {
  // A bound above the data minimum is not refused here.
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistGamma::ProbToPoint(double, int) { return 0.0; }

double DistGamma::PointToProb(double, int) { return 0.0; }

int DistGamma::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistGamma::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistGamma::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistGamma::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistGamma::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
