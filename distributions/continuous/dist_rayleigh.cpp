// The Rayleigh distribution: location minimum, scale sigma.
#include "distributions/continuous/dist_rayleigh.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/lower_end_root.h"
#include "distributions/continuous/recent_values.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kFourMinusPiHalf = 0.42920367320510344;     // (4 - pi) / 2
constexpr double kFourMinusPi = 0.8584073464102069;          // 4 - pi
constexpr double kHalfPi = 1.5707963267948966;               // pi / 2
constexpr double kTwoOverPi = 0.6366197723675814;            // 2 / pi
constexpr double kTwoOverFourMinusPi = 2.3298961831627434;   // 2 / (4 - pi)

// The skewness and excess kurtosis of every Rayleigh law.
constexpr double kSkewness = 0.63111;
constexpr double kKurtosis = 3.24509 - 3.0;

// ProbToPoint and PointToProb answer this while sigma is not positive.
constexpr double kRefusal = 0.0;

// The likelihood fit found no lower end (or no value above it).
constexpr int kMleFailedId = 274;

// The downward widening of the bracket of the likelihood equation stops
// below this.
constexpr double kLowestBracketEnd = -1.7976931348623156e305;
// The upward approach to the data minimum shrinks the gap by this factor,
// less than 100 times before it gives up.
constexpr int kMaxApproachSteps = 100;
constexpr double kApproachFactor = 0.6;
// The root search splits a bracket whose far end lies more than this many
// times further below the data minimum than its near end.
constexpr double kSplitRatio = 16.0;

using brcdist::Put;

// The density, distribution function or upper tail at x >= m.
class RayleighValue {
 public:
  RayleighValue(double m, double sigma)
      : m_(m), sigma_(sigma), limit_(mx::log(DBL_MAX)) {}

  // In units of sigma, so that neither a large sigma nor a large distance
  // leaves the doubles on the way.
  double operator()(double x, int kind) const {
    const double t = (x - m_) / sigma_;
    const double z = t < 1e150 ? t * t / 2.0 : DBL_MAX;
    switch (kind) {
      case kFunctionDensity:
        if (t == 0.0 || z > limit_) return 0.0;
        return mx::exp(-z) * t / sigma_;
      case kFunctionCumulative:
        if (z > limit_) return 1.0;
        return 1.0 - mx::exp(-z);
      case kFunctionUpperTail:
        if (z > limit_) return 0.0;
        return mx::exp(-z);
      default:
        return 0.0;
    }
  }

 private:
  double m_;
  double sigma_;
  double limit_;
};

// sum of (x_i - m)^2 over the values not equal to m, and their count.
struct SquaresAbove {
  double sum = 0.0;
  int count = 0;
  SquaresAbove(tallyDoc* doc, double m) {
    const int n = doc->Size();
    for (int i = 0; i < n; ++i) {
      const double x = doc->InputValues()[i];
      if (x == m) continue;
      sum += (x - m) * (x - m);
      ++count;
    }
  }
};

// One downward step of the bracket's lower end. A positive end steps
// towards 0 by 0.6 of itself, which never reaches 0; once it is within a
// thousandth of the data range of 0 it moves to minus that range.
double Widen(double lo, double range) {
  if (lo > 0.0 && lo < 1e-3 * range) return -range;
  if (lo == 0.0) lo = -1.0;
  return lo - 0.6 * std::fabs(lo);
}

// The approach to the data minimum x1 from *lo, gap below it, where the
// equation f is negative, the gap shrinking by 0.6 a step: the first point
// found above *lo where f is not negative, *lo moved to the last point where
// it was (the point *lo started at where none is found).
template <class Equation>
double ApproachMinimum(Equation& f, double x1, double gap, double* lo) {
  const double start = *lo;
  for (int i = 0; i < kMaxApproachSteps; ++i) {
    gap *= kApproachFactor;
    const double t = x1 - gap;
    if (!(t > *lo && t < x1)) break;
    if (!(f(t) < 0.0)) return t;
    *lo = t;
  }
  return start;
}

