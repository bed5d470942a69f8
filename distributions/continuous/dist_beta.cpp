// The beta distribution on [minimum, maximum] with shapes p and q.
#include "distributions/continuous/dist_beta.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistBeta::DistBeta() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistBeta);
}

DistBeta::DistBeta(const DistBeta& other) : Distribution(other) {}

DistBeta::~DistBeta() = default;

DistBeta& DistBeta::operator=(const DistBeta& other) {
  Distribution::operator=(other);
  return *this;
}

int DistBeta::ParameterNumber() { return 4; }

char* DistBeta::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistBeta::Name(char* buf, int size) { return brcdist::LoadText(3, buf, size); }

bool DistBeta::Admissible() const { return P1() < P2() && P3() > 0 && P4() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistBeta::Variates(double*, int, rannum*, int) { return 3; }

void DistBeta::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistBeta::MomBound(tallyDoc* doc, double bound) {
  // A bound above the data minimum is not refused here.
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistBeta::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistBeta::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistBeta::ProbToPoint(double, int) { return 0.0; }

double DistBeta::PointToProb(double, int) { return 0.0; }

int DistBeta::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistBeta::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistBeta::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistBeta::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistBeta::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
