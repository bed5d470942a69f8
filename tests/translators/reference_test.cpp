// Values the translators derive from the parameters, against independent
// references: the lognormal's mean, standard deviation and variance from
// scipy (data/lognormal.csv, made by data/make_lognormal.py), the moments of
// Boost.Math's distributions and closed forms.
#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/inverse_gaussian.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/rayleigh.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <cctype>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/numscan.h"
#include "support.h"

using namespace transl_test;

namespace {

struct LognormalCase {
  double mu, sigma, mean, sd, variance;
};

std::vector<LognormalCase> ReadLognormalCases() {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/lognormal.csv");
  std::vector<LognormalCase> cases;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    double v[5];
    const char* p = line.c_str();
    for (double& x : v) {
      const char* end = nullptr;
      if (!ScanReal(p, &x, &end)) return {};
      p = *end == ',' ? end + 1 : end;
    }
    cases.push_back({v[0], v[1], v[2], v[3], v[4]});
  }
  return cases;
}

// The spread is computed as exp(sigma^2) - 1, which loses about
// 1e-16 / sigma^2 of relative accuracy for a small sigma.
void ExpectClose(double actual, double expected, double sigma, const std::string& what) {
  const double tolerance = (1e-13 + 4e-16 / (sigma * sigma)) * std::fabs(expected);
  EXPECT_NEAR(actual, expected, tolerance) << what;
}

TEST(TranslatorReferences, LognormalMoments) {
  OpenLibraries();
  const std::vector<LognormalCase> cases = ReadLognormalCases();
  ASSERT_EQ(cases.size(), 8u);
  for (const LognormalCase& c : cases) {
    DistPtr d = MakeDist(dist::Lognormal, 0, c.mu, c.sigma);
    const std::string label = "mu " + std::to_string(c.mu) + ", sigma " + std::to_string(c.sigma);

    // Mean and standard deviation: Arena, Carewick and the rest, with the
    // position of the mean among the numbers of the text (SLX and Simple++
    // write the stream 1 first, SimCad the minimum).
    const struct {
      int app;
      std::size_t first;
    } meanAndSd[] = {{1, 0},  {4, 0},  {5, 0},  {9, 0},  {11, 0}, {12, 0}, {14, 1},
                     {16, 0}, {18, 0}, {20, 0}, {22, 0}, {24, 0}, {26, 0}, {27, 1},
                     {28, 0}, {31, 0}, {32, 0}, {33, 0}, {35, 1}, {37, 0}};
    for (const auto& [app, first] : meanAndSd) {
      const std::vector<double> v = Numbers(Translate(app, d.get(), 17));
      ASSERT_GE(v.size(), first + 2) << app;
      ExpectClose(v[first], c.mean, c.sigma, label + " mean, application " + std::to_string(app));
      ExpectClose(v[first + 1], c.sd, c.sigma, label + " sd, application " + std::to_string(app));
    }
    // Mean and variance: GPSS/H.
    std::vector<double> v = Numbers(Translate(19, d.get(), 17));
    ASSERT_EQ(v.size(), 3u);
    ExpectClose(v[1], c.mean, c.sigma, label + " GPSS/H mean");
    ExpectClose(v[2], c.variance, c.sigma, label + " GPSS/H variance");
    // Minimum, mean and standard deviation: Palvorn.
    v = Numbers(Translate(10, d.get(), 17));
    ASSERT_EQ(v.size(), 3u);
    ExpectClose(v[1], c.mean, c.sigma, label + " Palvorn mean");
    ExpectClose(v[2], c.sd, c.sigma, label + " Palvorn sd");
    // Mean and standard deviation by its own formula: Crystal Ball.
    v = Numbers(Translate(34, d.get(), 17));
    ASSERT_EQ(v.size(), 2u);
    ExpectClose(v[0], c.mean, c.sigma, label + " Crystal Ball mean");
    ExpectClose(v[1], c.sd, c.sigma, label + " Crystal Ball sd");
    // The mean relative to a data range: RiskyProject, (minimum + mean - low) / width.
    if (c.sigma >= 0.1 && c.sigma <= 0.8) {
      d->P1(1);
      const double low = 1 + c.mean - 0.5 * 4 * c.mean;
      const double high = low + 4 * c.mean;
      v = Numbers(Translate(36, d.get(), 17, false, low, high));
      ASSERT_EQ(v.size(), 5u) << label;
      EXPECT_NEAR(v[3], 0.5, 1e-13) << label;
    }
  }
}

