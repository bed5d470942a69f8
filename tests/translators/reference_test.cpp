// Values the translators derive from the parameters, against independent
// references: the lognormal's mean, standard deviation and variance from
// scipy (data/lognormal.csv, made by data/make_lognormal.py) and a closed form.
#include <gtest/gtest.h>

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

// Every number written in `text`, in order (a number starts where the
// character before it is not part of a word or of another number).
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char before = i == 0 ? ' ' : text[i - 1];
    const bool boundary = !std::isalnum(static_cast<unsigned char>(before)) && before != '.';
    double v = 0;
    const char* end = nullptr;
    if (boundary && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') &&
        ScanReal(text.c_str() + i, &v, &end)) {
      out.push_back(v);
      i = static_cast<std::size_t>(end - text.c_str());
    } else {
      ++i;
    }
  }
  return out;
}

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

    // Mean and standard deviation: Arena, Carewick and the rest.
    for (int app : {1, 5, 9, 12, 18, 27}) {
      const std::vector<double> v = Numbers(Translate(app, d.get(), 17));
      ASSERT_GE(v.size(), 2u) << app;
      const std::size_t first = app == 27 ? 1 : 0;  // SLX: stream 1 first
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

}  // namespace
