// The log-likelihood of the beta and Pearson 6 families in the coordinates
// of their ridge towards the gamma law, with its derivatives: the value
// against the families' own log-densities summed in long double, the
// gradient and the Hessian against central differences of the value. The
// points lie where the tails' terms come from their series (the second
// shape in the thousands) and where they come from their closed forms.
#include <gtest/gtest.h>

#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/inverse_gamma.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <vector>

#include "distributions/continuous/gamma_ridge.h"

namespace {

using likelihood::GammaRidge;
using likelihood::Local;
using likelihood::RidgeTail;

// Quantiles of the gamma law of shape 2 and scale 3 at (i + 1/2) / n.
DoublePackage GammaQuantiles(int n) {
  const boost::math::gamma_distribution<double> law(2.0, 3.0);
  DoublePackage data(n);
  for (int i = 0; i < n; ++i) data[i] = boost::math::quantile(law, (i + 0.5) / n);
  return data;
}

// The log-likelihood of (c, s, p, q): the Pearson 6 of scale b = s q, or
// the beta on c to c + s q, in long double.
long double FamilyLogLikelihood(const DoublePackage& data, RidgeTail tail, long double c,
                                long double s, long double p, long double q) {
  const long double lbeta = std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q);
  const long double b = s * q;
  long double sum = 0.0L;
  for (int i = 0; i < data.count; ++i) {
    const long double t = data[i] - c;
    if (tail == RidgeTail::kPearson6) {
      const long double z = t / b;
      sum += (p - 1.0L) * std::log(z) - (p + q) * std::log1p(z) - std::log(b) - lbeta;
    } else {
      sum += (p - 1.0L) * std::log(t) + (q - 1.0L) * std::log(b - t) -
             (p + q - 1.0L) * std::log(b) - lbeta;
    }
  }
  return sum;
}

// The gradient and Hessian at theta (`local`, from `terms`) against central
// differences of the value, in steps of 1e-4 in each coordinate.
template <class Terms>
void ExpectDerivativesOfTheValue(const Terms& terms, const double* theta, const Local& local) {
  const double h = 1e-4;
  const auto value = [&](int i, double di, int j, double dj) {
    double moved[4] = {theta[0], theta[1], theta[2], theta[3]};
    moved[i] += di;
    moved[j] += dj;
    Local there;
    EXPECT_TRUE(terms(moved, there));
    return there.value;
  };
  for (int i = 0; i < 4; ++i) {
    const double slope = (value(i, h, i, 0.0) - value(i, -h, i, 0.0)) / (2.0 * h);
    EXPECT_NEAR(local.gradient[i], slope, 1e-5 * (std::fabs(slope) + 1.0)) << "gradient " << i;
    for (int j = 0; j < 4; ++j) {
      const double curvature = (value(i, h, j, h) - value(i, h, j, -h) - value(i, -h, j, h) +
                                value(i, -h, j, -h)) /
                               (4.0 * h * h);
      EXPECT_NEAR(local.hessian[i][j], curvature, 1e-4 * (std::fabs(curvature) + 10.0))
          << "hessian " << i << " " << j;
    }
  }
}

struct RidgePoint {
  const char* name;
  RidgeTail tail;
  double gap, s, p, q;
};

TEST(GammaRidge, ValueAndDerivativesAgainstTheFamiliesDensities) {
  const DoublePackage data = GammaQuantiles(400);
  const double x1 = data[0];
  const RidgePoint points[] = {
      {"Pearson 6, series", RidgeTail::kPearson6, 0.01, 3.1, 1.9, 5e4},
      {"Pearson 6, closed form", RidgeTail::kPearson6, 0.05, 2.5, 2.3, 40.0},
      {"beta, series", RidgeTail::kBeta, 0.02, 2.9, 2.1, 2e4},
      {"beta, closed form", RidgeTail::kBeta, 0.03, 0.6, 2.0, 70.0},
  };
  for (const RidgePoint& at : points) {
    SCOPED_TRACE(at.name);
    const double theta[4] = {std::log(at.gap), std::log(at.s), std::log(at.p),
                             std::log(1.0 / at.q - likelihood::kLeastRidgeKappa)};
    Local local;
    ASSERT_TRUE(GammaRidge(data, data.count, x1, 0.0, true, at.tail, theta, local));
    // q as GammaRidge forms it from its coordinate.
    const long double q =
        1.0L / (likelihood::kLeastRidgeKappa + std::exp(static_cast<long double>(theta[3])));
    const long double expected =
        FamilyLogLikelihood(data, at.tail, x1 - at.gap, at.s, at.p, q);
    EXPECT_NEAR(local.value, static_cast<double>(expected), 1e-11 * std::fabs(expected));

    ExpectDerivativesOfTheValue(
        [&](const double* moved, Local& there) {
          return GammaRidge(data, data.count, x1, 0.0, true, at.tail, moved, there);
        },
        theta, local);
  }
}

