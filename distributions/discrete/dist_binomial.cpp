// The binomial distribution: successes in n trials of success probability p.
#include "distributions/discrete/dist_binomial.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistBinomial::DistBinomial() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistBinomial);
}

DistBinomial::DistBinomial(const DistBinomial& other) : Distribution(other) {}

DistBinomial::~DistBinomial() = default;

DistBinomial& DistBinomial::operator=(const DistBinomial& other) {
  Distribution::operator=(other);
  return *this;
}

int DistBinomial::ParameterNumber() { return 2; }

char* DistBinomial::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistBinomial::Name(char* buf, int size) { return brcdist::LoadText(4, buf, size); }

bool DistBinomial::Admissible() const { return P1() >= 1 && P2() >= 0 && P2() <= 1; }

// ---- the operations below wait for the family's formulas ----

int DistBinomial::Variates(double*, int, rannum*, int) { return 3; }

void DistBinomial::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistBinomial::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistBinomial::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistBinomial::MleBound(tallyDoc*, double) {
  // The binomial refusal is stored without an exception, so nothing is
  // logged.
  CalcError(0);
  P1(0);
  P2(0);
  P3(0);
  P4(0);
  EstimateDone(false);
  CalcError(kDistDiscreteBoundId);
}

double DistBinomial::ProbToPoint(double, int) { return 0.0; }

double DistBinomial::PointToProb(double, int) { return 0.0; }

int DistBinomial::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistBinomial::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistBinomial::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistBinomial::CalculateParameters(double, double, double, double, int, bool) { return 0; }

int DistBinomial::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
