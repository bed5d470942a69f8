// The discrete uniform distribution on the integers minimum to maximum.
#include "distributions/discrete/dist_discreteuniform.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

DistDiscreteUniform::DistDiscreteUniform() {
  Type(kDistDiscrete);
  Bound(kBoundBoth);
  Index(kDistDiscreteUniform);
}

DistDiscreteUniform::DistDiscreteUniform(const DistDiscreteUniform& other) : Distribution(other) {}

DistDiscreteUniform::~DistDiscreteUniform() = default;

DistDiscreteUniform& DistDiscreteUniform::operator=(const DistDiscreteUniform& other) {
  Distribution::operator=(other);
  return *this;
}

int DistDiscreteUniform::ParameterNumber() { return 2; }

char* DistDiscreteUniform::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistDiscreteUniform::Name(char* buf, int size) { return brcdist::LoadText(5, buf, size); }

bool DistDiscreteUniform::Admissible() const { return P1() <= P2(); }

// ---- the operations below wait for the family's formulas ----

int DistDiscreteUniform::Variates(double*, int, rannum*, int) { return 3; }

void DistDiscreteUniform::Mom(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistDiscreteUniform::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  BoundEstimatorNotAvailable(doc, bound, 0);
}

void DistDiscreteUniform::Mle(tallyDoc* doc) { EstimatorNotAvailable(doc); }

void DistDiscreteUniform::MleBound(tallyDoc* doc, double bound) {
  BoundEstimatorNotAvailable(doc, bound, 0);
}

double DistDiscreteUniform::ProbToPoint(double, int) { return 0.0; }

double DistDiscreteUniform::PointToProb(double, int) { return 0.0; }

int DistDiscreteUniform::PointGenerator(int, double*, double*, double, double, int) { return -1; }

void DistDiscreteUniform::DisplayLimits(double* lo, double* hi) {
  if (lo != nullptr) *lo = 0.0;
  if (hi != nullptr) *hi = 0.0;
}

int DistDiscreteUniform::CalculateMoments(double* mean, double* sd, double* skewness,
                                          double* kurtosis) {
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int DistDiscreteUniform::CalculateParameters(double, double, double, double, int, bool) {
  return 0;
}

int DistDiscreteUniform::UpdateMoments(double*, double*, double*, double*, int, bool) { return 0; }
