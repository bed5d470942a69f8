// Random variates of the five families: a fixed stream of the library's
// generator passes a Kolmogorov-Smirnov test against Boost's distribution
// function (and the family's own), and the stream is followed exactly.
#include <gtest/gtest.h>

#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/pareto.hpp>
#include <boost/math/distributions/rayleigh.hpp>
#include <boost/math/distributions/uniform.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

namespace bm = boost::math;

struct Case {
  std::string what;
  int index;
  double p1, p2;
  std::function<double(double)> cdf;  // Boost's, parameters mapped as in the function tests
};

double KsAgainst(std::vector<double> sample, const std::function<double(double)>& cdf) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double d = 0.0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const double f = cdf(sample[i]);
    d = std::max({d, f - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - f});
  }
  return d;
}

TEST(Variates, PassKolmogorovSmirnov) {
  const Case cases[] = {
      {"Normal(10, 2.5)", kDistNormal, 10.0, 2.5,
       [](double x) { return bm::cdf(bm::normal(10.0, 2.5), x); }},
      {"Uniform(2, 7)", kDistUniform, 2.0, 7.0,
       [](double x) { return bm::cdf(bm::uniform(2.0, 7.0), x); }},
      {"Laplace(-3, 1.5)", kDistLaplace, -3.0, 1.5,
       [](double x) { return bm::cdf(bm::laplace(-3.0, 1.5), x); }},
      {"Pareto(1.5, 3)", kDistPareto, 1.5, 3.0,
       [](double x) { return bm::cdf(bm::pareto(1.5, 3.0), x); }},
      {"Rayleigh(5, 2)", kDistRayleigh, 5.0, 2.0,
       [](double x) { return bm::cdf(bm::rayleigh(2.0), x - 5.0); }},
  };
  constexpr int kCount = 4001;  // odd: the normal pairs end on a single value
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    RannumPtr gen(CreateRannum(0));
    ASSERT_NE(gen, nullptr);
    std::vector<double> sample(kCount + 1, -12345.0);
    ASSERT_EQ(d->Variates(sample.data(), kCount, gen.get(), 7), 1);
    EXPECT_EQ(sample[kCount], -12345.0);
    sample.pop_back();
    const double ks = KsAgainst(sample, c.cdf);
    EXPECT_GT(KolmogorovPValue(ks, kCount), 0.001) << "D = " << ks;
    EXPECT_NEAR(KsDistance(sample, *d), ks, 1e-6);
  }
}

// Each value takes the uniforms in the documented order.
TEST(Variates, FollowTheStream) {
  const double u1 = 0.3;
  const double u2 = 0.8;
  struct Case {
    int index;
    double p1, p2;
    double first;  // from u1 (and u2)
  };
  const Case cases[] = {
      {kDistUniform, 2.0, 7.0, (1.0 - u1) * 5.0 + 2.0},
      {kDistLaplace, -3.0, 1.5, -3.0 - 1.5 * std::log(u1)},  // u2 >= 0.5: right of theta
      {kDistPareto, 1.5, 3.0, 1.5 * std::pow(1.0 / (1.0 - u1), 1.0 / 3.0)},
      {kDistRayleigh, 5.0, 2.0, 5.0 + 2.0 * std::sqrt(-2.0 * std::log(1.0 - u1))},
  };
  for (const Case& c : cases) {
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    ScriptedRannum gen({u1, u2});
    double out = 0.0;
    ASSERT_EQ(d->Variates(&out, 1, &gen, 0), 1);
    EXPECT_NEAR(out, c.first, 1e-14 * std::fabs(c.first)) << c.index;
  }
  // The Laplace side chooser below one half: left of theta.
  DistPtr d = NewDist(kDistLaplace, -3.0, 1.5);
  ScriptedRannum gen({u1, 0.2});
  double out = 0.0;
  ASSERT_EQ(d->Variates(&out, 1, &gen, 0), 1);
  EXPECT_DOUBLE_EQ(out, -3.0 + 1.5 * std::log(u1));
  EXPECT_EQ(gen.draws, 2);
}

}  // namespace
