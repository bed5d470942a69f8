// The frame of the continuous families: inverse and function values at and
// beyond the ends of the support, and the graph grid with the inserted end
// point. The family supplies its formulas inside the support; the frame
// answers the refusals, the kinds, the ends and the guard.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "distributions/distribution.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

namespace {

bool IsKind(int kind) {
  return kind == kFunctionDensity || kind == kFunctionCumulative || kind == kFunctionUpperTail;
}

// Ends the calculation as a math fault (CalcError 36) of the function `name`.
[[noreturn]] void MathFault(int type, const char* name, double arg, double result) {
  MathErrorRecord record{type, name, arg, 0.0, result};
  MathErrorHook(record);
  throw MathException(record);
}


// The ends of the support as the family formed them (a minimum plus a range
// may overflow), held inside the doubles.
void HoldEnds(double& lower, double& upper) {
  lower = std::clamp(lower, -DBL_MAX, DBL_MAX);
  upper = std::clamp(upper, -DBL_MAX, DBL_MAX);
}

// The value of `kind` beyond the support: above it when x > upper, else
// below it (0 for another kind).
double Beyond(double x, int kind, double upper) {
  if (x > upper) return kind == kFunctionCumulative ? 1.0 : 0.0;
  return kind == kFunctionUpperTail ? 1.0 : 0.0;
}

}  // namespace

double Distribution::ProbToPointImpl(double p, int kind, double refusal, double lower, double upper,
                                     double (*inverse)(void*, double, double), void* f,
                                     bool takesTails) {
  if (!Member()) return refusal;
  HoldEnds(lower, upper);
  double result = 0.0;
  auto work = [&] {
    if (kind != kFunctionCumulative && kind != kFunctionUpperTail) {
      result = 0.0;
      return;
    }
    if (std::isnan(p)) MathFault(MATH_DOMAIN, "ProbToPoint", p, p);
    // Both tails go to the family; the caller's p is the exact one. An
    // upper-tail p below half a rounding step has a lower tail of exactly 1:
    // a family that takes both tails still finds its point, one that reads
    // the lower tail alone answers the upper end.
    const bool upperGiven = kind == kFunctionUpperTail;
    const double lowerTail = upperGiven ? 1.0 - p : p;
    const double upperTail = upperGiven ? p : 1.0 - p;
    if (upperGiven ? p == 1.0 : p == 0.0) {
      result = lower;
    } else if (upperGiven ? p == 0.0 || (!takesTails && lowerTail == 1.0) : p == 1.0) {
      result = upper;
    } else {
      result = CheckedQuantile(lowerTail, inverse(f, lowerTail, upperTail), lower, upper);
    }
  };
  if (GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) {
    return AgreeingQuantile(p, kind, result, lower, upper);
  }
  // An inverse that failed where the distribution function still answers
  // (shapes beyond its reach): the point is searched for on the function.
  if (!(p > 0.0 && p < 1.0) || !IsKind(kind) || kind == kFunctionDensity) return 0.0;
  const int failure = calcError_;
  const double found = AgreeingQuantile(p, kind, lower, lower, upper);
  if (calcError_ == 0) return found;
  if (calcError_ == kDistMathFaultId) calcError_ = failure;
  return 0.0;
}

namespace {

// The distance by which a distribution function may miss p at its own
// quantile.
constexpr double kQuantileSlack = 1e-6;

// The doubles in their order as unsigned integers (-0 just below +0), and
// back.
std::uint64_t OrderKey(double v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}
double FromOrderKey(std::uint64_t key) {
  const std::uint64_t bits = (key >> 63) != 0 ? key & ~(std::uint64_t{1} << 63) : ~key;
  return std::bit_cast<double>(bits);
}

// The gap between |v| and the next double towards 0.
double Spacing(double v) {
  const double a = std::fabs(v);
  return a == 0.0 ? std::nextafter(0.0, 1.0) : a - std::nextafter(a, 0.0);
}

}  // namespace

