// The Johnson SU distribution: location xi, scale lamda, shapes gamma and delta.
#include "distributions/continuous/dist_johnsonsu.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistJohnsonSU::DistJohnsonSU() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistJohnsonSU);
}

DistJohnsonSU::DistJohnsonSU(const DistJohnsonSU& other) : Distribution(other) {}

DistJohnsonSU::~DistJohnsonSU() = default;

DistJohnsonSU& DistJohnsonSU::operator=(const DistJohnsonSU& other) {
  Distribution::operator=(other);
  return *this;
}

int DistJohnsonSU::ParameterNumber() { return 4; }

char* DistJohnsonSU::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistJohnsonSU::Name(char* buf, int size) { return brcdist::LoadText(26, buf, size); }

bool DistJohnsonSU::Admissible() const { return P2() > 0 && P4() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistJohnsonSU::Variates(double*, int, rannum*, int) { return 3; }

void DistJohnsonSU::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistJohnsonSU::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistJohnsonSU::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistJohnsonSU::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistJohnsonSU::ProbToPoint(double, int) { return 0.0; }

double DistJohnsonSU::PointToProb(double, int) { return 0.0; }

int DistJohnsonSU::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistJohnsonSU::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistJohnsonSU::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistJohnsonSU::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistJohnsonSU::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