// A distance u below the data minimum x1 of n values (with mean above
// it and sum of squares `squares` about it) where the equation of the lower
// end is positive: there the smallest value's 1/u alone in the sum of the
// inverse distances makes the equation's second term at most
// (mean - x1 + u) n u, below its first, squares / 2n. Half the largest such
// distance leaves room for the rounding of the sums; 0 where there is none.
double PositiveDistance(int n, double aboveMinimum, double squares) {
  if (!(aboveMinimum > 0.0) || !(squares > 0.0) || n < 1) return 0.0;
  const double nn = static_cast<double>(n) * n;
  return 0.5 * std::fmin(aboveMinimum, squares / (4.0 * nn * aboveMinimum));
}

// The likelihood equation of the lower end, each evaluation a counted pass
// over the data, with its last few values kept: the root search evaluates
// the ends of the bracket the bracket's search has already evaluated.
template <class Function>
class RememberedEquation {
 public:
  explicit RememberedEquation(Function equation) : equation_(equation) {}

  double operator()(double m) {
    double f = 0.0;
    if (recent_.Find(m, &f)) return f;
    CountPass();
    f = equation_(m);
    recent_.Keep(m, f);
    return f;
  }

 private:
  Function equation_;
  likelihood::RecentValues<4> recent_;
};

// Brent's search for the root of f(t) between the points tNear (w = 0) and
// tFar (w = wFar) of a path w -> t, evaluating f at the two ends exactly.
template <class Equation, class Path>
int RootOnPath(Equation& f, double tNear, double tFar, double wFar, Path path, double tol,
               double* root) {
  const auto at = [&](double w) { return w <= 0.0 ? tNear : w >= wFar ? tFar : path(w); };
  double w = 0.0;
  const int result = BrentRoot([&](double v) { return f(at(v)); }, 0.0, wFar, &w, tol);
  if (result >= 0) *root = at(w);
  return result;
}

// The root t of the lower end's equation f, bracketed by lo < hi < x1 (the
// data minimum) with f(hi) >= 0 >= f(lo), within `accuracy` of the smaller of
// the scale and the bracket's nearest distance x1 - hi. The bracket spans
// from next to the data minimum (Dubey's estimate or where the sums make
// the equation positive, the closer the more values there are) to
// distances of the data's size, and the root lies next to either end: a search in the distance closes in on one next to the
// minimum by a factor of about 3 a pass, one pass more for every threefold
// by which a larger sample moves it closer. So the bracket is first split
// at the distance halfway between its ends on a logarithmic scale until
// its far end lies at most kSplitRatio times further below the minimum than
// its near end. Answers BrentRoot's result, with the root in *root where it
// is not negative.
template <class Equation>
int RootAcrossScales(Equation& f, double x1, double lo, double hi, double accuracy, double scale,
                     double* root) {
  const double tol = accuracy * std::fmin(x1 - hi, scale);
  while (x1 - lo > kSplitRatio * (x1 - hi)) {
    const double mid = x1 - mx::sqrt(x1 - hi) * mx::sqrt(x1 - lo);
    if (!(mid < hi && mid > lo)) break;
    const double fm = f(mid);
    if (fm == 0.0) {
      *root = mid;
      return 1;
    }
    (fm > 0.0 ? hi : lo) = mid;
  }
  const double nearest = x1 - hi;
  return RootOnPath(f, hi, lo, (x1 - lo) - nearest, [&](double w) { return x1 - (nearest + w); },
                    tol, root);
}

}  // namespace

DistRayleigh::DistRayleigh() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistRayleigh);
}

DistRayleigh::DistRayleigh(const DistRayleigh& other)
    : Distribution(other) {}

DistRayleigh::~DistRayleigh() = default;

DistRayleigh& DistRayleigh::operator=(const DistRayleigh& other) {
  Distribution::operator=(other);
  return *this;
}

int DistRayleigh::ParameterNumber() { return 2; }

char* DistRayleigh::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistRayleigh::Admissible() const { return P2() > 0; }

int DistRayleigh::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double m = P1();
  const double sigma = P2();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      out[i] = m + sigma * mx::pow(-2.0 * mx::log(1.0 - u), 0.5);
    }
  });
  return ok ? 1 : 3;
}

