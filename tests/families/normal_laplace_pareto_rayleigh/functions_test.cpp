// Density, distribution function, upper tail and quantile of the five
// families against Boost.Math, each family's parameters mapped onto Boost's
// in the table below.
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

// Boost's density, distribution function, upper tail and quantile of one
// family member.
struct Reference {
  std::function<double(double)> pdf, cdf, ccdf, quantile, tailQuantile;
};

template <class Dist>
Reference FromBoost(Dist dist, double shift = 0.0) {
  return {[=](double x) { return bm::pdf(dist, x - shift); },
          [=](double x) { return bm::cdf(dist, x - shift); },
          [=](double x) { return bm::cdf(bm::complement(dist, x - shift)); },
          [=](double p) { return bm::quantile(dist, p) + shift; },
          [=](double q) { return bm::quantile(bm::complement(dist, q)) + shift; }};
}

struct Case {
  std::string what;
  int index;
  double p1, p2;
  Reference ref;
  std::vector<double> points;  // inside the support
  double absTolerance;         // of the distribution function and the tail
  double quantileTolerance;    // relative to max(1, |x|)
};

std::vector<Case> Cases() {
  // Normal(mean, sigma) = boost normal(mean, sigma). The distribution
  // function goes through the library's complementary error function (about
  // 3e-7 absolute) and the quantile through the Odeh-Evans approximation
  // (about 1.5e-8 in standard units).
  // Laplace(theta, phi) = boost laplace(location theta, scale phi).
  // Uniform(a, b) = boost uniform(a, b).
  // Pareto(minimum c, alpha) = boost pareto(scale c, shape alpha).
  // Rayleigh(minimum m, sigma): boost rayleigh(sigma) shifted by m.
  return {
      {"Normal(10, 2.5)", kDistNormal, 10.0, 2.5, FromBoost(bm::normal(10.0, 2.5)),
       {-2.0, 3.0, 7.5, 9.99, 10.0, 12.0, 15.0, 21.0}, 5e-7, 1e-7},
      {"Normal(-1e3, 1e-2)", kDistNormal, -1e3, 1e-2, FromBoost(bm::normal(-1e3, 1e-2)),
       {-1000.03, -1000.001, -999.99}, 5e-7, 1e-7},
      {"Laplace(-3, 1.5)", kDistLaplace, -3.0, 1.5, FromBoost(bm::laplace(-3.0, 1.5)),
       {-40.0, -9.0, -3.5, -3.0, -2.0, 1.0, 30.0}, 1e-15, 1e-13},
      {"Uniform(2, 7)", kDistUniform, 2.0, 7.0, FromBoost(bm::uniform(2.0, 7.0)),
       {2.0, 2.5, 4.0, 6.999, 7.0}, 1e-15, 1e-14},
      {"Pareto(1.5, 3)", kDistPareto, 1.5, 3.0, FromBoost(bm::pareto(1.5, 3.0)),
       {1.5000001, 1.6, 2.0, 5.0, 40.0, 1e4}, 1e-15, 1e-13},
      {"Pareto(2, 0.5)", kDistPareto, 2.0, 0.5, FromBoost(bm::pareto(2.0, 0.5)),
       {2.5, 10.0, 1e6}, 1e-15, 1e-13},
      {"Rayleigh(5, 2)", kDistRayleigh, 5.0, 2.0, FromBoost(bm::rayleigh(2.0), 5.0),
       {5.0, 5.001, 6.0, 7.0, 9.0, 14.0, 20.0}, 1e-15, 1e-13},
      {"Rayleigh(-1, 0.1)", kDistRayleigh, -1.0, 0.1, FromBoost(bm::rayleigh(0.1), -1.0),
       {-0.99, -0.9, -0.5}, 1e-15, 1e-13},
  };
}

double Relative(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

TEST(Functions, MatchBoost) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    ASSERT_NE(d, nullptr);
    for (double x : c.points) {
      SCOPED_TRACE("x = " + std::to_string(x));
      const double pdf = c.ref.pdf(x);
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), pdf, 1e-12 * pdf + c.absTolerance);
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), c.ref.cdf(x), c.absTolerance);
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), c.ref.ccdf(x), c.absTolerance);
      EXPECT_EQ(d->CalcError(), 0);
    }
    for (double p : {1e-6, 0.01, 0.25, 0.5, 0.7, 0.975, 0.999999}) {
      SCOPED_TRACE("p = " + std::to_string(p));
      const double x = c.ref.quantile(p);
      EXPECT_LE(Relative(d->ProbToPoint(p, kFunctionCumulative), x), c.quantileTolerance);
      // Except in the Rayleigh family the upper tail's p is turned into
      // 1 - p first, which costs a small p some of its digits.
      const double xt = c.ref.tailQuantile(p);
      EXPECT_LE(Relative(d->ProbToPoint(p, kFunctionUpperTail), xt),
                std::max(c.quantileTolerance, 1e-16 / p));
    }
  }
}

// The graph points are the function values on the grid.
TEST(Functions, PointGeneratorFollowsTheFunctions) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    // A range inside the support: no clipping at its ends.
    const double lo = c.ref.quantile(0.001);
    const double hi = c.ref.quantile(0.999);
    for (int kind : {0, 1, 2}) {
      constexpr int kPoints = 41;
      double x[kPoints];
      double y[kPoints];
      ASSERT_EQ(d->PointGenerator(kPoints, x, y, lo, hi, kind), 0) << "kind " << kind;
      for (int i = 0; i < kPoints; ++i) {
        const double expected = kind == 0 ? c.ref.pdf(x[i]) : kind == 1 ? c.ref.cdf(x[i])
                                                                        : c.ref.ccdf(x[i]);
        EXPECT_NEAR(y[i], expected, 1e-12 * expected + c.absTolerance)
            << "kind " << kind << " x " << x[i];
      }
      EXPECT_EQ(x[0], lo);
      EXPECT_NEAR(x[kPoints - 1], hi, 1e-12 * (hi - lo));
    }
  }
}

}  // namespace
