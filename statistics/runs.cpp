// Runs tests (above and below the median, turning points) and the
// autocorrelation of the data in entry order.
#include <charconv>
#include <cmath>
#include <cstring>

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;
using tallydoc_internal::Overflowed;

namespace {

// Series whose lag sums cost at most this many products are summed
// directly; longer ones go through the fast transform.
constexpr double kDirectProducts = 4194304.0;

// In-place radix-2 transform of the interleaved complex array z (real and
// imaginary parts side by side), length a power of two; `sign` -1 forward,
// +1 backward (unscaled).
void Transform(std::vector<double>& z, int sign) {
  const std::size_t n = z.size() / 2;
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      std::swap(z[2 * i], z[2 * j]);
      std::swap(z[2 * i + 1], z[2 * j + 1]);
    }
  }
  // Twiddle factors of the full length, each from its own angle.
  const double pi = 3.14159265358979323846;
  std::vector<double> twiddle(n);
  for (std::size_t k = 0; k < n / 2; ++k) {
    const double angle = 2.0 * pi * static_cast<double>(k) / static_cast<double>(n);
    twiddle[2 * k] = mx::cos(angle);
    twiddle[2 * k + 1] = sign * mx::sin(angle);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t half = len / 2;
    const std::size_t step = n / len;
    for (std::size_t start = 0; start < n; start += len) {
      for (std::size_t k = 0; k < half; ++k) {
        const double wr = twiddle[2 * k * step];
        const double wi = twiddle[2 * k * step + 1];
        double* a = &z[2 * (start + k)];
        double* b = &z[2 * (start + k + half)];
        const double tr = b[0] * wr - b[1] * wi;
        const double ti = b[0] * wi + b[1] * wr;
        b[0] = a[0] - tr;
        b[1] = a[1] - ti;
        a[0] += tr;
        a[1] += ti;
      }
    }
  }
}

}  // namespace

namespace tallydoc_internal {

std::vector<double> LagProductSums(const std::vector<double>& d, int lags) {
  const std::size_t n = d.size();
  std::vector<double> sums(static_cast<std::size_t>(lags > 0 ? lags : 0), 0.0);
  if (lags <= 0) return sums;
  if (static_cast<double>(n) * lags <= kDirectProducts) {
    for (int k = 1; k <= lags; ++k) {
      double s = 0.0;
      for (std::size_t i = 0; i + static_cast<std::size_t>(k) < n; ++i) s += d[i] * d[i + k];
      sums[static_cast<std::size_t>(k - 1)] = s;
    }
    return sums;
  }
  // Circular correlation of the zero-padded series: long enough that no lag
  // up to `lags` wraps around.
  std::size_t length = 1;
  while (length < n + static_cast<std::size_t>(lags) + 1) length <<= 1;
  std::vector<double> z(2 * length, 0.0);
  for (std::size_t i = 0; i < n; ++i) z[2 * i] = d[i];
  Transform(z, -1);
  for (std::size_t i = 0; i < length; ++i) {
    z[2 * i] = z[2 * i] * z[2 * i] + z[2 * i + 1] * z[2 * i + 1];
    z[2 * i + 1] = 0.0;
  }
  Transform(z, 1);
  for (int k = 1; k <= lags; ++k) {
    sums[static_cast<std::size_t>(k - 1)] = z[2 * static_cast<std::size_t>(k)] / static_cast<double>(length);
  }
  return sums;
}

}  // namespace tallydoc_internal

