// The exponential and the two extreme value families: density, distribution
// function, upper tail and quantile against Boost.Math, graph points, display
// limits, moments, the viewer's parameters, and the exponential estimators.
#include <gtest/gtest.h>

#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/extreme_value.hpp>
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

namespace bm = boost::math;


// Reference functions of one family with given parameters.
struct Reference {
  // The tail is a function of its own, taken from Boost's complement, because 1 - cdf would lose
  // the digits of a small upper tail.
  std::function<double(double)> pdf, cdf, tail, quantile;
};

// Exponential(min, beta): Boost's exponential with rate 1 / beta, shifted.
Reference ExponentialReference(double min, double beta) {
  const bm::exponential_distribution<double> e(1 / beta);
  // The lambdas capture by value, so the distribution object and the shift outlive this function.
  // Boost's exponential rejects a negative argument, so the points given for this family must not
  // lie below min.
  return {[=](double x) { return bm::pdf(e, x - min); },
          [=](double x) { return bm::cdf(e, x - min); },
          [=](double x) { return bm::cdf(bm::complement(e, x - min)); },
          [=](double p) { return min + bm::quantile(e, p); }};
}

// Extreme value IA(tau, beta) is Boost's extreme value (largest values)
// with location tau and scale beta.
Reference LargestReference(double tau, double beta) {
  const bm::extreme_value_distribution<double> e(tau, beta);
  return {[=](double x) { return bm::pdf(e, x); }, [=](double x) { return bm::cdf(e, x); },
          [=](double x) { return bm::cdf(bm::complement(e, x)); },
          [=](double p) { return bm::quantile(e, p); }};
}

// Extreme value IB(tau, beta) is the mirror image: X is IB(tau, beta) when
// -X is IA(-tau, beta).
Reference SmallestReference(double tau, double beta) {
  const bm::extreme_value_distribution<double> e(-tau, beta);
  // The density only mirrors its argument. The distribution function turns into the other tail,
  // since P(X <= x) = P(-X >= -x). For the same reason the p quantile is minus the point that -X
  // exceeds with probability p; taking it through the complement avoids rounding 1 - p.
  return {[=](double x) { return bm::pdf(e, -x); },
          [=](double x) { return bm::cdf(bm::complement(e, -x)); },
          [=](double x) { return bm::cdf(e, -x); },
          [=](double p) { return -bm::quantile(bm::complement(e, p)); }};
}

// One law with its independent reference and the x values at which both are compared. The
// exponential points start at the minimum and never go below it.
struct FamilyCase {
  int index;
  double p1, p2;
  Reference ref;
  std::vector<double> points;
};

// Each family appears in its unit form, with a location of 1e4 that is large against the scale,
// and with a third mix of location and scale. The large location shows up rounding in x - p1,
// which the unit form cannot.
std::vector<FamilyCase> FamilyCases() {
  return {
      {kDistExponential, 0, 1, ExponentialReference(0, 1), {0, 0.001, 0.5, 1, 3, 40}},
      {kDistExponential, -3, 0.25, ExponentialReference(-3, 0.25), {-3, -2.9, -1, 2}},
      {kDistExponential, 1e4, 50, ExponentialReference(1e4, 50), {1e4, 10010, 10200}},
      {kDistExtremeValueIA, 0, 1, LargestReference(0, 1), {-3, -1, 0, 0.5, 2, 10, 30}},
      {kDistExtremeValueIA, 1e4, 20, LargestReference(1e4, 20), {9950, 1e4, 10040, 10300}},
      {kDistExtremeValueIA, -2, 0.01, LargestReference(-2, 0.01), {-2.03, -2, -1.95}},
      {kDistExtremeValueIB, 0, 1, SmallestReference(0, 1), {-30, -10, -2, -0.5, 0, 1, 3}},
      {kDistExtremeValueIB, 1e4, 20, SmallestReference(1e4, 20), {9700, 9960, 1e4, 10050}},
      {kDistExtremeValueIB, 5, 3, SmallestReference(5, 3), {-10, 0, 5, 9}},
  };
}

