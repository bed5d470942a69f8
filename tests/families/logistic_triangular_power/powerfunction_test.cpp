// The power function family: functions and moments against Boost.Math (the
// law on [a, b] with shape alpha is a + (b - a) Beta(alpha, 1)), graph
// points, the viewer conversions, the estimators against closed forms and
// scipy fits, variates.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/beta.hpp>
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

using boost::math::beta_distribution;

// Reference law with the fields in the order NewDist takes them: lower end, upper end, shape. Each
// function maps x to u = (x - a) / (b - a) and asks Boost for the unit law; the density is also
// divided by b - a, the factor of that change of variable. x must lie in [a, b]: Boost raises a
// domain error for u outside [0, 1], so the tests compare points beyond the ends with literals.
struct Law {
  double a, b, alpha;
  beta_distribution<double> unit() const { return beta_distribution<double>(alpha, 1.0); }
  double u(double x) const { return (x - a) / (b - a); }
  double pdf(double x) const { return boost::math::pdf(unit(), u(x)) / (b - a); }
  double cdf(double x) const { return boost::math::cdf(unit(), u(x)); }
  // The complement gives the upper tail directly; 1 - cdf would lose the digits of a small tail
  // near b.
  double sf(double x) const { return boost::math::cdf(boost::math::complement(unit(), u(x))); }
};

// The law must cover the data. A value at a under a shape above 1 has density 0, and its logarithm
// turns the whole sum into minus infinity.
double LogLikelihood(const std::vector<double>& x, const Law& law) {
  double sum = 0.0;
  for (double v : x) sum += std::log(law.pdf(v));
  return sum;
}

// The shape whose skewness is gamma, by bisection on Boost's skewness of
// Beta(alpha, 1), which falls from +infinity to -2 as alpha grows.
double ShapeOfSkewness(double gamma) {
  // The search runs over ln(alpha), which puts 1e-6 and 1e6 equally far from shape 1. A gamma
  // whose shape lies beyond these limits would end at one of them.
  double lo = std::log(1e-6);
  double hi = std::log(1e6);
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    // Shape 1 has skewness 0. For gamma = 3 the first midpoint is therefore too large a shape and
    // becomes the upper limit; for gamma = -1.9 it becomes the lower one.
    const double s = boost::math::skewness(beta_distribution<double>(std::exp(mid), 1.0));
    (s > gamma ? lo : hi) = mid;
  }
  return std::exp((lo + hi) / 2.0);
}

// The likelihood shape for the ends a and b: m / sum ln((b - a) / (x - a))
// over the m values above a.
double ShapeForEnds(const std::vector<double>& x, double a, double b) {
  // The quotient comes from setting the derivative of m ln(alpha) + (alpha - 1) sum ln((x - a) /
  // (b - a)) to zero. With ends 0 and 1 the values e^-1 and e^-3 give a sum of 4 and m = 2, so
  // alpha = 0.5. A value at b adds 0 to the sum but still counts in m.
  double sum = 0.0;
  int m = 0;
  for (double v : x) {
    // A value at the lower end would add an infinite logarithm and pull the shape to 0. This
    // happens when the fixed minimum equals the data minimum.
    if (v == a) continue;
    sum += std::log((b - a) / (v - a));
    ++m;
  }
  return m / sum;
}

