// The uniform distribution on [minimum, maximum].
#include "distributions/continuous/dist_uniform.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistUniform::DistUniform() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistUniform);
}

DistUniform::DistUniform(const DistUniform& other) : Distribution(other) {}

DistUniform::~DistUniform() = default;

DistUniform& DistUniform::operator=(const DistUniform& other) {
  Distribution::operator=(other);
  return *this;
}

int DistUniform::ParameterNumber() { return 2; }

char* DistUniform::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistUniform::Name(char* buf, int size) { return brcdist::LoadText(20, buf, size); }

bool DistUniform::Admissible() const { return P1() < P2(); }

// ---- the operations below wait for the family's formulas ----

int DistUniform::Variates(double*, int, rannum*, int) { return 3; }

void DistUniform::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistUniform::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistUniform::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistUniform::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistUniform::ProbToPoint(double, int) { return 0.0; }

double DistUniform::PointToProb(double, int) { return 0.0; }

int DistUniform::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistUniform::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistUniform::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistUniform::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistUniform::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