void DistRayleigh::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    // Constant data have no spread at all (the document's variance of them
    // may keep a rounding residue): sigma 0, which the estimate check
    // refuses.
    const bool spread = doc->InputMinimum() < doc->InputMaximum();
    const double mean = spread ? doc->InputMean() : doc->InputMinimum();
    const double sigma = spread ? mx::sqrt(doc->InputVariance() / kFourMinusPiHalf) : 0.0;
    // The lower end is not compared with the data: it may lie above the
    // smallest values.
    P1(mean - mx::sqrt(kHalfPi) * sigma);
    P2(sigma);
  });
}

void DistRayleigh::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    P1(bound);
    const double x1 = doc->InputMinimum();
    const double mean = x1 < doc->InputMaximum() ? doc->InputMean() : x1;
    P2((mean - bound) / mx::sqrt(kHalfPi));
  });
}

double DistRayleigh::RayleighFunction1(tallyDoc* doc, const DoublePackage* values, double m) {
  if (doc == nullptr) return 0.0;
  if (doc->InputMinimum() < m) return DBL_MAX;
  const int n = doc->Size();
  double s2 = 0.0;
  double s1 = 0.0;
  int k = n;
  for (int i = 0; i < n; ++i) {
    const double d = (values != nullptr ? (*values)[i] : doc->InputValues()[i]) - m;
    if (d > 0.0) {
      s2 += d * d;
      s1 += 1.0 / d;
    } else {
      --k;
    }
  }
  // No value above m: both forms of sigma^2 vanish.
  if (!(s1 > 0.0)) return 0.0;
  if (k <= 0) k = 1;
  return s2 / (2.0 * k) - (doc->InputMean() - m) * k / s1;
}

void DistRayleigh::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    const double tolerance = Tolerance(doc);
    const int n = doc->Size();
    if (n < 1) throw CalcException(kDistMathFaultId);
    const double x1 = doc->InputMinimum();
    const bool spread = x1 < doc->InputMaximum();

    // The moment estimates are the one progress report.
    double start[2];
    start[1] = spread ? mx::sqrt(doc->InputVariance() / kFourMinusPiHalf) : 0.0;
    start[0] = (spread ? doc->InputMean() : x1) - mx::sqrt(kHalfPi) * start[1];
    Report(start);

    // The equation reads the document's values once, in their order.
    const likelihood::ValuesView documentValues(doc->InputValues());
    const DoublePackage* values = &documentValues.Package();
    RememberedEquation equation(
        [doc, values](double m) { return RayleighFunction1(doc, values, m); });

    // The profile likelihood of m rises while the equation is negative and
    // falls while it is positive, and it falls to minus infinity at the
    // data minimum. The bracket starts at Dubey's estimate of the lower end.
    const double range = doc->InputMaximum() - x1;
    const double d = doc->DubeyMin();
    const double fd = equation(d);
    double lo = d;
    double hi = d;
    if (fd >= 0.0) {
      // The maximum lies below d: widen the bracket downwards until the
      // equation changes sign.
      lo = d - 0.6 * std::fabs(d);
      while (equation(lo) > 0.0 && !(lo < kLowestBracketEnd)) lo = Widen(lo, range);
    } else if (d < x1 || equation(x1 - (doc->InputMaximum() - x1)) < 0.0) {
      // The likelihood still rises at d: its maximum lies above d, below the
      // data minimum, where the equation turns positive. (With d at the
      // data minimum itself, the equation there leaves out the smallest
      // values; the approach then starts one data range below it.)
      double gap = d < x1 ? x1 - d : doc->InputMaximum() - x1;
      lo = x1 - gap;
      if (d < x1) lo = d;
      // Next to the data minimum the equation is positive: from there the
      // root search splits the bracket, in passes that barely grow with the
      // distance from d. Where rounding keeps it negative there, the
      // approach steps up from d.
      const double mean = doc->InputMean();
      const double squares = (n - 1.0) * doc->InputVariance() + n * (mean - x1) * (mean - x1);
      const double near = x1 - PositiveDistance(n, mean - x1, squares);
      hi = near > lo && near < x1 && !(equation(near) < 0.0)
               ? near
               : ApproachMinimum(equation, x1, gap, &lo);
    } else {
      // d is the data minimum and the equation is already positive one data
      // range below it: the maximum lies further down.
      hi = x1 - (doc->InputMaximum() - x1);
      lo = Widen(hi, range);
      while (equation(lo) > 0.0 && !(lo < kLowestBracketEnd)) lo = Widen(lo, range);
    }
    // The fit accuracy is taken relative to the scale of the data (the
    // moment estimate of sigma), or to the root's distance below the data
    // minimum where that is smaller: the same data in other units or moved
    // give the same fit.
    double root = 0.0;
    const int found = hi < x1
                          ? RootAcrossScales(equation, x1, lo, hi, tolerance, start[1], &root)
                          : lower_end::RootBelowMinimum(equation, x1, lo, hi, tolerance, start[1],
                                                        &root);
    if (found < 0) {
      throw CalcException(kMleFailedId);
    }
    const double m = root < x1 ? root : x1;
    const SquaresAbove squares(doc, m);
    // Every value at the lower end leaves sigma undefined.
    if (squares.count == 0) throw CalcException(kMleFailedId);
    P1(m);
    P2(mx::sqrt(squares.sum / (2.0 * squares.count)));
  });
}