TEST(PowerFunction, FunctionsMatchBoost) {
  const Law laws[] = {{0, 1, 2.5}, {1, 4, 0.6}, {-2, 3, 1.0}, {10, 10.5, 60}};
  for (const Law& law : laws) {
    DistPtr d = NewDist(kDistPowerFunction, law.a, law.b, law.alpha);
    // The fraction 0 is left out because the density at a depends on the shape; the checks after
    // the loop cover it.
    for (double f : {0.001, 0.2, 0.5, 0.9, 0.999, 1.0}) {
      const double x = law.a + f * (law.b - law.a);
      // The tolerance has to be relative: for shape 60 on [10, 10.5] the density runs from about
      // 1e-175 at f = 0.001 up to 120 at b.
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), law.pdf(x), 1e-12 * law.pdf(x)) << law.alpha << " " << x;
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), law.cdf(x), 1e-13) << law.alpha << " " << x;
      // The tolerance is relative down to a tail of 1e-3 and then stays at 1e-16, since at f = 1
      // the tail is 0 and a purely relative bound would be 0 too.
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), law.sf(x), 1e-13 * std::max(law.sf(x), 1e-3))
          << law.alpha << " " << x;
    }
    EXPECT_EQ(d->PointToProb(law.a - 1, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(law.a - 1, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(law.a - 1, kFunctionUpperTail), 1.0);
    EXPECT_EQ(d->PointToProb(law.b + 1, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(law.b + 1, kFunctionCumulative), 1.0);
    EXPECT_EQ(d->PointToProb(law.b + 1, kFunctionUpperTail), 0.0);
    EXPECT_EQ(d->PointToProb(law.b, kFunctionCumulative), 1.0);
    EXPECT_EQ(d->PointToProb(law.a, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(law.a, kFunctionUpperTail), 1.0);
    // Points outside the support are ordinary arguments, so they must leave the error code at 0.
    EXPECT_EQ(d->CalcError(), 0);
  }
  // The density at the lower end: 0 above shape 1, the uniform's 1 / (b - a)
  // at 1, a pole below 1.
  EXPECT_EQ(NewDist(kDistPowerFunction, 0, 2, 3)->PointToProb(0, kFunctionDensity), 0.0);
  EXPECT_EQ(NewDist(kDistPowerFunction, 0, 2, 1)->PointToProb(0, kFunctionDensity), 0.5);
  // The pole is expected as the largest finite double, not as infinity.
  EXPECT_EQ(NewDist(kDistPowerFunction, 0, 2, 0.5)->PointToProb(0, kFunctionDensity), DBL_MAX);
}

TEST(PowerFunction, QuantilesMatchBoost) {
  const Law law{1, 4, 0.6};
  DistPtr d = NewDist(kDistPowerFunction, law.a, law.b, law.alpha);
  for (double p : {1e-6, 0.1, 0.5, 0.9, 0.9999}) {
    const double x1 = law.a + (law.b - law.a) * boost::math::quantile(law.unit(), p);
    const double x2 =
        law.a + (law.b - law.a) * boost::math::quantile(boost::math::complement(law.unit(), p));
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative), x1, 1e-13) << p;
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionUpperTail), x2, 1e-13) << p;
  }
  // Probabilities 0 and 1 must give the ends exactly, and the upper tail swaps them.
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), 4.0);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), 4.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionUpperTail), 1.0);
  // A tiny upper tail keeps its precision: b - (b - a) p / alpha.
  EXPECT_NEAR(d->ProbToPoint(1e-18, kFunctionUpperTail), 4.0 - 3.0 * 1e-18 / 0.6, 1e-15);
  // An unknown function kind gives 0 without raising an error. This has to be checked before the
  // loop below, which leaves code 36 behind.
  EXPECT_EQ(d->ProbToPoint(0.5, 3), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
  // A probability outside [0, 1] gives 0 and error 36. The support here is [1, 4], so that 0
  // cannot be taken for a quantile.
  for (double p : {-0.1, 1.1}) {
    EXPECT_EQ(d->ProbToPoint(p, kFunctionCumulative), 0.0) << p;
    EXPECT_EQ(d->CalcError(), 36);
    EXPECT_EQ(d->ProbToPoint(p, kFunctionUpperTail), 0.0) << p;
    EXPECT_EQ(d->CalcError(), 36);
  }
}