// Palvorn writes the logistic's standard deviation, pi beta / sqrt(3).
TEST(TranslatorReferences, PalvornLogisticSpread) {
  OpenLibraries();
  for (double beta : {0.5, 1.0, 3.25, 1e-3, 1e6}) {
    DistPtr logistic = MakeDist(dist::Logistic, -2, beta);
    const std::vector<double> v = Numbers(Translate(10, logistic.get(), 17));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[1], std::numbers::pi * beta / std::sqrt(3.0), 4e-15 * v[1]) << beta;
  }
}

// The n-th number of a translation at 17 digits.
double NumberAt(int app, Distribution* d, std::size_t n) {
  const std::vector<double> v = Numbers(Translate(app, d, 17));
  EXPECT_GT(v.size(), n) << "application " << app;
  return v.size() > n ? v[n] : std::nan("");
}

// The Weibull mean beta Gamma(1 + 1 / alpha), written by GoldSim after the
// minimum and alpha, by Taylor II and Taylor ED first; also for alpha between
// 0.5 and 1, where Gamma(1 / alpha) is below 1. The logarithm of the gamma
// function is good to about 1e-10.
TEST(TranslatorReferences, WeibullMeans) {
  OpenLibraries();
  for (double alpha : {0.3, 0.5, 0.6, 0.75, 0.9, 1.0, 2.0, 3.5, 10.0}) {
    for (double beta : {2.0, 0.3, 1e4}) {
      const double mean = boost::math::mean(boost::math::weibull_distribution<>(alpha, beta));
      DistPtr d = MakeDist(dist::Weibull, 0, alpha, beta);
      const std::string label = "alpha " + std::to_string(alpha) + ", beta " + std::to_string(beta);
      EXPECT_NEAR(NumberAt(33, d.get(), 2), mean, 1e-9 * mean) << label;
      EXPECT_NEAR(NumberAt(11, d.get(), 0), mean, 1e-9 * mean) << label;
      EXPECT_NEAR(NumberAt(26, d.get(), 0), mean, 1e-9 * mean) << label;
    }
  }
}

// The Rayleigh mean sigma sqrt(pi / 2) as the Weibull mean of shape 2.
TEST(TranslatorReferences, RayleighMeans) {
  OpenLibraries();
  for (double sigma : {1.0, 0.25, 7.5, 1e-3}) {
    const double mean = boost::math::mean(boost::math::rayleigh_distribution<>(sigma));
    DistPtr d = MakeDist(dist::Rayleigh, 0, sigma);
    EXPECT_NEAR(NumberAt(33, d.get(), 2), mean, 1e-9 * mean) << sigma;   // GoldSim
    EXPECT_NEAR(NumberAt(11, d.get(), 0), mean, 1e-15 * mean) << sigma;  // Taylor II
    EXPECT_NEAR(NumberAt(26, d.get(), 0), mean, 1e-15 * mean) << sigma;  // Taylor ED
  }
}

// The LogLogistic mean beta Gamma(1 - 1/p) Gamma(1 + 1/p), in closed form
// beta (pi / p) / sin(pi / p).
TEST(TranslatorReferences, LogLogisticMean) {
  OpenLibraries();
  for (double p : {1.5, 2.0, 3.0, 7.5, 40.0}) {
    for (double beta : {1.0, 0.2, 350.0}) {
      const double x = std::numbers::pi / p;
      const double mean = beta * x / std::sin(x);
      DistPtr d = MakeDist(dist::Loglogistic, 0, p, beta);
      EXPECT_NEAR(NumberAt(26, d.get(), 0), mean, 1e-9 * mean) << p << ", " << beta;
    }
  }
}

// The logistic's standard deviation pi beta / sqrt(3): Taylor II, Taylor ED
// and Micro Saint, after alpha.
TEST(TranslatorReferences, LogisticSpread) {
  OpenLibraries();
  for (double beta : {0.5, 1.0, 3.25, 1e-3, 1e6}) {
    const double sd =
        boost::math::standard_deviation(boost::math::logistic_distribution<>(-2, beta));
    DistPtr d = MakeDist(dist::Logistic, -2, beta);
    for (int app : {11, 26, 4}) EXPECT_NEAR(NumberAt(app, d.get(), 1), sd, 4e-15 * sd) << app;
  }
}

