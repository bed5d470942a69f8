// The inverse Gaussian distribution: location minimum, shape alpha, mean beta.
#include "distributions/continuous/dist_inversegaussian.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistInverseGaussian::DistInverseGaussian() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistInverseGaussian);
}

DistInverseGaussian::DistInverseGaussian(const DistInverseGaussian& other) : Distribution(other) {}

DistInverseGaussian::~DistInverseGaussian() = default;

DistInverseGaussian& DistInverseGaussian::operator=(const DistInverseGaussian& other) {
  Distribution::operator=(other);
  return *this;
}

int DistInverseGaussian::ParameterNumber() { return 3; }

char* DistInverseGaussian::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistInverseGaussian::Name(char* buf, int size) { return brcdist::LoadText(10, buf, size); }

bool DistInverseGaussian::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistInverseGaussian::Variates(double*, int, rannum*, int) { return 3; }

void DistInverseGaussian::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistInverseGaussian::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistInverseGaussian::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistInverseGaussian::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistInverseGaussian::ProbToPoint(double, int) { return 0.0; }

double DistInverseGaussian::PointToProb(double, int) { return 0.0; }

int DistInverseGaussian::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistInverseGaussian::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistInverseGaussian::CalculateMoments(double* mean, double* sd, double* skewness,
                                          double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistInverseGaussian::CalculateParameters(double, double, double, double, int, bool) {
  return 0;
}

int DistInverseGaussian::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
