// The Cauchy family: the likelihood estimate and its start values,
// probability functions and variates.
#include <gtest/gtest.h>

#include <boost/math/distributions/cauchy.hpp>
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "distributions/continuous/dist_cauchy.h"
#include "support.h"

namespace {

// Checks the Cauchy fit, probability functions and variates against outside references:
// hand-computed order statistics, stored scipy results, Boost's distribution and a Newton solve
// done here. Most tests build a document with NewDoc and a distribution with NewDist, run the
// estimator, and read the result through EstimateDone, CalcError, P1 (location) and P2 (scale).
// CauchyLogLikelihood and NewtonRoot share no code with the fit, so they can judge it. Refusals
// are tested as closely as successes: which code is set, which is kept, and which outputs stay as
// they were.
const double kPi = 3.141592653589793;

// The using-declaration republishes the inherited StartScale as public, so the tests can call it
// directly without running a whole fit.
class ProbeCauchy : public DistCauchy {
 public:
  using DistCauchy::StartScale;
};

// Gives 1, 2, ..., n in rising order, so the i-th order statistic is simply i and expected sums
// can be written in terms of the index.
std::vector<double> Sequence(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

TEST(Cauchy, StartValueOfTheScale) {
  // 1..10: order statistics 3..5 against 8..6, divisor -14.
  const auto ten = Sequence(10);
  double s = 0.0;
  // With the values 1..10 the difference of the paired order statistics is i - (11 - i). The terms
  // are tan 30° * -5 = -2.887, tan 50° * -3 = -3.575 and tan 70° * -1 = -2.747; their sum -9.209
  // over -14 gives the 0.6578 expected below.
  for (int i = 3; i <= 5; ++i) s += std::tan(kPi * (i - 1.5) / 9) * (i - (11 - i));
  EXPECT_NEAR(ProbeCauchy::StartScale(ten.data(), 10), s / -14.0, 1e-15);
  EXPECT_NEAR(ProbeCauchy::StartScale(ten.data(), 10), 0.6578207, 5e-8);
  const auto eleven = Sequence(11);
  EXPECT_NEAR(ProbeCauchy::StartScale(eleven.data(), 11), 0.6863984, 5e-8);
  // Five values give exactly 0, which the estimator turns into refusal 294 in EstimatorRefusals.
  EXPECT_EQ(ProbeCauchy::StartScale(ten.data(), 5), 0.0);
}

TEST(Cauchy, MleSolvesTheLikelihoodEquations) {
  // Roots of the two equations found by scipy's fsolve.
  int tested = 0;
  for (const auto& row : ReadFields("cauchy_fits.csv", ',')) {
    std::vector<double> data;
    // Columns 0 and 1 hold the reference location and scale, so the data start at column 2.
    for (std::size_t i = 2; i < row.size(); ++i) data.push_back(ToNumber(row[i]));
    const double theta = ToNumber(row[0]);
    const double lamda = ToNumber(row[1]);
    // Multiplying the data by a factor multiplies both parameters by it, so one reference row
    // serves three magnitudes. The tolerances grow with the factor; a fixed one would be
    // meaningless at 1e-4 or 1e6.
    for (double scale : {1.0, 1e6, 1e-4}) {
      std::vector<double> scaled;
      for (double x : data) scaled.push_back(x * scale);
      auto doc = NewDoc(scaled);
      auto d = NewDist(kDistCauchy);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
      EXPECT_NEAR(d->P1(), theta * scale, 1e-5 * std::fabs(theta * scale))
          << tested << " " << scale;
      EXPECT_NEAR(d->P2(), lamda * scale, 1e-5 * lamda * scale) << tested << " " << scale;
    }
    ++tested;
  }
  // Without the count, an empty or shortened data file would let the loop pass with nothing
  // checked.
  EXPECT_EQ(tested, 3);
}

// The log-likelihood of the data at (theta, lamda), by Boost's density.
double CauchyLogLikelihood(const std::vector<double>& data, double theta, double lamda) {
  // Boost rejects a scale that is not positive and finite, so callers must check EstimateDone
  // before passing fitted values.
  const boost::math::cauchy_distribution<> law(theta, lamda);
  double sum = 0.0;
  for (double x : data) sum += std::log(boost::math::pdf(law, x));
  return sum;
}

TEST(Cauchy, MleReachesTheMaximumOnHeavyTails) {
  // Lognormal bulks with one value in 50 at 100 to 1000 times the median;
  // the maxima of an independent profile search in scipy.
  int tested = 0;
  for (const auto& row : ReadFields("cauchy_heavy_tails.csv", ',')) {
    const double theta = ToNumber(row[0]);
    const double lamda = ToNumber(row[1]);
    const double top = ToNumber(row[2]);
    std::vector<double> data;
    for (std::size_t i = 3; i < row.size(); ++i) data.push_back(ToNumber(row[i]));
    auto doc = NewDoc(data);
    auto d = NewDist(kDistCauchy);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << tested << ": " << d->CalcError();
    // The slack is relative to the size of the sum, which grows with the number of values.
    // Comparing likelihoods as well as parameters shows that the fit reached the maximum and not
    // another root of the equations.
    EXPECT_GE(CauchyLogLikelihood(data, d->P1(), d->P2()), top - 1e-9 * std::fabs(top)) << tested;
    // The location error is measured in units of the scale, since a location near 0 would make a
    // relative tolerance useless.
    EXPECT_NEAR(d->P1(), theta, 1e-5 * lamda) << tested;
    EXPECT_NEAR(d->P2(), lamda, 1e-5 * lamda) << tested;
    ++tested;
  }
  EXPECT_EQ(tested, 4);
}

// The root of the likelihood equations by Newton's method with their exact
// Jacobian, in long double, from (theta, lamda): an independent solve.
void NewtonRoot(const std::vector<double>& data, double* theta, double* lamda) {
  // The start point is read here and the same two variables are overwritten at the end. The sums
  // and steps run in long double to keep rounding below the tolerances of the caller.
  long double t = *theta, l = *lamda;
  for (int step = 0; step < 50; ++step) {
    long double f0 = 0, f1 = 0, a = 0, b = 0, c = 0;
    for (double x : data) {
      const long double d = x - t;
      const long double q = l * l + d * d;
      f0 += 2 * d / q;                                   // d/dtheta of the log-likelihood
      // A value exactly l away from t has q = 2 l², so its term is 1/l - 1/l = 0. Nearer values
      // give negative terms and pull the scale down, farther ones push it up.
      f1 += 1 / l - 2 * l / q;                           // d/dlamda
      a += -2 / q + 4 * d * d / (q * q);                 // d f0 / dtheta
      b += 4 * d * l / (q * q);                          // d f0 / dlamda = d f1 / dtheta
      c += -1 / (l * l) - 2 / q + 4 * l * l / (q * q);  // d f1 / dlamda
    }
    // The matrix (a b; b c) is symmetric, so Cramer's rule solves the 2 by 2 system directly. The
    // step is subtracted because it solves Jacobian * step = (f0, f1).
    const long double det = a * c - b * b;
    const long double dt = (c * f0 - b * f1) / det;
    const long double dl = (a * f1 - b * f0) / det;
    t -= dt;
    l -= dl;
    // Both steps are compared with the scale, not with t, which may be close to 0. If this is
    // never met, the loop ends after 50 steps and the last point is returned without any signal.
    if (std::fabs(static_cast<double>(dt)) < 1e-15 * std::fabs(static_cast<double>(l)) &&
        std::fabs(static_cast<double>(dl)) < 1e-15 * static_cast<double>(l)) {
      break;
    }
  }
  *theta = static_cast<double>(t);
  *lamda = static_cast<double>(l);
}

TEST(Cauchy, MleOfManyValuesReachesTheRoot) {
  // Samples many enough that the equations are solved on every k-th value
  // first: the fit ends where an independent solve on all the values does,
  // and no less likely (Boost's density).
  struct Case {
    const char* name;
    int n;
    int law;  // 0 normal, 1 lognormal, 2 Student t with 2 degrees of freedom
  };
  const Case cases[] = {{"normal", 20000, 0}, {"lognormal", 30000, 1}, {"t2", 25000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own seed. The standard fixes the engine's output but not the algorithms of
    // the distributions, so samples can differ between standard libraries; no fitted value is
    // stored here for that reason to matter.
    std::mt19937_64 gen(20261216u + static_cast<unsigned>(c.law));
    std::normal_distribution<double> normal(50.0, 5.0);
    std::lognormal_distribution<double> lognormal(1.0, 0.5);
    std::student_t_distribution<double> student(2.0);
    std::vector<double> data(static_cast<std::size_t>(c.n));
    for (double& x : data) {
      x = c.law == 0 ? normal(gen) : c.law == 1 ? lognormal(gen) : 3.0 + 2.0 * student(gen);
    }
    auto doc = NewDoc(data);
    auto d = NewDist(kDistCauchy);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    double theta = d->P1();
    double lamda = d->P2();
    // Newton starts at the fit and replaces theta and lamda with the root it reaches, so the
    // comparisons read P1 and P2 again from the object.
    NewtonRoot(data, &theta, &lamda);
    EXPECT_NEAR(d->P1(), theta, 1e-7 * lamda);
    EXPECT_NEAR(d->P2(), lamda, 1e-7 * lamda);
    const double reached = CauchyLogLikelihood(data, d->P1(), d->P2());
    EXPECT_GE(reached, CauchyLogLikelihood(data, theta, lamda) - 1e-9 * std::fabs(reached));
  }
}

TEST(Cauchy, EstimatorRefusals) {
  // One data set and the error code its fit must set.
  struct Case {
    std::vector<double> data;
    int id;
  };
  const Case cases[] = {
      {{1, 2, 3, 3, 3, 3, 3, 8, 9, 10}, 236},  // five equal values among ten
      {{1, 2, 3, 4, 5}, 294},                  // too few for the start value
      {{}, 36},  // no data have no statistics to fit
      {{1, 2, 3, 3, 5, 6}, 294},  // the start value of the scale is 0
      // Squares beyond the range of doubles: a math error inside the solver.
      {{-1e200, 2, 3, 4, 5, 6, 7, 8, 9, 1e200}, 36},
  };
  for (const Case& c : cases) {
    auto doc = NewDoc(c.data);
    auto d = NewDist(kDistCauchy);
    d->Mle(doc.get());
    EXPECT_EQ(d->CalcError(), c.id);
    EXPECT_FALSE(d->EstimateDone());
    // The object is new for each case, so zeros here mean that a refused fit leaves no partial
    // estimate behind.
    EXPECT_EQ(d->P1(), 0.0);
    EXPECT_EQ(d->P2(), 0.0);
  }
  // Four equal values among ten pass the ties test.
  auto doc = NewDoc({1, 2, 3, 3, 3, 3, 7, 8, 9, 10});
  auto d = NewDist(kDistCauchy);
  d->Mle(doc.get());
  EXPECT_TRUE(d->EstimateDone()) << d->CalcError();

  // The same object has just been fitted successfully, so this also checks that a refusal
  // withdraws the earlier EstimateDone.
  d->Mom(doc.get());
  EXPECT_EQ(d->CalcError(), 204);
  EXPECT_FALSE(d->EstimateDone());
  d->MomBound(doc.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 251);
  d->MleBound(doc.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 251);
}

TEST(Cauchy, ProbabilityFunctions) {
  auto d = NewDist(kDistCauchy, 0, 1);
  EXPECT_NEAR(d->PointToProb(0, kFunctionDensity), 1.0 / kPi, 1e-16);
  EXPECT_DOUBLE_EQ(d->PointToProb(0, kFunctionCumulative), 0.5);
  EXPECT_DOUBLE_EQ(d->PointToProb(0, kFunctionUpperTail), 0.5);
  // F(1) = 1/2 + atan(1)/pi = 0.75 for location 0 and scale 1.
  EXPECT_DOUBLE_EQ(d->PointToProb(1, kFunctionCumulative), 0.75);
  EXPECT_DOUBLE_EQ(d->PointToProb(1, kFunctionUpperTail), 0.25);
  EXPECT_NEAR(d->ProbToPoint(0.75, kFunctionCumulative), 1.0, 1e-15);
  // The quantiles at probability 0 and 1 are infinite and come back as the largest finite doubles,
  // with the signs swapped for the upper tail.
  EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), -DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), -DBL_MAX);
  // A density has no quantile, and kind 3 is no known function: both calls answer 0.
  EXPECT_EQ(d->ProbToPoint(0.3, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(0.3, 3), 0.0);

  auto e = NewDist(kDistCauchy, -2.5, 0.7);
  boost::math::cauchy_distribution<double> law(-2.5, 0.7);
  for (double x : {-100.0, -4.0, -2.5, -1.0, 3.0, 1e6}) {
    EXPECT_NEAR(e->PointToProb(x, kFunctionDensity), boost::math::pdf(law, x), 1e-14 * boost::math::pdf(law, x));
    EXPECT_NEAR(e->PointToProb(x, kFunctionCumulative), boost::math::cdf(law, x), 1e-14);
    EXPECT_NEAR(e->PointToProb(x, kFunctionUpperTail), boost::math::cdf(boost::math::complement(law, x)), 1e-14);
  }
  for (double p : {0.01, 0.3, 0.5, 0.9}) {
    EXPECT_NEAR(e->ProbToPoint(p, kFunctionCumulative), boost::math::quantile(law, p), 1e-12);
    EXPECT_NEAR(e->ProbToPoint(p, kFunctionUpperTail), boost::math::quantile(boost::math::complement(law, p)),
                1e-12);
  }
  double x[5], y[5];
  // Five points from -4.5 to -0.5 lie (4.5 - 0.5) / 4 = 1 apart, both ends included.
  ASSERT_EQ(e->PointGenerator(5, x, y, -4.5, -0.5, 1), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(x[i], -4.5 + i);
    EXPECT_NEAR(y[i], boost::math::cdf(law, x[i]), 1e-14);
  }
  EXPECT_EQ(e->PointGenerator(5, x, y, -4.5, -0.5, 7), -1);

  double lo, hi;
  e->DisplayLimits(&lo, &hi);
  // The limits lie five scales either side of the location: -2.5 - 5 * 0.7 = -6 and -2.5 + 5 * 0.7
  // = 1.
  EXPECT_DOUBLE_EQ(lo, -6.0);
  EXPECT_DOUBLE_EQ(hi, 1.0);

  double mean = 1, sd = 1, skew = 1, kurt = 1;
  // A Cauchy distribution has no finite moments. The call still returns 1 and marks each of the
  // four with DBL_MAX; the two calls after it also return 1 but leave parameters and mean alone.
  EXPECT_EQ(e->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_EQ(mean, DBL_MAX);
  EXPECT_EQ(sd, DBL_MAX);
  EXPECT_EQ(skew, DBL_MAX);
  EXPECT_EQ(kurt, DBL_MAX);
  EXPECT_EQ(e->CalculateParameters(1, 2, 3, 4, 1, false), 1);
  EXPECT_EQ(e->P1(), -2.5);
  EXPECT_EQ(e->P2(), 0.7);
  mean = 1;
  EXPECT_EQ(e->UpdateMoments(&mean, &sd, &skew, &kurt, 1, false), 1);
  EXPECT_EQ(mean, 1.0);
}

TEST(Cauchy, FreshObjectRefusesQuietly) {
  auto d = NewDist(kDistCauchy);
  // A planted code: the calls below are refused through their return values, and the last line
  // checks that none of them has overwritten it.
  d->CalcError(77);
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(0.5, kFunctionCumulative), 0.0);
  double x[3], y[3];
  EXPECT_EQ(d->PointGenerator(3, x, y, 0, 1, 0), -1);
  RannumPtr gen(CreateRannum(0));
  double out[2] = {7, 7};
  EXPECT_EQ(d->Variates(out, 2, gen.get(), 0), 3);
  EXPECT_EQ(out[0], 7.0);
  EXPECT_EQ(d->CalcError(), 77);
}

TEST(Cauchy, VariatesFollowTheDistribution) {
  RannumPtr gen(CreateRannum(0));
  auto d = NewDist(kDistCauchy, 3.0, 0.25);
  std::vector<double> out(5000);
  ASSERT_EQ(d->Variates(out.data(), 5000, gen.get(), 40), 1);
  boost::math::cauchy_distribution<double> law(3.0, 0.25);
  EXPECT_GT(KsPValue(
                out, [&](double x) { return boost::math::cdf(law, x); }, false),
            0.001);
}

}  // namespace