TEST(PowerFunction, RefusesBadParameters) {
  // In order: equal ends, reversed ends, shape zero, negative shape. The object is still built
  // from such values; each call has to refuse by itself.
  const Law bad[] = {{1, 1, 2}, {2, 1, 2}, {0, 1, 0}, {0, 1, -1}};
  for (const Law& law : bad) {
    DistPtr d = NewDist(kDistPowerFunction, law.a, law.b, law.alpha);
    // A marker code: the last check of the loop finds 77 again, so the refusals must neither clear
    // nor replace the error code.
    d->CalcError(77);
    double out[2] = {5, 5};
    RannumPtr gen(CreateRannum(0));
    // Return value 3 stands for refused parameters, and the output array must keep its 5.
    EXPECT_EQ(d->Variates(out, 2, gen.get(), 1), 3);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(0.5, kFunctionCumulative), 0.0);
    double x[4] = {9, 9, 9, 9}, y[4];
    EXPECT_EQ(d->PointGenerator(4, x, y, 0, 1, 0), -1);
    EXPECT_EQ(x[0], 9.0);
    EXPECT_EQ(d->CalcError(), 77);
  }
}

TEST(PowerFunction, GraphPoints) {
  DistPtr d = NewDist(kDistPowerFunction, 0, 2, 2.5);
  double lo = 0, hi = 0;
  d->DisplayLimits(&lo, &hi);
  // The limits leave a margin of 1 on both sides of the support [0, 2].
  EXPECT_EQ(lo, -1.0);
  EXPECT_EQ(hi, 3.0);
  struct Case {
    int kind;
    double first, last, inserted;  // inserted: an end written as its own point (NaN: none)
  };
  // The density is drawn on the support alone. The distribution function starts at a but runs on
  // at 1 to the upper limit, so its corner at b becomes a point; the upper tail mirrors this with
  // its corner at a.
  const Case cases[] = {{0, 0.0, 2.0, NAN}, {1, 0.0, 3.0, 2.0}, {2, -1.0, 2.0, 0.0}};
  for (const Case& c : cases) {
    const int n = 9;
    double x[n + 1], y[n + 1];
    // The slot after the last point is a guard: inserting a corner must not push a write past n
    // points.
    x[n] = 99;
    ASSERT_EQ(d->PointGenerator(n, x, y, lo, hi, c.kind), 0);
    EXPECT_EQ(x[n], 99.0);
    EXPECT_EQ(x[0], c.first) << c.kind;
    EXPECT_DOUBLE_EQ(x[n - 1], c.last) << c.kind;
    for (int i = 0; i < n; ++i) {
      if (i > 0) {
        // Equality is allowed, because an inserted corner may coincide with a regular point.
        EXPECT_LE(x[i - 1], x[i]);
      }
      EXPECT_NEAR(y[i], d->PointToProb(x[i], c.kind), 1e-14) << c.kind << " " << x[i];
    }
    if (!std::isnan(c.inserted)) {
      // The search compares exactly, so the corner must be the end itself and not a grid value
      // close to it. The function is 1 there in both cases: the distribution function at b, the
      // upper tail at a.
      const double* at = std::find(x, x + n, c.inserted);
      ASSERT_NE(at, x + n) << c.kind;
      EXPECT_EQ(y[at - x], 1.0);
    }
  }
  // A steep shape keeps its peak at b; a shape below 1 has its pole at a.
  DistPtr steep = NewDist(kDistPowerFunction, 0, 1, 60);
  double x[5], y[5];
  ASSERT_EQ(steep->PointGenerator(5, x, y, 0, 1, 0), 0);
  EXPECT_EQ(x[4], 1.0);
  EXPECT_NEAR(y[4], 60.0, 1e-12);
  // Five points on [0, 1] are 0.25 apart, so the neighbour of the peak is x = 0.75, where the
  // density has already dropped to about 2.55e-6.
  EXPECT_NEAR(y[3], 60.0 * std::pow(0.75, 59), 1e-20);
  DistPtr shallow = NewDist(kDistPowerFunction, 0, 1, 0.5);
  // The requested range starts at -1 but the density is clipped to the support, so the first point
  // falls on the pole.
  ASSERT_EQ(shallow->PointGenerator(5, x, y, -1, 1, 0), 0);
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(y[0], DBL_MAX);
  EXPECT_EQ(d->PointGenerator(5, x, y, lo, hi, 4), -1);
}

