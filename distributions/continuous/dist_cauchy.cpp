// The Cauchy distribution: location theta, scale lamda.
#include "distributions/continuous/dist_cauchy.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kNoMomentsId = 204;      // "CAUCHY MOMENTS: no moment estimates exist"
constexpr int kTiesId = 236;           // a pile of equal values
constexpr int kNoConvergenceId = 294;  // the equations were not solved
constexpr int kNoScaleId = 313;        // lamda not above 0

// The start value of lamda needs the order statistics from the third on.
constexpr int kFewestPoints = 6;

using brcdist::kPi;

// The target of the solver's callback. One calculation runs at a time in the
// process.
DistCauchy* g_cauchyTarget = nullptr;

// The solver works in units of the start values: theta = center + scale w[0],
// lamda = scale w[1], and the equations are multiplied by scale, so that its
// residual and step tests do not depend on the units of the data.
double g_center = 0.0;
double g_scale = 1.0;

void ScaledCauchyCallback(int count, double* w, double* f) {
  double v[2] = {g_center + g_scale * w[0], g_scale * w[1]};
  CauchyFuncCallback(count, v, f);
  f[0] *= g_scale;
  f[1] *= g_scale;
}

// x^2; beyond the range of doubles the checked power reports the overflow.
double Square(double x) {
  const double s = x * x;
  return std::isfinite(s) ? s : mx::pow(x, 2.0);
}

}  // namespace

void CauchyFuncTrampoline(int count, double* v, double* f, DistCauchy* object) {
  if (object != nullptr) {
    g_cauchyTarget = object;
    return;
  }
  if (g_cauchyTarget != nullptr) g_cauchyTarget->CauchyFunc(count, v, f);
}

void CauchyFuncCallback(int count, double* v, double* f) {
  CauchyFuncTrampoline(count, v, f, nullptr);
}

DistCauchy::DistCauchy() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistCauchy);
}

DistCauchy::DistCauchy(const DistCauchy& other) : Distribution(other), document(other.document) {}

DistCauchy::~DistCauchy() {
  if (g_cauchyTarget == this) g_cauchyTarget = nullptr;
}

DistCauchy& DistCauchy::operator=(const DistCauchy& other) {
  Distribution::operator=(other);
  document = other.document;
  return *this;
}

int DistCauchy::ParameterNumber() { return 2; }

char* DistCauchy::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistCauchy::Admissible() const {
  return P2() > 0 && std::isfinite(P1()) && std::isfinite(P2());
}

// ---------------------------------------------------------------------------
// Estimators

void DistCauchy::Mom(tallyDoc* doc) {
  RunEstimator(doc, [] { throw CalcException(kNoMomentsId); });
}

void DistCauchy::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistCauchy::CauchyFunc(int, double* v, double* f) {
  const int n = document != nullptr ? document->Size() : 0;
  const double theta = v[0];
  const double lamda = v[1];
  const double lamda2 = Square(lamda);
  double location = 0.0;
  double scale = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = document->InputValues()[i] - theta;
    const double q = lamda2 + Square(d);
    location += 2.0 * d / q;
    scale += 2.0 * lamda / q;
  }
  f[0] = location;
  f[1] = n / lamda - scale;
}

double DistCauchy::StartScale(const double* sorted, int n) {
  if (sorted == nullptr || n < kFewestPoints) return 0.0;
  // tan(pi (1 - w)) = -tan(pi w): each pair enters as one weighted
  // difference, which is exactly 0 for equal values.
  double s = 0.0;
  for (int i = 3; i <= n / 2; ++i) {
    const double w = (i - 1.5) / (n - 1);
    s += mx::tan(kPi * w) * (sorted[i - 1] - sorted[n - i]);
  }
  return n % 2 == 0 ? s / (-n - 4.0) : s / (-n - 5.0);
}

void DistCauchy::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const int n = doc->Size();
        // Fewer points leave no order statistics for the start value of lamda.
        if (n < kFewestPoints) throw CalcException(kNoConvergenceId);
        const std::vector<double>& work = doc->SortedValues();

        // Ties: the longest run of equal neighbours.
        int longest = 1;
        int run = 1;
        for (int i = 1; i < n; ++i) {
          run = work[i] == work[i - 1] ? run + 1 : 1;
          if (run > longest) longest = run;
        }
        if (longest >= n / 2) throw CalcException(kTiesId);

        const double theta = doc->InputMedian();
        const double lamda = StartScale(work.data(), n);
        if (!(lamda > 0) || !std::isfinite(lamda) || !std::isfinite(theta)) {
          throw CalcException(kNoConvergenceId);
        }

        document = doc;
        CauchyFuncTrampoline(0, nullptr, nullptr, this);
        g_center = theta;
        g_scale = lamda;
        double w[2] = {0.0, 1.0};
        int check = -1;
        BackNewton(w, 2, &check, &ScaledCauchyCallback);
        if (check < 0) throw CalcException(kNoConvergenceId);
        const double fittedTheta = theta + lamda * w[0];
        const double fittedLamda = lamda * w[1];
        if (!(fittedLamda > 0)) throw CalcException(kNoScaleId);
        P1(fittedTheta);
        P2(fittedLamda);
      },
      kNoConvergenceId);
}

void DistCauchy::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

// ---------------------------------------------------------------------------
// Variates and evaluations

int DistCauchy::Variates(double* out, int count, rannum* gen, int stream) {
  if (!(P2() > 0)) return 3;
  if (out == nullptr || gen == nullptr || count < 0) return 3;
  const double theta = P1();
  const double lamda = P2();
  const bool ok = GuardedVariates(out, count, gen, stream, [&] {
    for (int i = 0; i < count; ++i) {
      out[i] = theta + lamda * mx::tan(kPi * (gen->dRand(stream) - 0.5));
    }
  });
  return ok ? 1 : 3;
}

namespace {

double CauchyValue(double theta, double lamda, double x, int kind) {
  const double z = (x - theta) / lamda;
  if (kind == kFunctionDensity) return 1.0 / ((z * z + 1.0) * kPi * lamda);
  if (kind == kFunctionCumulative) return mx::atan(z) / kPi + 0.5;
  return 0.5 - mx::atan(z) / kPi;
}

}  // namespace

double DistCauchy::ProbToPoint(double p, int kind) {
  const double theta = P1();
  const double lamda = P2();
  return ContinuousProbToPoint(p, kind, 0.0, -DBL_MAX, DBL_MAX,
                               [&](double q) { return theta + lamda * mx::tan(kPi * (q - 0.5)); });
}

double DistCauchy::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistCauchy::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double theta = P1();
  const double lamda = P2();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, -DBL_MAX, DBL_MAX,
                               [&](double t, int k) { return CauchyValue(theta, lamda, t, k); });
}

int DistCauchy::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double theta = P1();
  const double lamda = P2();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, -DBL_MAX, DBL_MAX,
                                  [&](double t, int k) { return CauchyValue(theta, lamda, t, k); });
}

void DistCauchy::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1() - 5.0 * P2(), P1() + 5.0 * P2());
}

int DistCauchy::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  // No moment exists.
  return ViewerMoments(mean, sd, skewness, kurtosis,
                       [&] { SetMoments(mean, sd, skewness, kurtosis, kNoMoments); });
}

int DistCauchy::CalculateParameters(double, double, double, double, int, bool) {
  return ViewerParameters([] { return true; });
}

int DistCauchy::UpdateMoments(double*, double*, double*, double*, int, bool) {
  return ViewerMoments(nullptr, nullptr, nullptr, nullptr, [] {});
}
