// The geometric distribution: failures before the first success of probability p.
#include "distributions/discrete/dist_geometric.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistGeometric::DistGeometric() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistGeometric);
}

DistGeometric::DistGeometric(const DistGeometric& other) : Distribution(other) {}

DistGeometric::~DistGeometric() = default;

DistGeometric& DistGeometric::operator=(const DistGeometric& other) {
  Distribution::operator=(other);
  return *this;
}

int DistGeometric::ParameterNumber() { return 1; }

char* DistGeometric::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistGeometric::Name(char* buf, int size) { return brcdist::LoadText(9, buf, size); }

bool DistGeometric::Admissible() const { return P1() > 0 && P1() <= 1; }

// ---- the operations below wait for the family's formulas ----

int DistGeometric::Variates(double*, int, rannum*, int) { return 3; }

void DistGeometric::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistGeometric::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistGeometric::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistGeometric::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistGeometric::ProbToPoint(double, int) { return 0.0; }

double DistGeometric::PointToProb(double, int) { return 0.0; }

int DistGeometric::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistGeometric::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistGeometric::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistGeometric::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistGeometric::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
