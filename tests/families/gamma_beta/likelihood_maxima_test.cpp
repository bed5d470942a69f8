// The likelihood fits of the gamma, Erlang, chi-squared and beta families
// reach the maximum of their own likelihood: on committed samples, the
// log-likelihood of a fit (every point counted with the family's density)
// is checked against independent maxima computed with scipy
// (data/make_likelihood_maxima.py), at several fit accuracies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

int IndexOf(const std::string& family) {
  if (family == "gamma") return kDistGamma;
  if (family == "erlang") return kDistErlang;
  if (family == "chisquared") return kDistChisquared;
  return kDistBeta;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The logarithm of the gamma density of location m, shape a and scale b at
// x: minus infinity outside the support and where the density is 0 at the
// location (a above 1), plus infinity at its pole (a below 1).
double GammaLogDensity(double x, double m, double a, double b) {
  if (x < m) return -kInf;
  if (x == m) return a < 1.0 ? kInf : a > 1.0 ? -kInf : -std::log(b);
  return (a - 1.0) * std::log(x - m) - (x - m) / b - a * std::log(b) - std::lgamma(a);
}

// The same for the beta density on [lo, hi] with shapes p and q.
double BetaLogDensity(double x, double lo, double hi, double p, double q) {
  if (x < lo || x > hi) return -kInf;
  const double range = hi - lo;
  const double logBeta = std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q);
  const double rest = -logBeta - std::log(range);
  if (x == lo) return p < 1.0 ? kInf : p > 1.0 ? -kInf : rest;
  if (x == hi) return q < 1.0 ? kInf : q > 1.0 ? -kInf : rest;
  return (p - 1.0) * std::log((x - lo) / range) + (q - 1.0) * std::log((hi - x) / range) + rest;
}

// The log-likelihood of the fitted distribution over every point, from the
// family's density.
double LogLikelihood(Distribution& d, const std::vector<double>& x) {
  double sum = 0.0;
  for (double v : x) {
    switch (d.Index()) {
      case kDistBeta:
        sum += BetaLogDensity(v, d.P1(), d.P2(), d.P3(), d.P4());
        break;
      case kDistChisquared:
        sum += GammaLogDensity(v, d.P1(), d.P2() / 2.0, 2.0);
        break;
      default:
        sum += GammaLogDensity(v, d.P1(), d.P2(), d.P3());
        break;
    }
  }
  return sum;
}

void Fit(Distribution& d, tallyDoc* doc, bool bounded, double bound) {
  if (bounded) {
    d.MleBound(doc, bound);
  } else {
    d.Mle(doc);
  }
}

bool ParametersFinite(Distribution& d) {
  for (int k = 1; k <= d.ParameterNumber(); ++k) {
    const double p = k == 1 ? d.P1() : k == 2 ? d.P2() : k == 3 ? d.P3() : d.P4();
    if (!std::isfinite(p)) return false;
  }
  return true;
}

// Where a maximum exists, each fit reaches it within 1e-4 relative at the
// default accuracy and within 1e-6 relative at 1e-10 and 1e-12, and no
// accuracy fails. Where none exists, a success has finite parameters and a
// failure a message id. A beta fit never leaves a point on a fitted end of
// zero density.
TEST(LikelihoodMaxima, FitsReachTheIndependentMaxima) {
  const auto table = ReadFields("likelihood_maxima.txt");
  ASSERT_EQ(table.size(), 56u);
  struct Setting {
    double accuracy;  // 0: the default
    double relative;
  };
  const Setting settings[] = {{0.0, 1e-4}, {1e-6, 1e-4}, {1e-10, 1e-6}, {1e-12, 1e-6}};
  for (const auto& row : table) {
    const std::string& family = row[0];
    const std::string& sample = row[1];
    const bool bounded = row[2] == "bound";
    const bool hasMaximum = row[3] != "none";
    const double reference = hasMaximum ? Number(row[3]) : 0.0;
    SCOPED_TRACE(family + " " + sample + " " + row[2]);
    const std::vector<double> x = ReadSample(sample);
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    const double bound = *lo - 0.01 * (*hi - *lo);
    bool succeeded = false;
    for (const Setting& s : settings) {
      SCOPED_TRACE(testing::Message() << "accuracy " << s.accuracy);
      DocPtr doc = NewDoc(x);
      if (s.accuracy > 0.0) doc->FitAccuracy(s.accuracy);
      DistPtr d = NewDist(IndexOf(family), {});
      Fit(*d, doc.get(), bounded, bound);
      if (!d->EstimateDone()) {
        EXPECT_NE(d->CalcError(), 0);
        if (hasMaximum) {
          EXPECT_FALSE(succeeded) << "a tighter accuracy failed with " << d->CalcError();
          ADD_FAILURE() << "failed with " << d->CalcError();
        }
        continue;
      }
      succeeded = true;
      ASSERT_TRUE(ParametersFinite(*d));
      const double ll = LogLikelihood(*d, x);
      if (family == "beta") {
        EXPECT_GT(ll, -kInf) << "a point of zero density";
      }
      if (!hasMaximum) continue;
      EXPECT_GE(ll, reference - s.relative * std::fabs(reference));
    }
    if (hasMaximum) {
      EXPECT_TRUE(succeeded);
    }
  }
}

// Infinite, negative or undefined accuracy settings end the fits with the
// default accuracy's answer (an infinite one must not keep them running).
TEST(LikelihoodMaxima, UnusableAccuracySettingsEndAsTheDefault) {
  const std::vector<double> x = ReadSample("gamma_n500");
  for (int index : {kDistGamma, kDistErlang, kDistChisquared, kDistBeta}) {
    DocPtr doc = NewDoc(x);
    DistPtr reference = NewDist(index, {});
    reference->Mle(doc.get());
    ASSERT_TRUE(reference->EstimateDone()) << index;
    for (double accuracy : {std::numeric_limits<double>::infinity(), -1.0,
                            std::numeric_limits<double>::quiet_NaN()}) {
      doc->FitAccuracy(accuracy);
      DistPtr d = NewDist(index, {});
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << index << " " << accuracy;
      EXPECT_EQ(d->P1(), reference->P1());
      EXPECT_EQ(d->P2(), reference->P2());
    }
  }
}

#ifdef NDEBUG
// 10^5 points made here as the reference script makes them: a Weyl sequence
// through closed-form quantiles. The stopping tests of the iterations are
// relative to a log-likelihood that grows with the number of points; at the
// default accuracy the fits still end within 1e-6 relative of the maximum
// (about 0.3 units here).
std::vector<double> LargeSample(const std::string& name) {
  constexpr double kG = 0.6180339887498949;
  std::vector<double> x(100000);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double u = std::fmod(static_cast<double>(i + 1) * kG, 1.0);
    x[i] = name == "weibull_1e5"
               ? 100.0 + 10.0 * std::pow(-std::log1p(-u), 1.0 / 1.5)
               : 1.0 + 4.0 * std::pow(1.0 - std::pow(1.0 - u, 1.0 / 3.0), 0.5);
  }
  return x;
}

TEST(LikelihoodMaxima, LargeSamplesAtTheDefaultAccuracy) {
  for (const auto& row : ReadFields("likelihood_maxima_large.txt")) {
    SCOPED_TRACE(row[0] + " " + row[1]);
    const std::vector<double> x = LargeSample(row[1]);
    const double reference = Number(row[2]);
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(IndexOf(row[0]), {});
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_GE(LogLikelihood(*d, x), reference - 1e-6 * std::fabs(reference));
  }
}
#endif

}  // namespace
