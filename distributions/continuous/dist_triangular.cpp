// The triangular distribution on [a, b] with mode c: density 2 (x - a) / r
// up to c and 2 (b - x) / s above it, with r = (c - a)(b - a) and
// s = (b - c)(b - a).
// Its law (density, distribution function, quantile, variates, moments)
// and the moment fit; the likelihood fit is triangular_fit.cpp.
#include "distributions/continuous/dist_triangular.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// The largest skewness of a triangle, 2 sqrt(2) / 5 (mode at the minimum),
// and that value as the viewer shows it at three digits.
constexpr double kMaxSkewness = 0.5656854249492381;
constexpr double kShownMaxSkewness = 0.566;
// The excess kurtosis of every triangle.
constexpr double kKurtosis = 2.4 - 3.0;

// ProbToPoint and PointToProb answer this while the parameters are not
// admissible.
constexpr double kRefusal = 0.0;

using brcdist::Put;

// The distances of a triangle, multiplied by h: 1, or 1/2 where the width
// passes the largest double, so that none of them overflows.
struct TriangleWidths {
  TriangleWidths(double a, double b, double c)
      : h(std::isfinite(b - a) ? 1.0 : 0.5), w(b * h - a * h), l(c * h - a * h), r(b * h - c * h) {}
  double h;
  double w;  // (b - a) h
  double l;  // (c - a) h
  double r;  // (b - c) h
};

// The density, distribution function or upper tail at x in [a, b], from
// ratios of the distances (no product of two distances is formed).
class TriangularValue {
 public:
  TriangularValue(double a, double b, double c)
      : a_(a), b_(b), c_(c), h_(TriangleWidths(a, b, c).h), w_(TriangleWidths(a, b, c).w),
        l_(TriangleWidths(a, b, c).l), r_(TriangleWidths(a, b, c).r) {}

  double operator()(double x, int kind) const {
    const double low = x * h_ - a_ * h_;   // (x - a) h
    const double high = b_ * h_ - x * h_;  // (b - x) h
    switch (kind) {
      case kFunctionDensity:
        if (x < a_ || x > b_) return 0.0;
        if ((c_ == a_ && x == a_) || (c_ == b_ && x == b_)) return 2.0 * h_ / w_;
        if (x > c_) return 2.0 * h_ * (high / w_) / r_;
        return 2.0 * h_ * (low / w_) / l_;
      case kFunctionCumulative:
        if (x <= a_) return 0.0;
        if (x >= b_) return 1.0;
        if (x > c_) return 1.0 - (high / w_) * (high / r_);
        return (low / w_) * (low / l_);
      case kFunctionUpperTail:
        if (x <= a_) return 1.0;
        if (x >= b_) return 0.0;
        if (x > c_) return (high / w_) * (high / r_);
        return 1.0 - (low / w_) * (low / l_);
      default:
        return 0.0;
    }
  }

 private:
  double a_;
  double b_;
  double c_;
  double h_;  // 1, or 1/2 for a width beyond the doubles
  double w_;  // (b - a) h
  double l_;  // (c - a) h
  double r_;  // (b - c) h
};

// The standard deviation and the skewness (the third standardised moment)
// of the triangle (a, b, c).
double SpreadSquare(double a, double b, double c) {
  // a^2 + b^2 + c^2 - ab - bc - ca, as a sum of squares.
  return ((a - b) * (a - b) + (b - c) * (b - c) + (c - a) * (c - a)) / 2.0;
}
double StandardDeviation(double a, double b, double c) {
  return mx::sqrt(SpreadSquare(a, b, c) / 18.0);
}
double Skewness(double a, double b, double c) {
  const double q = SpreadSquare(a, b, c);
  if (q == 0.0) return 0.0;
  return mx::sqrt(2.0) * (a + b - 2.0 * c) * (2.0 * a - b - c) * (a - 2.0 * b + c) /
         (5.0 * q * mx::sqrt(q));
}

}  // namespace

bool IsTriangle(double a, double b, double c) {
  return a <= c && c <= b && a < b;
}

