// The Pearson type 6 distribution: location minimum, scale beta, shapes p and q.
#include "distributions/continuous/dist_pearson6.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistPearson6::DistPearson6() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistPearson6);
}

DistPearson6::DistPearson6(const DistPearson6& other) : Distribution(other) {}

DistPearson6::~DistPearson6() = default;

DistPearson6& DistPearson6::operator=(const DistPearson6& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPearson6::ParameterNumber() { return 4; }

char* DistPearson6::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistPearson6::Name(char* buf, int size) { return brcdist::LoadText(17, buf, size); }

bool DistPearson6::Admissible() const { return P2() > 0 && P3() > 0 && P4() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistPearson6::Variates(double*, int, rannum*, int) { return 3; }

void DistPearson6::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPearson6::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistPearson6::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPearson6::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistPearson6::ProbToPoint(double, int) { return 0.0; }

double DistPearson6::PointToProb(double, int) { return 0.0; }

int DistPearson6::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistPearson6::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistPearson6::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistPearson6::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistPearson6::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