TEST(PowerFunction, MomentsMatchBoost) {
  const Law laws[] = {{0, 1, 0.3}, {0, 1, 1}, {2, 5, 2}, {-1, 1, 40}};
  for (const Law& law : laws) {
    DistPtr d = NewDist(kDistPowerFunction, law.a, law.b, law.alpha);
    double mean, sd, skew, kurt;
    ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    const auto unit = law.unit();
    // Mean and standard deviation carry the scale b - a, while skewness and excess kurtosis do not
    // change under shift and scaling. For {2, 5, 2} the unit mean is 2/3, which gives 2 + 3 * 2/3
    // = 4.
    EXPECT_NEAR(mean, law.a + (law.b - law.a) * boost::math::mean(unit), 1e-14);
    EXPECT_NEAR(sd, (law.b - law.a) * boost::math::standard_deviation(unit), 1e-14);
    EXPECT_NEAR(skew, boost::math::skewness(unit), 1e-13);
    EXPECT_NEAR(kurt, boost::math::kurtosis_excess(unit), 1e-12);
  }
}

TEST(PowerFunction, ViewerConversions) {
  // The shape from the skewness: a positive skewness has a shape below 1, a
  // negative one above 1, and none below -2.
  struct Case {
    double skewness, alpha;
  };
  // The skewness of shape alpha is 2 (1 - alpha) sqrt(alpha + 2) / ((alpha + 3) sqrt(alpha)).
  // Squared, this is a cubic in alpha whose leading term vanishes at skewness 2; there alpha^2 + 2
  // alpha = 1/3 remains, so alpha = sqrt(4/3) - 1 = 0.1547.
  const Case cases[] = {{0.6389, 0.5},
                        {-0.3395, 1.5},
                        {0.0, 1.0},
                        {2.0, 0.15470053837925146},
                        {3.0, ShapeOfSkewness(3.0)},
                        {-1.9, ShapeOfSkewness(-1.9)}};
  for (const Case& c : cases) {
    DistPtr d = NewDist(kDistPowerFunction, 0, 1, 1);
    ASSERT_EQ(d->CalculateParameters(10.0, 2.0, c.skewness, 0.0, 3, false), 1) << c.skewness;
    // The tolerance is this wide because 0.6389 and -0.3395 are rounded to four digits. The
    // skewness computed back from the parameters is held to 1e-9 below.
    EXPECT_NEAR(d->P3(), c.alpha, 1e-3 * c.alpha) << c.skewness;
    double mean, sd, skew, kurt;
    d->CalculateMoments(&mean, &sd, &skew, &kurt);
    EXPECT_NEAR(mean, 10.0, 1e-12);
    EXPECT_NEAR(sd, 2.0, 1e-12);
    EXPECT_NEAR(skew, c.skewness, 1e-9);
  }
  DistPtr d = NewDist(kDistPowerFunction, 0, 1, 1);
  // Skewness -2 is the limit for an infinite shape, so it is refused just like -2.5.
  EXPECT_EQ(d->CalculateParameters(10.0, 2.0, -2.0, 0.0, 3, false), 0);
  EXPECT_EQ(d->CalculateParameters(10.0, 2.0, -2.5, 0.0, 3, false), 0);
  EXPECT_EQ(d->CalculateParameters(10.0, 0.0, 0.5, 0.0, 2, false), 0);
  // The refused calls must leave the old shape in place.
  EXPECT_EQ(d->P3(), 1.0);
  // The ends held: the shape follows the mean.
  ASSERT_EQ(d->CalculateParameters(0.75, 9, 9, 9, 1, true), 1);
  // On [0, 1] the mean is alpha / (alpha + 1), so alpha = 0.75 / (1 - 0.75) = 3. The nines passed
  // for the other moments have no influence.
  EXPECT_DOUBLE_EQ(d->P3(), 3.0);
  // A mean at b would need an infinite shape and a mean below a has none; both calls fail and keep
  // shape 3.
  EXPECT_EQ(d->CalculateParameters(1.0, 9, 9, 9, 1, true), 0);
  EXPECT_EQ(d->CalculateParameters(-0.5, 9, 9, 9, 1, true), 0);
  EXPECT_DOUBLE_EQ(d->P3(), 3.0);
  // The fives show which moments the call writes: here the mean stays and the other three are
  // filled in.
  double mean = 5, sd = 5, skew = 5, kurt = 5;
  const auto unit = beta_distribution<double>(3.0, 1.0);
  ASSERT_EQ(d->UpdateMoments(&mean, &sd, &skew, &kurt, 1, true), 1);
  EXPECT_EQ(mean, 5.0);
  EXPECT_NEAR(sd, boost::math::standard_deviation(unit), 1e-14);
  EXPECT_NEAR(skew, boost::math::skewness(unit), 1e-14);
  EXPECT_NEAR(kurt, boost::math::kurtosis_excess(unit), 1e-13);
  mean = sd = skew = kurt = 5;
  ASSERT_EQ(d->UpdateMoments(&mean, &sd, &skew, &kurt, 3, false), 1);
  // A sum of 15 means that mean, deviation and skewness were left alone; the kurtosis alone is
  // recomputed.
  EXPECT_EQ(mean + sd + skew, 15.0);
  EXPECT_NEAR(kurt, boost::math::kurtosis_excess(unit), 1e-13);
}

