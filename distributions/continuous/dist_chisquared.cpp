// The chi-squared distribution: location minimum, nu degrees of freedom.
#include "distributions/continuous/dist_chisquared.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistChisquared::DistChisquared() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistChisquared);
}

DistChisquared::DistChisquared(const DistChisquared& other) : Distribution(other) {}

DistChisquared::~DistChisquared() = default;

DistChisquared& DistChisquared::operator=(const DistChisquared& other) {
  Distribution::operator=(other);
  return *this;
}

int DistChisquared::ParameterNumber() { return 2; }

char* DistChisquared::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistChisquared::Name(char* buf, int size) { return brcdist::LoadText(32, buf, size); }

bool DistChisquared::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistChisquared::Variates(double*, int, rannum*, int) { return 3; }

void DistChisquared::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistChisquared::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistChisquared::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistChisquared::MleBound(tallyDoc* doc, double bound) {
  // A bound above the data minimum is not refused here.
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistChisquared::ProbToPoint(double, int) { return 0.0; }

double DistChisquared::PointToProb(double, int) { return 0.0; }

int DistChisquared::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistChisquared::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistChisquared::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistChisquared::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistChisquared::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
