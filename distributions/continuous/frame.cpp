// The frame of the continuous families: inverse and function values at and
// beyond the ends of the support, and the graph grid with the inserted end
// point. The family supplies its formulas inside the support; the frame
// answers the refusals, the kinds, the ends and the guard.
#include <cfloat>

#include "distributions/distribution.h"

namespace {

bool IsKind(int kind) {
  return kind == kFunctionDensity || kind == kFunctionCumulative || kind == kFunctionUpperTail;
}

// The value of `kind` beyond the support: above it when x > upper, else
// below it (0 for another kind).
double Beyond(double x, int kind, double upper) {
  if (x > upper) return kind == kFunctionCumulative ? 1.0 : 0.0;
  return kind == kFunctionUpperTail ? 1.0 : 0.0;
}

// The frame's answer at x for an admissible family inside the guard.
double FrameValue(double x, int kind, double lower, double upper,
                  double (*value)(void*, double, int), void* f) {
  if (!IsKind(kind)) return 0.0;
  if (x < lower || x > upper) return Beyond(x, kind, upper);
  return value(f, x, kind);
}

}  // namespace

double Distribution::ProbToPointImpl(double p, int kind, double refusal, double lower, double upper,
                                     double (*inverse)(void*, double), void* f) {
  if (!Admissible()) return refusal;
  double result = 0.0;
  auto work = [&] {
    if (kind == kFunctionUpperTail) {
      p = 1.0 - p;
    } else if (kind != kFunctionCumulative) {
      result = 0.0;
      return;
    }
    if (p == 0.0) {
      result = lower;
    } else if (p == 1.0) {
      result = upper;
    } else {
      result = inverse(f, p);
    }
  };
  if (!GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return 0.0;
  return result;
}

double Distribution::PointToProbImpl(double x, int kind, double refusal, double lower, double upper,
                                     double (*value)(void*, double, int), void* f) {
  if (!Admissible()) return refusal;
  double result = 0.0;
  auto work = [&] { result = FrameValue(x, kind, lower, upper, value, f); };
  if (!GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return 0.0;
  return result;
}

void Distribution::PointsToProbsImpl(const double* x, int n, double* out, int kind,
                                     double refusal, double lower, double upper,
                                     double (*value)(void*, double, int), void* f,
                                     bool (*quiet)(void*, double), void* q) {
  const auto isQuiet = [&](double t) { return quiet != nullptr && quiet(q, t); };
  const bool admissible = Admissible();
  // The points answered without a calculation first; the guard is entered
  // only when a point is left for it, as single calls would.
  bool calculate = false;
  for (int i = 0; i < n; ++i) {
    if (isQuiet(x[i])) {
      out[i] = Beyond(x[i], kind, upper);
    } else if (!admissible) {
      out[i] = refusal;
    } else {
      calculate = true;
    }
  }
  if (!calculate) return;
  auto work = [&] {
    for (int i = 0; i < n; ++i) {
      if (!isQuiet(x[i])) out[i] = FrameValue(x[i], kind, lower, upper, value, f);
    }
  };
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
    const double step = (hi - lo) / (m - 1);
    int written = 0;
    bool inserted = false;
    for (int i = 0; i < m; ++i) {
      double g = lo + i * step;
      if (!inserted && g > end) {
        x[written++] = end;
        inserted = true;
      }
      x[written++] = g;
    }
    if (!inserted) x[written++] = end;
    return written;
  }
  const double step = n > 1 ? (hi - lo) / (n - 1) : 0.0;
  for (int i = 0; i < n; ++i) x[i] = lo + i * step;
  return n;
}

int Distribution::PointGeneratorImpl(int n, double* x, double* y, double lo, double hi, int kind,
                                     double lower, double upper,
                                     double (*value)(void*, double, int), void* f) {
  if (!Admissible()) return -1;
  if (!IsKind(kind)) return -1;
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
      } else if (t < lower || t > upper) {
        y[i] = 0.0;
      } else {
        y[i] = value(f, t, kind);
      }
    }
  };
  if (!GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return -1;
  return 0;
}
