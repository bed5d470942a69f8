// The viewer's moments of the five families against Boost.Math, and the
// round trip from moments back to parameters.
#include <gtest/gtest.h>

#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/pareto.hpp>
#include <boost/math/distributions/rayleigh.hpp>
#include <boost/math/distributions/uniform.hpp>
#include <cmath>
#include <string>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

namespace bm = boost::math;

struct Moments {
  double mean, sd, skewness, kurtosis;
};

template <class Dist>
Moments MomentsFromBoost(Dist dist, double shift = 0.0) {
  return {bm::mean(dist) + shift, bm::standard_deviation(dist), bm::skewness(dist),
          bm::kurtosis_excess(dist)};
}

struct MomentCase {
  std::string what;
  int index;
  double p1, p2;
  Moments expected;
  double shapeTolerance;  // of skewness and kurtosis
};

TEST(Moments, MatchBoost) {
  // Same parameter mapping as in the function tests; the Rayleigh family
  // keeps its skewness and kurtosis to five decimals.
  const MomentCase cases[] = {
      {"Normal(10, 2.5)", kDistNormal, 10.0, 2.5, MomentsFromBoost(bm::normal(10.0, 2.5)), 1e-15},
      {"Uniform(2, 7)", kDistUniform, 2.0, 7.0, MomentsFromBoost(bm::uniform(2.0, 7.0)), 1e-14},
      {"Laplace(-3, 1.5)", kDistLaplace, -3.0, 1.5, MomentsFromBoost(bm::laplace(-3.0, 1.5)), 1e-14},
      {"Pareto(1.5, 6)", kDistPareto, 1.5, 6.0, MomentsFromBoost(bm::pareto(1.5, 6.0)), 1e-12},
      {"Rayleigh(5, 2)", kDistRayleigh, 5.0, 2.0, MomentsFromBoost(bm::rayleigh(2.0), 5.0), 1e-5},
  };
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.what);
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    Moments m{};
    ASSERT_EQ(d->CalculateMoments(&m.mean, &m.sd, &m.skewness, &m.kurtosis), 1);
    EXPECT_NEAR(m.mean, c.expected.mean, 1e-14 * std::fabs(c.expected.mean));
    EXPECT_NEAR(m.sd, c.expected.sd, 1e-14 * c.expected.sd);
    EXPECT_NEAR(m.skewness, c.expected.skewness, c.shapeTolerance);
    EXPECT_NEAR(m.kurtosis, c.expected.kurtosis, c.shapeTolerance * std::fabs(c.expected.kurtosis));

    // The viewer's edit of the standard deviation (with both bounds free)
    // gives back the parameters.
    DistPtr e = NewDist(c.index, c.p1 + 1.0, c.p2 * 3.0);
    ASSERT_EQ(e->CalculateParameters(m.mean, m.sd, m.skewness, m.kurtosis, 2, false), 1);
    EXPECT_NEAR(e->P1(), c.p1, 1e-12 * std::max(1.0, std::fabs(c.p1)));
    EXPECT_NEAR(e->P2(), c.p2, 1e-12 * std::fabs(c.p2));
  }
}

}  // namespace
