// Hostile parameters, the distribution functions: PointToProb of every kind
// and PointGenerator over display ranges that are usual, huge, tiny, beyond
// the doubles or not numbers. Each call ends; a success never carries a
// NaN or an infinity where a number is expected; distribution functions
// are probabilities, monotone in x; a failure carries a message id with a
// text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "distributions/brcdist.h"
#include "tests/hostile/parameter_sets.h"

namespace {

using namespace hostile;

// The points at which the functions are evaluated: the display range, the
// parameters and values across the whole range, sorted (whole numbers only
// for a discrete family, whose distribution function is a step function on
// them).
std::vector<double> Points(Distribution* d, int index, const Params& p) {
  std::vector<double> x = {-DBL_MAX, -1e15, -kTwo31, -1.0, -0.5, 0.0, kTiny, DBL_MIN, 0.25,
                           0.5,      1.0,   2.0,     3.5,  10.0, kTwo31, 1e15, 1e300, DBL_MAX};
  for (double v : p) {
    if (std::isfinite(v)) {
      x.push_back(v);
      x.push_back(v + 1.0);
      x.push_back(v - 1.0);
    }
  }
  double lo = 0.0, hi = 0.0;
  d->DisplayLimits(&lo, &hi);
  if (std::isfinite(lo) && std::isfinite(hi) && lo < hi) {
    for (int i = 0; i <= 8; ++i) x.push_back(lo + (hi - lo) / 8.0 * i);
  }
  std::vector<double> out;
  for (double v : x) {
    if (!std::isfinite(v)) continue;
    out.push_back(Discrete(index) ? std::floor(v) : v);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool IsProbability(double v) { return v >= 0.0 && v <= 1.0; }

// A small slack for the rounding of a function evaluated by two formulas on
// either side of a switch point.
constexpr double kSlack = 1e-13;

class FamilyFunctions : public ::testing::TestWithParam<int> {};

// PointToProb of every kind: probabilities, monotone in x, finite densities;
// display limits that are numbers in order.
TEST_P(FamilyFunctions, ValuesAreProbabilitiesMonotoneInX) {
  const int index = GetParam();
  for (const Params& p : ParameterSets(index, true)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    const std::vector<double> xs = Points(d.get(), index, p);
    double lastF = -1.0, lastQ = 2.0;
    double lastFx = 0.0, lastQx = 0.0;
    for (double x : xs) {
      for (int kind = 0; kind <= 2; ++kind) {
        const std::string at = where + " kind " + std::to_string(kind) + " x " + Text(x);
        d->CalcError(kUntouched);
        const double v = d->PointToProb(x, kind);
        EXPECT_FALSE(std::isnan(v)) << at;
        if (!Succeeded(d.get(), at)) {
          EXPECT_TRUE(std::isfinite(v)) << at << " refused with " << v;
          continue;
        }
        if (kind == 0) {
          EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << at << " density " << v;
        } else {
          EXPECT_TRUE(IsProbability(v)) << at << " value " << v;
        }
        if (kind == 1) {
          EXPECT_GE(v, lastF - kSlack) << at << ": F falls from " << lastF << " at " << Text(lastFx);
          lastF = v;
          lastFx = x;
        } else if (kind == 2) {
          EXPECT_LE(v, lastQ + kSlack) << at << ": upper tail rises from " << lastQ << " at "
                                       << Text(lastQx);
          lastQ = v;
          lastQx = x;
        }
      }
    }
    double lo = 0.0, hi = 0.0;
    d->DisplayLimits(&lo, &hi);
    EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << where << " display limits " << lo
                                                         << ", " << hi;
    EXPECT_LE(lo, hi) << where << " display limits reversed";
  }
}

// PointGenerator: every point of a success is a number, its values
// probabilities or densities; a range that is no number fails with an id.
TEST_P(FamilyFunctions, GraphPointsAreNumbers) {
  const int index = GetParam();
  for (const Params& p : ParameterSets(index, true)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    double lo = 0.0, hi = 0.0;
    d->DisplayLimits(&lo, &hi);
    const std::pair<double, double> ranges[] = {
        {std::isfinite(lo) ? lo : 0.0, std::isfinite(hi) ? hi : 1.0},
        {-DBL_MAX, DBL_MAX},
        {0.0, kTiny},
        {1e15, 1e15 + 8.0},
        {kNan, 1.0},
        {0.0, kNan},
        {kNan, kNan},
        {-kInf, kInf},
        {kInf, kInf},
        {-kInf, 0.0},
        {1.0, kInf}};
    for (const auto& [a, b] : ranges) {
      for (int kind = 0; kind <= 2; ++kind) {
        const std::string at = where + " generator kind " + std::to_string(kind) + " [" + Text(a) +
                               ", " + Text(b) + "]";
        constexpr int kCount = 9;
        double x[kCount], y[kCount];
        d->CalcError(kUntouched);
        const int r = d->PointGenerator(kCount, x, y, a, b, kind);
        const bool succeeded = Succeeded(d.get(), at);
        if (!succeeded || r != 0) {
          EXPECT_NE(r, 0) << at << ": a failure answered as a success";
          continue;
        }
        for (int i = 0; i < kCount; ++i) {
          EXPECT_TRUE(std::isfinite(x[i])) << at << " x[" << i << "] " << x[i];
          if (kind == 0) {
            EXPECT_TRUE(std::isfinite(y[i]) && y[i] >= 0.0) << at << " y[" << i << "] " << y[i];
          } else {
            EXPECT_TRUE(IsProbability(y[i])) << at << " y[" << i << "] " << y[i];
          }
        }
      }
    }
  }
}

// PointGenerator over the whole of the doubles in two to five points,
// where one step of the grid passes the largest double: a success writes
// numbers, ascending, inside the range.
TEST_P(FamilyFunctions, FewGraphPointsOverTheWholeDoublesAreNumbers) {
  const int index = GetParam();
  for (const Params& p : ParameterSets(index, false)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    for (int count = 2; count <= 5; ++count) {
      for (int kind = 0; kind <= 2; ++kind) {
        const std::string at = where + " " + std::to_string(count) + " points of kind " + std::to_string(kind);
        double x[5], y[5];
        d->CalcError(kUntouched);
        const int r = d->PointGenerator(count, x, y, -DBL_MAX, DBL_MAX, kind);
        const bool succeeded = Succeeded(d.get(), at);
        if (!succeeded || r != 0) {
          EXPECT_NE(r, 0) << at << ": a failure answered as a success";
          continue;
        }
        for (int i = 0; i < count; ++i) {
          EXPECT_TRUE(std::isfinite(x[i]) && std::isfinite(y[i])) << at << " point " << i << " (" << x[i] << ", "
                                                                  << y[i] << ")";
          if (i > 0) {
            EXPECT_LE(x[i - 1], x[i]) << at << " point " << i;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyFunctions, ::testing::ValuesIn(AllFamilies()),
                         FamilyName);

}  // namespace