void DistRayleigh::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId, [&](tallyDoc* doc, double bound) {
    // The values at the bound add nothing to the sum and are not counted.
    const SquaresAbove squares(doc, bound);
    if (squares.count == 0) throw CalcException(kMleFailedId);
    P1(bound);
    P2(mx::sqrt(squares.sum / (2.0 * squares.count)));
  });
}

double DistRayleigh::ProbToPoint(double p, int kind) {
  if (!Member()) return kRefusal;
  double result = 0.0;
  // The upper tail takes the logarithm of p itself, so small tail
  // probabilities keep their precision.
  const bool ok = Guarded([&] {
    const double m = P1();
    const double sigma = P2();
    if (kind == kFunctionCumulative) {
      if (p == 0.0) {
        result = m;
      } else if (p == 1.0) {
        result = kOpenEnd;
      } else {
        result = m + sigma * mx::sqrt(-2.0 * mx::log1p(-p));
      }
    } else if (kind == kFunctionUpperTail) {
      if (p == 1.0) {
        result = m;
      } else if (p == 0.0) {
        result = kOpenEnd;
      } else {
        result = m + sigma * mx::sqrt(-2.0 * mx::log(p));
      }
    } else {
      result = 0.0;
      return;
    }
    result = CheckedQuantile(p, result, P1(), kOpenEnd);
  });
  return ok ? AgreeingQuantile(p, kind, result, P1(), kOpenEnd) : 0.0;
}

double DistRayleigh::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistRayleigh::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, kRefusal);
  const RayleighValue value(P1(), P2());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, P1(), kOpenEnd, value);
}

int DistRayleigh::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  const RayleighValue value(P1(), P2());
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, P1(), kOpenEnd, value);
}

void DistRayleigh::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1(), P1() + 3.0 * P2());
}

int DistRayleigh::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double sigma = P2();
    Put(mean, P1() + mx::sqrt(kHalfPi) * sigma);
    Put(sd, sigma * mx::sqrt(kFourMinusPi / 2.0));
    Put(skewness, kSkewness);
    Put(kurtosis, kKurtosis);
  });
}

int DistRayleigh::CalculateParameters(double mean, double sd, double, double, int which,
                                      bool fixBound) {
  const bool meanKnown = mean > -kOpenEnd && mean < kOpenEnd;
  return ViewerParameters([&] {
    if ((fixBound || which == 1 || which == 2) && !meanKnown) return false;
    if (fixBound) {
      // The lower end stays; sigma follows the mean.
      if (!(mean > P1())) return false;
      P2(mx::sqrt(kTwoOverPi) * (mean - P1()));
    } else if (which == 1) {
      P1(mean - mx::sqrt(kHalfPi) * P2());
    } else if (which == 2) {
      if (!(sd > 0.0) || sd >= kOpenEnd) return false;
      const double sigma = sd * mx::sqrt(kTwoOverFourMinusPi);
      P2(sigma);
      P1(mean - mx::sqrt(kHalfPi) * sigma);
    }
    // Skewness and kurtosis are the same for every member of the family.
    return true;
  });
}

int DistRayleigh::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                bool fixBound) {
  // The mean is the edited one or the one the parameters were made from;
  // an edit of the skewness or the kurtosis is undone.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double sigma = P2();
    if (fixBound) Put(sd, sigma * mx::sqrt(kFourMinusPi / 2.0));
    Put(skewness, kSkewness);
    Put(kurtosis, kKurtosis);
  });
}
