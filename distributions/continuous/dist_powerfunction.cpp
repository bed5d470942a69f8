// The power function distribution on [a, b] with shape alpha: density
// alpha (x - a)^(alpha - 1) / (b - a)^alpha, distribution function
// ((x - a) / (b - a))^alpha.
#include "distributions/continuous/dist_powerfunction.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/continuous/lower_end_root.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// The shape whose squared skewness is exactly 4: the root
// (2 sqrt(3) - 3) / 3 of 3 alpha^2 + 6 alpha - 1 = 0.
constexpr double kShapeAtSkewnessTwo = 0.15470053837925146;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kOneThird = 0.3333333333333333;

// ProbToPoint and PointToProb answer this while the parameters are not
// admissible.
constexpr double kRefusal = 0.0;

// Message ids of the family.
constexpr int kShapeNegativeId = 227;  // no positive shape matches the skewness
constexpr int kBadShapeId = 283;       // the logarithmic sum of the shape is 0
constexpr int kNoConvergenceId = 284;  // the lower end was not found

// The downward search for the lower end gives up this many data ranges
// below its start: there the law is an exponential one in all but name, and
// the likelihood equation has lost its precision.
constexpr double kMaxWidening = 1e8;
// The upward search for the lower end halves its distance to the data
// minimum at most this often.
constexpr int kMaxApproachSteps = 60;

using brcdist::Put;

[[noreturn]] void DomainError(const char* name, double arg1, double arg2) {
  throw MathException(MathErrorRecord{MATH_DOMAIN, name, arg1, arg2, 0.0});
}

// The real roots of the cubic whose roots are the shapes with squared
// skewness gamma^2: alpha^3 + d alpha^2 + e alpha + f = 0 with
// d = 6s / (s - 4), e = (9s + 12) / (s - 4), f = -8 / (s - 4), s = gamma^2.
// Answers their number (1 or 3). Each root is polished by Newton steps on
// the unscaled cubic, which keeps its precision for s near 4.
int SquaredSkewnessRoots(double gamma, double roots[3]) {
  const double s = gamma * gamma;
  if (s == 4.0) {
    roots[0] = kShapeAtSkewnessTwo;
    return 1;
  }
  const double d = 6.0 * s / (s - 4.0);
  const double e = (9.0 * s + 12.0) / (s - 4.0);
  const double f = -8.0 / (s - 4.0);
  const double q = (d * d - 3.0 * e) / 9.0;
  const double r = (2.0 * d * d * d - 9.0 * d * e + 27.0 * f) / 54.0;
  const double q3 = q * q * q;
  int count = 0;
  if (r * r >= q3) {
    // Only at s = 0 (the double root 1) or within rounding of it.
    double a;
    if (r == 0.0) {
      a = mx::sqrt(std::fabs(q));
    } else {
      a = mx::pow(std::fabs(r) + mx::sqrt(r * r - q3), kOneThird);
      if (r < 0.0) a = -a;
    }
    const double b = a != 0.0 ? q / a : 0.0;
    roots[0] = (a + b) / 2.0 - d / 3.0;
    count = 1;
  } else {
    double c = r / mx::sqrt(q3);
    if (c > 1.0) c = 1.0;
    if (c < -1.0) c = -1.0;
    const double theta = mx::acos(c);
    const double root = mx::sqrt(q);
    for (int k = 0; k < 3; ++k)
      roots[k] = -2.0 * root * mx::cos((theta + kTwoPi * k) / 3.0) - d / 3.0;
    count = 3;
  }
  // (4 - s) alpha^3 - 6 s alpha^2 - (12 + 9 s) alpha + 8 = 0.
  auto cubic = [s](double x) {
    return ((4.0 - s) * x * x - 6.0 * s * x - (12.0 + 9.0 * s)) * x + 8.0;
  };
  auto slope = [s](double x) { return 3.0 * (4.0 - s) * x * x - 12.0 * s * x - (12.0 + 9.0 * s); };
  for (int k = 0; k < count; ++k) {
    double x = roots[k];
    double fx = cubic(x);
    for (int step = 0; step < 4 && fx != 0.0; ++step) {
      const double df = slope(x);
      if (df == 0.0 || !std::isfinite(df)) break;
      const double next = x - fx / df;
      const double fn = cubic(next);
      if (!(std::fabs(fn) < std::fabs(fx))) break;
      x = next;
      fx = fn;
    }
    roots[k] = x;
  }
  return count;
}

