// The Pearson type 6 distribution: location minimum, scale beta, shapes p
// and q: its law (density, distribution function, quantile, variates,
// moments) and the moment fit. The likelihood fit is pearson6_fit.cpp.
//
// With z = (x - minimum) / beta the density is
// z^(p-1) (1 + z)^-(p+q) / (beta B(p, q)); the distribution function is the
// regularised incomplete beta function I_w(p, q) at w = z / (1 + z).
#include "distributions/continuous/dist_pearson6.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the moment estimators.
constexpr int kMomSkewnessId = 223;
constexpr int kMomBoundShapeId = 224;
constexpr int kMomFirstShapeId = 225;
constexpr int kMomShapeId = 226;

using brcdist::Put;

// The density (kind 0), distribution function (1) or upper tail (2) at
// t = x - minimum >= 0.
double FunctionValue(double t, int kind, double b, double p, double q) {
  if (kind == kFunctionDensity) {
    if (t <= 0.0 && p != 1.0) return p > 1.0 ? 0.0 : DBL_MAX;
    // The density is formed from its logarithm, which neither overflows in
    // the powers nor loses the tails.
    // W = Z / (1 + Z) is beta distributed: the density is that of W at
    // w = z / (1 + z) times dw/dz = 1 / (1 + z)^2, its logarithm formed
    // without cancellation at large shapes.
    const double z = t / b;
    if (!(z < DBL_MAX)) return 0.0;
    const double w = z / (1.0 + z);
    const double v = 1.0 / (1.0 + z);  // 1 - w, with its own digits
    double s;
    if (w > 0.0 && w <= 0.5) {
      s = lnbetadensity(p, q, w) - 2.0 * mx::log1p(z) - mx::log(b);
    } else if (v > 0.0 && v < 0.5) {
      s = lnbetadensity(q, p, v) - 2.0 * mx::log1p(z) - mx::log(b);
    } else {
      s = -(p + q) * mx::log1p(z) - betaln(p, q) - mx::log(b);
      if (p != 1.0) s += (p - 1.0) * mx::log(z);
    }
    if (s >= mx::log(DBL_MAX)) return DBL_MAX;
    if (s <= mx::log(DBL_MIN)) return 0.0;
    return mx::exp(s);
  }
  if (t <= 0.0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  // Both tails of the incomplete beta function at w = z / (1 + z), with
  // 1 - w = 1 / (1 + z) given apart so that neither end loses its digits.
  const double z = t / b;
  if (!(z < DBL_MAX)) return kind == kFunctionCumulative ? 1.0 : 0.0;
  double f;
  double u;
  betaitails(p, q, z / (1.0 + z), 1.0 / (1.0 + z), &f, &u);
  return NumberOrMathError(kind == kFunctionCumulative ? f : u, "betaitails", p, q);
}


}  // namespace

// ---------------------------------------------------------------------------
// The class

DistPearson6::DistPearson6() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistPearson6);
}

DistPearson6::DistPearson6(const DistPearson6& other) : Distribution(other) {}

DistPearson6::~DistPearson6() = default;

DistPearson6& DistPearson6::operator=(const DistPearson6& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPearson6::ParameterNumber() { return 4; }

char* DistPearson6::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistPearson6::Admissible() const { return P2() > 0 && P3() > 0 && P4() > 0; }

// ---- variates ----

int DistPearson6::Variates(double* out, int n, rannum* gen, int stream) {
  const double m = P1();
  const double b = P2();
  const double p = P3();
  const double q = P4();
  if (!(b > 0.0) || !(p > 0.0) || !(q > 0.0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator first(p);
    GammaVariateGenerator second(q);
    for (int i = 0; i < n; ++i) {
      const double y1 = first.Next(gen, stream);
      const double y2 = second.Next(gen, stream);
      // A second variate that underflows to 0 (tiny shapes) puts the value
      // beyond every double.
      const double v = y2 > 0.0 ? m + b * (y1 / y2) : DBL_MAX;
      out[i] = std::isfinite(v) ? v : DBL_MAX;
    }
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

namespace {

// The moment equations for a lower bound c: the shapes and the scale whose
// mean, variance and skewness are the data's.
struct MomentShapes {
  double d;
  double q;
};

MomentShapes SecondShape(tallyDoc* doc, double c) {
  const double d = doc->InputMean() - c;
  const double v = doc->InputVariance();
  const double s = doc->InputStandardDeviation();
  const double mu3 = doc->InputSkewness() * s * s * s;
  return {d, (2.0 * v * d * d + 3.0 * d * mu3 - 4.0 * v * v) / (d * mu3 - 2.0 * v * v)};
}

double FirstShape(tallyDoc* doc, double d, double q) {
  const double v = doc->InputVariance();
  return d * d * (q - 1.0) / ((q - 2.0) * v - d * d);
}

}  // namespace

void DistPearson6::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        if (!(doc->InputSkewness() > 0.0)) throw CalcException(kMomSkewnessId);
        const double c = doc->DubeyMin();
        const MomentShapes m = SecondShape(doc, c);
        if (!(m.q > 3.0)) throw CalcException(kMomShapeId);
        const double p = FirstShape(doc, m.d, m.q);
        if (!(p > 0.0)) throw CalcException(kMomFirstShapeId);
        P1(c);
        P2((m.q - 1.0) * m.d / p);
        P3(p);
        P4(m.q);
      },
      kMomShapeId);
}

void DistPearson6::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(
      doc, bound, kDistMomBoundAboveMinimumId,
      [&] {
        if (!(doc->InputSkewness() > 0.0)) throw CalcException(kMomSkewnessId);
        const MomentShapes m = SecondShape(doc, bound);
        // The fixed bound leaves the third moment free: 2 < q <= 3 is
        // accepted here.
        if (!(m.q > 2.0)) throw CalcException(kMomBoundShapeId);
        const double p = FirstShape(doc, m.d, m.q);
        if (!(p > 0.0)) throw CalcException(kMomFirstShapeId);
        P1(bound);
        P2((m.q - 1.0) * m.d / p);
        P3(p);
        P4(m.q);
      },
      kMomBoundShapeId);
}

