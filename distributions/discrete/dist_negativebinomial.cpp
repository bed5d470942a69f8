// The negative binomial distribution: failures before the k-th success of probability p.
#include "distributions/discrete/dist_negativebinomial.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistNegativeBinomial::DistNegativeBinomial() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistNegativeBinomial);
}

DistNegativeBinomial::DistNegativeBinomial(const DistNegativeBinomial& other)
    : Distribution(other) {}

DistNegativeBinomial::~DistNegativeBinomial() = default;

DistNegativeBinomial& DistNegativeBinomial::operator=(const DistNegativeBinomial& other) {
  Distribution::operator=(other);
  return *this;
}

int DistNegativeBinomial::ParameterNumber() { return 2; }

char* DistNegativeBinomial::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistNegativeBinomial::Name(char* buf, int size) { return brcdist::LoadText(13, buf, size); }

bool DistNegativeBinomial::Admissible() const { return P1() > 0 && P2() > 0 && P2() <= 1; }

// ---- the operations below wait for the family's formulas ----

int DistNegativeBinomial::Variates(double*, int, rannum*, int) { return 3; }

void DistNegativeBinomial::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistNegativeBinomial::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistNegativeBinomial::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistNegativeBinomial::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistNegativeBinomial::ProbToPoint(double, int) { return 0.0; }

double DistNegativeBinomial::PointToProb(double, int) { return 0.0; }

int DistNegativeBinomial::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistNegativeBinomial::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistNegativeBinomial::CalculateMoments(double* mean, double* sd, double* skewness,
                                           double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistNegativeBinomial::CalculateParameters(double, double, double, double, int, bool) {
  return 0;
}

int DistNegativeBinomial::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