// The shape whose skewness is gamma, or -1 when no shape has it. The
// skewness falls from +infinity (alpha near 0) through 0 (alpha 1) towards
// -2 (alpha to infinity): a positive skewness takes the root in (0, 1), a
// negative one the largest root, which must lie above 1.
double ShapeForSkewness(double gamma) {
  if (gamma == 0.0) return 1.0;
  double roots[3];
  const int count = SquaredSkewnessRoots(gamma, roots);
  if (count == 1) {
    // Skewness +-2 has the one root below 1, which belongs to +2; near
    // skewness 0 the double root 1 serves either sign.
    if (gamma * gamma == 4.0) return gamma > 0.0 ? roots[0] : -1.0;
    return roots[0] > 0.0 ? roots[0] : -1.0;
  }
  if (gamma > 0.0) {
    for (int k = 0; k < count; ++k) {
      if (roots[k] > 0.0 && roots[k] < 1.0) return roots[k];
    }
    return -1.0;
  }
  double largest = roots[0];
  for (int k = 1; k < count; ++k) {
    if (roots[k] > largest) largest = roots[k];
  }
  return largest > 1.0 ? largest : -1.0;
}

// The moments of the law on [a, b] with shape alpha.
double Mean(double a, double b, double alpha) { return a + (b - a) * alpha / (alpha + 1.0); }
double StandardDeviation(double a, double b, double alpha) {
  // (b - a) / (alpha + 1) sqrt(alpha / (alpha + 2)), the width halved
  // where it passes the largest double.
  const double h = std::isfinite(b - a) ? 1.0 : 0.5;
  return (b * h - a * h) / (alpha + 1.0) * mx::sqrt(alpha / (alpha + 2.0)) / h;
}
double Skewness(double alpha) {
  // Negative for alpha above 1.
  return 2.0 * (1.0 - alpha) * mx::sqrt(alpha + 2.0) / ((alpha + 3.0) * mx::sqrt(alpha));
}
double Kurtosis(double alpha) {
  return 3.0 * (alpha + 2.0) * (2.0 * (alpha + 1.0) * (alpha + 1.0) + alpha * (alpha - 5.0)) /
             (alpha * (alpha + 3.0) * (alpha + 4.0)) -
         3.0;
}

// The likelihood estimate of the shape for the ends a and b, from one pass
// over the data: alpha = m / sum ln((b - a) / (x - a)) over the m values
// not at a (a value at the lower end has density 0 or infinity and is left
// out). The terms are taken as ln(1 + (b - x) / (x - a)), which keeps their
// precision for values near b.
double ShapeForEnds(tallyDoc* doc, double a, double b) {
  const int n = doc->Size();
  int m = n;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x == a) {
      --m;
      continue;
    }
    sum += mx::log1p((b - x) / (x - a));
  }
  if (!(sum > 0.0)) throw CalcException(kBadShapeId);
  return m / sum;
}

// The density inside [a, b]; at a it is 0 for alpha above 1, 1 / (b - a)
// for alpha 1 and a pole (DBL_MAX) below 1.
double Density(double x, double a, double b, double alpha) {
  const double width = b - a;
  if (alpha == 1.0) return 1.0 / width;
  double u = (x - a) / width;
  if (u > 1.0) u = 1.0;
  if (u <= 0.0) return alpha < 1.0 ? DBL_MAX : 0.0;
  // u^(alpha - 1) alpha / (b - a), through the logarithm so that steep
  // shapes neither overflow nor lose the value at b.
  return mx::exp((alpha - 1.0) * mx::log(u)) * (alpha / width);
}

// The equation of the lower end t (LowerEndFit::Equation) over a thinned
// sample: value i stands for weight[i] values. Answers it, with the shape
// that follows t in *alpha; DBL_MAX where t is not below every value.
double WeightedEndEquation(const std::vector<double>& x, const std::vector<double>& weight,
                           double b, double t, double* alpha) {
  double m = 0.0, inverse = 0.0, logs = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double d = x[i] - t;
    if (!(d > 0.0)) return DBL_MAX;
    m += weight[i];
    inverse += weight[i] / d;
    logs += weight[i] * mx::log(d);
  }
  likelihood::AfterPass();
  if (!(m > 0.0) || !(inverse > 0.0) || !(b - t > 0.0)) return DBL_MAX;
  const double inverseShape = (m * mx::log(b - t) - logs) / m;
  *alpha = inverseShape > 0.0 ? 1.0 / inverseShape : DBL_MAX;
  return (b - t) * (1.0 - inverseShape) - m / inverse;
}

