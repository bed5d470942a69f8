// The likelihood fit of the triangular distribution with its minimum held:
// a golden-section search of the best maximum over the profile of the best
// mode, then the turns of the upper end and the mode from its answer.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "distributions/continuous/dist_triangular.h"
#include "distributions/continuous/triangular_fit_steps.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

using namespace triangular;

namespace {

constexpr double kGolden = 0.6180339887498949;
// The fixed-minimum fit: the growth steps of its bracket and the iterations
// of its golden-section search.
constexpr int kMaxGrowthSteps = 200;
constexpr int kMaxGoldenIterations = 5000;
constexpr int kFallingSteps = 10;
// A bound at the data minimum is moved below it by this fraction of the data
// range (at least a few units of its last digit), so that the smallest
// values keep a finite likelihood.
constexpr double kBoundOffset = 1e-6;

// The turns of the fixed-minimum fit (the lower end held at lo) from the
// upper end *b and mode *c its search ended at: the upper end climbed by
// Newton steps for the mode held, then the best mode for those ends, in
// turn until the mode stays. The search steps through the maximum's
// profile, which the mode's jumps from value to value can make rise again
// beyond where it stopped; the turns end where no step of the upper end
// and no other mode rises. *b and *c move to where they end (each turn
// rises); false where the last climb did not end at a maximum.
bool TurnUpperEnd(const double* x, int n, double lo, double* b, double* c, double* value) {
  const double xn = x[n - 1];
  if (!(*b > xn) || !(lo < x[0])) return false;
  double theta = mx::log(*b - xn);
  int j = ModeIndex(x, n, *c);
  bool top = false;
  for (int round = 0; round < kModeRounds; ++round) {
    *value = BestUpperEndAtMode(x, n, j, lo, &theta, &top);
    if (!(*value > -HUGE_VAL)) return false;
    *b = xn + mx::exp(theta);
    *c = j >= 0 ? x[j] : lo;
    const int k = ModeIndex(x, n, BestMode(lo, *b, x, n, nullptr));
    if (k == j) return top;
    j = k;
  }
  return false;
}

// TurnUpperEnd from the search's answer *b, *c and from each mode of
// OtherModeStarts with the same upper end: the most likely of those that
// end at a maximum into *b, *c; false where none does.
bool TurnUpperEndFromStarts(const double* x, int n, double lo, double* b, double* c) {
  int starts[kOtherModeStarts];
  OtherModeStarts(n, starts);
  double best = -HUGE_VAL;
  double bestB = *b;
  double bestC = *c;
  for (int k = -1; k < kOtherModeStarts; ++k) {
    double tb = *b;
    double tc = k < 0 ? *c : x[starts[k]];
    double value = -HUGE_VAL;
    if (TurnUpperEnd(x, n, lo, &tb, &tc, &value) && value > best) {
      best = value;
      bestB = tb;
      bestC = tc;
    }
  }
  *b = bestB;
  *c = bestC;
  return best > -HUGE_VAL;
}

// The likelihood of the best triangle with the lower end lo and the
// maximum b over the n sorted values x: its mode is the best data value
// for the ends lo and b. The best maximum seen is kept.
struct MaximumProfile {
  const double* x;
  int n;
  double lo;
  double bestB = 0.0;
  double bestC = 0.0;
  double bestY = DBL_MAX;
  double At(double b, double* c) {
    double score = 0.0;
    *c = BestMode(lo, b, x, n, &score);
    if (score < bestY) {
      bestY = score;
      bestB = b;
      bestC = *c;
    }
    return score;
  }
};

// The bracket of the best maximum: from just above the data maximum the
// maximum moves up by growing steps (each 0.618 of its distance from the
// data minimum) until the likelihood has begun to fall for good: the mode
// has reached the lower end, or the likelihood has fallen for
// kFallingSteps steps. The bracket runs from the step before the best one
// (from the data maximum itself when the first step is the best) to the
// step after it. No step finer than `closest`; report() after each step.
template <class Report>
bool BracketMaximum(MaximumProfile& profile, double xmin, double xmax, double closest,
                    Report&& report, double* bracketLow, double* bracketHigh) {
  const double dataRange = xmax - xmin;
  double c = 0.0;
  double previousB = xmax + std::max(dataRange / (2.0 * profile.n - 1.0), closest);
  double previousY = profile.At(previousB, &c);
  *bracketLow = xmax;
  *bracketHigh = previousB;
  bool needHigh = true;
  bool found = false;
  int falling = 0;
  for (int step = 0; step < kMaxGrowthSteps && !found; ++step) {
    const double b = previousB + kGolden * (previousB - xmin);
    const double yb = profile.At(b, &c);
    if (profile.bestB == b) {
      *bracketLow = previousB;
      needHigh = true;
    } else if (needHigh) {
      *bracketHigh = b;
      needHigh = false;
    }
    falling = yb > previousY ? falling + 1 : 0;
    found = !needHigh && falling > 0 && (c == profile.lo || falling >= kFallingSteps);
    previousB = b;
    previousY = yb;
    report();
  }
  return found;
}

// Golden-section search of the best maximum inside the bracket (l, u)
// down to `precision`; report() after each step. The answer is the
// profile's best.
template <class Report>
void GoldenMaximum(MaximumProfile& profile, double l, double u, double precision,
                   Report&& report) {
  double x1 = u - kGolden * (u - l);
  double x2 = l + kGolden * (u - l);
  double c1 = 0.0;
  double c2 = 0.0;
  double y1 = profile.At(x1, &c1);
  double y2 = profile.At(x2, &c2);
  int iterations = 0;
  while (u - l > precision) {
    if (++iterations > kMaxGoldenIterations) throw CalcException(kMleFailedId);
    if (y1 < y2) {
      u = x2;
      x2 = x1;
      y2 = y1;
      x1 = u - kGolden * (u - l);
      y1 = profile.At(x1, &c1);
    } else {
      l = x1;
      x1 = x2;
      y1 = y2;
      x2 = l + kGolden * (u - l);
      y2 = profile.At(x2, &c2);
    }
    report();
  }
}

}  // namespace

