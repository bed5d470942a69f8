// The inverse Weibull likelihood along its ridge towards the law of the
// largest extreme value (inverseweibull_ridge::RidgeTerms), in (ln c, xi):
//   - for xi > 0 its value is the inverse Weibull log-likelihood (closed
//     form written here) at the law RidgeLaw gives, whose rate is at its
//     optimum (a rate a little off either way is less likely);
//   - at xi = 0 its value is the Gumbel law's log-likelihood of scale c
//     with its location at its optimum (closed form), and it is smooth
//     across: the terms at xi = 1e-12 are those at 0 to the digits;
//   - its gradient and Hessian are the value's finite differences, on both
//     sides of the series' switch to the closed forms, at xi = 0 too (one
//     sided), on a sample and on a thinned one's weighted points;
//   - no likelihood for xi < 0;
//   - the walk from far out on the ridge to a maximum at a finite xi that
//     its steps near within a tenth but not a thousandth (a shape of 452,
//     and of 5): it reaches scipy's maximum, handing nothing back to the
//     limit law on its way;
//   - the fit of a sample whose maximum lies far out on the ridge (an
//     inverse Weibull law of shape 300, its location 25 ranges below the
//     values) reaches it: at least as likely as the law drawn from, in a
//     few passes; the fit of a sample whose likelihood rises along the
//     ridge to the limit law (a Weibull law of shape 2) fails with "no
//     finite maximum" (264) in a few passes, not after walking the ridge
//     out to the end of the search range.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/inverseweibull_ridge.h"
#include "distributions/passes.h"
#include "support.h"