// The halving of the upward search for the lower end (from `start`, its
// distance to the data minimum x1 halved at each, b the maximum) at which
// the equation turns to 0 or above over a thinned sample of the n values
// x (ThinnedByTails), counted from 0; -1 where the values are too few to
// thin, or where the halvings there end without a turn (the shape that
// follows the end falls to 1, or the end reaches x1).
int ThinnedApproach(const double* x, int n, double x1, double start, double b) {
  std::vector<double> kept, weight;
  if (!ThinnedByTails(x, n, &kept, &weight)) return -1;
  double gap = x1 - start;
  double lo = start;
  for (int k = 0; k < kMaxApproachSteps; ++k) {
    gap *= 0.5;
    const double t = x1 - gap;
    if (!(t > lo && t < x1)) return -1;
    double alpha = 0.0;
    const double f = WeightedEndEquation(kept, weight, b, t, &alpha);
    if (f == DBL_MAX) return -1;
    if (f >= 0.0) return k;
    if (!(alpha > 1.0)) return -1;
    lo = t;
  }
  return -1;
}

bool SameBits(double x, double y) {
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

class PowerFunctionValue {
 public:
  PowerFunctionValue(double a, double b, double alpha) : a_(a), b_(b), alpha_(alpha) {}

  double operator()(double x, int kind) const {
    switch (kind) {
      case kFunctionDensity:
        return Density(x, a_, b_, alpha_);
      case kFunctionCumulative:
        if (x <= a_) return 0.0;
        if (x >= b_) return 1.0;
        return mx::pow((x - a_) / (b_ - a_), alpha_);
      case kFunctionUpperTail:
        if (x <= a_) return 1.0;
        if (x >= b_) return 0.0;
        // 1 - u^alpha with u = 1 - (b - x) / (b - a), exact near b.
        return -mx::expm1(alpha_ * mx::log1p(-(b_ - x) / (b_ - a_)));
      default:
        return 0.0;
    }
  }

 private:
  double a_;
  double b_;
  double alpha_;
};

// The likelihood fit's search for the lower end t with the maximum held and
// the shape following t: the document fitted, the maximum held and the
// shape of the latest equation.
struct LowerEndFit {
  tallyDoc* doc;
  double maximum;
  double alpha;

  // The ends of a bracket of the equation's root and the equation there.
  struct Bracket {
    double lo, flo, hi, fhi;
  };

  // The likelihood equation of the lower end t with the shape following t
  // (its likelihood estimate for the ends t and `maximum`, kept in alpha):
  // (maximum - t)(1 - 1/alpha) - m / T, T being the sum of 1 / (x - t) over
  // the m values of doc above t. It is negative where the likelihood still
  // rises with t and positive where it falls; its root is the likelihood
  // estimate of the lower end. DBL_MAX when t lies above the data minimum.
  double Equation(double t);
  // From a start where the likelihood still rises, the approach to the data
  // minimum until the equation turns positive: true with the bracket set
  // where it does.
  bool Approach(double start, Bracket* r);
  // The lower end from the start *end (Dubey's): true with *end set to the
  // root where the equation's root is bracketed, false where the likelihood
  // rises all the way to the data minimum.
  bool Search(double tolerance, double* end);
};

double LowerEndFit::Equation(double t) {
  if (doc == nullptr) return 0.0;
  if (doc->InputMinimum() < t) return DBL_MAX;
  const double b = maximum;
  const int n = doc->Size();
  int m = n;
  double inverse = 0.0;  // sum of 1 / (x - t)
  double logs = 0.0;     // sum of ln(x - t), then of ln((b - t) / (x - t))
  // The values go in blocks, the logarithms of a block in a loop of their
  // own; the sums take them in the order of the values.
  double ds[likelihood::kBlock], rs[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int last = n - first < likelihood::kBlock ? n : first + likelihood::kBlock;
    int k = 0;
    for (int i = first; i < last; ++i) {
      const double d = doc->InputValues()[i] - t;
      if (!(d > 0.0)) {
        --m;
        continue;
      }
      ds[k++] = d;
    }
    for (int j = 0; j < k; ++j) rs[j] = mx::log(ds[j]);
    for (int j = 0; j < k; ++j) {
      inverse += 1.0 / ds[j];
      logs += rs[j];
    }
  }
  likelihood::AfterPass();
  if (m < 1 || !(inverse > 0.0) || !(b - t > 0.0)) return DBL_MAX;
  // Each term ln((b - t) / (x - t)) as ln(b - t) - ln(x - t): the terms'
  // digits that ln of a ratio near 1 would keep are below those of the sum.
  logs = m * mx::log(b - t) - logs;
  // 1 / alpha is the mean of the logarithms.
  const double inverseShape = logs / m;
  alpha = inverseShape > 0.0 ? 1.0 / inverseShape : DBL_MAX;
  return (b - t) * (1.0 - inverseShape) - m / inverse;
}

bool LowerEndFit::Approach(double start, Bracket* r) {
  const int n = doc->Size();
  const double x1 = doc->InputMinimum();
  const double b = maximum;
  // The shape that follows the lower end t falls as t rises (each
  // ln((b - t) / (x - t)) rises with t), and the equation is below
  // (b - t) (1 - 1 / shape): once that shape is 1 or less the likelihood
  // rises all the way to the minimum.
  bool bracketed = false;
  double gap = x1 - start;
  // On many values the halvings run on a thinned sample first: where the
  // turn they find there is one on all the values too (the equation below 0
  // at the halving before it, at least 0 at it, the shape above 1), the
  // halvings on all the values end there, a pass or two where they took one
  // a halving.
  int from = 0;
  const double startAlpha = alpha;
  const int turn = ThinnedApproach(doc->InputValues().data(), n, x1, start, b);
  if (turn > 0) {
    const double before = x1 - gap * std::ldexp(1.0, -turn);
    const double at = x1 - gap * std::ldexp(1.0, -(turn + 1));
    const double fBefore = Equation(before);
    const double alphaBefore = alpha;
    if (fBefore < 0.0 && alphaBefore > 1.0 && before > r->lo && before < x1) {
      const double fAt = Equation(at);
      if (fAt >= 0.0 && at > before && at < x1) {
        *r = {before, fBefore, at, fAt};
        bracketed = true;
      } else {
        // Not a turn on all the values: the halvings go on from there.
        r->lo = before;
        r->flo = fBefore;
        from = turn;
        gap *= std::ldexp(1.0, -turn);
        alpha = alphaBefore;
      }
    } else {
      alpha = startAlpha;
    }
  }
  for (int k = from; !bracketed && k < kMaxApproachSteps && alpha > 1.0; ++k) {
    gap *= 0.5;
    const double t = x1 - gap;
    if (!(t > r->lo && t < x1)) break;
    const double f = Equation(t);
    if (f >= 0.0) {
      r->hi = t;
      r->fhi = f;
      bracketed = true;
      break;
    }
    r->lo = t;
    r->flo = f;
  }
  return bracketed;
}

bool LowerEndFit::Search(double tolerance, double* end) {
  const int n = doc->Size();
  const double x1 = doc->InputMinimum();
  const double xn = doc->InputMaximum();
  const double b = maximum;
  const double start = *end < x1 ? *end : x1 - (xn - x1) / n;
  // The closeness of the end's search: the accuracy relative to this scale,
  // or to the end's distance below the data minimum where that is smaller.
  const double scale = b - start;
  Bracket r{start, 0.0, start, 0.0};
  r.flo = Equation(start);
  r.fhi = r.flo;
  if (r.fhi >= 0.0) {
    // The likelihood falls at the start: its maximum lies below.
    double distance = 0.6 * (b - start);
    r.lo = start - distance;
    while ((r.flo = Equation(r.lo)) > 0.0) {
      distance *= 1.6;
      if (distance > kMaxWidening * (b - start)) throw CalcException(kNoConvergenceId);
      r.lo = start - distance;
    }
  } else if (!Approach(start, &r)) {
    // The likelihood still rises at the start, and all the way to the data
    // minimum.
    return false;
  }
  // The search starts with the equation at the bracket's ends, which the
  // search above has taken already.
  const auto equation = [&](double t) {
    if (SameBits(t, r.lo)) return r.flo;
    if (SameBits(t, r.hi)) return r.fhi;
    return Equation(t);
  };
  double root = 0.0;
  if (lower_end::RootBelowMinimum(equation, x1, r.lo, r.hi, tolerance, scale, &root) < 0) {
    throw CalcException(kNoConvergenceId);
  }
  *end = root < x1 ? root : x1;
  return true;
}

// The smallest and largest values of the document; a document without
// values is a math fault.
struct DataEnds {
  double x1;
  double xn;
};
DataEnds ReadDataEnds(tallyDoc* doc) {
  if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
  return {doc->InputMinimum(), doc->InputMaximum()};
}

// Sets the law on [a, b] with shape alpha.
void SetLaw(Distribution& law, double a, double b, double alpha) {
  law.P1(a);
  law.P2(b);
  law.P3(alpha);
}

// Constant data: no law of the family; the law of both ends on `at` and
// shape 1 is set, which the estimate check refuses.
void SetConstantLaw(Distribution& law, double at) { SetLaw(law, at, at, 1.0); }

}  // namespace

