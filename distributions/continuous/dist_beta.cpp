// The beta distribution on [minimum, maximum] with shapes p and q: its law
// (density, distribution function, quantile, variates, moments) and the
// moment fit. The likelihood fit is beta_fit.cpp (with beta_likelihood.cpp,
// beta_near_normal.cpp and beta_normal_ridge.cpp).
#include "distributions/continuous/dist_beta.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "distributions/catalogue.h"
#include "distributions/continuous/beta_moments.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message id of the moment estimators.
constexpr int kMomUnsuitableId = 200;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using beta_moments::FourMomentSolution;
using beta_moments::FourMoments;
using beta_moments::MomentEnds;
using beta_moments::MomentRatio;
using beta_moments::MomentSolution;
using beta_moments::StartInOrder;
using beta_moments::TwoMomentSolution;

}  // namespace

DistBeta::DistBeta() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistBeta);
}

DistBeta::DistBeta(const DistBeta& other) : Distribution(other) {}

DistBeta::~DistBeta() = default;

DistBeta& DistBeta::operator=(const DistBeta& other) {
  Distribution::operator=(other);
  return *this;
}

int DistBeta::ParameterNumber() { return 4; }

char* DistBeta::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistBeta::Admissible() const {
  return std::isfinite(P1()) && std::isfinite(P2()) && P1() < P2() && P3() > 0 && P4() > 0 &&
         std::isfinite(P3()) && std::isfinite(P4());
}

// ---- variates ----

int DistBeta::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (out == nullptr || gen == nullptr) return 3;
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator first(p);
    GammaVariateGenerator second(q);
    // Only shapes below 1 can give a draw that underflows to 0.
    const bool needLogs = p < 1.0 || q < 1.0;
    for (int i = 0; i < n; ++i) {
      double log1 = 0.0;
      double log2 = 0.0;
      const double g1 = first.Next(gen, stream, needLogs ? &log1 : nullptr);
      const double g2 = second.Next(gen, stream, needLogs ? &log2 : nullptr);
      double ratio;
      if (g1 + g2 > 0.0) {
        ratio = g1 / (g1 + g2);
      } else {
        // Both draws underflowed: their ratio from the logarithms.
        const double d = log2 - log1;
        if (d > 0.0) {
          const double e = mx::exp(-d);
          ratio = e / (1.0 + e);
        } else {
          ratio = 1.0 / (1.0 + mx::exp(d));
        }
      }
      out[i] = min + (max - min) * ratio;
    }
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

namespace {

// The moment solution of the data of `doc` (the lower end at *bound where
// one is given) as fit's parameters.
void StoreMomentSolution(DistBeta& fit, tallyDoc* doc, const double* bound) {
  MomentEnds e;
  if (!MomentSolution(doc, bound, false, &e) || !StartInOrder(e.min, e.max, e.p, e.q)) {
    throw CalcException(kMomUnsuitableId);
  }
  fit.P1(e.min);
  fit.P2(e.max);
  fit.P3(e.p);
  fit.P4(e.q);
}

}  // namespace

void DistBeta::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { StoreMomentSolution(*this, doc, nullptr); }, kMomUnsuitableId);
}

void DistBeta::MomBound(tallyDoc* doc, double bound) {
  // The bound is not compared with the data minimum.
  RunBoundEstimator(
      doc, bound, 0, [&] { StoreMomentSolution(*this, doc, &bound); }, kMomUnsuitableId);
}

// ---- probability functions ----

double DistBeta::ProbToPoint(double prob, int kind) {
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  // Both tails go to the quantile, which solves in the smaller one; the
  // point is taken from the nearer end, so that it keeps its digits there.
  return ContinuousProbToPoint(prob, kind, 0.0, min, max, [&](double f, double u) {
    double y = 0.0;
    const double z = NumberOrMathError(betaquantile(f, u, p, q, &y), "betaquantile", p, q);
    // The width in halves where it passes the largest double.
    const double h = std::isfinite(max - min) ? 1.0 : 0.5;
    const double halved = max * h - min * h;
    const double x = z <= 0.5 ? (min * h + halved * z) / h : (max * h - halved * y) / h;
    return x < min ? min : (x > max ? max : x);
  });
}

