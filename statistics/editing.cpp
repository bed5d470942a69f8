// Editing of the whole data set: filtering, arithmetic operations and
// reordering, transforms, and the repopulation of rounded data.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/barray.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;
using tallydoc_internal::kMaxPoleValues;

namespace {

constexpr int kDone = 1;
constexpr int kNoGenerator = 2;
constexpr int kRefused = 3;
constexpr int kCancelled = 4;

// From this many values on a sort reports its progress.
constexpr int kReportingFrom = 1 << 16;

// Draws of one value's acceptance sampling before it settles for the peak.
constexpr long kMaxDraws = 1000000;

}  // namespace

int tallyDoc::Filter(int mode, double low, double high, double k, bool keep, BArray* marks) {
  const int n = Size();
  // The marks must hold one bit per data point.
  if (marks == nullptr || marks->Size() < n) return kRefused;
  marks->ClearAll();
  if (mode < 0 || mode > 5) return kRefused;

  double mean = 0.0;
  double sd = 0.0;
  if (mode == 5) {
    mean = InputMean();
    sd = InputStandardDeviation();
    if (!IsState(kStateBaseStatistics)) return kRefused;
  }
  const bool ok = Guarded([&] {
    const double t = k * sd;
    for (int i = 0; i < n; ++i) {
      const double x = values[static_cast<std::size_t>(i)];
      bool marked = false;
      switch (mode) {
        case 0: marked = x < low; break;
        case 1: marked = x > high; break;
        case 2: marked = x < low || x > high; break;
        case 3: marked = x <= 0.0; break;
        case 4: marked = x < 0.0; break;
        default: marked = x < mean - t || x > mean + t; break;
      }
      if (marked) marks->Set(i, true);
    }
  });
  if (!ok) {
    marks->ClearAll();
    return kRefused;
  }
  if (!keep && marks->Count() > 0) {
    // Removing the marked points keeps the order of the others.
    ForgetSortedValues();
    std::size_t kept = 0;
    for (int i = 0; i < n; ++i) {
      if (!marks->Test(i)) values[kept++] = values[static_cast<std::size_t>(i)];
    }
    values.resize(kept);
    calculationState = 0;
  }
  return kDone;
}

int tallyDoc::Operate(int code, double value) {
  if (code < 0 || code > 9) return kRefused;
  if (code == 3 && value == 0.0) return kRefused;
  if ((code == 7 || code == 8) && Size() >= kReportingFrom) {
    // A long sort reports its progress as it goes; the user's cancel, seen
    // before the sorted values replace the data, leaves them as they were.
    cancelRequested = false;
    char text[128];
    GetErrorMessage(kSortingText, text, sizeof text);
    const auto goOn = [&] { return ShowStatus(text); };
    if (!goOn()) return kCancelled;
    std::vector<double> sorted = values;
    if (!QQSortReporting(sorted.data(), Size(), goOn)) return kCancelled;
    if (code == 8) std::reverse(sorted.begin(), sorted.end());
    if (!goOn()) return kCancelled;
    ForgetSortedValues();
    values.swap(sorted);
    calculationState = 0;
    return kDone;
  }
  ForgetSortedValues();
  bool refused = false;
  const bool ok = Guarded([&] {
    const int n = Size();
    if (code <= 6) {
      std::vector<double> out(values.size());
      for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = values[i];
        double y = 0.0;
        switch (code) {
          case 0: y = x + value; break;
          case 1: y = x - value; break;
          case 2: y = x * value; break;
          case 3: y = x / value; break;
          case 4: y = std::floor(x + 0.5); break;
          case 5: y = std::floor(x); break;
          default: y = std::fabs(x); break;
        }
        // A result beyond the doubles would corrupt the data set.
        if (!std::isfinite(y)) {
          refused = true;
          return;
        }
        out[i] = y;
      }
      values.swap(out);
    } else if (code == 7) {
      QQSort(values.data(), n);
    } else if (code == 8) {
      QQSort(values.data(), n);
      std::reverse(values.begin(), values.end());
    } else {
      tallydoc_internal::ReproducibleShuffle(values.data(), n);
    }
  });
  if (!ok || refused) return kRefused;
  calculationState = 0;
  return kDone;
}

