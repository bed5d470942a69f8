// The Erlang distribution: location minimum, integer shape m, scale beta.
#include "distributions/continuous/dist_erlang.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistErlang::DistErlang() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistErlang);
}

DistErlang::DistErlang(const DistErlang& other) : Distribution(other) {}

DistErlang::~DistErlang() = default;

DistErlang& DistErlang::operator=(const DistErlang& other) {
  Distribution::operator=(other);
  return *this;
}

int DistErlang::ParameterNumber() { return 3; }

char* DistErlang::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistErlang::Name(char* buf, int size) { return brcdist::LoadText(6, buf, size); }

bool DistErlang::Admissible() const { return P2() >= 1 && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistErlang::Variates(double*, int, rannum*, int) { return 3; }

void DistErlang::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistErlang::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistErlang::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistErlang::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistErlang::ProbToPoint(double, int) { return 0.0; }

double DistErlang::PointToProb(double, int) { return 0.0; }

int DistErlang::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistErlang::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistErlang::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistErlang::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistErlang::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