double Distribution::AgreeingQuantile(double p, int kind, double x, double lower, double upper) {
  if (!(p > 0.0 && p < 1.0) || (kind != kFunctionCumulative && kind != kFunctionUpperTail)) {
    return x;
  }
  if (!(x >= lower && x <= upper)) return x;
  const bool upperKind = kind == kFunctionUpperTail;
  // The family's function of the kind at y; false once it failed (its
  // CalcError stays).
  const auto value = [&](double y, double* v) {
    PointsToProbs(&y, 1, v, kind);
    return calcError_ == 0;
  };
  // The function has come to p (within `slack`), and has passed it.
  const auto reached = [&](double v, double slack) { return upperKind ? v <= p + slack : v >= p - slack; };
  const auto passed = [&](double v) {
    return upperKind ? v < p - kQuantileSlack : v > p + kQuantileSlack;
  };
  // 1 when y is p's point, 0 when not, -1 when the function failed.
  const auto agrees = [&](double y) {
    double v = 0.0;
    if (y < upper) {
      if (!value(y, &v)) return -1;
      if (!reached(v, kQuantileSlack)) return 0;
      if (std::fabs(v - p) <= kQuantileSlack) return 1;
    }
    if (y > lower) {
      if (!value(std::nextafter(y, -DBL_MAX), &v)) return -1;
      if (passed(v)) return 0;
    }
    return 1;
  };
  const double t = upperKind ? 1.0 - p : p;
  int verdict = agrees(x);
  if (verdict < 0) return 0.0;
  if (verdict == 1 && WithinMomentBounds(x, t)) return x;

  // The smallest double of the support where the function reaches p.
  std::uint64_t below = OrderKey(lower);
  std::uint64_t above = OrderKey(upper);
  double v = 0.0;
  if (!value(lower, &v)) return 0.0;
  double found = lower;
  if (!reached(v, 0.0)) {
    while (above - below > 1) {
      const std::uint64_t middle = below + (above - below) / 2;
      if (!value(FromOrderKey(middle), &v)) return 0.0;
      if (reached(v, 0.0)) {
        above = middle;
      } else {
        below = middle;
      }
    }
    found = FromOrderKey(above);
  }
  if (found == 0.0) found = 0.0;  // not -0
  verdict = agrees(found);
  if (verdict < 0) return 0.0;
  if (verdict == 1 && WithinMomentBounds(found, t)) return found;
  auto fault = [&] { MathFault(MATH_DOMAIN, "ProbToPoint", p, found); };
  GuardedImpl(&InvokeWork<decltype(fault)>, &fault, true);
  return 0.0;
}

namespace {

// The moments of the family and parameters asked for last: the quantiles
// of one distribution are often searched for in a row, and some families'
// moments are long series. One calculation runs at a time in the process.
struct MomentMemory {
  bool valid = false;
  int index = -1;
  double parameters[4] = {0.0, 0.0, 0.0, 0.0};
  int known = 0;
  double m[4] = {0.0, 0.0, 0.0, 0.0};
};
MomentMemory g_lastMoments;

}  // namespace

bool Distribution::WithinMomentBounds(double x, double t) {
  MomentMemory& memory = g_lastMoments;
  const double parameters[4] = {p_[0], p_[1], p_[2], p_[3]};
  if (!memory.valid || memory.index != index_ ||
      std::memcmp(memory.parameters, parameters, sizeof parameters) != 0) {
    memory.valid = false;
    memory.known = CalculateMoments(&memory.m[0], &memory.m[1], &memory.m[2], &memory.m[3]);
    calcError_ = 0;
    memory.index = index_;
    std::memcpy(memory.parameters, parameters, sizeof parameters);
    memory.valid = true;
  }
  const int known = memory.known;
  const double* m = memory.m;
  if (known != 1) return true;
  for (int i = 0; i < 4; ++i) {
    if (m[i] >= DBL_MAX) return true;
  }
  const double mean = m[0];
  const double sd = m[1];
  if (mean == DBL_MIN || sd == DBL_MIN || !std::isfinite(mean) || !(sd >= 0.0)) return true;
  // F(mean + k sd) >= k^2 / (1 + k^2) and F(mean - k sd) <= 1 / (1 + k^2)
  // for every law with these two moments, so the quantile of t lies
  // within mean +- sd sqrt(t / (1 - t)) (above) or sqrt((1 - t) / t)
  // (below); halves, so that no difference leaves the doubles.
  const double slack = 4.0 * (Spacing(x) + Spacing(mean));
  const double half = x / 2.0 - mean / 2.0;
  if (half > 0.0) {
    const double tp = t + kQuantileSlack;
    if (!(tp < 1.0)) return true;
    return half <= mx::sqrt(tp / (1.0 - tp)) * (sd / 2.0) + slack / 2.0;
  }
  const double tm = t - kQuantileSlack;
  if (!(tm > 0.0)) return true;
  return -half <= mx::sqrt((1.0 - tm) / tm) * (sd / 2.0) + slack / 2.0;
}

