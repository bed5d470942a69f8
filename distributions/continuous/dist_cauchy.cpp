// The Cauchy distribution: location theta, scale lamda.
#include "distributions/continuous/dist_cauchy.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/likelihood_samples.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

using fitplan::Outcome;

constexpr int kNoMomentsId = 204;      // "CAUCHY MOMENTS: no moment estimates exist"
constexpr int kTiesId = 236;           // a pile of equal values
constexpr int kNoConvergenceId = 294;  // the equations were not solved
constexpr int kNoScaleId = 313;        // lamda not above 0

// The start value of lamda needs the order statistics from the third on.
constexpr int kFewestPoints = 6;

using brcdist::kPi;

// x^2; beyond the range of doubles the checked power reports the overflow.
double Square(double x) {
  const double s = x * x;
  return std::isfinite(s) ? s : mx::pow(x, 2.0);
}

// ---------------------------------------------------------------------------
// The likelihood away from the equation solver: its value, its profile over
// the location and the test of a maximum, in forms that neither overflow
// nor underflow for values far out in the tails.

// A distance this many scales out adds nothing to the sums below.
constexpr double kFarOut = 1e150;

// lamda^2 / (lamda^2 + d^2) and d / lamda times its square.
struct Share {
  double s = 0.0;
  double ts2 = 0.0;
  Share(double d, double lamda) {
    const double a = std::fabs(d);
    if (a <= lamda) {
      const double t = d / lamda;
      s = 1.0 / (1.0 + t * t);
      ts2 = t * s * s;
    } else if (a < kFarOut * lamda) {
      const double r = lamda / d;  // 1 / t
      const double r2 = r * r;
      s = r2 / (1.0 + r2);
      ts2 = r * r2 / ((1.0 + r2) * (1.0 + r2));
    }
  }
};

// ln(1 + (d / lamda)^2).
double LogRatio(double d, double lamda) {
  const double a = std::fabs(d);
  if (a <= lamda) {
    const double t = a / lamda;
    return mx::log1p(t * t);
  }
  const double r = lamda / a;
  return 2.0 * (mx::log(a) - mx::log(lamda)) + mx::log1p(r * r);
}

// The log-likelihood of the values at (theta, lamda).
double LogLikelihood(const std::vector<double>& values, double theta, double lamda) {
  double sum = 0.0;
  for (double x : values) sum += LogRatio(x - theta, lamda);
  return -static_cast<double>(values.size()) * mx::log(kPi * lamda) - sum;
}

// Whether the log-likelihood has a maximum at (theta, lamda): its Hessian
// there (times lamda^2 / 2) is negative definite.
bool IsMaximum(const std::vector<double>& values, double theta, double lamda) {
  double a = 0.0;
  double c = 0.0;
  for (double x : values) {
    const Share share(x - theta, lamda);
    a += share.s * (1.0 - 2.0 * share.s);
    c += share.ts2;
  }
  const double b = -static_cast<double>(values.size()) / 2.0 - a;
  return a < 0.0 && a * b - 4.0 * c * c > 0.0;
}

// The scale that maximises the likelihood at the location theta: the root
// in ln lamda of sum lamda^2 / (lamda^2 + d^2) = n / 2, whose left side
// rises with lamda (one root while fewer than half the values equal
// theta), searched from `start` by steps of e^2 and then by Newton steps
// kept inside the bracket (bisection where a step would leave it or is not
// half the one before). 0 when no root lies inside the doubles.
double ProfileScale(const std::vector<double>& values, double theta, double start) {
  const double half = static_cast<double>(values.size()) / 2.0;
  const double lowest = brcdist::LnMin() + 2.0;
  const double highest = brcdist::LnMax() - 2.0;
  // The slope in ln lamda of the last excess: sum 2 s (1 - s).
  double slope = 0.0;
  const auto excess = [&](double s) {
    const double lamda = mx::exp(s);
    double sum = 0.0;
    double rise = 0.0;
    for (double x : values) {
      const double share = Share(x - theta, lamda).s;
      sum += share;
      rise += share * (1.0 - share);
    }
    slope = 2.0 * rise;
    return sum - half;
  };
  double lo = mx::log(start);
  double hi = lo;
  double low = excess(lo);
  double high = low;
  while (low > 0.0) {
    hi = lo;
    lo -= 2.0;
    if (lo < lowest) return 0.0;
    low = excess(lo);
  }
  while (high < 0.0) {
    lo = hi;
    hi += 2.0;
    if (hi > highest) return 0.0;
    high = excess(hi);
  }
  double at = lo + (hi - lo) / 2.0;
  double last = hi - lo;  // the step before the last
  double step = last;
  for (int i = 0; i < 100 && hi - lo > 1e-15 * (1.0 + std::fabs(lo)); ++i) {
    const double value = excess(at);
    if (value == 0.0) return mx::exp(at);
    if (value < 0.0) {
      lo = at;
    } else {
      hi = at;
    }
    const double newton = slope > 0.0 ? value / slope : 0.0;
    const double next = at - newton;
    last = step;
    if (!(next > lo && next < hi) || std::fabs(2.0 * newton) > std::fabs(last)) {
      step = (hi - lo) / 2.0;
      at = lo + step;
    } else {
      step = newton;
      at = next;
      if (std::fabs(step) <= 1e-15 * (1.0 + std::fabs(at))) return mx::exp(at);
    }
  }
  return mx::exp(lo + (hi - lo) / 2.0);
}