int tallyDoc::Transform(int code, double value) {
  if (code < 0 || code > 9) return kRefused;
  ForgetSortedValues();
  bool refused = false;
  const bool ok = Guarded([&] {
    const std::size_t n = values.size();
    std::vector<double> out(n);
    if (code <= 7) {
      const double expLow = mx::log(DBL_MIN);
      const double expHigh = mx::log(DBL_MAX);
      const bool wholePower = std::floor(value) == value;
      for (std::size_t i = 0; i < n; ++i) {
        const double x = values[i];
        double y = 0.0;
        switch (code) {
          case 0:
            if (!(x > 0.0)) refused = true; else y = mx::log(x);
            break;
          case 1:
            if (!(x > 0.0)) refused = true; else y = mx::log10(x);
            break;
          case 2:
            if (!(x >= expLow && x <= expHigh)) refused = true; else y = mx::exp(x);
            break;
          case 3: y = mx::cos(x); break;
          case 4: y = mx::sin(x); break;
          case 5:
            if (!(x >= 0.0)) refused = true; else y = mx::sqrt(x);
            break;
          case 6:
            if (x == 0.0) refused = true; else y = 1.0 / x;
            break;
          default:
            if ((x == 0.0 && value <= 0.0) || (x < 0.0 && !wholePower)) {
              refused = true;
            } else {
              y = mx::pow(x, value);
            }
            break;
        }
        if (refused || !std::isfinite(y)) {
          refused = true;
          return;
        }
        out[i] = y;
      }
      values.swap(out);
      return;
    }
    // Differences: point i - 1 receives the change from point i - 1 to i,
    // and the last point goes.
    for (std::size_t i = 1; i < n; ++i) {
      const double a = values[i - 1];
      const double b = values[i];
      double y = 0.0;
      if (code == 8) {
        y = b - a;
      } else {
        if (!(b > 0.0 && a > 0.0)) {
          refused = true;
          return;
        }
        y = (b - a) / a;
      }
      if (!std::isfinite(y)) {
        refused = true;
        return;
      }
      out[i - 1] = y;
    }
    if (n > 0) out.pop_back();
    values.swap(out);
  });
  if (!ok || refused) return kRefused;
  calculationState = 0;
  return kDone;
}

double tallyDoc::poledist(double x, double pR, double pL, double DR, double DL, double yR,
                          double yL) {
  if (yR == 0.0) return yL * (pR - x) / (pR - pL);
  if (yL == 0.0) return yR * (x - pL) / (pR - pL);
  const double u = x - pL;
  const double w = pR - x;
  return yL * (1.0 + 2.0 * u) * w * w + yR * (1.0 + 2.0 * w) * u * u + DL * u * w * w -
         DR * u * u * w;
}

