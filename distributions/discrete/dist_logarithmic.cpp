// The logarithmic series distribution on 1, 2, 3, ... with parameter theta.
#include "distributions/discrete/dist_logarithmic.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistLogarithmic::DistLogarithmic() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistLogarithmic);
}

DistLogarithmic::DistLogarithmic(const DistLogarithmic& other) : Distribution(other) {}

DistLogarithmic::~DistLogarithmic() = default;

DistLogarithmic& DistLogarithmic::operator=(const DistLogarithmic& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLogarithmic::ParameterNumber() { return 1; }

char* DistLogarithmic::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistLogarithmic::Name(char* buf, int size) { return brcdist::LoadText(30, buf, size); }

bool DistLogarithmic::Admissible() const { return P1() > 0 && P1() < 1; }

// ---- the operations below wait for the family's formulas ----

int DistLogarithmic::Variates(double*, int, rannum*, int) { return 3; }

void DistLogarithmic::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLogarithmic::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistLogarithmic::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistLogarithmic::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistLogarithmic::ProbToPoint(double, int) { return 0.0; }

double DistLogarithmic::PointToProb(double, int) { return 0.0; }

int DistLogarithmic::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistLogarithmic::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistLogarithmic::CalculateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistLogarithmic::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistLogarithmic::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
