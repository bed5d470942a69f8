// The normal distribution: mean and standard deviation sigma.
#include "distributions/continuous/dist_normal.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistNormal::DistNormal() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistNormal);
}

DistNormal::DistNormal(const DistNormal& other) : Distribution(other) {}

DistNormal::~DistNormal() = default;

DistNormal& DistNormal::operator=(const DistNormal& other) {
  Distribution::operator=(other);
  return *this;
}

int DistNormal::ParameterNumber() { return 2; }

char* DistNormal::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistNormal::Name(char* buf, int size) { return brcdist::LoadText(14, buf, size); }

bool DistNormal::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistNormal::Variates(double*, int, rannum*, int) { return 3; }

void DistNormal::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistNormal::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistNormal::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistNormal::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistNormal::ProbToPoint(double, int) { return 0.0; }

double DistNormal::PointToProb(double, int) { return 0.0; }

int DistNormal::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistNormal::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistNormal::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistNormal::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistNormal::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
