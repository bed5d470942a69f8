// The Cauchy distribution: location theta, scale lamda.
#include "distributions/continuous/dist_cauchy.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistCauchy::DistCauchy() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistCauchy);
}

DistCauchy::DistCauchy(const DistCauchy& other) : Distribution(other) {}

DistCauchy::~DistCauchy() = default;

DistCauchy& DistCauchy::operator=(const DistCauchy& other) {
  Distribution::operator=(other);
  return *this;
}

int DistCauchy::ParameterNumber() { return 2; }

char* DistCauchy::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistCauchy::Name(char* buf, int size) { return brcdist::LoadText(34, buf, size); }

bool DistCauchy::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistCauchy::Variates(double*, int, rannum*, int) { return 3; }

void DistCauchy::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistCauchy::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistCauchy::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistCauchy::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistCauchy::ProbToPoint(double, int) { return 0.0; }

double DistCauchy::PointToProb(double, int) { return 0.0; }

int DistCauchy::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistCauchy::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistCauchy::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistCauchy::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistCauchy::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
