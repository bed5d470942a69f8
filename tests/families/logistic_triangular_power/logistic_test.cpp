// The logistic family: functions against Boost.Math, moments, the moment
// and likelihood estimators against closed forms and scipy fits, variates.
#include <gtest/gtest.h>

#include <boost/math/distributions/logistic.hpp>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

using boost::math::logistic_distribution;

constexpr double kPi = 3.141592653589793;

// The log-likelihood of `x` under the logistic law (alpha, beta), from
// Boost.Math.
double LogLikelihood(const std::vector<double>& x, double alpha, double beta) {
  const logistic_distribution<double> law(alpha, beta);
  double sum = 0.0;
  // The log is taken of a finished density, so a value many hundreds of scales from alpha
  // underflows to density 0 and turns the whole sum into minus infinity. The sum does not use the
  // class under test, which keeps it an independent measure of the fits below.
  for (double v : x) sum += std::log(boost::math::pdf(law, v));
  return sum;
}

TEST(Families, NamesAndFullNames) {
  struct Case {
    int index;
    double p1, p2, p3;
    int parameters;
    const char* name;
    const char* full;
  };
  const Case cases[] = {
      {kDistLogistic, 10, 2.5, 0, 2, "Logistic", "Logistic(10., 2.5)"},
      {kDistTriangular, 1, 9, 3, 3, "Triangular", "Triangular(1., 9., 3.)"},
      {kDistPowerFunction, 0.05, 1234, 2, 3, "Power Function",
       "Power Function(5.e-002, 1.23e+003, 2.)"},
  };
  for (const Case& c : cases) {
    DistPtr d = NewDist(c.index, c.p1, c.p2, c.p3);
    char text[64];
    EXPECT_EQ(d->ParameterNumber(), c.parameters);
    EXPECT_STREQ(d->Name(text, sizeof text), c.name);
    // With 3 digits, 1234 is cut to 1.23e+003 and 0.05 is written 5.e-002: the exponent has three
    // digits, trailing zeros go, and the decimal point stays even on whole numbers such as 10.
    EXPECT_STREQ(d->FullName(text, sizeof text, 3), c.full);
    EXPECT_EQ(d->Index(), c.index);
    EXPECT_EQ(d->Bound(), c.index == kDistLogistic ? 0 : 2);
  }
}

TEST(Logistic, FunctionsMatchBoost) {
  struct Case {
    double alpha, beta, x;
  };
  // The pair at 1e6 needs x - alpha formed before scaling. At x = 35 the upper tail is about
  // 6.3e-16, which 1 minus the cumulative value could not give to the relative 1e-13 asked for
  // below.
  const Case cases[] = {{0, 1, 0},     {0, 1, 1.5},  {0, 1, -3},         {2.5, 0.7, 2.0},
                        {2.5, 0.7, 9}, {-4, 3, -30}, {1e6, 1, 1e6 + 20}, {0, 1, 35}};
  for (const Case& c : cases) {
    DistPtr d = NewDist(kDistLogistic, c.alpha, c.beta);
    const logistic_distribution<double> law(c.alpha, c.beta);
    EXPECT_NEAR(d->PointToProb(c.x, kFunctionDensity), boost::math::pdf(law, c.x),
                1e-13 * boost::math::pdf(law, c.x))
        << c.x;
    EXPECT_NEAR(d->PointToProb(c.x, kFunctionCumulative), boost::math::cdf(law, c.x),
                1e-13 * boost::math::cdf(law, c.x))
        << c.x;
    const double tail = boost::math::cdf(boost::math::complement(law, c.x));
    EXPECT_NEAR(d->PointToProb(c.x, kFunctionUpperTail), tail, 1e-13 * tail) << c.x;
    EXPECT_EQ(d->CalcError(), 0);
  }
}