// The maximum of the profile log-likelihood over the location among the
// sorted values: the best of the locations at the 5% to 95% points of the
// data, refined by a golden-section search between its neighbours. False
// when the profile has no value there.
bool ProfileMaximum(const std::vector<double>& sorted, double start, double* theta,
                    double* lamda) {
  const int n = static_cast<int>(sorted.size());
  std::vector<double> grid;
  for (int k = 1; k <= 19; ++k) {
    const double t = sorted[static_cast<std::size_t>((k * (n - 1)) / 20)];
    if (grid.empty() || t > grid.back()) grid.push_back(t);
  }
  double scale = start;
  const auto profile = [&](double t, double* value) {
    const double l = ProfileScale(sorted, t, scale);
    if (!(l > 0.0)) return false;
    scale = l;
    *value = LogLikelihood(sorted, t, l);
    return true;
  };
  int best = -1;
  double top = 0.0;
  for (int k = 0; k < static_cast<int>(grid.size()); ++k) {
    double v = 0.0;
    if (profile(grid[static_cast<std::size_t>(k)], &v) && (best < 0 || v > top)) {
      best = k;
      top = v;
    }
  }
  if (best < 0) return false;
  double lo = best > 0 ? grid[static_cast<std::size_t>(best - 1)] : sorted.front();
  double hi = best + 1 < static_cast<int>(grid.size()) ? grid[static_cast<std::size_t>(best + 1)]
                                                       : sorted.back();
  constexpr double kGolden = 0.6180339887498949;
  double x1 = hi - kGolden * (hi - lo);
  double x2 = lo + kGolden * (hi - lo);
  double y1 = 0.0;
  double y2 = 0.0;
  if (!profile(x1, &y1) || !profile(x2, &y2)) return false;
  for (int i = 0; i < 200 && hi - lo > 1e-12 * (std::fabs(x1) + scale); ++i) {
    if (y1 >= y2) {
      hi = x2;
      x2 = x1;
      y2 = y1;
      x1 = hi - kGolden * (hi - lo);
      if (!profile(x1, &y1)) return false;
    } else {
      lo = x1;
      x1 = x2;
      y1 = y2;
      x2 = lo + kGolden * (hi - lo);
      if (!profile(x2, &y2)) return false;
    }
  }
  const double t = y1 >= y2 ? x1 : x2;
  const double v = y1 >= y2 ? y1 : y2;
  double l = ProfileScale(sorted, t, scale);
  if (!(l > 0.0)) return false;
  // The grid point itself may still be the higher.
  if (top > v) {
    const double g = grid[static_cast<std::size_t>(best)];
    *theta = g;
    *lamda = ProfileScale(sorted, g, scale);
    return *lamda > 0.0;
  }
  *theta = t;
  *lamda = l;
  return true;
}

// The likelihood equations at (theta, lamda) over n values x: f[0] the
// derivative of the log-likelihood in theta, f[1] in lamda. True where
// every lamda^2 + (x - theta)^2 stays inside the doubles; false, f
// untouched, where one does not (the checked square then reports it).
bool Equations(const double* x, int n, double theta, double lamda, double lamda2, double* f) {
  // sum d / q and sum 1 / q with q = lamda^2 + d^2: one division a value.
  double location = 0.0;
  double scale = 0.0;
  double largest = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - theta;
    const double q = lamda2 + d * d;
    const double r = 1.0 / q;
    largest = q > largest ? q : largest;
    location += d * r;
    scale += r;
  }
  if (!(largest <= DBL_MAX) || !std::isfinite(location) || !std::isfinite(scale)) return false;
  f[0] = 2.0 * location;
  f[1] = n / lamda - 2.0 * lamda * scale;
  return true;
}

