// The Poisson distribution with mean lamda.
#include "distributions/discrete/dist_poisson.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistPoisson::DistPoisson() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistPoisson);
}

DistPoisson::DistPoisson(const DistPoisson& other) : Distribution(other) {}

DistPoisson::~DistPoisson() = default;

DistPoisson& DistPoisson::operator=(const DistPoisson& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPoisson::ParameterNumber() { return 1; }

char* DistPoisson::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistPoisson::Name(char* buf, int size) { return brcdist::LoadText(18, buf, size); }

bool DistPoisson::Admissible() const { return P1() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistPoisson::Variates(double*, int, rannum*, int) { return 3; }

void DistPoisson::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPoisson::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistPoisson::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPoisson::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistPoisson::ProbToPoint(double, int) { return 0.0; }

double DistPoisson::PointToProb(double, int) { return 0.0; }

int DistPoisson::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistPoisson::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistPoisson::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistPoisson::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistPoisson::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