// The beta's mean and standard deviation on its range: GoldSim writes them
// for the Beta and the Power Function (a beta of shapes alpha and 1), Micro
// Saint on 0 to 1 after the range factor.
TEST(TranslatorReferences, BetaMoments) {
  OpenLibraries();
  const struct {
    double low, high, p, q;
  } cases[] = {{0, 1, 2, 3}, {-1, 4, 0.5, 0.5}, {10, 12, 7.5, 1.25}, {0, 100, 1, 1}};
  for (const auto& c : cases) {
    const boost::math::beta_distribution<> unit(c.p, c.q);
    const double width = c.high - c.low;
    const double mean = c.low + width * boost::math::mean(unit);
    const double sd = width * boost::math::standard_deviation(unit);
    DistPtr beta = MakeDist(dist::Beta, c.low, c.high, c.p, c.q);
    EXPECT_NEAR(NumberAt(33, beta.get(), 0), mean, 1e-14 * std::fabs(mean) + 1e-15);
    EXPECT_NEAR(NumberAt(33, beta.get(), 1), sd, 1e-14 * sd);
    const std::size_t at = c.low != 0 ? 2 : (width != 1 ? 1 : 0);
    EXPECT_NEAR(NumberAt(4, beta.get(), at), boost::math::mean(unit), 1e-15);
    EXPECT_NEAR(NumberAt(4, beta.get(), at + 1), boost::math::standard_deviation(unit), 1e-14);
    if (c.q == 1) {
      DistPtr power = MakeDist(dist::PowerFunction, c.low, c.high, c.p);
      EXPECT_NEAR(NumberAt(33, power.get(), 0), mean, 1e-14 * std::fabs(mean) + 1e-15);
      EXPECT_NEAR(NumberAt(33, power.get(), 1), sd, 1e-14 * sd);
    }
  }
  for (double alpha : {0.5, 2.0, 9.0}) {
    const boost::math::beta_distribution<> unit(alpha, 1);
    DistPtr power = MakeDist(dist::PowerFunction, 0, 1, alpha);
    EXPECT_NEAR(NumberAt(33, power.get(), 0), boost::math::mean(unit), 1e-15) << alpha;
    EXPECT_NEAR(NumberAt(33, power.get(), 1), boost::math::standard_deviation(unit), 1e-15)
        << alpha;
    EXPECT_NEAR(NumberAt(4, power.get(), 0), boost::math::mean(unit), 1e-15) << alpha;
    EXPECT_NEAR(NumberAt(4, power.get(), 1), boost::math::standard_deviation(unit), 1e-15) << alpha;
  }
}

// The gamma's mean and standard deviation, which GoldSim, Micro Saint,
// Strategizer and Workbench write for the Gamma and the Erlang; and the
// inverse Gaussian's standard deviation of Micro Saint.
TEST(TranslatorReferences, GammaAndInverseGaussianMoments) {
  OpenLibraries();
  for (double shape : {1.0, 2.0, 4.0, 0.35, 12.0}) {
    for (double scale : {3.0, 0.01, 250.0}) {
      const boost::math::gamma_distribution<> g(shape, scale);
      const double mean = boost::math::mean(g);
      const double sd = boost::math::standard_deviation(g);
      for (int index : {dist::Gamma, dist::Erlang}) {
        DistPtr d = MakeDist(index, 0, shape, scale);
        for (int app : {33, 4, 21, 22}) {
          EXPECT_NEAR(NumberAt(app, d.get(), 0), mean, 1e-15 * mean) << app;
          EXPECT_NEAR(NumberAt(app, d.get(), 1), sd, 1e-15 * sd) << app;
        }
      }
    }
  }
  for (double lambda : {0.5, 2.0, 30.0}) {
    for (double mu : {1.0, 0.2, 8.0}) {
      const double sd =
          boost::math::standard_deviation(boost::math::inverse_gaussian_distribution<>(mu, lambda));
      DistPtr d = MakeDist(dist::InverseGaussian, 0, lambda, mu);
      EXPECT_NEAR(NumberAt(4, d.get(), 0), mu, 0);
      EXPECT_NEAR(NumberAt(4, d.get(), 1), sd, 1e-15 * sd) << mu << ", " << lambda;
    }
  }
}

}  // namespace
