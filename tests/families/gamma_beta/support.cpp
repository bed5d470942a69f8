/*
 * Loads samples and table fields for the tests, reporting bad input as a non-fatal failure, and
 * computes sample moments directly from their sums.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const auto* const g_environment = AddLibraryEnvironment("gamma_beta", CalculatingHandshakes());

}  // namespace

double Number(const std::string& text) {
  double v = 0.0;
  // A failed scan is recorded but the test goes on with v.
  EXPECT_TRUE(ScanNumber(text, &v)) << text;
  return v;
}

std::vector<double> ReadSample(const std::string& name) {
  std::vector<double> values = ReadNumbers(name + ".txt");
  EXPECT_FALSE(values.empty()) << name;
  return values;
}

double Mean(const std::vector<double>& x) {
  double s = 0.0;
  for (double v : x) s += v;
  return s / static_cast<double>(x.size());
}

double StandardDeviation(const std::vector<double>& x) {
  const double m = Mean(x);
  double s2 = 0.0;
  for (double v : x) s2 += (v - m) * (v - m);
  // Needs two points: a single one gives 0 / 0, not a number.
  return std::sqrt(s2 / (static_cast<double>(x.size()) - 1.0));
}

// x must not be empty, since the end iterator cannot be dereferenced.
double Minimum(const std::vector<double>& x) { return *std::min_element(x.begin(), x.end()); }

double Skewness(const std::vector<double>& x) {
  const double m = Mean(x);
  const double n = static_cast<double>(x.size());
  double s2 = 0.0;
  double s3 = 0.0;
  for (double v : x) {
    s2 += (v - m) * (v - m);
    s3 += (v - m) * (v - m) * (v - m);
  }
  const double s = std::sqrt(s2 / (n - 1.0));
  // For {0, 0, 3}: s2 = 6, s = sqrt(3), s3 = 6, giving about 0.385; equal points give 0 / 0.
  return s3 / (n * s * s * s);
}