TEST(ContinuousFunctions, AgreeWithBoost) {
  for (const FamilyCase& c : FamilyCases()) {
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    for (double x : c.points) {
      SCOPED_TRACE(testing::Message()
                   << "family " << c.index << " (" << c.p1 << ", " << c.p2 << ") x " << x);
      const double pdf = c.ref.pdf(x);
      const double cdf = c.ref.cdf(x);
      const double tail = c.ref.tail(x);
      // The tolerance is relative, so small tails are held to the same number of digits as values
      // near 1. The added 1e-300 keeps it above zero should a reference value underflow.
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), pdf, 1e-12 * pdf + 1e-300);
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), cdf, 1e-12 * cdf + 1e-300);
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), tail, 1e-12 * tail + 1e-300);
      EXPECT_EQ(d->CalcError(), 0);
    }
    for (double p : {1e-12, 0.001, 0.1, 0.5, 0.9, 0.999}) {
      SCOPED_TRACE(testing::Message() << "family " << c.index << " p " << p);
      const double x = c.ref.quantile(p);
      // A quantile is location plus scale times a standard value, so its rounding error grows with
      // both. For the exponential (1e4, 50) this allows about 1e-7.
      const double tolerance = 1e-11 * (std::fabs(c.p1) + c.p2);
      EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative), x, tolerance);
      // The upper tail q asks for the point of cumulative probability 1 - q.
      const double q = 1 - p;
      // The expected point uses 1 - q and not p, because q is already rounded. For p = 1e-12, 1 -
      // q comes back as about 9.99978e-13, which moves the unit IB quantile by about 2e-5, far
      // more than the tolerance.
      EXPECT_NEAR(d->ProbToPoint(q, kFunctionUpperTail), c.ref.quantile(1 - q), tolerance);
    }
  }
}