int tallyDoc::Repopulate(int digits, int stream, bool lowKnown, double low, bool highKnown,
                         double high) {
  rannum* generator = CreateRannum(0);
  if (generator == nullptr) return kNoGenerator;
  struct Release {
    rannum* g;
    ~Release() { DestroyRannum(g); }
  } release{generator};

  if (digits < 0 || digits > 15) return kRefused;
  if (stream < 0 || stream >= PMMLCGrannum::kStreams) return kRefused;
  const std::size_t n = values.size();
  if (n == 0) return kRefused;

  double x1 = DBL_MAX;
  double xn = -DBL_MAX;
  for (double v : values) {
    // The poles are the whole numbers: rounded data only.
    if (!std::isfinite(v) || std::floor(v) != v) return kRefused;
    if (v < x1) x1 = v;
    if (v > xn) xn = v;
  }
  const double span = std::ceil(xn - x1) + 1.0;
  if (!(span <= kMaxPoleValues)) return kRefused;

  bool refused = false;
  bool ok = Guarded([&] {
    const int m = static_cast<int>(span);
    const int poles = m + 2;
    std::vector<double> p(static_cast<std::size_t>(poles));
    std::vector<double> y(static_cast<std::size_t>(poles), 0.0);
    std::vector<double> slope(static_cast<std::size_t>(poles), 0.0);
    p[0] = std::floor(x1 - 1.0);
    for (int j = 1; j < poles; ++j) p[j] = p[j - 1] + 1.0;
    // A value's pole comes from its offset above the minimum (exact, and at
    // most m - 1), not from the pole positions: beyond 2^53 the whole numbers
    // are not one apart and the positions no longer step by 1.
    const auto poleOf = [&](double v) { return static_cast<int>(v - x1) + 1; };
    for (double v : values) y[static_cast<std::size_t>(poleOf(v))] += 1.0;

    // Slopes of the interpolating curve: a tridiagonal system solved by
    // forward elimination and back substitution.
    std::vector<double> c(static_cast<std::size_t>(poles), 0.0);
    std::vector<double> z(static_cast<std::size_t>(poles), 0.0);
    for (int j = 1; j <= poles - 2; ++j) {
      const double b = 0.5 * c[j - 1] + 2.0;
      c[j] = -0.5 / b;
      z[j] = (1.5 * (y[j + 1] - y[j - 1]) - 0.5 * z[j - 1]) / b;
    }
    slope[poles - 2] = z[poles - 2];
    for (int j = poles - 3; j >= 1; --j) slope[j] = c[j] * slope[j + 1] + z[j];

    const double scale = mx::pow(10.0, digits);
    std::vector<double> out(n);
    for (std::size_t k = 0; k < n; ++k) {
      const double v = values[k];
      const int i = poleOf(v);
      const auto curve = [&](double x) {
        if (x >= p[i]) {
          return poledist(x, p[i + 1], p[i], slope[i + 1], slope[i], y[i + 1], y[i]);
        }
        return poledist(x, p[i], p[i - 1], slope[i], slope[i - 1], y[i], y[i - 1]);
      };

      const bool atLow = lowKnown && v == low;
      const bool atHigh = highKnown && v == high;
      double lo = v - 0.5;
      double hi = v + 0.5;
      if (atLow) {
        lo = v;
      } else if (atHigh) {
        hi = v;
      }

      // Peak of the curve on [lo, hi] by repeated refinement of a grid.
      double left = lo;
      double right = hi;
      double best = lo;
      double peak = 0.0;
      for (int pass = 0; pass < digits + 3; ++pass) {
        const double step = (right - left) / 10.0;
        best = left;
        peak = 0.0;
        double x = left;
        for (int t = 0; t < 11; ++t) {
          const double h = curve(x);
          if (h > peak) {
            peak = h;
            best = x;
          }
          x = std::min(x + step, right);
        }
        if (best == left) {
          right = left + step;
        } else if (best == right) {
          left = right - step;
        } else {
          left = std::max(lo, best - step);
          right = std::min(hi, best + step);
        }
      }

      // Acceptance sampling under the curve.
      const double width = (atLow || atHigh) ? 0.5 : 1.0;
      double x = v;
      if (peak > 0.0) {
        x = best;
        for (long draw = 0; draw < kMaxDraws; ++draw) {
          const double candidate = lo + width * generator->dRand(stream);
          const double u = generator->dRand(stream);
          if (curve(candidate) / peak >= u) {
            x = candidate;
            break;
          }
        }
      }
      // Rounded down to `digits` decimals, but never below the value's own
      // interval: at 0 digits the floor of a draw from [v - 0.5, v) would
      // move the value to v - 1.
      out[k] = std::max(std::floor(scale * x) / scale, std::ceil(scale * lo) / scale);
      // Rounding a value near the top of the doubles to many digits would
      // overflow and corrupt the data set.
      if (!std::isfinite(out[k])) {
        refused = true;
        return;
      }
    }
    ForgetSortedValues();
    values.swap(out);
  });
  return ok && !refused ? kDone : kRefused;
}