// Moment fits: the shape matches the data's skewness with its sign, the
// ends the mean and variance, each end then widened to cover the data.
TEST(PowerFunction, MomentEstimates) {
  const std::vector<std::vector<double>> sets = {
      DataSet("power_steep"), DataSet("power_steeper"), {1, 2, 3, 4, 5}, {1, 1.1, 1.3, 2, 4, 9}};
  for (const std::vector<double>& x : sets) {
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistPowerFunction);
    d->Mom(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
    const double gamma = doc->InputSkewness();
    // Symmetric data such as 1 to 5 have skewness 0, which belongs to the uniform law, shape 1.
    const double alpha = gamma == 0.0 ? 1.0 : ShapeOfSkewness(gamma);
    EXPECT_NEAR(d->P3(), alpha, 1e-9 * alpha) << gamma;
    const double m = doc->InputMean();
    const double xmin = *std::min_element(x.begin(), x.end());
    const double xmax = *std::max_element(x.begin(), x.end());
    // For this family (mean - a)^2 / variance = alpha (alpha + 2), which gives a. For shape 1,
    // mean 3 and variance 2.5 that is 3 - sqrt(7.5) = 0.26, already below the data minimum 1.
    const double a = std::min(m - std::sqrt(alpha * (alpha + 2) * doc->InputVariance()), xmin);
    // The upper end is derived from the lower end after its widening, so the order of these two
    // lines matters. Continuing the example, b = 0.26 + 2 * 2.74 = 5.74.
    const double b = std::max(a + (alpha + 1) * (m - a) / alpha, xmax);
    EXPECT_NEAR(d->P1(), a, 1e-9 * (xmax - xmin));
    EXPECT_NEAR(d->P2(), b, 1e-9 * (xmax - xmin));
  }
  // No shape has a skewness below -2.
  std::vector<double> x(19, 10.0);
  // One low value among nineteen equal ones drives the skewness to roughly -4.
  x.push_back(0.0);
  DocPtr doc = NewDoc(x);
  ASSERT_LT(doc->InputSkewness(), -2.0);
  DistPtr d = NewDist(kDistPowerFunction);
  d->Mom(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 227);
  EXPECT_EQ(LastError(*d), "POWER FUNCTION MOMENTS: alpha estimate negative");
}

