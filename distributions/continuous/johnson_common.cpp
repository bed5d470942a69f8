// Helpers shared by the Johnson SB and SU classes.
#include "distributions/continuous/johnson_common.h"

#include "distributions/continuous/likelihood_newton.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace johnson {

namespace {

// The standard normal distribution function at 0.5 and 1.5.
constexpr double kPhiHalf = 0.6914624612740131;
constexpr double kPhiThreeHalves = 0.9331927987311419;

// The sorted value at the 1-based position `position`, interpolated between
// its neighbours.
double ValueAt(Values s, int n, double position) {
  const double offset = position - 1.0;
  int i = static_cast<int>(offset);  // truncation towards zero
  if (i < 0) i = 0;
  if (i > n - 1) i = n - 1;
  const double f = offset - i;
  if (i + 1 > n - 1 || f == 0.0) return s[i];
  return s[i] + f * (s[i + 1] - s[i]);
}

}  // namespace

Percentiles SortedPercentiles(tallyDoc* doc) {
  const int n = doc->Size();
  const Values sorted(doc->SortedValues());
  const double dn = static_cast<double>(n);
  Percentiles p;
  p.highInner = ValueAt(sorted, n, dn * kPhiHalf + 0.5);
  p.lowInner = ValueAt(sorted, n, dn * (1.0 - kPhiHalf) + 0.5);
  p.highOuter = ValueAt(sorted, n, dn * kPhiThreeHalves + 0.5);
  p.lowOuter = ValueAt(sorted, n, dn * (1.0 - kPhiThreeHalves) + 0.5);
  return p;
}

std::vector<double> DenserSorted(Values sorted) {
  return likelihood::EveryKthSorted(
      sorted, sorted.size() / likelihood::kThinnedSize / likelihood::kThinnedGrowth);
}

std::vector<double> DensestSorted(Values sorted) {
  if (!likelihood::VeryMany(static_cast<int>(sorted.size()))) return {};
  return likelihood::EveryKthSorted(sorted, sorted.size() / likelihood::kThinnedSize /
                                                likelihood::kThinnedGrowth / likelihood::kThinnedGrowth);
}

double LognormalBeta2(double beta1) {
  // With w = exp(sigma^2) the lognormal law has beta1 = (w - 1)(w + 2)^2;
  // w comes from the root of that cubic in closed form.
  const double b = -(beta1 + 4.0) / 2.0 + 1.0;
  const double e = mx::pow(mx::sqrt(b * b - 1.0) + (b < 0.0 ? -b : b), 0.3333333333333333);
  const double w = e + 1.0 / e - 1.0;
  return w * w * w * w + 2.0 * w * w * w + 3.0 * w * w - 3.0;
}

double Asinh(double z) {
  const double a = z < 0.0 ? -z : z;
  double r;
  if (a > 1e150) {
    r = mx::log(a) + 0.6931471805599453;  // ln(2a); the rest is below rounding
  } else {
    // ln(a + sqrt(a^2 + 1)) = log1p(a + a^2 / (1 + sqrt(a^2 + 1))).
    r = mx::log1p(a + a * a / (1.0 + mx::sqrt(a * a + 1.0)));
  }
  return z < 0.0 ? -r : r;
}

double LogOnePlusSquare(double z) {
  const double a = z < 0.0 ? -z : z;
  if (a <= 1.0) return mx::log1p(a * a);
  return 2.0 * mx::log(a) + mx::log1p(1.0 / (a * a));
}

double ScaledLogOnePlusSquares(const double* x, int k, double xi, double lamda, double* zs) {
  int huge = 0;
  for (int j = 0; j < k; ++j) {
    const double z = (x[j] - xi) / lamda;
    huge += (z < 0.0 ? -z : z) > 1e150 ? 1 : 0;
    zs[j] = z;
  }
  double logs = 0.0;
  if (huge > 0) {
    for (int j = 0; j < k; ++j) logs += LogOnePlusSquare(zs[j]);
    return logs;
  }
  double squared[likelihood::kBlock];
  for (int j = 0; j < k; ++j) squared[j] = 1.0 + zs[j] * zs[j];
  return likelihood::SumLog(squared, k);
}

}  // namespace johnson
