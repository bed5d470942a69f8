// Variates of the three families: a Kolmogorov-Smirnov test of each
// family's draws against its own distribution function for a fixed stream,
// the uniforms used per value, and the closed-form inversions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support.h"

namespace {

struct Law {
  int index;
  double p1, p2, p3, p4;
};

// Shapes below, at and above 1 (the three gamma generators), and for the
// log-logistic shapes around its moments' limits.
const Law kLaws[] = {
    {kDistPearson5, 10, 4, 6, 0},      {kDistPearson5, 0, 1, 2, 0},
    {kDistPearson5, -3, 0.6, 0.5, 0},  {kDistPearson5, 0, 25, 30, 0},
    {kDistPearson6, 5, 2, 3, 8},       {kDistPearson6, 0, 1, 1, 1},
    {kDistPearson6, 0, 0.5, 0.4, 2.5}, {kDistPearson6, 1, 3, 12, 0.7},
    {kDistLoglogistic, 2, 4, 3, 0},    {kDistLoglogistic, 0, 0.8, 1, 0},
    {kDistLoglogistic, -1, 12, 5, 0},
};

class VariateKs : public ::testing::TestWithParam<Law> {};

TEST_P(VariateKs, DrawsFollowTheDistributionFunction) {
  const Law law = GetParam();
  DistPtr d = NewDist(law.index, law.p1, law.p2, law.p3, law.p4);
  CountingGenerator gen;
  std::vector<double> x(4000);
  ASSERT_EQ(d->Variates(x.data(), static_cast<int>(x.size()), &gen, 1), 1);
  for (double v : x) ASSERT_GE(v, law.p1);
  EXPECT_GT(KsPValue(x, *d), 0.001);
  EXPECT_EQ(d->CalcError(), 0);
}

INSTANTIATE_TEST_SUITE_P(Laws, VariateKs, ::testing::ValuesIn(kLaws));

TEST(Variates, UniformsPerValueAndInversions) {
  const int n = 50;
  std::vector<double> x(n);
  std::vector<double> u(n);
  {
    CountingGenerator reference;
    for (double& v : u) v = reference.dRand(1);
  }
  // Pearson 5 of shape 1: one uniform, m + b / (-ln(1 - u)).
  DistPtr p5 = NewDist(kDistPearson5, 2, 1, 3);
  CountingGenerator g5;
  ASSERT_EQ(p5->Variates(x.data(), n, &g5, 1), 1);
  EXPECT_EQ(g5.count, n);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i], 2 + 3 / -std::log(1 - u[i]), 1e-12 * x[i]);
  // Pearson 6 with both shapes 1: two uniforms, m + b ln(1 - u1) / ln(1 - u2).
  DistPtr p6 = NewDist(kDistPearson6, 1, 2, 1, 1);
  CountingGenerator g6;
  ASSERT_EQ(p6->Variates(x.data(), n / 2, &g6, 1), 1);
  EXPECT_EQ(g6.count, n);
  for (int i = 0; i < n / 2; ++i) {
    const double want = 1 + 2 * std::log(1 - u[2 * i]) / std::log(1 - u[2 * i + 1]);
    EXPECT_NEAR(x[i], want, 1e-12 * want);
  }
  // LogLogistic: one uniform, m + beta (u / (1 - u))^(1/p).
  DistPtr ll = NewDist(kDistLoglogistic, -1, 2.5, 4);
  CountingGenerator gl;
  ASSERT_EQ(ll->Variates(x.data(), n, &gl, 1), 1);
  EXPECT_EQ(gl.count, n);
  for (int i = 0; i < n; ++i) {
    const double want = -1 + 4 * std::pow(u[i] / (1 - u[i]), 1 / 2.5);
    EXPECT_NEAR(x[i], want, 1e-12 * std::fabs(want));
  }
  // A count of 0 writes nothing and succeeds.
  EXPECT_EQ(ll->Variates(x.data(), 0, &gl, 1), 1);
  EXPECT_EQ(gl.count, n);
}

}  // namespace