namespace {

// The beta density at x in [min, max], with z = (x - min) / (max - min) and
// y = (max - x) / (max - min) both taken from the distances to the ends, so
// that the density near either end keeps its digits.
double BetaDensity(double x, double min, double max, double p, double q) {
  // The distances in halves where the range passes the largest double.
  const double h = std::isfinite(max - min) ? 1.0 : 0.5;
  const double halved = max * h - min * h;
  double z = (x * h - min * h) / halved;
  double y = (max * h - x * h) / halved;
  if (z > 1.0) z = 1.0;
  if (y < 0.0) y = 0.0;
  if (p == 1.0 && q == 1.0) return h / halved;
  if (p < 1.0 && z == 0.0) return DBL_MAX;
  if (q < 1.0 && y == 0.0) return DBL_MAX;
  const double d = halved * beta(p, q) / h;
  if (p == 1.0 && d != 0.0) return mx::pow(y, q - 1.0) / d;
  if (q == 1.0 && d != 0.0) return mx::pow(z, p - 1.0) / d;
  if (p > 50.0 || q > 50.0 || d == 0.0 || !std::isfinite(d)) {
    // The logarithmic form for shapes whose beta function leaves the range
    // of the doubles, from the nearer end.
    if (z <= 0.0 || y <= 0.0) return 0.0;
    const double l = (z <= 0.5 ? lnbetadensity(p, q, z) : lnbetadensity(q, p, y)) -
                     (mx::log(halved) - mx::log(h));
    return l < mx::log(DBL_MIN) ? 0.0 : mx::exp(l);
  }
  return mx::pow(z, p - 1.0) * mx::pow(y, q - 1.0) / d;
}

// The distribution function (kind 1) or upper tail (kind 2) at t in
// [min, max], both from one incomplete beta function at the point given by
// its distances from both ends, so that the tail near either end keeps its
// digits.
double BetaTail(double t, int kind, double min, double max, double p, double q) {
  // The distances in halves where the range passes the largest double.
  const double h = std::isfinite(max - min) ? 1.0 : 0.5;
  const double halved = max * h - min * h;
  double f;
  double u;
  betaitails(p, q, (t * h - min * h) / halved, (max * h - t * h) / halved, &f, &u);
  return NumberOrMathError(kind == kFunctionCumulative ? f : u, "betaitails", p, q);
}

}  // namespace

double DistBeta::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistBeta::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, min, max, [&](double t, int which) {
    if (which == kFunctionDensity) return BetaDensity(t, min, max, p, q);
    return BetaTail(t, which, min, max, p, q);
  });
}

int DistBeta::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  const int result =
      ContinuousPointGenerator(n, x, y, lo, hi, kind, min, max, [&](double t, int which) {
        if (which == kFunctionDensity) {
          const double d = BetaDensity(t, min, max, p, q);
          return d < 0.0 ? 0.0 : d;
        }
        return BetaTail(t, which, min, max, p, q);
      });
  if (result == 0 && kind == kFunctionDensity && n > 0) {
    // The last grid point ends at the maximum, where a shape q below 1 has
    // its pole.
    if (x[n - 1] > max) x[n - 1] = max;
    if (hi >= max && q < 1.0) y[n - 1] = DBL_MAX;
  }
  return result;
}

void DistBeta::DisplayLimits(double* lo, double* hi) {
  const double half = (P2() - P1()) / 2.0;
  PutLimits(lo, hi, P1() - half, P2() + half);
}

// ---- viewer ----

namespace {

void BetaShapeMoments(double p, double q, double* skewness, double* kurtosis) {
  const double s = p + q;
  double g1 = mx::sqrt(4.0 * (q - p) * (q - p) * (s + 1.0) / ((s + 2.0) * (s + 2.0) * p * q));
  if (p > q) g1 = -g1;
  *skewness = MomentOrMissing(g1);
  *kurtosis = MomentOrMissing(
      3.0 * (s + 1.0) * (2.0 * s * s + p * q * (s - 6.0)) / (p * q * (s + 2.0) * (s + 3.0)) - 3.0);
}

}  // namespace

int DistBeta::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double p = P3();
    const double q = P4();
    const double s = p + q;
    const double w = P2() - P1();
    *mean = MomentOrMissing(P1() + w * p / s);
    // |w| sqrt(p q / (s^2 (s + 1))), with no product that leaves the
    // doubles.
    *sd = MomentOrMissing(std::fabs(w) * mx::sqrt(p / s) * mx::sqrt(q / s) / mx::sqrt(s + 1.0));
    BetaShapeMoments(p, q, skewness, kurtosis);
  });
}

int DistBeta::CalculateParameters(double mean, double sd, double skewness, double kurtosis, int,
                                  bool fixBound) {
  return ViewerParameters([&] {
    if (fixBound) {
      const double min = P1();
      const double max = P2();
      if (!(min < mean && mean < max)) return false;
      double p;
      double q;
      TwoMomentSolution(min, max, mean, sd * sd, &p, &q);
      if (!(p > 0.0 && q > 0.0)) return false;
      P3(p);
      P4(q);
      return true;
    }
    const double b1 = skewness * skewness;
    const double b2 = kurtosis + 3.0;
    if (6.0 * (b2 - b1 - 1.0) == 0.0 || 6.0 + 3.0 * b1 - 2.0 * b2 == 0.0) return false;
    const double r = MomentRatio(skewness, kurtosis);
    if (!(r > 0.0)) return false;
    double p;
    double q;
    FourMoments f{kNaN, kNaN, kNaN};
    if (skewness == 0.0) {
      p = q = r / 2.0;
      f = FourMomentSolution(r, skewness, sd);
    } else {
      f = FourMomentSolution(r, skewness, sd);
      p = f.p;
      q = f.q;
    }
    if (!(p > 0.0 && q > 0.0)) return false;
    const double min = mean - f.range * p / (p + q);
    const double max = min + f.range;
    auto inRange = [](double v) {
      const double a = std::fabs(v);
      return a >= 1e-100 && a <= 1e99;
    };
    if (!inRange(min) || !inRange(max)) return false;
    P1(min);
    P2(max);
    P3(p);
    P4(q);
    return true;
  });
}

int DistBeta::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                            bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (fixBound) BetaShapeMoments(P3(), P4(), skewness, kurtosis);
  });
}
