// Variates of the gamma, Erlang, chi-squared and beta families: a
// Kolmogorov-Smirnov test of a fixed stream against Boost.Math's
// distribution functions, reproducibility, and the order in which the beta
// variates draw their two gamma variates.
#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/gamma.hpp>

#include <cmath>
#include <functional>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_gamma.h"
#include "random/rannum.h"
#include "support.h"

namespace {

struct RannumDeleter {
  void operator()(rannum* r) const { DestroyRannum(r); }
};
using RannumPtr = std::unique_ptr<rannum, RannumDeleter>;

struct Case {
  const char* what;
  int index;
  std::vector<double> params;
  std::function<double(double)> cdf;
};

std::vector<Case> Cases() {
  auto gammaCdf = [](double location, double shape, double scale) {
    return [=](double x) {
      if (x <= location) return 0.0;
      return boost::math::cdf(boost::math::gamma_distribution<>(shape, scale), x - location);
    };
  };
  auto betaCdf = [](double min, double max, double p, double q) {
    return [=](double x) {
      if (x <= min) return 0.0;
      if (x >= max) return 1.0;
      return boost::math::cdf(boost::math::beta_distribution<>(p, q), (x - min) / (max - min));
    };
  };
  return {
      {"gamma 0.5", kDistGamma, {1.0, 0.5, 2.0}, gammaCdf(1.0, 0.5, 2.0)},
      {"gamma 1", kDistGamma, {0.0, 1.0, 3.0}, gammaCdf(0.0, 1.0, 3.0)},
      {"gamma 2.5", kDistGamma, {-2.0, 2.5, 0.5}, gammaCdf(-2.0, 2.5, 0.5)},
      {"gamma 50", kDistGamma, {10.0, 50.0, 0.1}, gammaCdf(10.0, 50.0, 0.1)},
      {"erlang 3", kDistErlang, {0.0, 3.0, 2.0}, gammaCdf(0.0, 3.0, 2.0)},
      {"chi squared 2", kDistChisquared, {1.0, 2.0}, gammaCdf(1.0, 1.0, 2.0)},
      {"chi squared 5", kDistChisquared, {0.0, 5.0}, gammaCdf(0.0, 2.5, 2.0)},
      {"chi squared 0.6", kDistChisquared, {0.0, 0.6}, gammaCdf(0.0, 0.3, 2.0)},
      {"beta 2 3", kDistBeta, {1.0, 5.0, 2.0, 3.0}, betaCdf(1.0, 5.0, 2.0, 3.0)},
      {"beta 0.5 0.5", kDistBeta, {0.0, 1.0, 0.5, 0.5}, betaCdf(0.0, 1.0, 0.5, 0.5)},
      {"beta 0.3 4", kDistBeta, {-1.0, 1.0, 0.3, 4.0}, betaCdf(-1.0, 1.0, 0.3, 4.0)},
  };
}

TEST(Variates, FollowTheirDistribution) {
  RannumPtr gen(CreateRannum(0));
  ASSERT_NE(gen, nullptr);
  const int n = 3000;
  for (const Case& c : Cases()) {
    DistPtr d = NewDist(c.index, c.params);
    std::vector<double> x(n);
    ASSERT_EQ(d->Variates(x.data(), n, gen.get(), 5), 1) << c.what;
    EXPECT_GT(KsPValue(x, c.cdf), 0.001) << c.what;
  }
}

TEST(Variates, OneStreamSeedGivesOneSequence) {
  for (const Case& c : Cases()) {
    RannumPtr first(CreateRannum(7));
    RannumPtr second(CreateRannum(7));
    DistPtr d = NewDist(c.index, c.params);
    std::vector<double> a(200), b(200);
    ASSERT_EQ(d->Variates(a.data(), 200, first.get(), 42), 1);
    ASSERT_EQ(d->Variates(b.data(), 200, second.get(), 42), 1);
    EXPECT_EQ(a, b) << c.what;
  }
}

// Per beta variate, the uniforms of the shape-p gamma draw come before those
// of the shape-q draw, from the one gamma generator of the system.
TEST(Variates, BetaDrawsTheTwoGammaVariatesInOrder) {
  RannumPtr forBeta(CreateRannum(0));
  RannumPtr forGamma(CreateRannum(0));
  DistPtr d = NewDist(kDistBeta, {2.0, 6.0, 0.7, 3.5});
  std::vector<double> x(100);
  ASSERT_EQ(d->Variates(x.data(), 100, forBeta.get(), 9), 1);
  GammaVariateGenerator p(0.7);
  GammaVariateGenerator q(3.5);
  for (int i = 0; i < 100; ++i) {
    const double g1 = p.Next(forGamma.get(), 9);
    const double g2 = q.Next(forGamma.get(), 9);
    EXPECT_DOUBLE_EQ(x[i], 2.0 + 4.0 * g1 / (g1 + g2)) << i;
  }
}

// Shapes far below 1 make both gamma draws underflow to 0 now and then; the
// beta variates stay inside the support all the same.
TEST(Variates, TinyBetaShapesStayInTheSupport) {
  RannumPtr gen(CreateRannum(0));
  DistPtr d = NewDist(kDistBeta, {0.0, 1.0, 0.002, 0.003});
  std::vector<double> x(2000);
  ASSERT_EQ(d->Variates(x.data(), 2000, gen.get(), 1), 1);
  int low = 0;
  for (double v : x) {
    ASSERT_TRUE(v >= 0.0 && v <= 1.0) << v;
    if (v < 0.5) ++low;
  }
  // P(X < 1/2) is about q / (p + q) = 0.6 for such shapes.
  EXPECT_NEAR(low / 2000.0, 0.6, 0.05);
}

// An infinite shape would make every draw of the rejection algorithm fail:
// Variates refuses it (3) before drawing instead of looping for ever.
TEST(Variates, AnInfiniteShapeEndsTheDraw) {
  const double inf = HUGE_VAL;
  const struct {
    int index;
    std::vector<double> params;
  } cases[] = {
      {kDistGamma, {0.0, inf, 1.0}},
      {kDistErlang, {0.0, inf, 1.0}},
      {kDistChisquared, {0.0, inf}},
  };
  RannumPtr gen(CreateRannum(0));
  for (const auto& c : cases) {
    DistPtr d = NewDist(c.index, c.params);
    std::vector<double> x(4, -9.0);
    EXPECT_EQ(d->Variates(x.data(), 4, gen.get(), 1), 3) << c.index;
    // Not a number as a parameter: refused before any draw, nothing written.
    EXPECT_EQ(x, std::vector<double>(4, -9.0)) << c.index;
  }
}

}  // namespace
