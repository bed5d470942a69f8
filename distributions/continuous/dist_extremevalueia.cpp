// The extreme value type IA distribution (largest values): location tau, scale beta.
#include "distributions/continuous/dist_extremevalueia.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistExtremeValueIA::DistExtremeValueIA() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistExtremeValueIA);
}

DistExtremeValueIA::DistExtremeValueIA(const DistExtremeValueIA& other) : Distribution(other) {}

DistExtremeValueIA::~DistExtremeValueIA() = default;

DistExtremeValueIA& DistExtremeValueIA::operator=(const DistExtremeValueIA& other) {
  Distribution::operator=(other);
  return *this;
}

int DistExtremeValueIA::ParameterNumber() { return 2; }

char* DistExtremeValueIA::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistExtremeValueIA::Name(char* buf, int size) { return brcdist::LoadText(23, buf, size); }

bool DistExtremeValueIA::Admissible() const { return P2() > 0; }

// ---- the operations below wait for the family's formulas ----

int DistExtremeValueIA::Variates(double*, int, rannum*, int) { return 3; }

void DistExtremeValueIA::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistExtremeValueIA::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistExtremeValueIA::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistExtremeValueIA::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistExtremeValueIA::ProbToPoint(double, int) { return 0.0; }

double DistExtremeValueIA::PointToProb(double, int) { return 0.0; }

int DistExtremeValueIA::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistExtremeValueIA::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistExtremeValueIA::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistExtremeValueIA::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistExtremeValueIA::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
