// The extreme value type IB distribution (smallest values): location tau, scale beta.
#include "distributions/continuous/dist_extremevalueib.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistExtremeValueIB::DistExtremeValueIB() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistExtremeValueIB);
}

DistExtremeValueIB::DistExtremeValueIB(const DistExtremeValueIB& other) : Distribution(other) {}

DistExtremeValueIB::~DistExtremeValueIB() = default;

DistExtremeValueIB& DistExtremeValueIB::operator=(const DistExtremeValueIB& other) {
  Distribution::operator=(other);
  return *this;
}

int DistExtremeValueIB::ParameterNumber() { return 2; }

char* DistExtremeValueIB::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistExtremeValueIB::Name(char* buf, int size) { return brcdist::LoadText(24, buf, size); }

bool DistExtremeValueIB::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistExtremeValueIB::Variates(double*, int, rannum*, int) { return 3; }

void DistExtremeValueIB::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistExtremeValueIB::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistExtremeValueIB::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistExtremeValueIB::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistExtremeValueIB::ProbToPoint(double, int) { return 0.0; }

double DistExtremeValueIB::PointToProb(double, int) { return 0.0; }

int DistExtremeValueIB::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistExtremeValueIB::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistExtremeValueIB::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistExtremeValueIB::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistExtremeValueIB::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