// The ends of the support and of the probability range, other kinds, and
// parameters that describe no distribution.
TEST(ContinuousFunctions, EndsAndRefusals) {
  DistPtr e = NewDist(kDistExponential, 0, 1);
  EXPECT_EQ(e->PointToProb(-1, kFunctionDensity), 0.0);
  EXPECT_EQ(e->PointToProb(-1, kFunctionCumulative), 0.0);
  EXPECT_EQ(e->PointToProb(-1, kFunctionUpperTail), 1.0);
  // Probability 0 gives the finite minimum, while the unbounded end is reported as DBL_MAX and not
  // as infinity. The upper tail swaps the two ends.
  EXPECT_EQ(e->ProbToPoint(0, kFunctionCumulative), 0.0);
  EXPECT_EQ(e->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(e->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(e->ProbToPoint(1, kFunctionUpperTail), 0.0);
  // A density has no inverse, so this kind answers 0 without a search.
  EXPECT_EQ(e->ProbToPoint(0.5, kFunctionDensity), 0.0);
  EXPECT_DOUBLE_EQ(e->ProbToPoint(0.5, kFunctionUpperTail), std::log(2.0));
  // A probability above 1 is a math error.
  EXPECT_EQ(e->ProbToPoint(1.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(e->CalcError(), 36);

  for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
    DistPtr d = NewDist(index, 0, 1);
    // Both ends are unbounded here, so the lower one is -DBL_MAX, and the upper tail again swaps
    // them.
    EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), -DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), -DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(0.5, 3), 0.0);
    // Far beyond the range of the exponential the functions take their limits.
    EXPECT_EQ(d->PointToProb(800, kFunctionCumulative), 1.0);
    EXPECT_EQ(d->PointToProb(-800, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(800, kFunctionUpperTail), 0.0);
    EXPECT_EQ(d->PointToProb(-800, kFunctionUpperTail), 1.0);
    EXPECT_EQ(d->PointToProb(800, kFunctionDensity), 0.0);
    // For IA at -800 the density is e^800 times e^(-e^800). The first factor overflows a double
    // and the second is 0, so the plain product would be NaN; the mirrored IB meets the same case
    // at +800.
    EXPECT_EQ(d->PointToProb(-800, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(0, 4), 0.0);
    // Checked before the refused probability below, so it shows that the limits, the ends and the
    // unknown kinds raised no error.
    EXPECT_EQ(d->CalcError(), 0);
    EXPECT_EQ(d->ProbToPoint(-0.5, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->CalcError(), 36);
  }
  DistPtr ia = NewDist(kDistExtremeValueIA, 0, 1);
  // The median of the unit IA law is -ln(ln 2), and the IB median further down is its mirror
  // image.
  EXPECT_NEAR(ia->ProbToPoint(0.5, kFunctionCumulative), 0.3665129205816643, 1e-15);
  // At x = tau the reduced variable is 0, so density and distribution function are both e^-1. IB
  // has the complement there, 1 - e^-1.
  EXPECT_DOUBLE_EQ(ia->PointToProb(0, kFunctionDensity), std::exp(-1.0));
  EXPECT_DOUBLE_EQ(ia->PointToProb(0, kFunctionCumulative), std::exp(-1.0));
  DistPtr ib = NewDist(kDistExtremeValueIB, 0, 1);
  EXPECT_NEAR(ib->ProbToPoint(0.5, kFunctionCumulative), -0.3665129205816643, 1e-15);
  EXPECT_DOUBLE_EQ(ib->PointToProb(0, kFunctionCumulative), 1 - std::exp(-1.0));

  // A scale of 0 (a fresh object) describes nothing and touches no error.
  for (int index : {kDistExponential, kDistExtremeValueIA, kDistExtremeValueIB}) {
    DistPtr d = NewDist(index, 0, 0);
    double x[3];
    double y[3];
    RannumPtr gen(CreateRannum(7));
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(0.5, kFunctionCumulative), 0.0);
    // Kind 1 is a valid request, so the -1 comes from the scale of 0 and not from the kind.
    EXPECT_EQ(d->PointGenerator(3, x, y, 0, 1, 1), -1);
    EXPECT_EQ(d->Variates(x, 3, gen.get(), 1), 3);
    EXPECT_EQ(d->CalcError(), 0);
  }
}

TEST(ContinuousFunctions, GraphPoints) {
  // The upper tail of the exponential reaches 1 at the minimum, which is
  // written as a point of its own.
  DistPtr e = NewDist(kDistExponential, 0, 1);
  double x[5];
  double y[5];
  ASSERT_EQ(e->PointGenerator(5, x, y, -1, 3, 2), 0);
  // The inserted minimum uses one of the five places. The other four form an even grid from -1 to
  // 3 with step 4/3: -1, 1/3, 5/3, 3.
  const double xs[] = {-1, 0, 1.0 / 3, 5.0 / 3, 3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(x[i], xs[i], 1e-15);
    EXPECT_NEAR(y[i], i < 2 ? 1.0 : std::exp(-xs[i]), 1e-15);
  }
  // The density and the distribution function start at the minimum.
  ASSERT_EQ(e->PointGenerator(5, x, y, -1, 3, 0), 0);
  // The range asked for starts at -1, yet the first point is the minimum 0, where the density is 1
  // / beta = 1.
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(x[4], 3.0);

  for (const FamilyCase& c : FamilyCases()) {
    // Left out because lo lies below the exponential's minimum, where its points do not follow the
    // even grid checked here.
    if (c.index == kDistExponential) continue;
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    // Eight scales split into nine points give a step of one scale: for (0, 1) the points are -4,
    // -3 and so on up to 4.
    const double lo = c.p1 - 4 * c.p2;
    const double hi = c.p1 + 4 * c.p2;
    for (int kind = 0; kind <= 2; ++kind) {
      std::vector<double> gx(9);
      std::vector<double> gy(9);
      ASSERT_EQ(d->PointGenerator(9, gx.data(), gy.data(), lo, hi, kind), 0);
      for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(gx[i], lo + i * (hi - lo) / 8, 1e-12 * (std::fabs(c.p1) + c.p2));
        // Compared at the x actually written and not at the ideal grid value, so rounding of the
        // grid cannot hide a difference between the two ways of evaluating a kind.
        EXPECT_DOUBLE_EQ(gy[i], d->PointToProb(gx[i], kind));
      }
    }
    EXPECT_EQ(d->PointGenerator(3, x, y, lo, hi, 7), -1);
  }
  DistPtr ia = NewDist(kDistExtremeValueIA, 0, 1);
  ASSERT_EQ(ia->PointGenerator(3, x, y, -1, 1, 0), 0);
  EXPECT_EQ(x[0], -1.0);
  EXPECT_EQ(x[1], 0.0);
  EXPECT_EQ(x[2], 1.0);
  // More than 708 scales below tau the smallest-value functions are 0 and 1.
  DistPtr ib = NewDist(kDistExtremeValueIB, 0, 1);
  double far[3];
  ASSERT_EQ(ib->PointGenerator(3, x, far, -2000, -900, 1), 0);
  // The largest value in this range is about e^-900, below the smallest positive double, so
  // exactly 0 is the right rounding and the upper tail is exactly 1.
  for (double v : far) EXPECT_EQ(v, 0.0);
  ASSERT_EQ(ib->PointGenerator(3, x, far, -2000, -900, 2), 0);
  for (double v : far) EXPECT_EQ(v, 1.0);
}

TEST(ContinuousFunctions, LimitsAndMoments) {
  // Parameters, then the expected display limits, then mean, standard deviation, skewness and
  // excess kurtosis.
  struct Case {
    int index;
    double p1, p2;
    double lo, hi;
    double mean, sd, skew, kurt;
  };
  // The standard deviation of an extreme value law is beta pi / sqrt(6), the mean lies kGammaE
  // scales from tau, and the shape moments do not depend on the parameters. IB mirrors IA, so its
  // mean offset and skewness change sign.
  const double evSd = kPi / std::sqrt(6.0);
  const double evSkew = std::sqrt(1.29857);
  const Case cases[] = {
      {kDistExponential, 1, 2, 1, 11, 3, 2, 2, 6},
      {kDistExtremeValueIA, 0, 1, -3, 5, kGammaE, evSd, evSkew, 2.4000000000000004},
      {kDistExtremeValueIA, 10, 2, 4, 20, 10 + 2 * kGammaE, 2 * evSd, evSkew, 2.4},
      {kDistExtremeValueIB, 0, 1, -5, 3, -kGammaE, evSd, -evSkew, 2.4},
      {kDistExtremeValueIB, 10, 2, 0, 16, 10 - 2 * kGammaE, 2 * evSd, -evSkew, 2.4},
  };
  for (const Case& c : cases) {
    DistPtr d = NewDist(c.index, c.p1, c.p2);
    double lo = 0;
    double hi = 0;
    // The exponential shows the minimum to 5 beta above it, so (1, 2) gives 1 to 11. IA runs from
    // tau - 3 beta to tau + 5 beta, so (10, 2) gives 4 to 20; IB swaps the two widths and gives 0
    // to 16.
    d->DisplayLimits(&lo, &hi);
    EXPECT_DOUBLE_EQ(lo, c.lo) << c.index;
    EXPECT_DOUBLE_EQ(hi, c.hi) << c.index;
    double m[4];
    ASSERT_EQ(d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
    EXPECT_DOUBLE_EQ(m[0], c.mean) << c.index;
    EXPECT_DOUBLE_EQ(m[1], c.sd) << c.index;
    EXPECT_DOUBLE_EQ(m[2], c.skew) << c.index;
    EXPECT_DOUBLE_EQ(m[3], c.kurt) << c.index;
  }
  // The shape moments of Boost's extreme value distribution, to the digits
  // of the stored skewness.
  const bm::extreme_value_distribution<double> ref(0, 1);
  // The squared skewness is held to six digits, which puts its root about 1.1e-6 from Boost's
  // value; a tighter tolerance would fail.
  EXPECT_NEAR(evSkew, bm::skewness(ref), 2e-6);
  EXPECT_NEAR(2.4, bm::kurtosis_excess(ref), 1e-12);
  EXPECT_DOUBLE_EQ(kGammaE, bm::mean(ref));
  // A fresh exponential (beta 0) still has moments.
  double m[4];
  ASSERT_EQ(NewDist(kDistExponential)->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
  EXPECT_EQ(m[0], 0.0);
  EXPECT_EQ(m[2], 2.0);
}

TEST(ContinuousFunctions, ViewerParameters) {
  DistPtr e = NewDist(kDistExponential, 1, 1);
  // With the last argument false both parameters follow from the moments: beta = 2 and minimum = 5
  // - 2 = 3.
  ASSERT_EQ(e->CalculateParameters(5, 2, 0, 0, 1, false), 1);
  EXPECT_EQ(e->P1(), 3.0);
  EXPECT_EQ(e->P2(), 2.0);
  // With the last argument true the minimum stays at 3, and the number before it picks the moment
  // that sets beta. Moment 1 gives 7 - 3 = 4 and ignores the 9; moment 2, in the next call, takes
  // the 9 itself.
  ASSERT_EQ(e->CalculateParameters(7, 9, 0, 0, 1, true), 1);
  EXPECT_EQ(e->P1(), 3.0);
  EXPECT_EQ(e->P2(), 4.0);
  ASSERT_EQ(e->CalculateParameters(7, 9, 0, 0, 2, true), 1);
  EXPECT_EQ(e->P2(), 9.0);
  double m[4] = {-1, -1, -1, -1};
  // Only the moment that was not chosen is rewritten: choosing the mean updates the deviation to
  // beta = 9, and choosing the deviation updates the mean to 3 + 9 = 12. With the flag false
  // nothing is written.
  ASSERT_EQ(e->UpdateMoments(&m[0], &m[1], &m[2], &m[3], 1, true), 1);
  EXPECT_EQ(m[0], -1.0);
  EXPECT_EQ(m[1], 9.0);
  ASSERT_EQ(e->UpdateMoments(&m[0], &m[1], &m[2], &m[3], 2, true), 1);
  EXPECT_EQ(m[0], 12.0);
  m[0] = m[1] = -1;
  ASSERT_EQ(e->UpdateMoments(&m[0], &m[1], &m[2], &m[3], 2, false), 1);
  EXPECT_EQ(m[0], -1.0);
  EXPECT_EQ(m[1], -1.0);
  // Not reset between the calls, so this shows that none of the three wrote the skewness.
  EXPECT_EQ(m[2], -1.0);

  for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
    // The mean is tau + kGammaE beta for IA and tau - kGammaE beta for IB, so solving for tau
    // takes the opposite sign.
    const double side = index == kDistExtremeValueIA ? -1 : 1;
    DistPtr d = NewDist(index, 0, 2);
    // A new mean moves only the location. The deviation of 99 is ignored and beta stays 2, which
    // puts tau near 8.85 for IA and 11.15 for IB.
    ASSERT_EQ(d->CalculateParameters(10, 99, 0, 0, 1, false), 1);
    EXPECT_DOUBLE_EQ(d->P1(), 10 + side * kGammaE * 2);
    EXPECT_EQ(d->P2(), 2.0);
    // A new deviation sets beta = pi sqrt(6) / pi = sqrt(6), and tau must then move as well to
    // keep the mean at 10.
    ASSERT_EQ(d->CalculateParameters(10, kPi, 0, 0, 2, false), 1);
    EXPECT_DOUBLE_EQ(d->P2(), std::sqrt(6.0));
    EXPECT_DOUBLE_EQ(d->P1(), 10 + side * kGammaE * std::sqrt(6.0));
    const double p1 = d->P1();
    // Skewness and kurtosis are fixed for these families, so choosing one of them succeeds and
    // leaves the location alone.
    ASSERT_EQ(d->CalculateParameters(0, 0, 5, 5, 3, false), 1);
    ASSERT_EQ(d->CalculateParameters(0, 0, 5, 5, 4, false), 1);
    EXPECT_EQ(d->P1(), p1);
    double u[4] = {1, 2, 3, 4};
    ASSERT_EQ(d->UpdateMoments(&u[0], &u[1], &u[2], &u[3], 2, false), 1);
    EXPECT_EQ(u[3], 4.0);
  }
}

TEST(ContinuousFunctions, FullNames) {
  char text[131];
  EXPECT_STREQ(NewDist(kDistExponential, 0, 1)->FullName(text, 130, 3), "Exponential(0., 1.)");
  EXPECT_STREQ(NewDist(kDistExtremeValueIA, -1.5, 2)->FullName(text, 130, 3),
               "Extreme Value IA(-1.5, 2.)");
  // Whole numbers keep their decimal point, and 1e4 is written with a three-digit exponent; the
  // comparison is exact, character by character.
  EXPECT_STREQ(NewDist(kDistExtremeValueIB, 1e4, 0.25)->FullName(text, 130, 3),
               "Extreme Value IB(1.e+004, 0.25)");
}

// ---------------------------------------------------------------------------
// Exponential estimators

TEST(ExponentialEstimates, ClosedForms) {
  // Mean 3, sample variance 13 / 4, minimum 0.5.
  const std::vector<double> data = {0.5, 2.5, 3.0, 3.5, 5.5};
  DocPtr doc = NewDoc(data);
  ASSERT_DOUBLE_EQ(doc->InputMean(), 3.0);
  ASSERT_DOUBLE_EQ(doc->InputStandardDeviation(), std::sqrt(3.25));
  DistPtr d = NewDist(kDistExponential);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  // beta = s; the minimum is the lower of the data minimum and mean - s.
  EXPECT_DOUBLE_EQ(d->P2(), std::sqrt(3.25));
  // Mean minus s is about 1.2, above the smallest point, so the minimum is cut to 0.5 to keep
  // every data point in the support.
  EXPECT_DOUBLE_EQ(d->P1(), 0.5);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_DOUBLE_EQ(d->P1(), 0.5);
  // The likelihood grows as the minimum rises to the smallest point, so it stops there and beta is
  // mean minus minimum, 3 - 0.5.
  EXPECT_DOUBLE_EQ(d->P2(), 2.5);
  d->MomBound(doc.get(), 0);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 0.0);
  // With the minimum fixed by the caller, beta is the mean's distance from the bound, 3 - 0.
  EXPECT_DOUBLE_EQ(d->P2(), 3.0);
  d->MleBound(doc.get(), 0.5);  // a bound equal to the minimum is accepted
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 0.5);
  EXPECT_DOUBLE_EQ(d->P2(), 2.5);

  // The fit before this one succeeded on the same object, so the check also shows that a refused
  // bound clears the done state. The two bounded estimators refuse the same bound with different
  // ids.
  d->MleBound(doc.get(), 0.6);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 255);
  d->MomBound(doc.get(), 0.6);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 201);
  EXPECT_EQ(LastError(*d), "GENERAL: lower bound greater than minimum data point");

  // Mean minus one standard deviation lies above the data minimum in the
  // first set and below it in the second.
  DocPtr low = NewDoc({0, 10, 10.5, 11, 11.5, 12});
  d->Mom(low.get());
  EXPECT_EQ(d->P1(), 0.0);
  DocPtr high = NewDoc({10, 10, 10, 10, 20});  // mean 12, variance 20
  d->Mom(high.get());
  // About 7.53, below the smallest point 10, so no cut is needed and minimum plus beta gives back
  // the mean of 12.
  EXPECT_DOUBLE_EQ(d->P1(), 12 - std::sqrt(20.0));
  EXPECT_DOUBLE_EQ(d->P2(), std::sqrt(20.0));
}

TEST(ExponentialEstimates, DataWithoutSpreadFail) {
  DocPtr doc = NewDoc({4, 4, 4, 4});
  DistPtr d = NewDist(kDistExponential, 1, 1);
  // Equal points give s = 0 and a mean equal to the minimum, so either way beta would be 0, which
  // is no distribution.
  d->Mom(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_NE(d->CalcError(), 0);
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_NE(d->CalcError(), 0);
  d->MleBound(doc.get(), 4);
  EXPECT_FALSE(d->EstimateDone());
  // A bound below the common value restores a positive scale, 4 - 3 = 1, while the bound of 4
  // above leaves 0.
  d->MleBound(doc.get(), 3);
  EXPECT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P2(), 1.0);
}

}  // namespace
