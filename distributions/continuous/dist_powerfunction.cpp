// The power function distribution on [minimum, maximum] with shape alpha.
#include "distributions/continuous/dist_powerfunction.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistPowerFunction::DistPowerFunction() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistPowerFunction);
}

DistPowerFunction::DistPowerFunction(const DistPowerFunction& other) : Distribution(other) {}

DistPowerFunction::~DistPowerFunction() = default;

DistPowerFunction& DistPowerFunction::operator=(const DistPowerFunction& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPowerFunction::ParameterNumber() { return 3; }

char* DistPowerFunction::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistPowerFunction::Name(char* buf, int size) { return brcdist::LoadText(33, buf, size); }

bool DistPowerFunction::Admissible() const { return P1() < P2() && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistPowerFunction::Variates(double*, int, rannum*, int) { return 3; }

void DistPowerFunction::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPowerFunction::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistPowerFunction::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPowerFunction::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistPowerFunction::ProbToPoint(double, int) { return 0.0; }

double DistPowerFunction::PointToProb(double, int) { return 0.0; }

int DistPowerFunction::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistPowerFunction::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistPowerFunction::CalculateMoments(double* mean, double* sd, double* skewness,
                                        double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistPowerFunction::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistPowerFunction::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