TEST(PowerFunction, MomentEstimatesWithFixedMinimum) {
  // Mean 5, variance 1: alpha (alpha + 2) = 25.
  DocPtr doc = NewDoc({4, 5, 6});
  DistPtr d = NewDist(kDistPowerFunction);
  d->MomBound(doc.get(), 0.0);
  ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
  // The positive root of alpha^2 + 2 alpha - 25 = 0, about 4.099; the upper end then follows from
  // the mean as 5 * 5.099 / 4.099 = 6.22.
  const double alpha = std::sqrt(26.0) - 1.0;
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_NEAR(d->P3(), alpha, 1e-14);
  EXPECT_NEAR(d->P2(), 5.0 * (alpha + 1.0) / alpha, 1e-13);
  // The maximum covers the data.
  DocPtr wide = NewDoc({4, 5, 5, 5, 5, 5, 5, 5, 5, 7.5});
  // Here the mean 5.15 and the variance would put the upper end near 6.2, below the largest value
  // 7.5, so it is raised to 7.5.
  d->MomBound(wide.get(), 0.0);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P2(), 7.5);
  // The bound 4.5 lies above the smallest value 4. The object has just completed a fit, so the
  // refusal must also reset its done state.
  d->MomBound(doc.get(), 4.5);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 201);
}

TEST(PowerFunction, LikelihoodFitsReachTheReferences) {
  for (const char* name : {"power_steep", "power_steeper"}) {
    const std::vector<double> x = DataSet(name);
    const MleReference ref = Reference(name);
    // The committed reference belongs to the committed data.
    ASSERT_NEAR(LogLikelihood(x, Law{ref.parameters[0], ref.parameters[1], ref.parameters[2]}),
                ref.logLikelihood, 1e-8 * x.size());
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistPowerFunction);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << name << " " << LastError(*d);
    // The maximum is Dubey's estimate of the upper end; the shape is the
    // likelihood shape for the ends found.
    EXPECT_EQ(d->P2(), doc->DubeyMax());
    EXPECT_NEAR(d->P3(), ShapeForEnds(x, d->P1(), d->P2()), 1e-12 * d->P3());
    // The fit may fall short of the reference by 5e-5 per observation, which is 0.005 for 100
    // values.
    const double ll = LogLikelihood(x, Law{d->P1(), d->P2(), d->P3()});
    // The free maximum of the reference sits at the data maximum.
    EXPECT_GE(ll, ref.logLikelihood - 5e-5 * x.size()) << name;
  }
}

TEST(PowerFunction, LikelihoodFitBelowShapeOne) {
  // Shape below 1: the likelihood has no proper maximum in the lower end;
  // the ends are Dubey's estimates and the shape is the likelihood shape for
  // them.
  std::vector<double> x;
  // The data are exact quantiles of the law on [2, 5] with shape 0.6, taken at the probabilities
  // 0.0025, 0.0075 and so on, so no random numbers are involved.
  for (int i = 0; i < 200; ++i) x.push_back(2.0 + 3.0 * std::pow((i + 0.5) / 200.0, 1.0 / 0.6));
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistPowerFunction);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
  // With alpha below 1 the term (alpha - 1) ln(xmin - a) grows without bound as a approaches the
  // smallest value, so a search over a would run into the data minimum.
  EXPECT_EQ(d->P1(), doc->DubeyMin());
  EXPECT_EQ(d->P2(), doc->DubeyMax());
  EXPECT_NEAR(d->P3(), ShapeForEnds(x, d->P1(), d->P2()), 1e-12);
  EXPECT_LT(d->P3(), 1.0);
}