void DistPearson6::StartPoint(tallyDoc* doc, double c, double* x) {
  const double x1 = doc->InputMinimum();
  const MomentShapes m = SecondShape(doc, c);
  double q = m.q;
  if (!(q > 3.0)) {
    q = 2.5;
  } else if (q >= 15.0) {
    q = 10.0;
  }
  double p = FirstShape(doc, m.d, q);
  if (!(p >= 1.0)) p = 0.5;
  double b1 = (q - 1.0) * m.d / p;
  const double b2 = (doc->InputMedian() - x1) * q / p;
  const double bm = b1 < b2 ? b1 : b2;
  const double mode = doc->InputMode();
  if (mode > x1) b1 = (q + 1.0) * (mode - x1) / p;
  double b0 = b1 < bm ? b1 : bm;
  if (!(b0 > 0.0)) b0 = 1.0;
  x[0] = c;
  x[1] = b0;
  x[2] = p;
  x[3] = q;
}

// ---- probability functions ----

double DistPearson6::ProbToPoint(double p, int kind) {
  const double m = P1();
  const double b = P2();
  const double sp = P3();
  const double sq = P4();
  if (!(b > 0.0) || !(sp > 0.0) || !(sq > 0.0)) return 0.0;
  // W = Z / (1 + Z) is beta distributed: its quantile w and 1 - w (each with
  // its own digits) give z = w / (1 - w), from both tails.
  return ContinuousProbToPoint(p, kind, 0.0, m, kOpenEnd, [&](double f, double q) {
    // Outside 0 to 1 the point is the nearer end of the support.
    if (!(f > 0.0)) return m;
    if (!(q > 0.0)) return DBL_MAX;
    double v = 0.0;
    const double w = NumberOrMathError(betaquantile(f, q, sp, sq, &v), "betaquantile", sp, sq);
    if (!(v > 0.0)) return DBL_MAX;
    const double z = w / v;
    if (!(z < DBL_MAX)) return DBL_MAX;
    const double x = m + b * z;
    return x < DBL_MAX ? x : DBL_MAX;
  });
}

double DistPearson6::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistPearson6::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double m = P1();
  const double b = P2();
  const double p = P3();
  const double q = P4();
  if (!(b > 0.0) || !(p > 0.0) || !(q > 0.0)) return FillValues(out, n, 0.0);
  // Below the support the answer needs no calculation and leaves the error
  // state alone.
  ContinuousPointsToProbs(
      x, n, out, kind, 0.0, m, kOpenEnd,
      [&](double v, int k) { return FunctionValue(v - m, k, b, p, q); },
      [&](double v) { return v < m; });
}

int DistPearson6::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double m = P1();
  const double b = P2();
  const double p = P3();
  const double q = P4();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, m, kOpenEnd, [&](double v, int k) {
    return FunctionValue(v - m, k, b, p, q);
  });
}

void DistPearson6::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1(), P1() + 4.0 * P2() * P3() / P4());
}

// ---- viewer ----

namespace {

// Standard deviation, skewness and excess kurtosis of the shapes p and q and
// the scale b; DBL_MIN where the moment does not exist.
void HigherMoments(double b, double p, double q, double* sd, double* skewness, double* kurtosis) {
  // b / (q - 1) sqrt(p (p + q - 1) / (q - 2)), with no square that leaves
  // the doubles.
  Put(sd, q > 2.0 ? b / (q - 1.0) * mx::sqrt(p) * mx::sqrt((p + q - 1.0) / (q - 2.0)) : DBL_MIN);
  Put(skewness, q > 3.0 ? mx::sqrt(4.0 * (q - 2.0) * (2.0 * p + q - 1.0) * (2.0 * p + q - 1.0) /
                                   ((q - 3.0) * (q - 3.0) * p * (p + q - 1.0)))
                        : DBL_MIN);
  if (q > 4.0) {
    const double q1 = q - 1.0;
    const double K = p * p * p * (q + 5.0) + 2.0 * p * p * (q + 5.0) * q1 +
                     p * q1 * q1 * (q + 7.0) + 2.0 * q1 * q1 * q1;
    const double r = p + q - 1.0;
    Put(kurtosis, 3.0 * (q - 2.0) * K / (r * r * p * (q - 3.0) * (q - 4.0)) - 3.0);
  } else {
    Put(kurtosis, DBL_MIN);
  }
}

}  // namespace

