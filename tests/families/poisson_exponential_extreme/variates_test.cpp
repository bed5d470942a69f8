// Random variates of the six families: a Kolmogorov-Smirnov test of a fixed
// stream against Boost.Math's distribution function, and the refusals.
#include <gtest/gtest.h>

#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/geometric.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cmath>
#include <functional>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

namespace bm = boost::math;

constexpr int kCount = 5000;

// One law to sample, paired with the reference distribution function that its variates are tested
// against.
struct VariateCase {
  const char* what;
  int index;
  double p1, p2;
  // True also demands whole-number variates and is passed on to KsPValue.
  bool discrete;
  std::function<double(double)> cdf;
};

// The lambdas capture the Boost objects by value, so they stay usable after these locals are gone.
std::vector<VariateCase> VariateCases() {
  const bm::poisson_distribution<double> poissonSmall(9.99);
  const bm::poisson_distribution<double> poissonTen(10.0);
  const bm::poisson_distribution<double> poissonLarge(250.0);
  const bm::poisson_distribution<double> poissonTiny(0.3);
  const bm::geometric_distribution<double> geometric(0.3);
  const bm::geometric_distribution<double> geometricSmall(0.01);
  // Boost takes a rate, so the scale 3 becomes 1/3; the lower end 2 is subtracted from x in the
  // lambda.
  const bm::exponential_distribution<double> exponential(1.0 / 3.0);
  const bm::extreme_value_distribution<double> largest(1.0, 2.0);
  // Type IB is the mirror image of type IA: P(X <= x) = P(-X >= -x), so the lambda takes the
  // complement at -x of a law located at -1.
  const bm::extreme_value_distribution<double> mirrored(-1.0, 2.0);
  // Boost raises a domain error for a negative count, hence the x < 0 guards. The discrete uniform
  // has 11 values: x = -3 gives 1/11, x = 7 gives 11/11, and the clamp covers points outside.
  return {
      {"Poisson 0.3 (products)", kDistPoisson, 0.3, 0, true,
       [=](double x) { return x < 0 ? 0.0 : bm::cdf(poissonTiny, x); }},
      {"Poisson 9.99 (products)", kDistPoisson, 9.99, 0, true,
       [=](double x) { return x < 0 ? 0.0 : bm::cdf(poissonSmall, x); }},
      {"Poisson 10 (table)", kDistPoisson, 10, 0, true,
       [=](double x) { return x < 0 ? 0.0 : bm::cdf(poissonTen, x); }},
      {"Poisson 250 (table)", kDistPoisson, 250, 0, true,
       [=](double x) { return x < 0 ? 0.0 : bm::cdf(poissonLarge, x); }},
      {"Geometric 0.3", kDistGeometric, 0.3, 0, true,
       [=](double x) { return x < 0 ? 0.0 : bm::cdf(geometric, x); }},
      {"Geometric 0.01", kDistGeometric, 0.01, 0, true,
       [=](double x) { return x < 0 ? 0.0 : bm::cdf(geometricSmall, x); }},
      {"Discrete uniform -3..7", kDistDiscreteUniform, -3, 7, true,
       [](double x) { return std::clamp((std::floor(x) + 4) / 11, 0.0, 1.0); }},
      {"Exponential(2, 3)", kDistExponential, 2, 3, false,
       [=](double x) { return x < 2 ? 0.0 : bm::cdf(exponential, x - 2); }},
      {"Extreme value IA(1, 2)", kDistExtremeValueIA, 1, 2, false,
       [=](double x) { return bm::cdf(largest, x); }},
      {"Extreme value IB(1, 2)", kDistExtremeValueIB, 1, 2, false,
       [=](double x) { return bm::cdf(bm::complement(mirrored, -x)); }},
  };
}

TEST(Variates, FollowTheirDistributions) {
  RannumPtr gen(CreateRannum(7));
  ASSERT_NE(gen, nullptr);
  for (const VariateCase& c : VariateCases()) {
    SCOPED_TRACE(c.what);
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    // The filler is finite and whole, so the checks in the loop let it pass; a run of unwritten
    // values would show in the Kolmogorov-Smirnov test instead.
    std::vector<double> out(kCount, -12345.0);
    ASSERT_EQ(d->Variates(out.data(), kCount, gen.get(), 17), 1);
    for (double v : out) {
      ASSERT_TRUE(std::isfinite(v));
      if (c.discrete) {
        ASSERT_EQ(v, std::floor(v));
      }
    }
    EXPECT_GT(KsPValue(out, c.cdf, c.discrete), 0.001);
    EXPECT_EQ(d->CalcError(), 0);
  }
}

TEST(Variates, Refusals) {
  RannumPtr gen(CreateRannum(0));
  struct Case {
    int index;
    double p1, p2;
  };
  // Mostly values at or just past a limit: a zero mean, a probability of 0 or 1, reversed or
  // fractional bounds, a zero or negative scale.
  const Case cases[] = {
      {kDistPoisson, 0, 0},           {kDistPoisson, -1, 0},
      {kDistPoisson, 9600, 0},  // the table would need more than 10000 entries
      {kDistGeometric, 0, 0},         {kDistGeometric, 1, 0},
      {kDistGeometric, 1.5, 0},       {kDistDiscreteUniform, 5, 4},
      {kDistDiscreteUniform, 1.5, 4}, {kDistExponential, 0, -1},
      {kDistExtremeValueIA, 0, 0},    {kDistExtremeValueIB, 0, -2},
  };
  for (const Case& c : cases) {
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    // The filler shows that a refused call returns 3 without writing to the buffer; the error code
    // stays 0 as well.
    double out[4] = {-7, -7, -7, -7};
    EXPECT_EQ(d->Variates(out, 4, gen.get(), 2), 3) << c.index << " " << c.p1;
    for (double v : out) EXPECT_EQ(v, -7) << c.index << " " << c.p1;
    EXPECT_EQ(d->CalcError(), 0);
  }
  // The largest mean the table serves.
  DistPtr d = NewDist(kDistPoisson, 9000);
  std::vector<double> out(200);
  ASSERT_EQ(d->Variates(out.data(), 200, gen.get(), 2), 1);
  double sum = 0;
  for (double v : out) sum += v;
  // A Poisson variance equals its mean, so the average of 200 values has standard deviation
  // sqrt(9000 / 200), about 6.7; five of these allow about 33.5 either way.
  EXPECT_NEAR(sum / 200, 9000, 5 * std::sqrt(9000.0 / 200));
}

}  // namespace