namespace {

using likelihood::Local;

// A skewed sample of n points: the Gumbel quantiles of (i - 1/2) / n with
// scale 2, a tenth of them moved out by their square (a heavier tail).
OffsetPoints RidgeSample(int n, bool weighted) {
  std::vector<double> x;
  for (int i = 0; i < n; ++i) {
    const double p = (i + 0.5) / n;
    double v = 10.0 - 2.0 * std::log(-std::log(p));
    if (i % 10 == 9) v += 0.05 * (v - 5.0) * (v - 5.0);
    x.push_back(v);
  }
  double lo = x[0], hi = x[0], sum = 0.0;
  for (const double v : x) {
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  OffsetPoints points;
  points.smallest = lo;
  points.range = hi - lo;
  for (int i = 0; i < n; ++i) {
    points.y.push_back(x[i] - lo);
    sum += x[i] - lo;
    if (weighted) points.weight.push_back(1.0 + (i % 3));
  }
  points.meanOffset = sum / n;
  return points;
}

// The inverse Weibull log-likelihood at location g, shape a, rate b:
// sum of ln a + ln b - (a + 1) ln(b t) - (b t)^-a, t = x - g.
double InverseWeibullLogLik(const OffsetPoints& p, double g, double a, double b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < p.y.size(); ++i) {
    const double c = p.weight.empty() ? 1.0 : p.weight[i];
    const double l = std::log(b * (p.smallest + p.y[i] - g));
    sum += c * (std::log(a) + std::log(b) - (a + 1.0) * l - std::exp(-a * l));
  }
  return sum;
}

// The Gumbel (largest value) log-likelihood of scale c with its location
// at its optimum, exp(mu / c) = n / sum exp(-x / c).
double GumbelProfile(const OffsetPoints& p, double c) {
  double n = 0.0, s = 0.0;
  for (std::size_t i = 0; i < p.y.size(); ++i) {
    const double w = p.weight.empty() ? 1.0 : p.weight[i];
    n += w;
    s += w * std::exp(-(p.smallest + p.y[i]) / c);
  }
  const double mu = c * std::log(n / s);
  double sum = 0.0;
  for (std::size_t i = 0; i < p.y.size(); ++i) {
    const double w = p.weight.empty() ? 1.0 : p.weight[i];
    const double z = (p.smallest + p.y[i] - mu) / c;
    sum += w * (-std::log(c) - z - std::exp(-z));
  }
  return sum;
}

double ValueAt(const OffsetPoints& p, double rho, double xi) {
  const double theta[2] = {rho, xi};
  Local at;
  double lambda = 0.0;
  EXPECT_TRUE(inverseweibull_ridge::RidgeTerms(p, theta, at, &lambda)) << rho << " " << xi;
  return at.value;
}

TEST(InverseWeibullRidge, ValueIsTheInverseWeibullLikelihoodWithItsBestRate) {
  for (const bool weighted : {false, true}) {
    const OffsetPoints p = RidgeSample(300, weighted);
    for (const double xi : {1e-4, 0.01, 0.1, 0.5, 2.0}) {
      const double theta[2] = {std::log(1.7), xi};
      Local at;
      double lambda = 0.0;
      ASSERT_TRUE(inverseweibull_ridge::RidgeTerms(p, theta, at, &lambda));
      double law[3];
      inverseweibull_ridge::RidgeLaw(p, theta, lambda, law);
      EXPECT_NEAR(law[0], p.smallest - 1.7 / xi, 1e-12 * (1.0 + 1.7 / xi));
      EXPECT_DOUBLE_EQ(law[1], 1.0 / xi);
      const double closed = InverseWeibullLogLik(p, law[0], law[1], law[2]);
      // The closed form's ln(b t) of a far location carries its digits.
      const double digits = 1e-11 * (1.0 + 1.0 / xi);
      EXPECT_NEAR(at.value, closed, digits * std::fabs(closed)) << xi;
      for (const double off : {0.999, 1.001}) {
        EXPECT_LT(InverseWeibullLogLik(p, law[0], law[1], law[2] * off), closed) << xi;
      }
    }
  }
}

TEST(InverseWeibullRidge, LimitIsTheGumbelLawAndSmoothAcrossIt) {
  for (const bool weighted : {false, true}) {
    const OffsetPoints p = RidgeSample(300, weighted);
    for (const double c : {0.5, 1.7, 6.0}) {
      const double zero[2] = {std::log(c), 0.0};
      const double near[2] = {std::log(c), 1e-12};
      Local at0, at1;
      double lambda = 0.0;
      ASSERT_TRUE(inverseweibull_ridge::RidgeTerms(p, zero, at0, &lambda));
      ASSERT_TRUE(inverseweibull_ridge::RidgeTerms(p, near, at1, &lambda));
      const double gumbel = GumbelProfile(p, c);
      EXPECT_NEAR(at0.value, gumbel, 1e-12 * std::fabs(gumbel)) << c;
      // The value moves by xi times its slope in xi.
      EXPECT_NEAR(at1.value, at0.value + 1e-12 * at0.gradient[1], 1e-12 * std::fabs(gumbel));
      for (int i = 0; i < 2; ++i) {
        const double g = std::fabs(at0.gradient[i]) + 1.0;
        EXPECT_NEAR(at1.gradient[i], at0.gradient[i] + 1e-12 * at0.hessian[i][1], 1e-9 * g) << i;
        for (int j = 0; j < 2; ++j) {
          const double h = std::fabs(at0.hessian[i][j]) + 1.0;
          EXPECT_NEAR(at1.hessian[i][j], at0.hessian[i][j], 1e-9 * h) << i << j;
        }
      }
    }
  }
}

// The gradient and Hessian at (rho, xi) against central differences of the
// value (forward ones of second order at xi = 0).
void CheckDerivatives(const OffsetPoints& p, double rho, double xi) {
  const double theta[2] = {rho, xi};
  Local at;
  double lambda = 0.0;
  ASSERT_TRUE(inverseweibull_ridge::RidgeTerms(p, theta, at, &lambda));
  const double hr = 2e-5;
  const double hx = 2e-5 * (1.0 + xi);
  // Forward differences where the steps back would cross xi = 0.
  const bool central = xi > 2.0 * hx;
  const auto f = [&](double dr, double dx) { return ValueAt(p, rho + dr, xi + dx); };
  const double f0 = at.value;
  double gr = (f(hr, 0) - f(-hr, 0)) / (2 * hr);
  double hrr = (f(hr, 0) - 2 * f0 + f(-hr, 0)) / (hr * hr);
  double gx = 0.0, hxx = 0.0, hrx = 0.0;
  if (central) {
    gx = (f(0, hx) - f(0, -hx)) / (2 * hx);
    hxx = (f(0, hx) - 2 * f0 + f(0, -hx)) / (hx * hx);
    hrx = (f(hr, hx) - f(hr, -hx) - f(-hr, hx) + f(-hr, -hx)) / (4 * hr * hx);
  } else {
    gx = (-3 * f0 + 4 * f(0, hx) - f(0, 2 * hx)) / (2 * hx);
    hxx = (2 * f0 - 5 * f(0, hx) + 4 * f(0, 2 * hx) - f(0, 3 * hx)) / (hx * hx);
    const auto dr = [&](double dx) { return (f(hr, dx) - f(-hr, dx)) / (2 * hr); };
    hrx = (-3 * dr(0) + 4 * dr(hx) - dr(2 * hx)) / (2 * hx);
  }
  // The differences carry about 1e-7 of each derivative (their steps'
  // squares) and the value's rounding over the steps' product.
  const double rounding = 1e-13 * (std::fabs(f0) + 1.0);
  const auto near = [](double analytic, double differenced, double tol, double noise) {
    return std::fabs(analytic - differenced) <= tol * std::fabs(analytic) + noise;
  };
  const double tol = 1e-5;
  EXPECT_PRED4(near, at.gradient[0], gr, tol, rounding / hr) << rho << " " << xi;
  EXPECT_PRED4(near, at.gradient[1], gx, tol, rounding / hx) << rho << " " << xi;
  EXPECT_PRED4(near, at.hessian[0][0], hrr, tol, rounding / (hr * hr)) << rho << " " << xi;
  EXPECT_PRED4(near, at.hessian[0][1], hrx, tol, rounding / (hr * hx)) << rho << " " << xi;
  EXPECT_PRED4(near, at.hessian[1][1], hxx, central ? tol : 10.0 * tol, rounding / (hx * hx))
      << rho << " " << xi;
  EXPECT_DOUBLE_EQ(at.hessian[1][0], at.hessian[0][1]);
}

TEST(InverseWeibullRidge, DerivativesAreTheValuesDifferences) {
  for (const bool weighted : {false, true}) {
    const OffsetPoints p = RidgeSample(200, weighted);
    // c = 1.7: z = xi y / c runs to about 14 xi over the sample, so the
    // points fall on both sides of the series' switch (0.2).
    for (const double xi : {0.0, 1e-6, 1e-3, 0.01, 0.05, 0.3, 1.5}) {
      for (const double c : {0.8, 1.7, 4.0}) CheckDerivatives(p, std::log(c), xi);
    }
  }
}

TEST(InverseWeibullRidge, NoLikelihoodBeyondTheLimit) {
  const OffsetPoints p = RidgeSample(50, false);
  const double theta[2] = {0.0, -1e-9};
  Local at;
  double lambda = 0.0;
  EXPECT_FALSE(inverseweibull_ridge::RidgeTerms(p, theta, at, &lambda));
}

// The quantiles of (i - 1/2) / n of a law, q(p).
template <class Quantile>
std::vector<double> QuantileSample(int n, Quantile&& q) {
  std::vector<double> x;
  for (int i = 0; i < n; ++i) x.push_back(q((i + 0.5) / n));
  return x;
}

// The offsets of the values x above their smallest, each standing for
// itself.
OffsetPoints OffsetsOf(const std::vector<double>& x) {
  OffsetPoints points;
  points.smallest = x[0];
  double largest = x[0], sum = 0.0;
  for (const double v : x) {
    points.smallest = v < points.smallest ? v : points.smallest;
    largest = v > largest ? v : largest;
  }
  points.range = largest - points.smallest;
  for (const double v : x) {
    points.y.push_back(v - points.smallest);
    sum += v - points.smallest;
  }
  points.meanOffset = sum / static_cast<double>(x.size());
  return points;
}

// The walk along the ridge from far out on it, with the limit law tried
// first (as the family's fit hands over to it), on quantile samples whose
// maximum lies at a finite xi: of shape 400, at xi 2.2e-3 (a shape of 452),
// and of shape 5, at xi 0.2. The steps from the starts below come within
// a tenth of the limit law on their way there (or start there) but not
// within a thousandth: they reach the maximum (data/inverseweibull_walk.txt,
// by scipy: made by make_inverseweibull_walk.py) and hand nothing back to
// the limit law, which is less likely.
TEST(InverseWeibullRidge, WalkFromFarAlongReachesAFiniteMaximumNearTheLimit) {
  const std::vector<std::vector<double>> maxima = ReadRows("inverseweibull_walk.txt");
  ASSERT_EQ(maxima.size(), 2u);
  const struct {
    double shape;
    double c, xi;  // the start
  } cases[] = {{400.0, 1.0, 0.5}, {400.0, 1.0, 0.2}, {400.0, 2.0, 2.0},
               {5.0, 2.0, 0.2},   {5.0, 2.0, 0.05},  {5.0, 2.0, 0.01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "shape " << c.shape << ", from c " << c.c << ", xi " << c.xi);
    const std::vector<double>* maximum = nullptr;
    for (const auto& row : maxima) {
      if (row[0] == c.shape) maximum = &row;
    }
    ASSERT_NE(maximum, nullptr);
    const double a = (*maximum)[0], s = (*maximum)[1];
    const int n = static_cast<int>((*maximum)[2]);
    const double xi = (*maximum)[3], scale = (*maximum)[4], loglik = (*maximum)[5];
    const OffsetPoints p = OffsetsOf(
        QuantileSample(n, [&](double q) { return s * std::pow(-std::log(q), -1.0 / a); }));
    const DistPtr fit = NewDist(FamilyIndex("inverseweibull"));
    likelihood::Climb<3> climb(*fit, likelihood::Limits());
    double walked[2] = {std::log(c.c), c.xi};
    const inverseweibull_ridge::RidgeEnd end =
        inverseweibull_ridge::WalkRidge(climb, p, 1e-3, false, walked);
    EXPECT_EQ(static_cast<int>(end), static_cast<int>(inverseweibull_ridge::RidgeEnd::kFinite));
    if (end != inverseweibull_ridge::RidgeEnd::kFinite) continue;
    EXPECT_NEAR(walked[1], xi, 1e-4 * xi);
    EXPECT_NEAR(std::exp(walked[0]), scale, 1e-4 * scale);
    EXPECT_GE(ValueAt(p, walked[0], walked[1]), loglik - 1e-10 * std::fabs(loglik));
  }
}

TEST(InverseWeibullRidge, FitReachesAMaximumFarOnTheRidge) {
  // Location 0, shape 300, scale 300 (rate 1/300): the values lie from
  // about 297 to 310.
  const double a = 300.0, s = 300.0;
  const int family = FamilyIndex("inverseweibull");
  for (const int n : {5000, 100000}) {
    const std::vector<double> x =
        QuantileSample(n, [&](double p) { return s * std::pow(-std::log(p), -1.0 / a); });
    const long before = LikelihoodPassCount();
    const DistPtr fit = FitLikelihood(family, x, 0.0);
    const long passes = LikelihoodPassCount() - before;
    ASSERT_TRUE(fit);
    ASSERT_TRUE(fit->EstimateDone()) << n << " error " << fit->CalcError();
    const double reached = LogLikelihood(family, {fit->P1(), fit->P2(), fit->P3(), 0.0}, x);
    const double drawn = LogLikelihood(family, {0.0, a, 1.0 / s, 0.0}, x);
    EXPECT_GE(reached, drawn - 1e-9 * std::fabs(drawn)) << n;
    EXPECT_NEAR(fit->P2(), a, 0.1 * a) << n;
    EXPECT_LE(passes, 25) << n;
  }
}

TEST(InverseWeibullRidge, FitOfALimitLawSampleFailsInAFewPasses) {
  const int family = FamilyIndex("inverseweibull");
  for (const int n : {5000, 100000}) {
    const std::vector<double> x =
        QuantileSample(n, [](double p) { return 10.0 + 2.0 * std::sqrt(-std::log1p(-p)); });
    const long before = LikelihoodPassCount();
    const DistPtr fit = FitLikelihood(family, x, 0.0);
    const long passes = LikelihoodPassCount() - before;
    ASSERT_TRUE(fit);
    EXPECT_FALSE(fit->EstimateDone()) << n;
    EXPECT_EQ(fit->CalcError(), 264) << n;
    EXPECT_LE(passes, 20) << n;
  }
}

}  // namespace