void tallyDoc::CalculateRuns() {
  if (!IsState(kStateBaseStatistics)) return;
  turnError = false;
  medError = false;
  ClearState(kStateRuns);
  nabove = 0;
  nbelow = 0;
  nruns = 0;
  nturnings = 0;
  ntpoints = 0;
  const bool ok = Guarded([&] {
    const double median = inputMedian;
    double prev = 0.0;
    double cur = 0.0;
    int side = 0;  // side of the last value counted: 1 above, -1 below, 0 none yet
    for (double x : values) {
      // Turning points, consecutive equal values collapsed.
      if (ntpoints == 0) {
        cur = x;
        ntpoints = 1;
      } else if (x != cur) {
        if (ntpoints >= 2 && ((cur > prev && cur > x) || (cur < prev && cur < x))) ++nturnings;
        ++ntpoints;
        prev = cur;
        cur = x;
      }
      // Runs above and below the median; values at the median are skipped.
      if (x == median) continue;
      const int here = x > median ? 1 : -1;
      if (here > 0) {
        ++nabove;
      } else {
        ++nbelow;
      }
      if (side != 0 && here != side) ++nruns;
      side = here;
    }
    ++nruns;

    const double alpha = runsSignificance;
    if (nabove >= 10 && nbelow >= 10) {
      const double a = nabove;
      const double b = nbelow;
      medmean = 2.0 * a * b / (a + b) + 1.0;
      medsigma = mx::sqrt(2.0 * a * b * (2.0 * a * b - a - b) / ((a + b) * (a + b) * (a + b - 1.0)));
      medstat = std::fabs(nruns - medmean) / medsigma;
      medstatn = gauinv(1.0 - alpha / 2.0);
      medpvalue = medstat == 0.0 ? 1.0 : brcmath::erfc(medstat / mx::sqrt(2.0));
      medresult = medstat <= medstatn;
    }
    if (ntpoints > 12) {
      const double points = ntpoints;
      turnmean = 2.0 * (points - 2.0) / 3.0;
      turnsigma = mx::sqrt((16.0 * points - 29.0) / 90.0);
      turnstat = std::fabs(nturnings - turnmean) / turnsigma;
      turnstatn = gauinv(1.0 - alpha / 2.0);
      turnpvalue = turnstat == 0.0 ? 1.0 : brcmath::erfc(turnstat / mx::sqrt(2.0));
      turnresult = turnstat <= turnstatn;
    }
  });
  if (!ok) {
    medError = true;
    turnError = true;
    return;
  }
  SetState(kStateRuns);
}

void tallyDoc::CalculateCorrelation() {
  if (!IsState(kStateBaseStatistics)) return;
  const int n = Size();
  const int lags = n / 5;
  maxCorr = 0.0;
  minCorr = 0.0;
  ClearState(kStateCorrelation);
  cancelRequested = false;
  corrError = false;
  const bool ok = Guarded([&] {
    corrPosts.assign(static_cast<std::size_t>(lags), 0.0);
    corrBuckets.assign(static_cast<std::size_t>(lags), 0.0);
    // Deviations scaled by a power of two near the standard deviation, so
    // that no product sum can overflow (the scaling is exact and cancels in
    // each coefficient).
    const double mean = inputMean;
    const int scale = inputStandardDeviation > 0.0 ? std::ilogb(inputStandardDeviation) : 0;
    const double variance = std::ldexp(inputVariance, -2 * scale);
    std::vector<double> d(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) d[i] = std::ldexp(values[i] - mean, -scale);
    const std::vector<double> sums = tallydoc_internal::LagProductSums(d, lags);
    char text[32];
    for (int j = 0; j < lags; ++j) {
      if (cancelRequested) {
        corrError = true;
        continue;
      }
      const int k = j + 1;
      corrPosts[static_cast<std::size_t>(j)] = k;
      const double r = variance != 0.0 ? sums[static_cast<std::size_t>(j)] / ((n - k) * variance) : 0.0;
      if (!std::isfinite(r)) Overflowed("autocorrelation", r);
      corrBuckets[static_cast<std::size_t>(j)] = r;
      if (r < minCorr) minCorr = r;
      if (r > maxCorr) maxCorr = r;
      std::memcpy(text, "Rho[", 4);
      char* end = std::to_chars(text + 4, text + sizeof text - 2, j).ptr;
      end[0] = ']';
      end[1] = '\0';
      ShowStatus(text);
    }
  });
  if (!ok) {
    corrError = true;
    return;
  }
  if (!cancelRequested) SetState(kStateCorrelation);
}