double TriNormModeEquation(double g, double skewness) {
  // 25 skewness^2 (g^2 - g + 1)^3 = 2 (1 - 2g)^2 (2 + g - g^2)^2.
  const double u = 1.0 - 2.0 * g;
  const double v = 2.0 + g - g * g;
  const double w = g * g - g + 1.0;
  return 2.0 * u * u * v * v - 25.0 * skewness * skewness * w * w * w;
}

DistTriangular::DistTriangular() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistTriangular);
}

DistTriangular::DistTriangular(const DistTriangular& other)
    : Distribution(other) {}

DistTriangular::~DistTriangular() = default;

DistTriangular& DistTriangular::operator=(const DistTriangular& other) {
  Distribution::operator=(other);
  return *this;
}

int DistTriangular::ParameterNumber() { return 3; }

char* DistTriangular::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistTriangular::Admissible() const { return IsTriangle(P1(), P2(), P3()); }

int DistTriangular::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double a = P1();
  const double width = P2() - P1();
  const double l = (P3() - P1()) / width;
  // One uniform per value, by inversion of the distribution function.
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      const double v = u > l ? 1.0 - mx::sqrt((1.0 - u) * (1.0 - l)) : mx::sqrt(u * l);
      out[i] = width * v + a;
    }
  });
  return ok ? 1 : 3;
}

void DistTriangular::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    const double a = doc->InputMinimum();
    const double b = doc->InputMaximum();
    // The mean of a triangle is (a + b + c) / 3; constant data give a = b,
    // which the estimate check refuses.
    double c = 3.0 * doc->InputMean() - b - a;
    if (c < a) c = a;
    if (c > b) c = b;
    P1(a);
    P2(b);
    P3(c);
  });
}

void DistTriangular::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    const double b = doc->InputMaximum();
    // The mode from the data minimum, not the bound, clamped to [bound, b].
    double c = 3.0 * doc->InputMean() - b - doc->InputMinimum();
    if (c < bound) c = bound;
    if (c > b) c = b;
    P1(bound);
    P2(b);
    P3(c);
  });
}

double DistTriangular::ProbToPoint(double p, int kind) {
  if (!Member()) return kRefusal;
  const double a = P1();
  const double b = P2();
  const double c = P3();
  const TriangleWidths t(a, b, c);
  double result = 0.0;
  // The upper tail is inverted from p itself, so that small tail
  // probabilities keep their precision; a p outside 0 to 1 takes the square
  // root of a negative number, a math error. The point is formed times h and
  // from square roots of single distances, so that nothing overflows.
  const auto fromLow = [&](double q) { return (a * t.h + mx::sqrt(q * t.l) * mx::sqrt(t.w)) / t.h; };
  const auto fromHigh = [&](double q) { return (b * t.h - mx::sqrt(q * t.r) * mx::sqrt(t.w)) / t.h; };
  const bool ok = Guarded([&] {
    if (kind == kFunctionCumulative) {
      result = p * t.w > t.l ? fromHigh(1.0 - p) : fromLow(p);
    } else if (kind == kFunctionUpperTail) {
      result = p * t.w < t.r ? fromHigh(p) : fromLow(1.0 - p);
    } else {
      result = 0.0;
      return;
    }
    result = CheckedQuantile(p, result, a, b);
  });
  return ok ? AgreeingQuantile(p, kind, result, a, b) : 0.0;
}

double DistTriangular::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistTriangular::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, kRefusal);
  const TriangularValue value(P1(), P2(), P3());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, P1(), P2(), value);
}