DistPowerFunction::DistPowerFunction() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistPowerFunction);
}

DistPowerFunction::DistPowerFunction(const DistPowerFunction& other)
    : Distribution(other) {}

DistPowerFunction::~DistPowerFunction() = default;

DistPowerFunction& DistPowerFunction::operator=(const DistPowerFunction& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPowerFunction::ParameterNumber() { return 3; }

char* DistPowerFunction::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistPowerFunction::Admissible() const { return P1() < P2() && P3() > 0; }

int DistPowerFunction::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double a = P1();
  const double width = P2() - P1();
  const double inverseShape = 1.0 / P3();
  // One uniform per value, by inversion of the distribution function.
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      out[i] = a + mx::pow(u, inverseShape) * width;
    }
  });
  return ok ? 1 : 3;
}

void DistPowerFunction::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const auto [x1, xn] = ReadDataEnds(doc);
    if (!(x1 < xn)) return SetConstantLaw(*this, x1);
    const double alpha = ShapeForSkewness(doc->InputSkewness());
    if (!(alpha > 0.0)) throw CalcException(kShapeNegativeId);
    const double mean = doc->InputMean();
    const double variance = doc->InputVariance();
    // The variance is (m - a)^2 / (alpha (alpha + 2)).
    double a = mean - mx::sqrt(alpha * (alpha + 2.0) * variance);
    if (x1 < a) a = x1;
    double b = a + (alpha + 1.0) * (mean - a) / alpha;
    if (xn > b) b = xn;
    SetLaw(*this, a, b, alpha);
  });
}

