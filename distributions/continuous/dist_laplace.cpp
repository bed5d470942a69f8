// The Laplace (double exponential) distribution: location theta, scale phi.
#include "distributions/continuous/dist_laplace.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistLaplace::DistLaplace() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistLaplace);
}

DistLaplace::DistLaplace(const DistLaplace& other) : Distribution(other) {}

DistLaplace::~DistLaplace() = default;

DistLaplace& DistLaplace::operator=(const DistLaplace& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLaplace::ParameterNumber() { return 2; }

char* DistLaplace::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistLaplace::Name(char* buf, int size) { return brcdist::LoadText(27, buf, size); }

bool DistLaplace::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistLaplace::Variates(double*, int, rannum*, int) { return 3; }

void DistLaplace::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLaplace::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistLaplace::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLaplace::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistLaplace::ProbToPoint(double, int) { return 0.0; }

double DistLaplace::PointToProb(double, int) { return 0.0; }

int DistLaplace::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistLaplace::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistLaplace::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistLaplace::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistLaplace::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