// The longest run of equal neighbours of the n sorted values (ties).
int LongestTie(const std::vector<double>& sorted, int n) {
  int longest = 1;
  int run = 1;
  for (int i = 1; i < n; ++i) {
    run = sorted[i] == sorted[i - 1] ? run + 1 : 1;
    if (run > longest) longest = run;
  }
  return longest;
}

// Many sorted values (n of them): every k-th of them in order
// (likelihood::Thinnable); none for fewer.
std::vector<double> EveryStrideth(const std::vector<double>& sorted, int n) {
  std::vector<double> sample;
  if (likelihood::Thinnable(n)) {
    const int stride = n / likelihood::kThinnedSize;
    for (int i = 0; i < n; i += stride) sample.push_back(sorted[static_cast<std::size_t>(i)]);
  }
  return sample;
}

// The root (st, sl) of the likelihood equations of the sample from theta
// and lamda, solved in units of those (as the fit's own solve); false where
// the solver fails or the root has no positive finite scale.
bool SampleRoot(const std::vector<double>& sample, double theta, double lamda, double* st,
                double* sl) {
  const int m = static_cast<int>(sample.size());
  double w[2] = {0.0, 1.0};
  int check = -1;
  BackNewton(w, 2, &check, [&](int, double* u, double* f) {
    const double t = theta + lamda * u[0];
    const double l = lamda * u[1];
    if (!Equations(sample.data(), m, t, l, l * l, f)) {
      f[0] = f[1] = std::numeric_limits<double>::quiet_NaN();
      return;
    }
    f[0] *= lamda;
    f[1] *= lamda;
  });
  *st = theta + lamda * w[0];
  *sl = lamda * w[1];
  return check >= 0 && *sl > 0 && std::isfinite(*st) && std::isfinite(*sl);
}

}  // namespace

DistCauchy::DistCauchy() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistCauchy);
}

DistCauchy::DistCauchy(const DistCauchy& other) : Distribution(other) {}

DistCauchy::~DistCauchy() = default;

