// The sweep's own log-density (logdensity.cpp) near the gamma law: beta and
// Pearson 6 members with a second shape up to 10^8, where a fit following
// the ridge towards the gamma law ends, and near the Pearson 5 law: Pearson
// 6 members with a first shape up to 10^8, against data/log_densities.txt
// (made by data/make_log_densities.py). The likelihoods the sweep compares
// sum a thousand to 10^5 such values and must keep 1e-9 of their size.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "logdensity.h"
#include "support.h"

namespace {

TEST(LogDensity, KeepsItsDigitsNearTheGammaAndPearson5Laws) {
  std::ifstream in(DataFile("log_densities.txt"));
  ASSERT_TRUE(in.good()) << "missing data/log_densities.txt";
  int rows = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string family;
    std::array<double, 4> p{};
    double x = 0.0;
    double expected = 0.0;
    fields >> family >> p[0] >> p[1] >> p[2] >> p[3] >> x >> expected;
    ASSERT_TRUE(static_cast<bool>(fields)) << line;
    const double got = LogDensity(FamilyIndex(family), p, x);
    EXPECT_NEAR(got, expected, 1e-11 * std::fmax(1.0, std::fabs(expected))) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 110);
}

}  // namespace
