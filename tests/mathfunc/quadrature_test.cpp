/*
 * Checks HermiteQuads against a table of reference rules and against closed forms, and psif and
 * tpsif against Boost.Math's digamma and trigamma. ReadReferenceRules turns the data file into a
 * map from rule size n to nodes and weights, and the first test walks that map, so a table that
 * fails to load shows up as too few rules. The other tests need no data: they rest on exact
 * integrals, on marker values left in output arrays and on known values of the psi functions.
 */
#include <gtest/gtest.h>

#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/trigamma.hpp>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "numerics/brcmath.h"
#include "platform/numscan.h"

namespace {

// Expected from psif and tpsif at a pole: a finite number, neither infinity nor NaN.
constexpr double kLargest = std::numeric_limits<double>::max();

struct Rule {
  std::vector<double> nodes, weights;
};

// Reads data/hermite.csv (n, i, node, weight), made by data/make_hermite.py.
std::map<int, Rule> ReadReferenceRules() {
  std::map<int, Rule> rules;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/hermite.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    double f[4];
    const char* p = line.c_str();
    for (double& v : f) {
      const char* end = nullptr;
      // One unreadable field empties the whole result, which then fails the check for at least ten
      // rules; a partly read table is not compared.
      if (!ScanReal(p, &v, &end)) return {};
      p = *end == ',' ? end + 1 : end;
    }
    // The index f[1] is parsed but not used, so the lines of a rule must stand in ascending order
    // of node for the comparison by position to hold.
    Rule& r = rules[static_cast<int>(f[0])];
    r.nodes.push_back(f[2]);
    r.weights.push_back(f[3]);
  }
  return rules;
}

TEST(HermiteQuads, AgreesWithReferenceRules) {
  const std::map<int, Rule> rules = ReadReferenceRules();
  ASSERT_GE(rules.size(), 10u);
  for (const auto& [n, ref] : rules) {
    SCOPED_TRACE(n);
    ASSERT_EQ(ref.nodes.size(), static_cast<size_t>(n));
    std::vector<double> x(n), w(n);
    ASSERT_EQ(HermiteQuads(-1.0, 1.0, x.data(), w.data(), n), 0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(x[i], ref.nodes[i], 1e-7) << "node " << i;
      EXPECT_NEAR(w[i], ref.weights[i], 5e-7) << "weight " << i;
      if (i > 0) {
        EXPECT_LT(x[i - 1], x[i]);
      }
      sum += w[i];
    }
    // On (-1, 1) the half-width is 1, so the weights add up to the integral of exp(-t^2) over the
    // real line.
    EXPECT_NEAR(sum, std::sqrt(std::numbers::pi), 5e-7);
    if (n % 2 == 1) {
      EXPECT_NEAR(x[n / 2], 0.0, 1e-12);
    }
  }
}

TEST(HermiteQuads, MappedInterval) {
  double x[2], w[2];
  ASSERT_EQ(HermiteQuads(0.0, 4.0, x, w, 2), 0);
  // Midpoint and half-width are both 2: the two-point nodes -+1/sqrt(2) scale to 2 -+ 1.41421, and
  // the weights sqrt(pi)/2 double to sqrt(pi).
  EXPECT_NEAR(x[0], 2.0 - std::sqrt(2.0), 1e-7);
  EXPECT_NEAR(x[1], 2.0 + std::sqrt(2.0), 1e-7);
  EXPECT_NEAR(w[0], std::sqrt(std::numbers::pi), 5e-7);
  EXPECT_NEAR(w[1], std::sqrt(std::numbers::pi), 5e-7);

  // sum w_i f(x_i) on (a, b) is the integral of f(m - h t) exp(-t^2) h dt
  // with m the midpoint and h the half-width: exact for polynomials of
  // degree below 2n. For f(x) = x^2 it is h sqrt(pi) (m^2 + h^2 / 2).
  double x5[5], w5[5];
  ASSERT_EQ(HermiteQuads(1.0, 7.0, x5, w5, 5), 0);
  EXPECT_DOUBLE_EQ(x5[2], 4.0);
  double integral = 0.0;
  for (int i = 0; i < 5; ++i) integral += w5[i] * x5[i] * x5[i];
  // Here m = 4 and h = 3, so the integral is 3 sqrt(pi) (16 + 9/2), about 109.006.
  EXPECT_NEAR(integral, 3.0 * std::sqrt(std::numbers::pi) * (16.0 + 4.5), 1e-5);
}