DistCauchy& DistCauchy::operator=(const DistCauchy& other) {
  Distribution::operator=(other);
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

void DistCauchy::CauchyFunc(tallyDoc* doc, const double* v, double* f) {
  const int n = doc != nullptr ? doc->Size() : 0;
  const double theta = v[0];
  const double lamda = v[1];
  const double lamda2 = Square(lamda);
  if (n > 0 && Equations(doc->InputValues().data(), n, theta, lamda, lamda2, f)) return;
  // A square beyond the doubles: the checked square reports it.
  double location = 0.0;
  double scale = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = doc->InputValues()[i] - theta;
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
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        const int n = doc->Size();
        // Fewer points leave no order statistics for the start value of lamda.
        if (n < kFewestPoints) throw CalcException(kNoConvergenceId);
        const std::vector<double>& work = doc->SortedValues();

        if (LongestTie(work, n) >= n / 2) throw CalcException(kTiesId);

        // Many values: every k-th of them in order, whose start scale takes
        // a few tangents where all the values' would take one for each pair.
        const std::vector<double> sample = EveryStrideth(work, n);
        const int m = static_cast<int>(sample.size());
        double start[2] = {doc->InputMedian(),
                           StartScale(sample.empty() ? work.data() : sample.data(),
                                      sample.empty() ? n : m)};
        if (!(start[1] > 0) || !std::isfinite(start[1]) || !std::isfinite(start[0])) {
          throw CalcException(kNoConvergenceId);
        }
        // The plan's run: the values, and what the attempts learn for those
        // after them.
        struct Run {
          tallyDoc* doc;
          const std::vector<double>& work;
          const std::vector<double>& sample;
          int n;
          // The start scale of all the values, where the solves from the
          // median start: the plan's start where there is no sample,
          // else the scale of all the values where the solve on the sample
          // reaches no maximum.
          double scale;
          // The quartiles of the values.
          double q1, q3;
          // A solve ended with a scale not above 0 (since the solve on the
          // sample, where that reached no maximum).
          bool scaleLost = false;
          // The profile's maximum is the answer so far: the solve from there
          // polishes it.
          bool profiled = false;

          static double LogLikelihood(Run& r, const double* v) {
            return ::LogLikelihood(r.work, v[0], v[1]);
          }
          // The equations solved from (t, l): a maximum of the likelihood,
          // into v, or nothing.
          Outcome Solve(double t, double l, double* v) {
            // The solver works in units of the start values: theta = t + l
            // w[0], lamda = l w[1], and the equations are multiplied by l, so
            // that its residual and step tests do not depend on the units of
            // the data.
            auto scaled = [d = doc, t, l](int, double* w, double* f) {
              const double u[2] = {t + l * w[0], l * w[1]};
              CauchyFunc(d, u, f);
              f[0] *= l;
              f[1] *= l;
            };
            double w[2] = {0.0, 1.0};
            int check = -1;
            BackNewton(w, 2, &check, scaled);
            if (check < 0) return Outcome::kNone;
            const double ft = t + l * w[0];
            const double fl = l * w[1];
            if (!(fl > 0)) {
              scaleLost = true;
              return Outcome::kNone;
            }
            if (!std::isfinite(ft) || !std::isfinite(fl) || !IsMaximum(work, ft, fl)) {
              return Outcome::kNone;
            }
            v[0] = ft;
            v[1] = fl;
            return Outcome::kMaximum;
          }
        };
        Run run{doc, work, sample, n, start[1], work[static_cast<std::size_t>(n / 4)],
                work[static_cast<std::size_t>((3 * n) / 4)]};
        static constexpr fitplan::Attempt<Run> kPlan[] = {
            // On many values the equations are solved on the sample first,
            // and on all the values from its root: a pass or two where from
            // the start they take many.
            {"solve on the sample, then on all the values",
             [](const Run& r, const double*) { return !r.sample.empty(); },
             [](Run& r, const double* from, double* v) {
               double st = 0.0;
               double sl = 0.0;
               if (SampleRoot(r.sample, from[0], from[1], &st, &sl) &&
                   r.Solve(st, sl, v) == Outcome::kMaximum) {
                 return Outcome::kMaximum;
               }
               r.scaleLost = false;
               r.scale = StartScale(r.work.data(), r.n);
               if (!(r.scale > 0) || !std::isfinite(r.scale)) throw CalcException(kNoConvergenceId);
               return Outcome::kNone;
             }},
            {"solve from the median and the start scale of all the values", nullptr,
             [](Run& r, const double* from, double* v) { return r.Solve(from[0], r.scale, v); }},
            // Heavy tails can lead the solver astray from the start above:
            // then from the median and half the interquartile range, and last
            // from the maximum of the profile likelihood over the location.
            {"solve from the median and half the interquartile range",
             [](const Run& r, const double*) { return r.q3 > r.q1; },
             [](Run& r, const double* from, double* v) {
               return r.Solve(from[0], (r.q3 - r.q1) / 2.0, v);
             }},
            {"profile over the location", nullptr,
             [](Run& r, const double*, double* v) {
               const double spread = r.q3 > r.q1 ? (r.q3 - r.q1) / 2.0 : r.scale;
               r.profiled = ProfileMaximum(r.work, spread, &v[0], &v[1]);
               return r.profiled ? Outcome::kPoint : Outcome::kNone;
             }},
            // The equations from the profile's maximum polish it; the
            // profile's own maximum stands where they do not reach a more
            // likely point.
            {"solve from the profile's maximum",
             [](const Run& r, const double*) { return r.profiled; },
             [](Run& r, const double* from, double* v) { return r.Solve(from[0], from[1], v); },
             fitplan::From::kAnswer},
        };
        const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 2, &Run::LogLikelihood);
        if (answer.outcome == Outcome::kNone) {
          throw CalcException(run.scaleLost ? kNoScaleId : kNoConvergenceId);
        }
        P1(answer.v[0]);
        P2(answer.v[1]);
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

int DistCauchy::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                              bool) {
  // Nothing follows an edit; a moment handed back that is no number is
  // the marker of a law without moments.
  return FollowingMoments(mean, sd, skewness, kurtosis,
                          ViewerMoments(nullptr, nullptr, nullptr, nullptr, [] {}));
}