int DistPearson6::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double b = P2();
    const double p = P3();
    const double q = P4();
    Put(mean, q > 1.0 ? P1() + b * p / (q - 1.0) : DBL_MIN);
    HigherMoments(b, p, q, sd, skewness, kurtosis);
  });
}

int DistPearson6::CalculateParameters(double mean, double sd, double skewness, double kurtosis,
                                      int which, bool fixBound) {
  return ViewerParameters([&] {
    const double m0 = P1();
    const double b0 = P2();
    const double p0 = P3();
    const double q0 = P4();
    const double d = mean - m0;
    double m = m0;
    double b = b0;
    double p = p0;
    double q = q0;

    // The mean alone: the shapes stay.
    auto ruleM = [&] {
      b = (q0 - 1.0) * d / p0;
      p = p0;
      q = q0;
      return b > 0.0;
    };
    // The mean and the standard deviation: the scale stays.
    auto ruleD = [&] {
      q = (d * d + d * b0 + 2.0 * sd * sd) / (sd * sd);
      if (!(q > 2.0)) return false;
      p = (q - 1.0) * d / b0;
      b = b0;
      return true;
    };
    // The mean, standard deviation and skewness: the bound stays.
    auto ruleS = [&] {
      const double v = sd * sd;
      const double mu3 = skewness * v * sd;
      const double shape =
          (2.0 * d * d * v + 3.0 * d * mu3 - 4.0 * v * v) / (d * mu3 - 2.0 * v * v);
      if (!(shape > 1.0) || (shape <= 2.0 && which == 2) || (shape <= 3.0 && which == 3)) {
        return false;
      }
      if (shape <= 2.0) return ruleM();
      if (shape <= 3.0) return ruleD();
      q = shape;
      p = d * d * (q - 1.0) / (v * (q - 2.0) - d * d);
      if (!(p > 0.0)) return false;
      b = (q - 1.0) * d / p;
      return true;
    };
    // All four moments: the bound follows.
    auto ruleK = [&] {
      const double b1 = skewness * skewness;
      const double b2 = kurtosis + 3.0;
      const double r = -6.0 * (b2 - b1 - 1.0) / (2.0 * b2 - 3.0 * b1 - 6.0);
      if (!(r < 0.0)) return false;
      const double N = b1 / ((r + 2.0) * (r + 2.0) * b1 + 16.0 * (r + 1.0));
      if (!(N > 0.0)) return false;
      const double root = mx::sqrt(N) * r * (r + 2.0);
      const double a1 = ((r - 2.0) + root) / 2.0;
      const double first = a1 + 1.0;
      if (!(first > 0.0)) return false;
      const double a2 = (root - (r - 2.0)) / 2.0;
      const double second = a2 - a1 - 1.0;
      if (!(second > 1.0) || (second <= 2.0 && which == 2) || (second <= 3.0 && which == 3) ||
          (second <= 4.0 && which == 4)) {
        return false;
      }
      if (second <= 2.0) return ruleM();
      if (second <= 3.0) return ruleD();
      if (second <= 4.0) return ruleS();
      p = first;
      q = second;
      const double b2Scale = sd * sd * (q - 1.0) * (q - 1.0) * (q - 2.0) / (p * (p + q - 1.0));
      if (!(b2Scale > 0.0)) return false;
      b = mx::sqrt(b2Scale);
      m = mean - b * p / (q - 1.0);
      return true;
    };

    bool solved;
    if (sd == DBL_MIN) {
      solved = ruleM();
    } else if (skewness == DBL_MIN) {
      solved = ruleD();
    } else if (fixBound || kurtosis == DBL_MIN) {
      solved = ruleS();
    } else {
      solved = ruleK();
    }
    // Moments that admit no Pearson 6 distribution are refused.
    if (!solved || !std::isfinite(m) || !std::isfinite(b) || !std::isfinite(p) ||
        !std::isfinite(q) || !(b > 0.0) || !(p > 0.0) || !(q > 0.0)) {
      return false;
    }
    P1(m);
    P2(b);
    P3(p);
    P4(q);
    return true;
  });
}

int DistPearson6::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                bool) {
  // The mean is the viewer's own.
  return ViewerMoments(mean, sd, skewness, kurtosis,
                       [&] { HigherMoments(P2(), P3(), P4(), sd, skewness, kurtosis); });
}