// The Pearson 6 law next to the Pearson 5 law (a first shape in the
// thousands, where the reciprocals' tail terms come from their series, and
// one of 30, where they come from the closed forms): the value against the
// family's own log-density, and against the Pearson 5 (inverse gamma) law's
// next to the limit; the derivatives against differences of the value.
TEST(GammaRidge, Pearson5SideValueAndDerivativesAgainstTheFamiliesDensities) {
  const DoublePackage data = GammaQuantiles(400);
  const double x1 = data[0];
  struct Pearson5Point {
    const char* name;
    double gap, b, p, q;
  };
  const Pearson5Point points[] = {
      {"series", 0.4, 3e-3, 4e3, 2.6},
      {"closed form", 0.9, 0.6, 30.0, 3.4},
  };
  for (const Pearson5Point& at : points) {
    SCOPED_TRACE(at.name);
    const double theta[4] = {std::log(at.gap), -std::log(at.b * at.p), std::log(at.q),
                             std::log(1.0 / at.p - likelihood::kLeastRidgeKappa)};
    Local local;
    ASSERT_TRUE(likelihood::Pearson5Ridge(data, data.count, x1, theta, local));
    const long double p =
        1.0L / (likelihood::kLeastRidgeKappa + std::exp(static_cast<long double>(theta[3])));
    const long double expected = FamilyLogLikelihood(data, RidgeTail::kPearson6, x1 - at.gap,
                                                     at.b * at.p / p / at.q, p, at.q);
    EXPECT_NEAR(local.value, static_cast<double>(expected), 1e-11 * std::fabs(expected));
    ExpectDerivativesOfTheValue(
        [&](const double* moved, Local& there) {
          return likelihood::Pearson5Ridge(data, data.count, x1, moved, there);
        },
        theta, local);
  }
  // At the least kappa the law is the Pearson 5 law of shape q and scale b p
  // to within about kappa.
  const double gap = 0.7, scale = 4.0, q = 2.2;
  const double theta[4] = {std::log(gap), -std::log(scale), std::log(q), -40.0};
  Local local;
  ASSERT_TRUE(likelihood::Pearson5Ridge(data, data.count, x1, theta, local));
  const boost::math::inverse_gamma_distribution<double> pearson5(q, scale);
  double expected = 0.0;
  for (int i = 0; i < data.count; ++i) {
    expected += std::log(boost::math::pdf(pearson5, data[i] - (x1 - gap)));
  }
  EXPECT_NEAR(local.value, expected, 1e-6 * std::fabs(expected));
}

// ln B(p, q) where one shape is far larger than the other (the ridge
// towards the gamma law, and the Pearson 5 side with the shapes swapped),
// and on both sides of the thousandfold ratio where the series takes over,
// against Boost.Math's beta function, which forms the ratio of the gamma
// functions without their logarithms: betaln's difference of ln Gamma
// loses about 1e-7 at q = 1e8, while ln Gamma itself carries about 1e-11
// at any shape (the bound holds with the shapes moderate too).
TEST(GammaRidge, LogBetaOfShapesKeepsItsDigitsAtALargeShape) {
  struct Case {
    double p, q;
  };
  for (const Case c : {Case{1.0, 1e8}, Case{0.9999, 1e8}, Case{0.5, 3e6}, Case{2.5, 1e5},
                       Case{1e5, 3.0}, Case{4.0, 4001.0}, Case{4.0, 3999.0}, Case{7.0, 20.0}}) {
    const double expected = std::log(boost::math::beta(c.p, c.q));
    EXPECT_NEAR(likelihood::LogBetaOfShapes(c.p, c.q), expected, 2e-10)
        << "p " << c.p << ", q " << c.q;
  }
}

}  // namespace
