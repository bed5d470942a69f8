// The triangular distribution on [minimum, maximum] with its mode.
#include "distributions/continuous/dist_triangular.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistTriangular::DistTriangular() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistTriangular);
}

DistTriangular::DistTriangular(const DistTriangular& other) : Distribution(other) {}

DistTriangular::~DistTriangular() = default;

DistTriangular& DistTriangular::operator=(const DistTriangular& other) {
  Distribution::operator=(other);
  return *this;
}

int DistTriangular::ParameterNumber() { return 3; }

char* DistTriangular::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistTriangular::Name(char* buf, int size) { return brcdist::LoadText(19, buf, size); }

bool DistTriangular::Admissible() const { return P1() <= P3() && P3() <= P2() && P1() < P2(); }

// ---- the operations below wait for the family's formulas ----

int DistTriangular::Variates(double*, int, rannum*, int) { return 3; }

void DistTriangular::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistTriangular::MomBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMomBoundAboveMinimumId);
}

void DistTriangular::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistTriangular::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, kDistMleBoundAboveMinimumId);
}

double DistTriangular::ProbToPoint(double, int) { return 0.0; }

double DistTriangular::PointToProb(double, int) { return 0.0; }

int DistTriangular::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistTriangular::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistTriangular::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistTriangular::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistTriangular::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