void DistPowerFunction::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    const auto [x1, xn] = ReadDataEnds(doc);
    P1(bound);
    if (!(x1 < xn)) return SetConstantLaw(*this, bound);
    const double mean = doc->InputMean();
    const double k = (mean - bound) * (mean - bound) / doc->InputVariance();
    // alpha (alpha + 2) = k, taken as k / (sqrt(1 + k) + 1) = sqrt(1 + k) - 1.
    const double alpha = k / (mx::sqrt(1.0 + k) + 1.0);
    double b = bound + (alpha + 1.0) * (mean - bound) / alpha;
    if (xn > b) b = xn;
    P2(b);
    P3(alpha);
  });
}

void DistPowerFunction::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    const double tolerance = Tolerance(doc);
    const auto [x1, xn] = ReadDataEnds(doc);
    if (!(x1 < xn)) return SetConstantLaw(*this, x1);

    // The start: Dubey's estimates of the ends and the shape of the data's
    // skewness (only reported; the uniform's shape when no shape has that
    // skewness).
    double alpha0 = ShapeForSkewness(doc->InputSkewness());
    if (!(alpha0 > 0.0)) alpha0 = 1.0;
    double a = doc->DubeyMin();
    const double b = doc->DubeyMax();
    RegisterProgress();
    double status[3] = {a, b, alpha0};
    Report(status);

    double alpha = ShapeForEnds(doc, a, b);
    if (alpha > 1.0) {
      // The density vanishes at the lower end: the likelihood has a proper
      // maximum in it, found as the root of its equation with the shape
      // following the lower end and the maximum held. Without a turn the
      // likelihood rises all the way to the data minimum, where it has no
      // proper maximum: Dubey's end stays.
      LowerEndFit fit{doc, b, alpha};
      if (fit.Search(tolerance, &a)) alpha = ShapeForEnds(doc, a, b);
    }
    // A lower end on the smallest value (Dubey's, where values tie there)
    // with the shape above 1 gives the values there density 0: no fit.
    if (!(a < x1) && alpha > 1.0) throw CalcException(kNoConvergenceId);
    SetLaw(*this, a, b, alpha);
  });
}

void DistPowerFunction::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId, [&](tallyDoc* doc, double bound) {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    // Constant data give a logarithmic sum of 0 (283).
    P1(bound);
    const double b = doc->DubeyMax();
    const double alpha = ShapeForEnds(doc, bound, b);
    P2(b);
    P3(alpha);
  });
}

