// The Johnson SB distribution on [minimum, minimum + lamda] with shapes gamma and delta.
#include "distributions/continuous/dist_johnsonsb.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistJohnsonSB::DistJohnsonSB() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistJohnsonSB);
}

DistJohnsonSB::DistJohnsonSB(const DistJohnsonSB& other) : Distribution(other) {}

DistJohnsonSB::~DistJohnsonSB() = default;

DistJohnsonSB& DistJohnsonSB::operator=(const DistJohnsonSB& other) {
  Distribution::operator=(other);
  return *this;
}

int DistJohnsonSB::ParameterNumber() { return 4; }

char* DistJohnsonSB::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistJohnsonSB::Name(char* buf, int size) { return brcdist::LoadText(25, buf, size); }

bool DistJohnsonSB::Admissible() const { return P2() > 0 && P4() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistJohnsonSB::Variates(double*, int, rannum*, int) { return 3; }

void DistJohnsonSB::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistJohnsonSB::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistJohnsonSB::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistJohnsonSB::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistJohnsonSB::ProbToPoint(double, int) { return 0.0; }

double DistJohnsonSB::PointToProb(double, int) { return 0.0; }

int DistJohnsonSB::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistJohnsonSB::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistJohnsonSB::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistJohnsonSB::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistJohnsonSB::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
