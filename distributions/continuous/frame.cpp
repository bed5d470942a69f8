// The frame of the continuous families: inverse and function values at and
// beyond the ends of the support, and the graph grid with the inserted end
// point. The family supplies its formulas inside the support; the frame
// answers the refusals, the kinds, the ends and the guard.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "distributions/distribution.h"
#include "shared/calcexcept.h"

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
  if (!GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return 0.0;
  return result;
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

// Grid value i: lo + i step, at most hi where that passes the doubles.
double GridValue(double lo, double hi, double step, int i) {
  const double g = lo + i * step;
  return std::isfinite(g) ? g : hi;
}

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
      double g = GridValue(lo, hi, step, i);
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
  for (int i = 0; i < n; ++i) x[i] = GridValue(lo, hi, step, i);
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
