/*
 * Implements a uniform law on [P1, P2] by handing small callables with its closed forms to the
 * framework's drivers and guards. A test's work hook runs inside those callables, so whatever it
 * throws, raises or stores meets the same handling as a real family's code. Estimators go through
 * the estimation driver, evaluations through the continuous frame, and moments and parameter
 * solving through the viewer wrappers. The libraries these need are opened by a test environment
 * registered during static initialisation.
 */
#include "support.h"

#include <cmath>

#include "shared/checkedmath.h"

namespace {

// The error log, the numerical library (the families' special functions in
// the batch tests), the distributions and the statistics document: the
// framework's tests need no random numbers.
const auto* const g_environment =
    AddLibraryEnvironment("dist", {{&OpenBrclogInterface, &kBrclogInterfaceId},
                                   {&OpenBrcmathInterface, &kBrcmathInterfaceId},
                                   {&OpenBrcdistInterface, &kBrcdistInterfaceId},
                                   {&OpenTallydocInterface, &kTallydocInterfaceId}});

}  // namespace

// ---------------------------------------------------------------------------

int Probe::destroyed = 0;

Probe::Probe() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistUniform);
}

Probe::~Probe() { ++destroyed; }

char* Probe::Name(char* buf, int size) { return DistributionName(buf, kDistUniform, size); }

// The generator only passes through to the guard; the values are the midpoints of n equal cells,
// for example 0.5, 1.5, 2.5, 3.5 for n = 4 on [0, 4].
int Probe::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Admissible()) return 3;
  bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      out[i] = P1() + (P2() - P1()) * (i + 0.5) / n;
      if (i == n / 2 && work) work(*this);
    }
  });
  return ok ? 1 : 3;
}

void Probe::Mom(tallyDoc* doc) {
  auto step = [&] {
    if (work) work(*this);
  };
  RunEstimator(doc, step, inadmissibleId);  // a named callable works as well
}

// The bound is stored inside the callable because the driver clears P1 first and leaves it at 0
// when it refuses the bound.
void Probe::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    P1(bound);
    if (work) work(*this);
  });
}

void Probe::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        if (work) work(*this);
      },
      inadmissibleId);
}

void Probe::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMleBoundAboveMinimumId, [&] {
    P1(bound);
    if (work) work(*this);
  });
}

double Probe::ProbToPoint(double p, int kind) {
  return ContinuousProbToPoint(p, kind, -1.0, P1(), P2(), [&](double q) {
    if (work) work(*this);
    return P1() + q * (P2() - P1());
  });
}

namespace {

// A kind other than density and cumulative falls through to the upper tail, so unknown kinds have
// to be answered before this is called. A negative densityAtLower means no pole is marked.
double UniformValue(const Probe& probe, double x, int kind) {
  const double a = probe.P1();
  const double b = probe.P2();
  if (kind == kFunctionDensity) {
    if (x == a && probe.densityAtLower >= 0) return probe.densityAtLower;
    return 1.0 / (b - a);
  }
  if (kind == kFunctionCumulative) return (x - a) / (b - a);
  return (b - x) / (b - a);
}

}  // namespace

// Going through the batch makes faultAt and the work hook apply to single points too.
double Probe::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void Probe::PointsToProbs(const double* x, int n, double* out, int kind) {
  const auto value = [&](double t, int k) {
    if (work) work(*this);
    if (t == faultAt) {
      volatile double minusOne = -1.0;
      mx::sqrt(minusOne);
    }
    return UniformValue(*this, t, k);
  };
  ContinuousPointsToProbs(x, n, out, kind, -1.0, P1(), P2(), value);
}

int Probe::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, P1(), P2(), [&](double t, int k) {
    if (work) work(*this);
    return UniformValue(*this, t, k);
  });
}

void Probe::DisplayLimits(double* lo, double* hi) {
  *lo = P1();
  *hi = P2();
}

int Probe::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    *mean = (P1() + P2()) / 2;
    if (work) work(*this);
    *sd = (P2() - P1()) / std::sqrt(12.0);
    *skewness = 0.0;
    *kurtosis = -1.2;
  });
}

// A uniform law has sd = (b - a) / sqrt(12), so each end lies sd * sqrt(3) from the mean. The ends
// are stored even when sd is not positive; the wrapper restores them on false.
int Probe::CalculateParameters(double mean, double sd, double, double, int, bool) {
  return SolveParameters([&](Probe& p) {
    const double half = sd * std::sqrt(3.0);
    p.P1(mean - half);
    p.P2(mean + half);
    return sd > 0;
  });
}

int Probe::SolveParameters(const std::function<bool(Probe&)>& step) {
  return ViewerParameters([&] { return step(*this); });
}

int Probe::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int, bool) {
  return CalculateMoments(mean, sd, skewness, kurtosis);
}