TEST(PowerFunction, LikelihoodFitOfDataSkewedBeyondTheFamily) {
  std::vector<double> x;
  for (int i = 0; i < 40; ++i) x.push_back(std::pow((i + 0.5) / 40.0, 1.0 / 60.0));
  // The 40 quantiles of shape 60 start near 0.93; this extra value below them pushes the skewness
  // under -2, where the moment fit gives up but the likelihood fit must still succeed.
  x.push_back(0.9);
  DocPtr doc = NewDoc(x);
  ASSERT_LT(doc->InputSkewness(), -2.0);
  DistPtr d = NewDist(kDistPowerFunction);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
  // The lower end must stay strictly below the data: with a shape above 1 the density at a is 0.
  EXPECT_LT(d->P1(), 0.9);
  EXPECT_GE(d->P2(), *std::max_element(x.begin(), x.end()));
  EXPECT_GT(d->P3(), 1.0);
}

TEST(PowerFunction, LikelihoodFitWithFixedMinimum) {
  const std::vector<double> x = DataSet("power_steep");
  DocPtr doc = NewDoc(x);
  const double xmin = *std::min_element(x.begin(), x.end());
  DistPtr d = NewDist(kDistPowerFunction);
  // The third bound is the data minimum itself. It is held unchanged, and ShapeForEnds leaves out
  // the value that coincides with it.
  for (double bound : {1.0, 0.5, xmin}) {
    d->MleBound(doc.get(), bound);
    ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
    EXPECT_EQ(d->P1(), bound);
    EXPECT_EQ(d->P2(), doc->DubeyMax());
    EXPECT_NEAR(d->P3(), ShapeForEnds(x, bound, doc->DubeyMax()), 1e-12 * d->P3());
  }
  d->MleBound(doc.get(), xmin + 0.01);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 255);
  // The bound 1 lies below the data, so this refusal, with its own code 283, comes from the lack
  // of spread and not from the bound.
  DocPtr constant = NewDoc({3, 3, 3});
  d->MleBound(constant.get(), 1.0);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 283);
  d->Mle(constant.get());
  EXPECT_FALSE(d->EstimateDone());
  d->Mom(constant.get());
  EXPECT_FALSE(d->EstimateDone());
}

TEST(PowerFunction, LikelihoodFitReportsAndCancels) {
  DocPtr doc = NewDoc(DataSet("power_steep"));
  DistPtr d = NewDist(kDistPowerFunction);
  StatusRecorder status(d.get());
  // From here on the recorder cancels the fit when a report arrives; it is disarmed again right
  // after the call.
  status.CancelOnReport(d.get());
  d->Mle(doc.get());
  status.CancelOnReport(nullptr);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  // A single text shows that the fit stopped at its first report.
  ASSERT_EQ(status.Texts().size(), 1u);
  EXPECT_EQ(status.Texts()[0].rfind("Power Function(", 0), 0u) << status.Texts()[0];
  // The report left the start (Dubey's ends) in the parameters.
  EXPECT_EQ(d->P1(), doc->DubeyMin());
  EXPECT_EQ(d->P2(), doc->DubeyMax());
  d->UserCancel(false);
  // The recorder is declared after the distribution and is destroyed first, so it is detached
  // while both still exist.
  d->GetStatus(nullptr);
}

TEST(PowerFunction, VariatesFollowTheLaw) {
  const Law laws[] = {{0, 1, 0.4}, {3, 5, 2.5}};
  RannumPtr gen(CreateRannum(0));
  for (const Law& law : laws) {
    DistPtr d = NewDist(kDistPowerFunction, law.a, law.b, law.alpha);
    std::vector<double> out(3000);
    ASSERT_EQ(d->Variates(out.data(), static_cast<int>(out.size()), gen.get(), 11), 1);
    // A correct sampler falls below 0.001 in about one sample in a thousand. The range checks that
    // follow catch single values outside the support, which this test could overlook.
    EXPECT_GT(KsPValue(out, [&](double v) { return law.cdf(v); }), 0.001);
    EXPECT_GE(*std::min_element(out.begin(), out.end()), law.a);
    EXPECT_LE(*std::max_element(out.begin(), out.end()), law.b);
  }
}

}  // namespace
