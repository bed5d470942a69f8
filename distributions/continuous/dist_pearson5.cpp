// The Pearson type 5 distribution: location minimum, shape alpha, scale beta.
#include "distributions/continuous/dist_pearson5.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistPearson5::DistPearson5() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistPearson5);
}

DistPearson5::DistPearson5(const DistPearson5& other) : Distribution(other) {}

DistPearson5::~DistPearson5() = default;

DistPearson5& DistPearson5::operator=(const DistPearson5& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPearson5::ParameterNumber() { return 3; }

char* DistPearson5::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistPearson5::Name(char* buf, int size) { return brcdist::LoadText(16, buf, size); }

bool DistPearson5::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistPearson5::Variates(double*, int, rannum*, int) { return 3; }

void DistPearson5::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPearson5::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistPearson5::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistPearson5::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistPearson5::ProbToPoint(double, int) { return 0.0; }

double DistPearson5::PointToProb(double, int) { return 0.0; }

int DistPearson5::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistPearson5::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistPearson5::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistPearson5::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistPearson5::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