void DistTriangular::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId, [&](tallyDoc* doc, double bound) {
    const double tolerance = Tolerance(doc);
    if (StartFitOnConstantData(doc)) return;
    const int n = doc->Size();
    const double xmin = doc->InputMinimum();
    const double xmax = doc->InputMaximum();

    // A bound at the data minimum would leave that value no likelihood: the
    // minimum is held a millionth of the data range below it (never less
    // than a few units of its last digit).
    double lo = bound;
    if (bound == xmin) {
      const double offset =
          std::max((xmax - xmin) * kBoundOffset, std::fabs(bound) * 8.0 * DBL_EPSILON);
      lo = bound - offset;
    }
    double range = xmax - lo;
    if (!(range > kSmallestRange)) range = kSmallestRange;
    const double logN = n > 1 ? mx::log(static_cast<double>(n)) : 1.0;
    const double b0 = xmax + range / (10.0 * logN);
    double c0 = std::min(b0, 3.0 * doc->InputMean() - lo - b0);
    if (c0 <= lo) c0 = lo;
    // Every report of this fit shows this start.
    double status[3] = {lo, b0, c0};
    RegisterProgress();
    Report(status);

    MaximumProfile profile{doc->SortedValues().data(), n, lo};
    const auto report = [&] { Report(status); };
    // No step and no precision finer than a few units of the last digit of
    // the data maximum.
    const double closest = 8.0 * DBL_EPSILON * std::fabs(xmax);
    double bracketLow = 0.0;
    double bracketHigh = 0.0;
    if (!BracketMaximum(profile, xmin, xmax, closest, report, &bracketLow, &bracketHigh)) {
      throw CalcException(kMleFailedId);
    }
    const double precision = std::max(tolerance / 10.0 * (xmax - xmin), closest);
    GoldenMaximum(profile, bracketLow, bracketHigh, precision, report);
    double b = profile.bestB;
    double c = profile.bestC;
    if (!TurnUpperEndFromStarts(doc->SortedValues().data(), n, lo, &b, &c)) {
      throw CalcException(kMleFailedId);
    }
    P1(lo);
    P2(b);
    P3(c);
  });
}