int DistTriangular::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  if (kind != kFunctionDensity && kind != kFunctionCumulative && kind != kFunctionUpperTail) {
    return -1;
  }
  if (n <= 0) return 0;
  if (x == nullptr || y == nullptr) return -1;
  const double a = P1();
  const double b = P2();
  const double c = P3();
  const TriangularValue value(a, b, c);
  const bool ok = Guarded([&] {
    // Where the function has a corner inside the range (the mode; the end
    // where the distribution function or the upper tail reaches 1), the
    // corner is written as a point of its own, in order among the grid
    // values, so that n points are written in all.
    double l = GraphRangeEnd(lo);
    double u = GraphRangeEnd(hi);
    if (kind != kFunctionUpperTail && l < a) l = a;
    if (kind != kFunctionCumulative && u > b) u = b;
    double corners[2] = {0.0, 0.0};
    int count = 0;
    auto corner = [&](double at) {
      if (at > l && at < u && (count == 0 || corners[count - 1] != at)) corners[count++] = at;
    };
    if (kind == kFunctionUpperTail) corner(a);
    corner(c);
    if (kind == kFunctionCumulative) corner(b);
    if (n - count < 2) count = 0;
    const int m = n - count;
    const double step = m > 1 ? GridStep(l, u, m) : 0.0;
    int written = 0;
    int next = 0;
    auto write = [&](double at) {
      x[written] = at;
      y[written] = value(at, kind);
      ++written;
    };
    for (int i = 0; i < m; ++i) {
      double g = GridValue(l, u, step, i, m);
      if (g > u && u >= l) g = u;
      // The density's corner goes before a grid value at the mode itself,
      // the other corners before the first grid value beyond them.
      while (next < count &&
             (g > corners[next] || (kind == kFunctionDensity && g == corners[next]))) {
        write(corners[next++]);
      }
      write(g);
    }
    while (next < count) write(corners[next++]);
  });
  return ok ? 0 : -1;
}

void DistTriangular::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1() - (P3() - P1()) / 2.0, P2() + (P2() - P3()) / 2.0);
}

int DistTriangular::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P1();
    const double b = P2();
    const double c = P3();
    Put(mean, (a + b + c) / 3.0);
    Put(sd, StandardDeviation(a, b, c));
    Put(skewness, Skewness(a, b, c));
    Put(kurtosis, kKurtosis);
  });
}

double DistTriangular::SkewnessGap(double g, double skewness) {
  return TriNormModeEquation(g, skewness);
}

double DistTriangular::TriNormMode(double skewness, double fallback) {
  if (skewness == 0.0) return 0.5;
  if (skewness == kMaxSkewness) return 0.0;
  if (skewness == -kMaxSkewness) return 1.0;
  if (std::fabs(skewness) > kMaxSkewness) return -1.0;
  // The skewness falls from its largest value (mode at the minimum) through
  // 0 (mode in the middle) to its smallest (mode at the maximum).
  auto equation = [this, skewness](double g) { return SkewnessGap(g, skewness); };
  double g = 0.0;
  const int result = skewness > 0.0 ? BrentRoot(equation, 0.0, 0.5, &g, 0.0)
                                    : BrentRoot(equation, 0.5, 1.0, &g, 0.0);
  return result < 0 ? fallback : g;
}

int DistTriangular::CalculateParameters(double mean, double sd, double skewness, double, int,
                                        bool fixBound) {
  return ViewerParameters([&] {
    if (!(mean > -kOpenEnd && mean < kOpenEnd)) return false;
    if (fixBound) {
      // The ends stay; the mode follows the mean.
      const double t = 3.0 * mean - P1() - P2();
      if (t < P1() || t > P2()) return false;
      P3(t);
      return true;
    }
    if (!(sd > 0.0) || sd >= kOpenEnd) return false;
    // The largest skewness as the viewer shows it stands for the largest.
    if (skewness == kShownMaxSkewness) skewness = kMaxSkewness;
    if (skewness == -kShownMaxSkewness) skewness = -kMaxSkewness;
    const double g = TriNormMode(skewness, -1.0);
    if (g < 0.0 || g > 1.0) return false;
    const double w = mx::sqrt(18.0 * sd * sd / (g * g + 1.0 - g));
    const double a = mean - (1.0 + g) * w / 3.0;
    const double b = a + w;
    double c = a + g * w;
    if (c > b) return false;
    if (c < a) c = a;
    if (!(a < b)) return false;
    P1(a);
    P2(b);
    P3(c);
    return true;
  });
}

int DistTriangular::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                  bool fixBound) {
  // With the ends held the spread and the skewness follow the mode; without
  // them the edited moments are met exactly.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (!fixBound) return;
    Put(sd, StandardDeviation(P1(), P2(), P3()));
    Put(skewness, Skewness(P1(), P2(), P3()));
  });
}
