// Descriptive statistics and the integer and constant tests of the data.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "numerics/brcmath.h"
#include "platform/msgbox.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;
using tallydoc_internal::Midpoint;
using tallydoc_internal::Overflowed;

namespace {

// Integer data with values or a range beyond this are not treated as discrete.
constexpr double kDiscreteLimit = 5000.0;

// From this many values on the statistics report their progress.
constexpr int kReportingFrom = 1 << 16;

// The sum of the values with a running compensation for the low-order bits
// lost by each addition.
class CompensatedSum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    if (std::fabs(sum_) >= std::fabs(x)) {
      compensation_ += (sum_ - t) + x;
    } else {
      compensation_ += (x - t) + sum_;
    }
    sum_ = t;
  }
  double Value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0.0;
  double compensation_ = 0.0;
};

// The mean of values whose plain sum overflows: summed at a scale of
// 2^-kMeanScale, which no count of finite values can overflow.
double ScaledMean(const std::vector<double>& values) {
  constexpr int kMeanScale = 40;
  CompensatedSum sum;
  for (double x : values) sum.Add(std::ldexp(x, -kMeanScale));
  return std::ldexp(sum.Value() / static_cast<double>(values.size()), kMeanScale);
}

}  // namespace

void tallyDoc::CalculateBaseStatistics() {
  const int n = Size();
  ClearState(kStateBaseStatistics);
  baseStatisticsFailed = false;
  cancelRequested = false;
  // Many values report their progress (and the user may cancel, which
  // leaves the statistics uncalculated without a message).
  bool cancelled = false;
  const auto goOn = [&](int textId) {
    if (n < kReportingFrom) return true;
    char text[128];
    GetErrorMessage(textId, text, sizeof text);
    cancelled = !ShowStatus(text);
    return !cancelled;
  };

  const bool ok = Guarded([&] {
    // No data have no statistics.
    if (n == 0) Overflowed("mean", std::numeric_limits<double>::quiet_NaN());
    if (!goOn(kDescribingText)) return;
    double minimum = DBL_MAX;
    double maximum = -DBL_MAX;
    CompensatedSum sum;
    // Whole numbers leave no remainder on division by 1; infinite and
    // undefined values are not whole (as IntegerTest).
    bool whole = true;
    for (int i = 0; i < n; ++i) {
      const double x = values[static_cast<std::size_t>(i)];
      if (x < minimum) minimum = x;
      if (x > maximum) maximum = x;
      sum.Add(x);
      whole = whole && std::isfinite(x) && std::floor(x) == x;
    }
    inputMinimum = minimum;
    inputMaximum = maximum;
    const double dn = static_cast<double>(n);
    inputMean = sum.Value() / dn;
    if (!std::isfinite(inputMean)) inputMean = ScaledMean(values);
    // Rounding never takes the mean outside the data.
    inputMean = std::clamp(inputMean, minimum, maximum);

    // Median: read from the sorted values that the mode needs; a few values
    // by selection in a copy.
    const int k1 = (n + 1) / 2;
    const int k2 = (n + 2) / 2;
    if (n < 15) {
      std::vector<double> copy(values);
      double median = MedSort(copy.data(), n, k1);
      if (n % 2 == 0) median = Midpoint(median, MedSort(copy.data(), n, k2));
      inputMedian = median;
    } else {
      // (A long sort reports as it goes, and the user may cancel it.)
      if (!SortValues([&] { return goOn(kSortingText); })) return;
      const std::vector<double>& sorted = SortedValues();
      if (!goOn(kDescribingText)) return;
      double median = sorted[static_cast<std::size_t>(k1 - 1)];
      if (n % 2 == 0) median = Midpoint(median, sorted[static_cast<std::size_t>(k2 - 1)]);
      inputMedian = median;
    }

    // The integer and constant tests from the first pass's findings.
    integerData = whole;
    constantData = !(minimum < maximum);
    forceDiscreteOff =
        !integerData || maximum > kDiscreteLimit || maximum - minimum > kDiscreteLimit;

    // Mode.
    if (n < 15) {
      inputMode = Midpoint(minimum, maximum);
    } else {
      const std::vector<double>& sorted = SortedValues();
      if (integerData && !forceDiscreteOff) {
        // The longest run of equal values; the first of equally long runs.
        double best = sorted[0];
        int bestLength = 0;
        for (int i = 0; i < n;) {
          int j = i + 1;
          while (j < n && sorted[static_cast<std::size_t>(j)] == sorted[static_cast<std::size_t>(i)]) ++j;
          if (j - i > bestLength) {
            bestLength = j - i;
            best = sorted[static_cast<std::size_t>(i)];
          }
          i = j;
        }
        inputMode = best + 0.0;
      } else {
        // The densest window of w + 1 consecutive sorted values.
        const int w = static_cast<int>(std::floor(dn / mx::pow(2.0 * dn, 1.0 / 3.0)));
        int bestIndex = 0;
        double bestDensity = 0.0;
        for (int i = 0; i < n - w; ++i) {
          const double lo = sorted[static_cast<std::size_t>(i)];
          const double hi = sorted[static_cast<std::size_t>(i + w)];
          if (hi == lo) {
            bestIndex = i;
            break;
          }
          const double density = w / ((hi - lo) * dn);
          if (density > bestDensity) {
            bestDensity = density;
            bestIndex = i;
          }
        }
        if (bestIndex == 0) {
          inputMode = minimum;
        } else if (bestIndex == n - w - 1) {
          inputMode = maximum;
        } else {
          inputMode = Midpoint(sorted[static_cast<std::size_t>(bestIndex)],
                               sorted[static_cast<std::size_t>(bestIndex + w)]);
        }
      }
    }

    if (!goOn(kDescribingText)) return;

    // Centred power sums of the deviations scaled by a power of two near
    // the largest, so that the third and fourth powers cannot overflow
    // where the variance does not (the scaling is exact: the shape
    // statistics come out as from the unscaled sums).
    const double mean = inputMean;
    // The largest of |x - mean| lies at the smallest or the largest value
    // (the rounded difference grows with x).
    const double largest = std::max(std::fabs(minimum - mean), std::fabs(maximum - mean));
    if (!std::isfinite(largest)) Overflowed("deviation", largest);
    const int scale = largest > 0.0 ? std::ilogb(largest) : 0;
    double s2 = 0.0;
    double s3 = 0.0;
    double s4 = 0.0;
    // A factor of 2^-scale scales as ldexp does (both round the exact
    // product once); deviations below the normal numbers need ldexp.
    const bool byFactor = -scale <= DBL_MAX_EXP - 1;
    const double factor = byFactor ? std::ldexp(1.0, -scale) : 1.0;
    for (double x : values) {
      const double d = byFactor ? (x - mean) * factor : std::ldexp(x - mean, -scale);
      const double d2 = d * d;
      s2 += d2;
      s3 += d2 * d;
      s4 += d2 * d2;
    }
    // v and s of the scaled deviations; the variance is v 4^scale.
    double v = 0.0;
    if (n >= 2) v = s2 / (dn - 1.0);
    const double s = mx::sqrt(v);
    inputVariance = std::ldexp(v, 2 * scale);
    inputStandardDeviation = std::ldexp(s, scale);
    if (!std::isfinite(inputVariance)) Overflowed("variance", inputVariance);
    inputCoefvariation = inputMean != 0.0 ? 100.0 * inputStandardDeviation / inputMean : 0.0;
    // A mean so near 0 that the ratio overflows leaves it without a value.
    if (!std::isfinite(inputCoefvariation)) inputCoefvariation = kStatisticNotAvailable;
    if (inputVariance != 0.0) {
      const double s3rd = s * s * s;
      const double v2 = v * v;
      // The small-sample forms need three and four values.
      inputSkewnessCorrected =
          n > 2 ? dn * s3 / ((dn - 1.0) * (dn - 2.0) * s3rd) : kStatisticNotAvailable;
      inputKurtosisCorrected =
          n > 3 ? ((dn * dn - 2.0 * dn + 3.0) * s4 / ((dn - 1.0) * (dn - 2.0) * (dn - 3.0)) -
                   3.0 * (2.0 * dn - 3.0) * s2 * s2 / (dn * (dn - 1.0) * (dn - 2.0) * (dn - 3.0))) /
                          v2 -
                      3.0
                : kStatisticNotAvailable;
      inputSkewness = s3 / (dn * s3rd);
      inputKurtosis = s4 / (dn * v2) - 3.0;
    } else {
      inputSkewnessCorrected = 0.0;
      inputKurtosisCorrected = 0.0;
      inputSkewness = 0.0;
      inputKurtosis = 0.0;
    }

    // No statistic is stored as a non-number.
    const double all[] = {inputMinimum,  inputMaximum,  inputMean,
                          inputMedian,   inputMode,     inputVariance,
                          inputStandardDeviation, inputCoefvariation,
                          inputSkewness, inputSkewnessCorrected, inputKurtosis,
                          inputKurtosisCorrected};
    for (double x : all) {
      if (!std::isfinite(x)) Overflowed("statistics", x);
    }
  });

  if (cancelled) return;
  if (!ok) {
    char text[256];
    GetErrorMessage(kTallydocMathErrorText, text, sizeof text);
    ShowMessageBox(text, nullptr, MB_OKCANCEL);
    baseStatisticsFailed = true;
    return;
  }
  SetState(kStateBaseStatistics);
}

bool tallyDoc::ConstantTest() {
  if (IsState(kStateBaseStatistics)) return constantData;
  constantData = false;
  double minimum = DBL_MAX;
  double maximum = -DBL_MAX;
  for (double x : values) {
    if (x < minimum) minimum = x;
    if (x > maximum) maximum = x;
  }
  constantData = !(minimum < maximum);
  return constantData;
}

bool tallyDoc::IntegerTest() {
  if (IsState(kStateBaseStatistics)) return integerData;
  integerData = false;
  bool whole = true;
  for (double x : values) {
    // A whole number leaves no remainder on division by 1; infinite and
    // undefined values are not whole.
    if (!std::isfinite(x) || std::floor(x) != x) {
      whole = false;
      break;
    }
  }
  integerData = whole;
  return integerData;
}
