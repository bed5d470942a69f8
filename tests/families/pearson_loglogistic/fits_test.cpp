// Likelihood fits of the three families against independent reference fits
// of samples drawn from each family (make_references.py): the free fit reaches
// the profile maximum's log-likelihood, and the fixed-bound fits, run at a
// fit accuracy of 1e-10, match tightly converged reference fits. On a
// sample whose log-logistic likelihood rises without bound towards the
// smallest value, the free fit reaches the test's own maximum of the
// likelihood with the minimum beside that value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/roots.hpp>

#include "support.h"

namespace {

struct Family {
  int index;
  const char* name;
  int parameters;
};

const Family kFamilies[] = {
    {kDistPearson5, "pearson5", 3},
    {kDistPearson6, "pearson6", 4},
    {kDistLoglogistic, "loglogistic", 3},
};

class FitTest : public ::testing::TestWithParam<Family> {};

// The free fit at the default accuracy (3e-4, relative) and at 1e-10: its
// log-likelihood over all the data (the minimum below every value) reaches
// the profile maximum's within a relative 1e-3 and 1e-9.
void ExpectProfileMaximum(int index, const std::string& sample, const std::string& fits) {
  const std::vector<double> x = ReadNumbers(sample);
  const auto refs = ReadRows(fits);
  ASSERT_FALSE(x.empty());
  ASSERT_FALSE(refs.empty());
  const std::vector<double>& ref = refs[0];
  ASSERT_EQ(ref[0], 0.0);
  for (double accuracy : {0.0, 1e-10}) {
    DocPtr doc = NewDoc(x, accuracy);
    DistPtr d = NewDist(index);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << sample << " error " << d->CalcError();
    const double ll = FamilyLogLik(index, x, *d);
    const double slack = (accuracy > 0 ? 1e-9 : 1e-3) * std::fabs(ref[2]);
    EXPECT_GE(ll, ref[2] - slack) << sample << " accuracy " << accuracy;
  }
}

TEST_P(FitTest, FreeFitReachesTheProfileMaximum) {
  const Family f = GetParam();
  ExpectProfileMaximum(f.index, std::string(f.name) + "_sample.txt",
                       std::string(f.name) + "_fits.txt");
}

// A sample on which a likelihood that left out the values at or below the
// minimum would draw the minimum onto the smallest value.
TEST(LoglogisticFit, MinimumStaysBelowTheSmallestValue) {
  ExpectProfileMaximum(kDistLoglogistic, "loglogistic_sample2.txt", "loglogistic_fits2.txt");
}

// The log-likelihood of the log-logistic law (m, p, e^lb) over values whose
// logarithms above m are `logs`, in long double: per value ln p - lb +
// (p - 1) u - 2 ln(1 + e^(p u)), u = ln(x - m) - lb.
long double LogisticLogsLikelihood(const std::vector<long double>& logs, double p, double lb) {
  long double sum = 0.0L;
  for (const long double y : logs) {
    const long double u = y - lb;
    const long double s = p * u;
    const long double softplus = s > 0 ? s + std::log1p(std::exp(-s)) : std::log1p(std::exp(s));
    sum += std::log(static_cast<long double>(p)) - lb + (p - 1) * u - 2 * softplus;
  }
  return sum;
}

// The highest log-likelihood of the log-logistic laws with the minimum m over
// the values x (all above m): for each shape p the scale's equation
// sum z^p / (1 + z^p) = n / 2 solved in ln(scale) (TOMS 748), and the shape
// by Brent's minimisation of the profile's negative.
double LoglogisticMaximumAt(const std::vector<double>& x, double m) {
  std::vector<long double> logs;
  for (double v : x) logs.push_back(std::log(static_cast<long double>(v) - m));
  const auto [lowest, highest] = std::minmax_element(logs.begin(), logs.end());
  const double half = 0.5 * static_cast<double>(x.size());
  const auto scaleAt = [&](double p) {
    const auto equation = [&](double lb) {
      long double sum = 0.0L;
      for (const long double y : logs) sum += 1.0L / (1.0L + std::exp(-p * (y - lb)));
      return static_cast<double>(sum) - half;
    };
    boost::uintmax_t iterations = 200;
    const auto root = boost::math::tools::toms748_solve(
        equation, static_cast<double>(*lowest) - 60.0 / p, static_cast<double>(*highest) + 60.0 / p,
        boost::math::tools::eps_tolerance<double>(50), iterations);
    return 0.5 * (root.first + root.second);
  };
  const auto negative = [&](double lp) {
    const double p = std::exp(lp);
    return -static_cast<double>(LogisticLogsLikelihood(logs, p, scaleAt(p)));
  };
  const auto best = boost::math::tools::brent_find_minima(negative, std::log(0.01), std::log(100.0),
                                                          30);
  return -best.second;
}

// Gamma samples of shape 0.4 (2000 values, and 20000, which the fit thins
// first): the log-logistic density of a shape below 1 has a pole at its
// minimum, so the likelihood rises without bound as the minimum nears the
// smallest value. The fit ends with a shape below 1 at least as likely
// (within 1e-9, relative) as the most likely law the doubles hold: the
// minimum on the double just below the smallest value, shape and scale at
// their maximum there (by the test's own profile search).
TEST(LoglogisticFit, ShapeBelowOneEndsOnTheMostLikelyLawBesideTheSmallestValue) {
  for (const int n : {2000, 20000}) {
    std::mt19937_64 gen(0x5eed0000u + 7919u * n);
    std::gamma_distribution<double> draw(0.4, 3.0);
    std::vector<double> x(n);
    for (double& v : x) v = draw(gen);
    const double x1 = *std::min_element(x.begin(), x.end());
    const double reference = LoglogisticMaximumAt(x, std::nextafter(x1, -DBL_MAX));
    for (double accuracy : {0.0, 1e-10}) {
      DocPtr doc = NewDoc(x, accuracy);
      DistPtr d = NewDist(kDistLoglogistic);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << n << " values, accuracy " << accuracy << " error "
                                     << d->CalcError();
      EXPECT_LT(d->P1(), x1);
      EXPECT_LT(d->P2(), 1.0);
      const double loglik = LoglogisticLogLik(x, d->P1(), d->P2(), d->P3());
      EXPECT_GE(loglik, reference - 1e-9 * std::fabs(reference))
          << std::setprecision(17) << n << " values, accuracy " << accuracy << ": fitted "
          << d->P1() << " " << d->P2() << " " << d->P3() << ", log-likelihood " << loglik
          << ", the doubles' most " << reference;
    }
  }
}

// Whether the log-logistic law (m, p, beta) is more likely over x than the
// laws beside it: each of p and beta a part h above and below, and (with
// `freeMinimum`) the gap from m to the smallest value x1 likewise.
void ExpectLocalMaximum(const std::vector<double>& x, double x1, const double* at,
                        bool freeMinimum, double h) {
  const double top = LoglogisticLogLik(x, at[0], at[1], at[2]);
  for (int i = freeMinimum ? 0 : 1; i < 3; ++i) {
    for (double side : {-h, h}) {
      double beside[3] = {at[0], at[1], at[2]};
      beside[i] = i == 0 ? x1 - (x1 - at[0]) * (1.0 + side) : at[i] * (1.0 + side);
      EXPECT_GT(top, LoglogisticLogLik(x, beside[0], beside[1], beside[2]))
          << std::setprecision(17) << "parameter " << i << " moved by " << side << " from "
          << at[0] << " " << at[1] << " " << at[2];
    }
  }
}

// Samples of 1,300,000 values, which the fit climbs on a sparse sample that
// keeps their lower end, then a denser one, first: a lognormal one (sigma
// 0.5), fitted with the minimum below every value, and a gamma one of
// shape 0.4, whose likelihood rises without bound towards the smallest
// value and whose fit ends beside it with a shape below 1. Each answer is
// more likely than the laws a part in 10^3 beside it in every free
// parameter (by the test's own sums).
TEST(LoglogisticFit, ManyValuesEndAtAMaximum) {
  const int n = 1300000;
  for (const bool pole : {false, true}) {
    SCOPED_TRACE(pole ? "gamma, shape 0.4" : "lognormal, sigma 0.5");
    std::mt19937_64 gen(pole ? 0x5eed0040u : 0x5eed0005u);
    std::vector<double> x(n);
    if (pole) {
      std::gamma_distribution<double> draw(0.4, 3.0);
      for (double& v : x) v = draw(gen);
    } else {
      std::lognormal_distribution<double> draw(1.0, 0.5);
      for (double& v : x) v = draw(gen);
    }
    const double x1 = *std::min_element(x.begin(), x.end());
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistLoglogistic);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_LT(d->P1(), x1);
    EXPECT_EQ(d->P2() < 1.0, pole);
    const double at[3] = {d->P1(), d->P2(), d->P3()};
    ExpectLocalMaximum(x, x1, at, !pole, 1e-3);
  }
}

TEST_P(FitTest, FixedBoundFitsMatchTheReference) {
  const Family f = GetParam();
  const std::vector<double> x = ReadNumbers(std::string(f.name) + "_sample.txt");
  const auto refs = ReadRows(std::string(f.name) + "_fits.txt");
  DocPtr doc = NewDoc(x, 1e-10);
  for (const auto& ref : refs) {
    if (ref[0] != 1.0) continue;
    DistPtr d = NewDist(f.index);
    d->MleBound(doc.get(), ref[1]);
    ASSERT_TRUE(d->EstimateDone()) << f.name << " bound " << ref[1] << " error " << d->CalcError();
    EXPECT_EQ(d->P1(), ref[1]);
    for (int k = 2; k <= f.parameters; ++k) {
      const double got = k == 2 ? d->P2() : k == 3 ? d->P3() : d->P4();
      EXPECT_NEAR(got, ref[2 + k], 1e-5 * std::fabs(ref[2 + k]))
          << f.name << " bound " << ref[1] << " parameter " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FitTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
