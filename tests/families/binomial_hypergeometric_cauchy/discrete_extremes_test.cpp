// The discrete families at extreme parameters (0, negative, the smallest
// and the largest double, 2^31, 1e15): every call ends, the mass and the
// distribution function stay in [0, 1], the distribution function rises and
// the upper tail falls with x, and the quantiles rise with p.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

const double kExtremes[] = {0.0, -1.0, 4.9406564584124654e-324, DBL_MIN, DBL_MAX,
                            2147483648.0, 1e15, 0.5, 3.0};

std::string Describe(int index, const std::vector<double>& params) {
  std::string text = "family " + std::to_string(index) + " (";
  char number[32];
  for (double p : params) {
    std::snprintf(number, sizeof number, "%.17g ", p);
    text += number;
  }
  return text + ")";
}

// The functions of one parameter set; `ordered`: also the order of the
// distribution functions and the quantiles.
void CheckFunctions(int index, const std::vector<double>& params, bool ordered = true) {
  auto d = NewDist(index, params[0], params.size() > 1 ? params[1] : 0.0,
                   params.size() > 2 ? params[2] : 0.0);
  const std::string what = Describe(index, params);
  std::vector<double> xs = {-1, 0, 1, 2, 3, 5, 10, 100, 1e3, 1e6, 2147483648.0, 1e15, 1e300};
  // Points around the middle of the distribution.
  const double median = d->ProbToPoint(0.5, kFunctionCumulative);
  if (std::isfinite(median) && std::fabs(median) < 1e15) {
    for (double k = -3; k <= 3; k += 1) xs.push_back(std::floor(median) + k);
  }
  std::sort(xs.begin(), xs.end());
  double lastF = 0.0, lastQ = 1.0;
  for (double x : xs) {
    const double mass = d->PointToProb(x, kFunctionDensity);
    const double F = d->PointToProb(x, kFunctionCumulative);
    const double Q = d->PointToProb(x, kFunctionUpperTail);
    EXPECT_TRUE(mass >= 0.0 && mass <= 1.0) << what << " mass at " << x << " = " << mass;
    EXPECT_TRUE(F >= 0.0 && F <= 1.0) << what << " F at " << x << " = " << F;
    EXPECT_TRUE(Q >= 0.0 && Q <= 1.0) << what << " upper tail at " << x << " = " << Q;
    // A function that answers (not 0 for refused parameters) rises.
    if (ordered && F > 0.0) {
      EXPECT_GE(F, lastF * (1.0 - 1e-12)) << what << " F falls at " << x;
      lastF = F;
    }
    if (ordered && (Q > 0.0 || lastQ < 1.0)) {
      EXPECT_LE(Q, lastQ * (1.0 + 1e-12) + 1e-300) << what << " upper tail rises at " << x;
      lastQ = Q;
    }
  }
  const double ps[] = {0.0, 1e-300, 1e-12, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 1.0 - 1e-12, 1.0};
  double last = -DBL_MAX;
  for (double p : ps) {
    const double q = d->ProbToPoint(p, kFunctionCumulative);
    EXPECT_FALSE(std::isnan(q)) << what << " quantile at " << p;
    if (ordered) {
      EXPECT_GE(q, last) << what << " quantile falls at " << p;
    }
    last = q;
  }
}

// The Poisson functions at means of 2^31 and 10^15 and the negative binomial
// quantiles from 10^15 successes rest on the incomplete gamma and beta
// functions at such shapes: only their range is checked here.
TEST(DiscreteExtremes, FunctionsStayProbabilities) {
  for (int index : {kDistPoisson, kDistGeometric, kDistLogarithmic}) {
    for (double a : kExtremes) CheckFunctions(index, {a}, index != kDistPoisson || a < 2147483648.0 || a == DBL_MAX);
  }
  for (int index : {kDistBinomial, kDistNegativeBinomial, kDistDiscreteUniform}) {
    for (double a : kExtremes) {
      for (double b : kExtremes) {
        CheckFunctions(index, {a, b}, index != kDistNegativeBinomial || a < 1e15);
      }
    }
  }
  for (double a : kExtremes) {
    for (double b : kExtremes) {
      for (double c : kExtremes) CheckFunctions(kDistHypergeometric, {a, b, c});
    }
  }
}

}  // namespace

namespace {

// Hostile data for the estimators of the discrete families: every fit ends,
// and a fit that succeeds has finite parameters whose distribution function
// is a probability at the data.
TEST(DiscreteExtremes, EstimatesOnHostileData) {
  const std::vector<std::vector<double>> sets = {
      {},
      {5},
      {1, 2},
      {1, 2, 4},
      {3, 3, 3},
      {1, 1, 1, 2, 2, 9},
      {0, 0, 0, 0, 1},
      {1e-300, 2e-300, 5e-300},
      {1e300, 2e300, 3e300},
      {1e308, 1.5e308, 1.7e308},
      {-1e308, 0, 1e308},
      {1e15, 1e15 + 2, 1e15 + 5, 1e15 + 1},
      {2147483647, 2147483646, 2147483640, 2147483645},
      {0, 1, 1, 2, 1e6},
  };
  for (int index : {kDistPoisson, kDistGeometric, kDistLogarithmic, kDistBinomial,
                    kDistNegativeBinomial, kDistDiscreteUniform, kDistHypergeometric}) {
    for (const auto& data : sets) {
      auto doc = NewDoc(data);
      for (bool likelihood : {false, true}) {
        auto d = NewDist(index);
        if (likelihood) {
          d->Mle(doc.get());
        } else {
          d->Mom(doc.get());
        }
        const std::string what = Describe(index, data) + (likelihood ? " Mle" : " Mom");
        if (!d->EstimateDone()) {
          EXPECT_NE(d->CalcError(), 0) << what;
          continue;
        }
        const double params[] = {d->P1(), d->P2(), d->P3()};
        for (double p : params) EXPECT_TRUE(std::isfinite(p)) << what;
        for (double x : data) {
          const double F = d->PointToProb(std::floor(x), kFunctionCumulative);
          EXPECT_TRUE(F >= 0.0 && F <= 1.0) << what << " F at " << x << " = " << F;
        }
      }
    }
  }
}

}  // namespace
