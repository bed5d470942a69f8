// Descriptive statistics and the integer and constant tests of the data.
#include <cfloat>
#include <cmath>

#include "numerics/brcmath.h"
#include "platform/msgbox.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;

namespace {

// Integer data with values or a range beyond this are not treated as discrete.
constexpr double kDiscreteLimit = 5000.0;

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

}  // namespace

void tallyDoc::CalculateBaseStatistics() {
  const int n = Size();
  ClearState(kStateBaseStatistics);
  baseStatisticsFailed = false;

  const bool ok = Guarded([&] {
    std::vector<double> copy(static_cast<std::size_t>(n));
    double minimum = DBL_MAX;
    double maximum = -DBL_MAX;
    CompensatedSum sum;
    for (int i = 0; i < n; ++i) {
      const double x = values[static_cast<std::size_t>(i)];
      if (x < minimum) minimum = x;
      if (x > maximum) maximum = x;
      sum.Add(x);
      copy[static_cast<std::size_t>(i)] = x;
    }
    inputMinimum = minimum;
    inputMaximum = maximum;
    const double dn = static_cast<double>(n);
    inputMean = sum.Value() / dn;

    // Median by selection (the copy is only partly reordered).
    if (n > 0) {
      const int k1 = (n + 1) / 2;
      const int k2 = (n + 2) / 2;
      double median = MedSort(copy.data(), n, k1);
      if (n % 2 == 0) median = (median + MedSort(copy.data(), n, k2)) / 2.0;
      inputMedian = median;
    } else {
      inputMedian = 0.0;
    }

    IntegerTest();
    ConstantTest();
    forceDiscreteOff =
        !integerData || maximum > kDiscreteLimit || maximum - minimum > kDiscreteLimit;

    // Mode.
    if (n < 15) {
      inputMode = (minimum + maximum) / 2.0;
    } else {
      if (!sortedValuesKnown) {
        // The copy, partly ordered by the median's selection, sorts faster
        // than the data and becomes the document's sorted copy.
        QQSort(copy.data(), n);
        sortedValues.swap(copy);
        sortedValuesKnown = true;
      }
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
          inputMode = (sorted[static_cast<std::size_t>(bestIndex)] +
                       sorted[static_cast<std::size_t>(bestIndex + w)]) /
                      2.0;
        }
      }
    }

    // Centred power sums.
    double s2 = 0.0;
    double s3 = 0.0;
    double s4 = 0.0;
    const double mean = inputMean;
    for (int i = 0; i < n; ++i) {
      const double d = values[static_cast<std::size_t>(i)] - mean;
      const double d2 = d * d;
      s2 += d2;
      s3 += d2 * d;
      s4 += d2 * d2;
    }
    if (n >= 2) {
      inputVariance = s2 / (dn - 1.0);
      inputStandardDeviation = mx::sqrt(inputVariance);
    } else {
      inputVariance = 0.0;
      inputStandardDeviation = 0.0;
    }
    const double s = inputStandardDeviation;
    const double v = inputVariance;
    inputCoefvariation = inputMean != 0.0 ? 100.0 * s / inputMean : 0.0;
    if (v != 0.0) {
      const double s3rd = s * s * s;
      const double v2 = v * v;
      inputSkewnessCorrected = dn * s3 / ((dn - 1.0) * (dn - 2.0) * s3rd);
      inputKurtosisCorrected =
          ((dn * dn - 2.0 * dn + 3.0) * s4 / ((dn - 1.0) * (dn - 2.0) * (dn - 3.0)) -
           3.0 * (2.0 * dn - 3.0) * s2 * s2 / (dn * (dn - 1.0) * (dn - 2.0) * (dn - 3.0))) /
              v2 -
          3.0;
      inputSkewness = s3 / (dn * s3rd);
      inputKurtosis = s4 / (dn * v2) - 3.0;
    } else {
      inputSkewnessCorrected = 0.0;
      inputKurtosisCorrected = 0.0;
      inputSkewness = 0.0;
      inputKurtosis = 0.0;
    }
  });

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
