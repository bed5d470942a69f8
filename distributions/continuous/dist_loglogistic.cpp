// The log-logistic distribution: location minimum, shape p, scale beta.
#include "distributions/continuous/dist_loglogistic.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistLoglogistic::DistLoglogistic() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistLoglogistic);
}

DistLoglogistic::DistLoglogistic(const DistLoglogistic& other) : Distribution(other) {}

DistLoglogistic::~DistLoglogistic() = default;

DistLoglogistic& DistLoglogistic::operator=(const DistLoglogistic& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLoglogistic::ParameterNumber() { return 3; }

char* DistLoglogistic::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistLoglogistic::Name(char* buf, int size) { return brcdist::LoadText(22, buf, size); }

bool DistLoglogistic::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistLoglogistic::Variates(double*, int, rannum*, int) { return 3; }

void DistLoglogistic::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLoglogistic::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistLoglogistic::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLoglogistic::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistLoglogistic::ProbToPoint(double, int) { return 0.0; }

double DistLoglogistic::PointToProb(double, int) { return 0.0; }

int DistLoglogistic::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistLoglogistic::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistLoglogistic::CalculateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistLoglogistic::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistLoglogistic::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
