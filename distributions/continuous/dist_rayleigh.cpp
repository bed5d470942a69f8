// The Rayleigh distribution: location minimum, scale sigma.
#include "distributions/continuous/dist_rayleigh.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistRayleigh::DistRayleigh() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistRayleigh);
}

DistRayleigh::DistRayleigh(const DistRayleigh& other) : Distribution(other) {}

DistRayleigh::~DistRayleigh() = default;

DistRayleigh& DistRayleigh::operator=(const DistRayleigh& other) {
  Distribution::operator=(other);
  return *this;
}

int DistRayleigh::ParameterNumber() { return 2; }

char* DistRayleigh::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistRayleigh::Name(char* buf, int size) { return brcdist::LoadText(28, buf, size); }

bool DistRayleigh::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistRayleigh::Variates(double*, int, rannum*, int) { return 3; }

void DistRayleigh::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistRayleigh::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistRayleigh::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistRayleigh::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistRayleigh::ProbToPoint(double, int) { return 0.0; }

double DistRayleigh::PointToProb(double, int) { return 0.0; }

int DistRayleigh::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistRayleigh::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistRayleigh::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistRayleigh::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistRayleigh::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
