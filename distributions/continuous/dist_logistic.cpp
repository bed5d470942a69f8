// The logistic distribution: location alpha, scale beta.
#include "distributions/continuous/dist_logistic.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistLogistic::DistLogistic() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistLogistic);
}

DistLogistic::DistLogistic(const DistLogistic& other) : Distribution(other) {}

DistLogistic::~DistLogistic() = default;

DistLogistic& DistLogistic::operator=(const DistLogistic& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLogistic::ParameterNumber() { return 2; }

char* DistLogistic::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistLogistic::Name(char* buf, int size) { return brcdist::LoadText(11, buf, size); }

bool DistLogistic::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistLogistic::Variates(double*, int, rannum*, int) { return 3; }

void DistLogistic::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLogistic::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistLogistic::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLogistic::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistLogistic::ProbToPoint(double, int) { return 0.0; }

double DistLogistic::PointToProb(double, int) { return 0.0; }

int DistLogistic::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistLogistic::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistLogistic::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistLogistic::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistLogistic::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