TEST(Logistic, FunctionsAtTheCentreAndFarOut) {
  DistPtr d = NewDist(kDistLogistic, 2.0, 0.5);
  EXPECT_EQ(d->PointToProb(2.0, kFunctionCumulative), 0.5);
  // At the centre the density is 1 / (4 beta), here exactly 0.5, so equality is asked for instead
  // of a tolerance.
  EXPECT_EQ(d->PointToProb(2.0, kFunctionDensity), 1.0 / (4.0 * 0.5));
  DistPtr unit = NewDist(kDistLogistic, 0.0, 1.0);
  // exp(800) lies beyond the double range, which ends near exp(709.8). The functions must still
  // give their limits 0 and 1, and not the NaN that infinity over infinity would produce.
  EXPECT_EQ(unit->PointToProb(800, kFunctionCumulative), 1.0);
  EXPECT_EQ(unit->PointToProb(800, kFunctionUpperTail), 0.0);
  EXPECT_EQ(unit->PointToProb(800, kFunctionDensity), 0.0);
  EXPECT_EQ(unit->PointToProb(-800, kFunctionCumulative), 0.0);
  EXPECT_EQ(unit->PointToProb(-800, kFunctionUpperTail), 1.0);
  EXPECT_EQ(unit->PointToProb(-800, kFunctionDensity), 0.0);
  // A function kind that does not exist gives 0 and raises no error, as the next check confirms.
  EXPECT_EQ(unit->PointToProb(0.0, 5), 0.0);
  EXPECT_EQ(unit->CalcError(), 0);
}

TEST(Logistic, QuantilesMatchBoost) {
  DistPtr d = NewDist(kDistLogistic, -1.5, 2.0);
  const logistic_distribution<double> law(-1.5, 2.0);
  for (double p : {1e-12, 0.01, 0.25, 0.5, 0.75, 0.999}) {
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative), boost::math::quantile(law, p), 1e-12) << p;
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionUpperTail), boost::math::quantile(boost::math::complement(law, p)), 1e-12)
        << p;
  }
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), -1.5);
  // The quantile is alpha + beta log(p / (1 - p)); at p = 0.75 the ratio is 3, which gives -1.5 +
  // 2 log 3, about 0.697.
  EXPECT_NEAR(d->ProbToPoint(0.75, kFunctionCumulative), -1.5 + 2.0 * std::log(3.0), 1e-14);
  // A tiny upper tail keeps its precision.
  EXPECT_NEAR(d->ProbToPoint(1e-20, kFunctionUpperTail), -1.5 + 2.0 * std::log(1e20 - 1.0), 1e-12);
  // The infinite ends of the law are reported as plus or minus DBL_MAX, not as infinities. The
  // upper tail swaps them: its probability 0 is the right end and its probability 1 the left.
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), -DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionUpperTail), d->ProbToPoint(0.0, kFunctionCumulative));
  EXPECT_EQ(d->ProbToPoint(0.3, 5), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
  // A probability outside 0 to 1 is a math error.
  EXPECT_EQ(d->ProbToPoint(1.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->CalcError(), 36);
  // The next call with a valid probability clears the error by itself; the caller does not have to
  // reset it.
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), -1.5);
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(Logistic, RefusesNonPositiveScale) {
  for (double beta : {0.0, -1.0}) {
    DistPtr d = NewDist(kDistLogistic, 1.0, beta);
    // The 77 is a marker: the calls below must neither replace it with an error of their own nor
    // clear it to 0. The refusal shows in the results alone: 3 from Variates with the first output
    // value untouched, 0 from both functions and -1 from PointGenerator.
    d->CalcError(77);
    double out[3] = {5, 5, 5};
    RannumPtr gen(CreateRannum(0));
    EXPECT_EQ(d->Variates(out, 3, gen.get(), 1), 3);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(1.0, kFunctionCumulative), 0.0);
    double x[4], y[4];
    EXPECT_EQ(d->PointGenerator(4, x, y, 0, 1, 0), -1);
    EXPECT_EQ(d->CalcError(), 77);
  }
}

TEST(Logistic, GraphPointsFollowTheFunctions) {
  DistPtr d = NewDist(kDistLogistic, 1.0, 2.0);
  double lo = 0, hi = 0;
  d->DisplayLimits(&lo, &hi);
  // The display range is five scales to each side of the location, 5 * 2 = 10 here. Eleven points
  // with both ends included then lie 20 / 10 = 2 apart, the step checked below.
  EXPECT_EQ(lo, 1.0 - 10.0);
  EXPECT_EQ(hi, 1.0 + 10.0);
  for (int kind = 0; kind <= 2; ++kind) {
    double x[11], y[11];
    ASSERT_EQ(d->PointGenerator(11, x, y, lo, hi, kind), 0);
    for (int i = 0; i < 11; ++i) {
      EXPECT_NEAR(x[i], lo + i * 2.0, 1e-12);
      EXPECT_DOUBLE_EQ(y[i], d->PointToProb(x[i], kind));
    }
  }
  double x[3], y[3];
  // Unlike PointToProb, which answers an unknown kind with 0, the point generator reports it with
  // -1.
  EXPECT_EQ(d->PointGenerator(3, x, y, lo, hi, 5), -1);
}

