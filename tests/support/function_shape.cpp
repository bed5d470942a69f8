#include "function_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Where neighbouring grid points lie closer than the values can resolve
// (the function moves by less than its own rounding between them), the
// values may differ by a few units of the last place of 1 in either
// direction (a tail formed as the complement of the other carries those).
constexpr double kRounding = 4.0 * DBL_EPSILON;
constexpr int kCumulative = 1;
constexpr int kUpperTail = 2;

// A call that failed leaves CalcError 35 or 36; one that did not, 0.
bool Failed(Distribution* d, const std::string& label, const char* what, double at) {
  const int error = d->CalcError();
  EXPECT_TRUE(error == 0 || error == 35 || error == 36)
      << label << ": " << what << " at " << at << " left CalcError " << error;
  return error != 0;
}

}  // namespace

const std::vector<double>& ShapeProbabilities() {
  static const std::vector<double> p = {1e-300, 1e-100, 1e-20, 1e-16, 1e-10, 1e-5, 0.001, 0.01,
                                        0.1,    0.25,   0.4,   0.5,   0.6,   0.75, 0.9,   0.99,
                                        0.999,  1 - 1e-5, 1 - 1e-10, 1 - 1.1e-16};
  return p;
}

std::string ParameterLabel(const char* name, const std::vector<double>& params) {
  std::string s = name;
  s += "(";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i > 0) s += ", ";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", params[i]);
    s += text;
  }
  return s + ")";
}

const std::vector<double>& PositiveShapePoints() {
  static const std::vector<double> x = {-1.0, 0.0, 5e-12, 0.5, 1.0, 1.0 + 5e-12, 2.0, 10.0, 1e6,
                                        2147483648.0, 1e15, 1e300};
  return x;
}

const std::vector<double>& ExtremeParameterValues() {
  static const std::vector<double> v = {0.0, -1.0, std::numeric_limits<double>::denorm_min(),
                                        DBL_MAX, 2147483648.0, 1e15};
  return v;
}

void ExpectProbabilityShape(Distribution* d, const std::vector<double>& points,
                            const std::string& label) {
  const std::vector<double>& ps = ShapeProbabilities();
  // Quantiles of both kinds, monotone as p rises.
  std::vector<double> xs = points;
  for (int kind : {kCumulative, kUpperTail}) {
    double previous = kind == kCumulative ? -DBL_MAX : DBL_MAX;
    for (double p : ps) {
      const double x = d->ProbToPoint(p, kind);
      if (Failed(d, label, kind == kCumulative ? "quantile" : "upper quantile", p)) continue;
      EXPECT_FALSE(std::isnan(x)) << label << ": quantile of kind " << kind << " at " << p;
      if (std::isnan(x)) continue;
      if (kind == kCumulative) {
        EXPECT_GE(x, previous) << label << ": the quantile falls at p = " << p;
      } else {
        EXPECT_LE(x, previous) << label << ": the upper-tail quantile rises at p = " << p;
      }
      previous = x;
      xs.push_back(x);
    }
  }
  xs.erase(std::remove_if(xs.begin(), xs.end(), [](double x) { return !std::isfinite(x); }),
           xs.end());
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // The functions on the grid.
  double lastF = -1.0;
  double lastQ = 2.0;
  for (double x : xs) {
    const double f = d->PointToProb(x, kCumulative);
    const bool fFailed = Failed(d, label, "distribution function", x);
    const double q = d->PointToProb(x, kUpperTail);
    const bool qFailed = Failed(d, label, "upper tail", x);
    if (!fFailed) {
      EXPECT_TRUE(f >= 0.0 && f <= 1.0) << label << ": F(" << x << ") = " << f;
      EXPECT_GE(f, lastF - kRounding) << label << ": F falls at " << x;
      lastF = f;
    }
    if (!qFailed) {
      EXPECT_TRUE(q >= 0.0 && q <= 1.0) << label << ": Q(" << x << ") = " << q;
      EXPECT_LE(q, lastQ + kRounding) << label << ": the upper tail rises at " << x;
      lastQ = q;
    }
    // Refused parameters answer 0 for both kinds (the refusal value).
    if (!fFailed && !qFailed && (f != 0.0 || q != 0.0)) {
      EXPECT_NEAR(f + q, 1.0, 1e-12) << label << " at " << x;
    }
  }
}