double Distribution::FirstWholePoint(double lo, double lowest) {
  if (std::isnan(lo) || lo < lowest) return lowest;
  return std::ceil(std::fmin(lo, DBL_MAX));
}

double Distribution::GraphRangeEnd(double v) {
  if (std::isnan(v)) MathFault(MATH_DOMAIN, "PointGenerator", v, v);
  return std::clamp(v, -DBL_MAX, DBL_MAX);
}

double Distribution::PointToProbImpl(double x, int kind, double refusal, double lower, double upper,
                                     double (*value)(void*, double, int), void* f) {
  if (!Member()) return refusal;
  HoldEnds(lower, upper);
  double result = 0.0;
  auto work = [&] { result = FrameValue(x, kind, bound_, lower, upper, value, f); };
  if (!GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return 0.0;
  return result;
}

namespace {

}  // namespace

double Distribution::CheckedQuantile(double p, double x, double lower, double upper) {
  if (std::isnan(p) || std::isnan(x)) MathFault(MATH_DOMAIN, "ProbToPoint", p, x);
  // A point of the support: one beyond the doubles is the open end.
  if (p >= 0.0 && p <= 1.0) return std::clamp(x, lower, upper);
  if (!std::isfinite(x)) MathFault(MATH_OVERFLOW, "ProbToPoint", p, x);
  return x;
}

double Distribution::CheckedFunctionValue(double v, int kind, double x) {
  return CheckedValue(v, kind, x);
}

void Distribution::FunctionValueFault(double x, double v) {
  MathFault(MATH_DOMAIN, "PointToProb", x, v);
}

double Distribution::GridStep(double lo, double hi, int count) {
  const double width = hi - lo;
  if (std::isfinite(width)) return width / (count - 1);
  return hi / (count - 1) - lo / (count - 1);
}

double Distribution::GridValue(double lo, double hi, double step, int i, int count) {
  const double g = lo + i * step;
  if (std::isfinite(g)) return g;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return hi;
  if (i <= 0) return lo;
  // A step beyond the doubles (a range wider than the largest double split
  // in few parts): the point as a weighted mean of the ends, which stays
  // between them.
  if (count < 2 || i >= count - 1) return hi;
  const double t = static_cast<double>(i) / (count - 1);
  const double mean = lo * (1.0 - t) + hi * t;
  return std::isfinite(mean) ? std::clamp(mean, std::min(lo, hi), std::max(lo, hi)) : hi;
}

double Distribution::FrameValue(double x, int kind, int bound, double lower, double upper,
                                double (*value)(void*, double, int), void* f) {
  if (!IsKind(kind)) return 0.0;
  if (x < lower) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  if (x > upper || BeyondReach(bound, x, lower, upper)) {
    return kind == kFunctionCumulative ? 1.0 : 0.0;
  }
  return CheckedFunctionValue(value(f, x, kind), kind, x);
}

void Distribution::PointsToProbsImpl(const double* x, int n, double* out, int kind,
                                     double refusal, double lower, double upper,
                                     double (*value)(void*, double, int), void* f,
                                     bool (*quiet)(void*, double), void* q,
                                     void (*batch)(void*, void*, const double*, int, double*, int,
                                                   int, double, double)) {
  const auto isQuiet = [&](double t) { return quiet != nullptr && quiet(q, t); };
  const bool member = Member();
  HoldEnds(lower, upper);
  // The points answered without a calculation first; the guard is entered
  // only when a point is left for it, as single calls would.
  bool calculate = false;
  for (int i = 0; i < n; ++i) {
    if (isQuiet(x[i])) {
      out[i] = Beyond(x[i], kind, upper);
    } else if (!member) {
      out[i] = refusal;
    } else {
      calculate = true;
    }
  }
  if (!calculate) return;
  auto work = [&] { batch(f, q, x, n, out, kind, bound_, lower, upper); };
  if (GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return;
  for (int i = 0; i < n; ++i) {
    if (!isQuiet(x[i])) out[i] = PointToProbImpl(x[i], kind, refusal, lower, upper, value, f);
  }
}

double Distribution::PointToProbByBatch(double x, int kind) {
  double result = 0.0;
  PointsToProbs(&x, 1, &result, kind);
  return result;
}

void Distribution::FillValues(double* out, int n, double value) {
  for (int i = 0; i < n; ++i) out[i] = value;
}

int Distribution::Grid(int n, double* x, double lo, double hi, int kind, double lower,
                       double upper) {
  if (n <= 0 || x == nullptr) return 0;
  const bool closedBelow = lower > -DBL_MAX;
  const bool closedAbove = upper < DBL_MAX;
  // The density and the distribution function are 0 below the support, the
  // density and the upper tail 0 above it: the grid starts (ends) there.
  if (closedBelow && (kind == kFunctionDensity || kind == kFunctionCumulative) && lo < lower)
    lo = lower;
  if (closedAbove && (kind == kFunctionDensity || kind == kFunctionUpperTail) && hi > upper)
    hi = upper;
  // Where the function reaches 1 at an end inside the range, that end is
  // written as a point of its own.
  bool insert = false;
  double end = 0.0;
  if (kind == kFunctionUpperTail && closedBelow && lo < lower && lower < hi) {
    insert = true;
    end = lower;
  } else if (kind == kFunctionCumulative && closedAbove && lo < upper && upper < hi) {
    insert = true;
    end = upper;
  }
  if (insert && n >= 3) {
    const int m = n - 1;
    const double step = GridStep(lo, hi, m);
    int written = 0;
    bool inserted = false;
    for (int i = 0; i < m; ++i) {
      double g = GridValue(lo, hi, step, i, m);
      if (!inserted && g > end) {
        x[written++] = end;
        inserted = true;
      }
      x[written++] = g;
    }
    if (!inserted) x[written++] = end;
    return written;
  }
  const double step = n > 1 ? GridStep(lo, hi, n) : 0.0;
  for (int i = 0; i < n; ++i) x[i] = GridValue(lo, hi, step, i, n);
  return n;
}

int Distribution::PointGeneratorImpl(int n, double* x, double* y, double lo, double hi, int kind,
                                     double lower, double upper,
                                     double (*value)(void*, double, int), void* f) {
  if (!Member()) return -1;
  if (!IsKind(kind)) return -1;
  HoldEnds(lower, upper);
  if (n <= 0) return 0;
  if (x == nullptr || y == nullptr) return -1;
  auto work = [&] {
    lo = GraphRangeEnd(lo);
    hi = GraphRangeEnd(hi);
    int count = Grid(n, x, lo, hi, kind, lower, upper);
    for (int i = 0; i < count; ++i) {
      double t = x[i];
      if (kind == kFunctionUpperTail && t <= lower) {
        y[i] = 1.0;
      } else if (kind == kFunctionCumulative && t >= upper) {
        y[i] = 1.0;
      } else if (kind == kFunctionCumulative && BeyondReach(bound_, t, lower, upper)) {
        y[i] = 1.0;
      } else if (t < lower || t > upper || BeyondReach(bound_, t, lower, upper)) {
        y[i] = 0.0;
      } else {
        y[i] = CheckedFunctionValue(value(f, t, kind), kind, t);
      }
    }
  };
  if (!GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return -1;
  return 0;
}