TEST(Logistic, MomentsAndViewerConversions) {
  DistPtr d = NewDist(kDistLogistic, 3.0, 1.0);
  const logistic_distribution<double> law(3.0, 1.0);
  double mean, sd, skew, kurt;
  ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_EQ(mean, 3.0);
  EXPECT_NEAR(sd, boost::math::standard_deviation(law), 1e-15);
  // The standard deviation is pi beta / sqrt(3). The equality pins the very double the class
  // returns, where the check against Boost leaves room for rounding; the kurtosis below is pinned
  // likewise, one step above the double nearest to 1.2.
  EXPECT_EQ(sd, 1.8137993642342178);
  EXPECT_EQ(skew, 0.0);
  EXPECT_NEAR(kurt, boost::math::kurtosis_excess(law), 1e-15);
  EXPECT_EQ(kurt, 1.2000000000000002);

  // Skewness 0.7 and kurtosis 9 belong to no logistic law, yet the call succeeds: the mean and
  // standard deviation alone determine the two parameters.
  ASSERT_EQ(d->CalculateParameters(-2.0, 1.8137993642342178, 0.7, 9.0, 2, true), 1);
  EXPECT_EQ(d->P1(), -2.0);
  EXPECT_NEAR(d->P2(), 1.0, 1e-15);
  // Moments that admit no logistic law leave the parameters.
  EXPECT_EQ(d->CalculateParameters(5.0, 0.0, 0.0, 1.2, 2, false), 0);
  EXPECT_EQ(d->CalculateParameters(5.0, -1.0, 0.0, 1.2, 2, false), 0);
  EXPECT_EQ(d->P1(), -2.0);
  EXPECT_NEAR(d->P2(), 1.0, 1e-15);
  // Nothing follows an edit.
  mean = 1, sd = 2, skew = 3, kurt = 4;
  EXPECT_EQ(d->UpdateMoments(&mean, &sd, &skew, &kurt, 3, false), 1);
  EXPECT_EQ(mean + sd + skew + kurt, 10.0);
}

TEST(Logistic, MomentEstimates) {
  DocPtr doc = NewDoc({1, 2, 3, 4});
  DistPtr d = NewDist(kDistLogistic);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
  EXPECT_EQ(d->P1(), 2.5);
  // The squared deviations from 2.5 add up to 5, and dividing by n - 1 = 3 gives the variance 5/3.
  // Solving variance = pi^2 beta^2 / 3 for beta gives sqrt(5) / pi, about 0.71176.
  EXPECT_NEAR(d->P2(), std::sqrt(3.0 * (5.0 / 3.0) / (kPi * kPi)), 1e-15);
  EXPECT_NEAR(d->P2(), 0.7117625, 1e-7);
}

TEST(Logistic, FixedBoundsAreRefused) {
  DocPtr doc = NewDoc({1, 2, 3, 4});
  DistPtr d = NewDist(kDistLogistic, 7, 8);
  d->MomBound(doc.get(), 0.0);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 251);
  EXPECT_EQ(LastError(*d), "GENERAL: unbounded distribution, no bound allowed");
  // A refused estimate sets the parameters to 0 and does not keep the 7 and 8 the object started
  // with, unlike a refused CalculateParameters, which leaves them alone.
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_EQ(d->P2(), 0.0);
  d->MleBound(doc.get(), 1.0);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 251);
}