double DistPowerFunction::ProbToPoint(double p, int kind) {
  if (!Member()) return kRefusal;
  const double a = P1();
  const double b = P2();
  const double inverseShape = 1.0 / P3();
  double result = 0.0;
  const bool ok = Guarded([&] {
    if (kind != kFunctionCumulative && kind != kFunctionUpperTail) {
      result = 0.0;
      return;
    }
    if (!(p >= 0.0 && p <= 1.0)) DomainError("pow", p, inverseShape);
    // a + u (b - a), halved where the width passes the largest double.
    const double h = std::isfinite(b - a) ? 1.0 : 0.5;
    const auto along = [&](double u) { return (a * h + u * (b * h - a * h)) / h; };
    if (kind == kFunctionCumulative) {
      result = p == 1.0 ? b : along(mx::pow(p, inverseShape));
    } else {
      // (1 - p)^(1 / alpha) from p itself, so small tails keep their
      // precision.
      result = p == 1.0 ? a : along(mx::exp(mx::log1p(-p) * inverseShape));
    }
    result = CheckedQuantile(p, result, a, b);
  });
  return ok ? AgreeingQuantile(p, kind, result, a, b) : 0.0;
}

double DistPowerFunction::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistPowerFunction::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, kRefusal);
  const PowerFunctionValue value(P1(), P2(), P3());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, P1(), P2(), value);
}

int DistPowerFunction::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  const double a = P1();
  const double b = P2();
  const PowerFunctionValue value(a, b, P3());
  if (kind != kFunctionDensity) {
    return ContinuousPointGenerator(n, x, y, lo, hi, kind, a, b, value);
  }
  if (n <= 0) return 0;
  if (x == nullptr || y == nullptr) return -1;
  // The density over the part of the range inside [a, b]; a grid value that
  // rounding has carried past the end of the range is put back on it. A
  // density beyond the doubles is the pole marker.
  const bool ok = Guarded([&] {
    lo = GraphRangeEnd(lo);
    hi = GraphRangeEnd(hi);
    if (lo < a) lo = a;
    if (hi > b) hi = b;
    const int count = Grid(n, x, lo, hi, kind, a, b);
    for (int i = 0; i < count; ++i) {
      if (x[i] > hi && hi >= lo) x[i] = hi;
      y[i] = x[i] < a || x[i] > b ? 0.0 : CheckedFunctionValue(value(x[i], kind), kind, x[i]);
    }
  });
  return ok ? 0 : -1;
}

void DistPowerFunction::DisplayLimits(double* lo, double* hi) {
  const double width = P2() - P1();
  PutLimits(lo, hi, P1() - width / 2.0, P2() + width / 2.0);
}

int DistPowerFunction::CalculateMoments(double* mean, double* sd, double* skewness,
                                        double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P1();
    const double b = P2();
    const double alpha = P3();
    Put(mean, Mean(a, b, alpha));
    Put(sd, StandardDeviation(a, b, alpha));
    Put(skewness, Skewness(alpha));
    Put(kurtosis, Kurtosis(alpha));
  });
}

int DistPowerFunction::CalculateParameters(double mean, double sd, double skewness, double, int,
                                           bool fixBound) {
  return ViewerParameters([&] {
    if (!(mean > -kOpenEnd && mean < kOpenEnd)) return false;
    if (fixBound) {
      // The ends stay; the shape follows the mean.
      const double a = P1();
      const double b = P2();
      if (!(mean > a && mean < b)) return false;
      const double g = (mean - a) / (b - a);
      P3(g / (1.0 - g));
      return true;
    }
    if (!(sd > 0.0) || sd >= kOpenEnd) return false;
    const double alpha = ShapeForSkewness(skewness);
    if (!(alpha > 0.0)) return false;
    const double width = mx::sqrt((alpha + 2.0) / alpha) * (alpha + 1.0) * sd;
    const double a = mean - width * alpha / (alpha + 1.0);
    const double b = a + width;
    if (!(a < b)) return false;
    P1(a);
    P2(b);
    P3(alpha);
    return true;
  });
}

int DistPowerFunction::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                     int, bool fixBound) {
  // The mean is always the edited or given one; with the ends held the
  // spread and the skewness follow the shape; the kurtosis always does.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double alpha = P3();
    if (fixBound) {
      Put(sd, StandardDeviation(P1(), P2(), alpha));
      Put(skewness, Skewness(alpha));
    }
    Put(kurtosis, Kurtosis(alpha));
  });
}