TEST(HermiteQuads, RefusesBadArguments) {
  // The nines are markers: a refused call must leave both arrays as they were, which the loop
  // after the calls confirms.
  double x[4] = {9, 9, 9, 9}, w[4] = {9, 9, 9, 9};
  EXPECT_EQ(HermiteQuads(-1.0, 1.0, x, w, 1), -2);
  EXPECT_EQ(HermiteQuads(-1.0, 1.0, x, w, 0), -2);
  EXPECT_EQ(HermiteQuads(-1.0, 1.0, x, w, -5), -2);
  EXPECT_EQ(HermiteQuads(1.0, 1.0, x, w, 4), -3);
  EXPECT_EQ(HermiteQuads(2.0, 1.0, x, w, 4), -3);
  EXPECT_EQ(HermiteQuads(std::numeric_limits<double>::quiet_NaN(), 1.0, x, w, 4), -3);
  EXPECT_EQ(HermiteQuads(-1.0, 1.0, nullptr, w, 4), -1);
  EXPECT_EQ(HermiteQuads(-1.0, 1.0, x, nullptr, 4), -1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(x[i] == 9 && w[i] == 9);

  EXPECT_EQ(HermiteTest(-1.0, 1.0, 20), 0);
  EXPECT_EQ(HermiteTest(-1.0, 1.0, 1), -2);
  EXPECT_EQ(HermiteTest(-1.0, 1.0, -3), -2);
  EXPECT_EQ(HermiteTest(3.0, 3.0, 20), -3);
}

TEST(Psi, DigammaAgreesWithReference) {
  std::vector<double> xs;
  for (int i = 1; i <= 2000; ++i) xs.push_back(i * 0.025);                // (0, 50]
  for (double x : {1e-6, 1e-3, 11.4999, 11.5, 123.456, 1e6}) xs.push_back(x);
  for (int i = 1; i <= 400; ++i) {                                        // negatives
    const double x = -i * 0.0249;
    if (std::fmod(x, 1.0) != 0.0) xs.push_back(x);
  }
  for (double x : xs) {
    SCOPED_TRACE(x);
    const double ref = boost::math::digamma(x);
    // The tolerance is absolute near the zeros of the function and relative where it is large: at
    // x = 1e-6 digamma is about -1e6, so 1e-4 is allowed.
    EXPECT_NEAR(psif(x), ref, 1e-10 * std::max(1.0, std::fabs(ref)));
  }
}

TEST(Psi, TrigammaAgreesWithReference) {
  std::vector<double> xs;
  for (int i = 1; i <= 2000; ++i) xs.push_back(i * 0.025);
  for (double x : {1e-6, 1e-3, 11.4999, 11.5, 123.456, 1e6}) xs.push_back(x);
  for (int i = 1; i <= 400; ++i) {
    const double x = -i * 0.0249;
    if (std::fmod(x, 1.0) != 0.0) xs.push_back(x);
  }
  for (double x : xs) {
    SCOPED_TRACE(x);
    const double ref = boost::math::trigamma(x);
    EXPECT_NEAR(tpsif(x), ref, 1e-10 * std::max(1.0, std::fabs(ref)));
  }
}

TEST(Psi, PublishedValuesAndPoles) {
  const double eulerGamma = 0.57721566490153286;
  EXPECT_EQ(psif(1.0), -0.5772156649015329);
  EXPECT_NEAR(psif(2.0), 1.0 - eulerGamma, 1e-10);
  EXPECT_NEAR(psif(0.5), -eulerGamma - 2.0 * std::log(2.0), 1e-10);   // -1.9635100
  // Follows from psi(x + 1) = psi(x) + 1/x at x = -0.5: psi(-0.5) = psi(0.5) + 2 = -1.96351 + 2.
  EXPECT_NEAR(psif(-0.5), 2.0 - eulerGamma - 2.0 * std::log(2.0), 1e-10);  // 0.0364900
  EXPECT_NEAR(tpsif(1.0), std::numbers::pi * std::numbers::pi / 6.0, 1e-10);
  EXPECT_NEAR(tpsif(0.5), std::numbers::pi * std::numbers::pi / 2.0, 1e-10);
  for (double pole : {0.0, -1.0, -2.0, -17.0}) {
    EXPECT_EQ(psif(pole), kLargest) << pole;
    EXPECT_EQ(tpsif(pole), kLargest) << pole;
  }
}

}  // namespace