TEST(Logistic, ConstantDataAreRefused) {
  DocPtr doc = NewDoc({0.1, 0.1, 0.1, 0.1, 0.1});
  DistPtr d = NewDist(kDistLogistic);
  d->Mom(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  // The test asks only for some error code, so the two estimators are free to refuse constant data
  // for different reasons.
  EXPECT_NE(d->CalcError(), 0);
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_NE(d->CalcError(), 0);
}

// The likelihood fits reach the log-likelihood of scipy's fits: within the
// default accuracy's reach (relative 3e-5 of about 1.4 n), and closely with
// a fine accuracy.
TEST(Logistic, LikelihoodFitsReachTheReferences) {
  for (const char* name :
       {"logistic_plain", "logistic_zero_likelihood", "logistic_offset", "logistic_centred"}) {
    const std::vector<double> x = DataSet(name);
    const MleReference ref = Reference(name);
    const double n = static_cast<double>(x.size());
    // The committed reference belongs to the committed data.
    ASSERT_NEAR(LogLikelihood(x, ref.parameters[0], ref.parameters[1]), ref.logLikelihood,
                1e-8 * n);
    for (double accuracy : {0.0, 1e-9}) {
      DocPtr doc = NewDoc(x);
      doc->FitAccuracy(accuracy);
      DistPtr d = NewDist(kDistLogistic);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << name << " " << LastError(*d);
      const double ll = LogLikelihood(x, d->P1(), d->P2());
      // The default fit may fall short by 3e-5 * 1.4 n, about 4.2e-5 n, so 1e-4 n leaves roughly a
      // factor of two. The check is one-sided because a fit above the reference is welcome.
      const double slack = accuracy > 0 ? 1e-7 * n : 1e-4 * n;
      EXPECT_GE(ll, ref.logLikelihood - slack) << name << " accuracy " << accuracy;
      // The likelihood is flat at its maximum, so a small shortfall there allows a much larger
      // error in the parameters; they are compared for the fine accuracy only. Both tolerances are
      // in units of the scale, since a location may lie near 0.
      if (accuracy > 0) {
        EXPECT_NEAR(d->P1(), ref.parameters[0], 1e-4 * ref.parameters[1]) << name;
        EXPECT_NEAR(d->P2(), ref.parameters[1], 1e-4 * ref.parameters[1]) << name;
      }
    }
  }
}

// Data with a mean of exactly 0 whose likelihood location lies well left of
// it: the simplex must move the location away from its start at 0.
TEST(Logistic, CentredDataFitTheirLocationAndScale) {
  const std::vector<double> x = DataSet("logistic_centred");
  DocPtr doc = NewDoc(x);
  ASSERT_EQ(doc->InputMean(), 0.0);
  const MleReference ref = Reference("logistic_centred");
  // Guards the data set's purpose: the reference location must lie more than a tenth of a scale
  // below 0. A fit stuck at 0 would then miss even the coarser tolerance below, a hundredth of a
  // scale, by over ten times.
  ASSERT_LT(ref.parameters[0], -0.1 * ref.parameters[1]);
  for (double accuracy : {0.0, 1e-9}) {
    doc->FitAccuracy(accuracy);
    DistPtr d = NewDist(kDistLogistic);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
    const double close = (accuracy > 0 ? 1e-4 : 1e-2) * ref.parameters[1];
    EXPECT_NEAR(d->P1(), ref.parameters[0], close) << accuracy;
    EXPECT_NEAR(d->P2(), ref.parameters[1], close) << accuracy;
  }
}

TEST(Logistic, LikelihoodFitReportsAndCancels) {
  DocPtr doc = NewDoc(DataSet("logistic_plain"));
  DistPtr d = NewDist(kDistLogistic);
  StatusRecorder status(d.get());
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  ASSERT_GE(status.Texts().size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this asks that the first
  // report begins with the law's name and an opening bracket.
  EXPECT_EQ(status.Texts()[0].rfind("Logistic(", 0), 0u) << status.Texts()[0];

  status.CancelOnReport(d.get());
  d->Mle(doc.get());
  status.CancelOnReport(nullptr);
  // The same object has just been fitted with success, so the cancelled run must also take back
  // the earlier EstimateDone.
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  // Clears the cancel request on the distribution itself, which is separate from telling the
  // recorder to stop cancelling.
  d->UserCancel(false);
  d->GetStatus(nullptr);
}

TEST(Logistic, VariatesFollowTheLaw) {
  DistPtr d = NewDist(kDistLogistic, 4.0, 0.5);
  RannumPtr gen(CreateRannum(0));
  std::vector<double> out(4000);
  ASSERT_EQ(d->Variates(out.data(), static_cast<int>(out.size()), gen.get(), 3), 1);
  const logistic_distribution<double> law(4.0, 0.5);
  // For a correct sampler the p-value is about uniform on 0 to 1, so the low bound of 0.001
  // rejects only a gross mismatch with the law.
  EXPECT_GT(KsPValue(out, [&](double v) { return boost::math::cdf(law, v); }), 0.001);
  // Asking for no values counts as success, with the same result 1 as a full draw.
  EXPECT_EQ(d->Variates(out.data(), 0, gen.get(), 3), 1);
}

}  // namespace
