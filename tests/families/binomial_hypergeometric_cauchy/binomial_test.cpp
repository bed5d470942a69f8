// The binomial family: estimators, the integer search and its messages,
// probability functions, moments and variates.
#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/discrete/dist_binomial.h"
#include "support.h"
#include "platform/msgbox.h"

namespace {

// The sum is 33 and the mean 3.3, the sample variance (divisor 9) is 20.1 / 9 = 67/30, and the
// largest value is 6. The expected numbers in the tests below rest on these, so changing a value
// here breaks them.
const std::vector<double> kExampleData = {1, 2, 2, 3, 3, 3, 4, 4, 5, 6};
// Six ones in ten give a mean of 0.6 and a sample variance of 2.4 / 9 = 4/15, so the moment
// estimate is p = 1 - (4/15) / 0.6 = 5/9.
const std::vector<double> kOnesAndZeros = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0};

// The search's message for a failed integer search.
constexpr int kSearchFailedId = 305;

// The using-declaration under public lets a test call the profile likelihood directly, without
// running a whole fit.
class ProbeBinomial : public DistBinomial {
 public:
  using DistBinomial::BinomialLikelihood;
};

// Mom takes n = mean / p = 3.3 / 0.32323 = 10.2 and stores the whole number 10, but leaves p as it
// was, so n * p is 3.23 and not the mean. Mle fits p to its whole n instead: 3.3 / 8 = 0.4125.
TEST(Binomial, EstimatesOfTheExampleData) {
  auto doc = NewDoc(kExampleData);
  auto d = NewDist(kDistBinomial);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 10.0);
  // p = 1 - var / mean with var = 67/30, mean 3.3.
  EXPECT_NEAR(d->P2(), 1.0 - (67.0 / 30.0) / 3.3, 1e-12);
  EXPECT_NEAR(d->P2(), 0.32323, 5e-6);

  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 8.0);
  EXPECT_DOUBLE_EQ(d->P2(), 0.4125);
  EXPECT_EQ(d->CalcError(), 0);
}

// With 1 as the largest value Mle settles on n = 1 and p = mean without reporting any status. Mom
// also ends on n = 1, from 0.6 / (5/9) = 1.08, but keeps its own p of 5/9.
TEST(Binomial, ZerosAndOnesNeedNoSearch) {
  auto doc = NewDoc(kOnesAndZeros);
  auto d = NewDist(kDistBinomial);
  StatusRecorder status(d.get());
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P2(), 0.6);
  EXPECT_TRUE(status.Texts().empty());

  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_NEAR(d->P2(), 5.0 / 9.0, 1e-12);
}

// The integer search ends on the whole n that maximises the profile
// likelihood, as an exhaustive evaluation with scipy finds it (small data
// use the table of counts, the large values the point-by-point sum).
TEST(Binomial, MleMatchesExhaustiveMaximisation) {
  int tested = 0;
  // A row holds the family name, the expected n and then the data, so the values start at field 2.
  // Rows of other families are skipped.
  for (const auto& row : ReadFields("profile_fits.csv", ',')) {
    if (row[0] != "binomial") continue;
    std::vector<double> data;
    for (std::size_t i = 2; i < row.size(); ++i) data.push_back(ToNumber(row[i]));
    auto doc = NewDoc(data);
    auto d = NewDist(kDistBinomial);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), ToNumber(row[1])) << "data set " << tested;
    // For a given n the likelihood is greatest at p = mean / n, so the product must return the
    // mean whatever n the search chose.
    EXPECT_NEAR(d->P2() * d->P1(), doc->InputMean(), 1e-9 * doc->InputMean());
    ++tested;
  }
  // Without this count a file with no binomial rows would let the test pass with nothing checked.
  EXPECT_EQ(tested, 4);
}

TEST(Binomial, ProfileLikelihoodDifferencesMatchBoost) {
  // The profile drops the terms -ln x!, so differences between two n agree
  // with the full log-likelihood.
  auto doc = NewDoc(kExampleData);
  ProbeBinomial d;
  auto full = [&](double n) {
    double sum = 0.0;
    // The same p = mean / n that the profile uses, with the example mean of 3.3 written out. The n
    // tried below are all above 6, the largest value, since a smaller n would give that value
    // probability 0.
    boost::math::binomial_distribution<double> law(n, 3.3 / n);
    for (double x : kExampleData) sum += std::log(boost::math::pdf(law, x));
    return sum;
  };
  for (double n : {7.0, 9.0, 15.0, 40.0}) {
    EXPECT_NEAR(d.BinomialLikelihood(n, doc.get()) - d.BinomialLikelihood(8.0, doc.get()),
                full(n) - full(8.0), 1e-9)
        << n;
  }
}

TEST(Binomial, EstimatorRefusals) {
  struct Case {
    std::vector<double> data;
    int mom;  // expected CalcError of Mom (0: success)
    int mle;
  };
  // The codes show which check comes first. The first set has mean 4.5 and variance below 4, so
  // Mle passes the variance test and stops at the negative value with 235. The second has mean 2.6
  // and variance above 16, so Mle stops at 234 while Mom already refuses the minimum with 203.
  const Case cases[] = {
      // A negative value: Mom refuses the minimum, Mle tests the variance first.
      {{-1, 5, 5, 5, 5, 6, 5, 5, 5, 5}, 203, 235},
      {{-5, 0, 9, 1, 7, 2, 8, 3, 0, 1}, 203, 234},
      // Variance above the mean.
      {{0, 0, 0, 1, 9, 2, 0, 7, 0, 1}, 202, 234},
  };
  for (const Case& c : cases) {
    auto doc = NewDoc(c.data);
    auto d = NewDist(kDistBinomial);
    d->Mom(doc.get());
    EXPECT_EQ(d->CalcError(), c.mom);
    EXPECT_FALSE(d->EstimateDone());
    d->Mle(doc.get());
    EXPECT_EQ(d->CalcError(), c.mle);
    EXPECT_FALSE(d->EstimateDone());
    // A refused fit must leave no half-made estimate behind in the parameters.
    EXPECT_EQ(d->P1(), 0.0);
  }
}

// 1, 2 and 4: mean and variance are both 7/3, and differ only by rounding.
// The moment estimate would be a number of trials of about 1e16 with p a
// rounding error: no fit. The viewer's parameters from such moments are
// refused the same way.
TEST(Binomial, MeanEqualToVarianceIsNoMomentFit) {
  auto doc = NewDoc({1, 2, 4});
  auto d = NewDist(kDistBinomial);
  d->Mom(doc.get());
  EXPECT_EQ(d->CalcError(), 202);
  EXPECT_FALSE(d->EstimateDone());
  auto e = NewDist(kDistBinomial, 10, 0.5);
  const double mean = doc->InputMean();
  const double sd = std::sqrt(doc->InputVariance());
  // Taking the root and squaring it again may land on either side of the mean. Only the side just
  // below it, where p comes out barely positive, is the case meant here.
  if (sd * sd < mean) {
    EXPECT_EQ(e->CalculateParameters(mean, sd, 0, 0, 2, false), 0);
    EXPECT_EQ(e->P1(), 10.0);
  }
  // The variance is short of the mean by a factor of about 2e-14, so p would be about 2e-14 and n
  // about 1.5e14. The refusal returns 0 and keeps the old pair of 10 and 0.5.
  EXPECT_EQ(e->CalculateParameters(3.0, std::sqrt(3.0) * (1.0 - 1e-14), 0, 0, 1, false), 0);
  EXPECT_EQ(e->P1(), 10.0);
  EXPECT_EQ(e->P2(), 0.5);
  // The likelihood (variance with divisor N, 14/9) has a fit.
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  // Walks the whole support of the fitted n. A NaN would fail both comparisons and so the test.
  for (double x = 0; x <= d->P1(); x += 1) {
    const double F = d->PointToProb(x, kFunctionCumulative);
    EXPECT_TRUE(F >= 0 && F <= 1) << x;
  }
}

// The mean is 1.1 and the variance with divisor N is 0.09, so p is about 0.918 and n about 1.2,
// which could not produce the value 2. With n raised to 2, p becomes 1.1 / 2 = 0.55.
TEST(Binomial, LargestValueBeyondTheMoments) {
  // Nine ones and a two: the moments put n below the largest value, so n is
  // that value.
  auto doc = NewDoc({1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
  auto d = NewDist(kDistBinomial);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_DOUBLE_EQ(d->P2(), 0.55);
}

// The variance is only about 31 against a mean of 3e9, so the data pass the variance test and the
// refusal comes from the search itself, as its error number shows.
TEST(Binomial, HugeValuesAreRefusedWithoutATable) {
  auto doc = NewDoc(
      {3e9, 3e9 + 10, 3e9 + 20, 3e9 + 5, 3e9 + 7, 3e9 + 1, 3e9 + 2, 3e9 + 9, 3e9 + 4, 3e9 + 3});
  auto d = NewDist(kDistBinomial);
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), kSearchFailedId);
}

TEST(Binomial, StatusAndCancel) {
  auto doc = NewDoc(kExampleData);
  auto d = NewDist(kDistBinomial);
  {
    // The recorder lives only in this block, so it is gone before the next one is set up on the
    // same distribution.
    StatusRecorder status(d.get());
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone());
    // An assertion that stops the test, because the next check reads element 0.
    ASSERT_FALSE(status.Texts().empty());
    // The first report is the lower end of the search: the largest value.
    EXPECT_EQ(status.Texts()[0], "Binomial(6., 0.55)");
  }
  {
    StatusRecorder status(d.get(), d.get(), 1);
    d->Mle(doc.get());
    EXPECT_FALSE(d->EstimateDone());
    EXPECT_EQ(d->CalcError(), 232);
    // The last reported pair stays.
    EXPECT_EQ(d->P1(), 6.0);
    EXPECT_DOUBLE_EQ(d->P2(), 0.55);
  }
  // Takes the cancel back, after which the same object completes a fit again.
  d->UserCancel(false);
  d->Mle(doc.get());
  EXPECT_TRUE(d->EstimateDone());
}

TEST(Binomial, FixedBoundsAreRefused) {
  auto doc = NewDoc(kExampleData);
  auto d = NewDist(kDistBinomial);
  // The log may already hold lines from elsewhere, so the checks count from its present length.
  const std::size_t before = LogMessages().size();
  d->MleBound(doc.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 241);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(LogMessages().size(), before);  // stored without a log line
  d->MomBound(doc.get(), -3.0);
  EXPECT_EQ(d->CalcError(), 241);
  EXPECT_FALSE(d->EstimateDone());
  ASSERT_EQ(LogMessages().size(), before + 1);
  EXPECT_EQ(LogMessages().back(),
            "GENERAL: arbitrary bounds not allowed on discrete distributions");
}

TEST(Binomial, ProbabilityFunctionsMatchBoost) {
  const double cases[][2] = {{10, 0.5}, {1, 0.3}, {25, 0.07}, {40, 0.93}, {300, 0.4}};
  for (const auto& c : cases) {
    auto d = NewDist(kDistBinomial, c[0], c[1]);
    boost::math::binomial_distribution<double> law(c[0], c[1]);
    for (double k = 0; k <= c[0]; k += 1) {
      const double pdf = boost::math::pdf(law, k);
      const double cdf = boost::math::cdf(law, k);
      const double tail = boost::math::cdf(boost::math::complement(law, k));
      // The tolerance is in effect purely relative: even 0.4^300, about 1e-119, lies far above the
      // added 1e-300. The sums below get a looser relative bound and an absolute 1e-14, needed at
      // k = n, where the upper tail is exactly 0.
      EXPECT_NEAR(d->PointToProb(k, kFunctionDensity), pdf, 1e-9 * pdf + 1e-300)
          << c[0] << " " << c[1] << " " << k;
      EXPECT_NEAR(d->PointToProb(k, kFunctionCumulative), cdf, 1e-6 * cdf + 1e-14) << c[0] << " " << c[1] << " " << k;
      EXPECT_NEAR(d->PointToProb(k, kFunctionUpperTail), tail, 1e-6 * tail + 1e-14)
          << c[0] << " " << c[1] << " " << k;
    }
  }
}

TEST(Binomial, ProbabilityFunctionsAtTheEdges) {
  auto d = NewDist(kDistBinomial, 10, 0.5);
  // In units of 1/1024 the mass at 5 is 252, the distribution function 638 and the upper tail 386.
  // The last two add up to 1024, so the tail is P(X > x) and leaves out x itself.
  EXPECT_NEAR(d->PointToProb(5, kFunctionDensity), 0.24609375, 1e-12);
  EXPECT_NEAR(d->PointToProb(5, kFunctionCumulative), 0.623046875, 1e-7);
  EXPECT_NEAR(d->PointToProb(5, kFunctionUpperTail), 0.376953125, 1e-7);
  // A point between two whole numbers answers 0 for all three functions, even for the distribution
  // function, which mathematically would be 0.623 at 5.5.
  const double expected[][4] = {
      // x, mass, distribution function, upper tail
      {5.5, 0, 0, 0},
      {-1, 0, 0, 1},
      {11, 0, 1, 0},
  };
  for (const auto& e : expected) {
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(d->PointToProb(e[0], kind), e[kind + 1]) << e[0];
  }
  // A function kind outside 0 to 2 answers 0 rather than failing.
  EXPECT_EQ(d->PointToProb(5, 3), 0.0);

  // Unusable parameters answer 0 and leave CalcError alone.
  for (const auto& bad : {std::pair{0.0, 0.5}, std::pair{10.0, 0.0}, std::pair{10.0, 1.0}}) {
    auto e = NewDist(kDistBinomial, bad.first, bad.second);
    // 77 is an arbitrary mark: finding it again afterwards shows that neither call wrote an error.
    e->CalcError(77);
    EXPECT_EQ(e->PointToProb(1, kFunctionDensity), 0.0);
    double x[3], y[3];
    EXPECT_EQ(e->PointGenerator(3, x, y, 0, 2, 0), -1);
    EXPECT_EQ(e->CalcError(), 77);
  }
}

TEST(Binomial, QuantilesAndGraphPoints) {
  auto d = NewDist(kDistBinomial, 10, 0.5);
  boost::math::binomial_distribution<double> law(10, 0.5);
  // The largest support point whose distribution function lies below p.
  for (double k = 1; k < 9; k += 1) {
    // Halfway between two steps of the distribution function, so rounding cannot move the answer.
    // For k = 5 the steps are 0.6230 and 0.8281 and p is 0.7256; the answer is 5, one less than
    // the usual quantile, which would be 6.
    const double mid = 0.5 * (boost::math::cdf(law, k) + boost::math::cdf(law, k + 1));
    EXPECT_EQ(d->ProbToPoint(mid, kFunctionCumulative), k) << k;
    EXPECT_EQ(d->ProbToPoint(1.0 - mid, kFunctionUpperTail), k) << k;
  }
  // A density has no inverse here, and the answer is 0.
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionDensity), 0.0);

  double x[6], y[6];
  // The start of -3 is moved up to 0, and the points then go up by 1. The upper end of 100 does
  // not stretch them.
  ASSERT_EQ(d->PointGenerator(6, x, y, -3, 100, 1), 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(x[i], i);
    EXPECT_NEAR(y[i], boost::math::cdf(law, i), 1e-7);
  }
  // A start of 9.2 moves to the next whole number, 10. The points run on past n, where the mass is
  // 0, and an upper end below the start does no harm.
  ASSERT_EQ(d->PointGenerator(3, x, y, 9.2, 0, 0), 0);
  EXPECT_EQ(x[0], 10);
  EXPECT_EQ(x[2], 12);
  EXPECT_NEAR(y[0], boost::math::pdf(law, 10), 1e-12);
  EXPECT_EQ(y[1], 0.0);
  ASSERT_EQ(d->PointGenerator(3, x, y, 9.2, 0, 2), 0);
  EXPECT_EQ(y[2], 0.0);
  EXPECT_EQ(d->PointGenerator(3, x, y, 0, 0, 5), -1);
}

TEST(Binomial, MomentsAndLimits) {
  auto d = NewDist(kDistBinomial, 10, 0.5);
  double mean, sd, skew, kurt;
  ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_DOUBLE_EQ(mean, 5.0);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(2.5));
  EXPECT_DOUBLE_EQ(skew, 0.0);
  // The excess kurtosis is (1 - 6pq) / (npq) = (1 - 1.5) / 2.5.
  EXPECT_DOUBLE_EQ(kurt, -0.2);

  for (const auto& c : {std::pair{7.0, 0.8}, std::pair{30.0, 0.1}}) {
    auto e = NewDist(kDistBinomial, c.first, c.second);
    boost::math::binomial_distribution<double> law(c.first, c.second);
    ASSERT_EQ(e->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, boost::math::mean(law), 1e-12);
    EXPECT_NEAR(sd, boost::math::standard_deviation(law), 1e-12);
    EXPECT_NEAR(skew, boost::math::skewness(law), 1e-12);
    EXPECT_NEAR(kurt, boost::math::kurtosis_excess(law), 1e-12);
  }

  // Without usable parameters the call returns 0 but still fills all four outputs, with DBL_MAX
  // for the kurtosis.
  auto fresh = NewDist(kDistBinomial);
  EXPECT_EQ(fresh->CalculateMoments(&mean, &sd, &skew, &kurt), 0);
  EXPECT_EQ(mean, 0.0);
  EXPECT_EQ(sd, 0.0);
  EXPECT_EQ(skew, 0.0);
  EXPECT_EQ(kurt, DBL_MAX);

  double lo, hi;
  NewDist(kDistBinomial, 2, 0.5)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, -0.5);
  // For n = 2 the limit is wider than n + 1 = 3, while for n = 10 below it is exactly n + 1.
  EXPECT_EQ(hi, 5.0);
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, -0.5);
  EXPECT_EQ(hi, 11.0);
}

TEST(Binomial, ParametersFromMoments) {
  for (int which = 1; which <= 4; ++which) {
    auto d = NewDist(kDistBinomial, 3, 0.9);
    // The variance is 2.25, so p = 1 - 2.25 / 3 = 0.25 and n = 3 / 0.25 = 12. The skewness and
    // kurtosis passed as 0 do not fit this law and have no influence, whichever moment is named as
    // edited.
    ASSERT_EQ(d->CalculateParameters(3, 1.5, 0, 0, which, false), 1) << which;
    EXPECT_EQ(d->P1(), 12.0);
    EXPECT_DOUBLE_EQ(d->P2(), 0.25);
  }
  auto d = NewDist(kDistBinomial, 3, 0.9);
  EXPECT_EQ(d->CalculateParameters(3, 2, 0, 0, 2, false), 0);  // variance above the mean
  EXPECT_EQ(d->P1(), 3.0);
  EXPECT_EQ(d->P2(), 0.9);

  // The viewer's update keeps the edited moment.
  auto e = NewDist(kDistBinomial, 12, 0.25);
  double mean = 4.0, sd = 1.5, skew = 0, kurt = 0;
  ASSERT_EQ(e->UpdateMoments(&mean, &sd, &skew, &kurt, 1, false), 1);
  EXPECT_EQ(mean, 4.0);
  EXPECT_DOUBLE_EQ(sd, 1.5);
  mean = 4.0;
  sd = 1.0;
  // Moments other than the edited one are replaced by those of the current parameters: the 4
  // passed in becomes 12 * 0.25 = 3, and the skewness is that of (12, 0.25). The first call has
  // therefore not changed the parameters of e.
  ASSERT_EQ(e->UpdateMoments(&mean, &sd, &skew, &kurt, 2, false), 1);
  EXPECT_EQ(mean, 3.0);
  EXPECT_EQ(sd, 1.0);
  EXPECT_NEAR(skew, 0.5 / std::sqrt(2.25), 1e-12);
  mean = 4.0;
  sd = 5.0;
  // The edited deviation gives a variance of 25, above the mean of 3, so no binomial law fits.
  EXPECT_EQ(e->UpdateMoments(&mean, &sd, &skew, &kurt, 2, false), 0);
}

TEST(Binomial, FullName) {
  auto d = NewDist(kDistBinomial, 5, 0.5);
  char text[131];
  d->FullName(text, 130, 3);
  EXPECT_STREQ(text, "Binomial(5., 0.5)");
}

// ---- variates ----

TEST(Binomial, VariatesFollowTheDistribution) {
  RannumPtr gen(CreateRannum(0));
  const double cases[][2] = {{8, 0.3}, {19, 0.6}, {20, 0.5}, {60, 0.2}, {500, 0.9}, {32767, 0.3}};
  int stream = 1;
  for (const auto& c : cases) {
    auto d = NewDist(kDistBinomial, c[0], c[1]);
    std::vector<double> out(3000);
    ASSERT_EQ(d->Variates(out.data(), static_cast<int>(out.size()), gen.get(), stream++), 1);
    boost::math::binomial_distribution<double> law(c[0], c[1]);
    const double p = KsPValue(
        out,
        [&](double x) {
          // Boost raises an error for a point outside 0 to n, so both ends are answered before it
          // is asked.
          if (x < 0) return 0.0;
          if (x >= c[0]) return 1.0;
          return boost::math::cdf(law, x);
        },
        true);
    EXPECT_GT(p, 0.001) << c[0] << " " << c[1];
  }
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST(Binomial, VariatesRefuseSilently) {
  TakeRecordedMessageBoxes();
  RannumPtr gen(CreateRannum(0));
  // In turn: p at 1, p at 0, a fractional n, an n that is too large (32767 is still accepted
  // above) and a negative n.
  const double cases[][2] = {{10, 1.0}, {10, 0.0}, {2.5, 0.5}, {40000, 0.5}, {-1, 0.5}};
  for (const auto& c : cases) {
    auto d = NewDist(kDistBinomial, c[0], c[1]);
    // The sevens show that a refused call, which returns 3, writes nothing to the buffer.
    double out[4] = {7, 7, 7, 7};
    EXPECT_EQ(d->Variates(out, 4, gen.get(), 0), 3) << c[0] << " " << c[1];
    for (double v : out) EXPECT_EQ(v, 7.0);
  }
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // No trials at all is a valid law, with its whole mass at 0, and so counts as success.
  auto zero = NewDist(kDistBinomial, 0, 0.5);
  double out[4] = {7, 7, 7, 7};
  EXPECT_EQ(zero->Variates(out, 4, gen.get(), 0), 1);
  for (double v : out) EXPECT_EQ(v, 0.0);
}

TEST(Binomial, WarningBoxWhenTheTableCannotBeBuilt) {
  TakeRecordedMessageBoxes();
  RannumPtr gen(CreateRannum(0));
  // p so small that 1 - p is 1: the Poisson proposal has mean 0.
  auto d = NewDist(kDistBinomial, 30, 1e-17);
  double out[4] = {7, 7, 7, 7};
  EXPECT_EQ(d->Variates(out, 4, gen.get(), 0), 3);
  for (double v : out) EXPECT_EQ(v, 7.0);
  auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "BINOMIAL: n,p are inappropriate or too large");
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_ICONEXCLAMATION));

  // A Poisson mean of a few millionths gives an empty table, which still
  // works: every variate is 0 (almost surely), and no box.
  auto tiny = NewDist(kDistBinomial, 20, 1e-7);
  std::vector<double> many(200, 7.0);
  EXPECT_EQ(tiny->Variates(many.data(), 200, gen.get(), 0), 1);
  for (double v : many) EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST(Binomial, InversionStaysInTheTable) {
  // Draws just below 1 send the inversion to the end of the Poisson table.
  const double nearOne = 1.0 - 1.0 / 16777216.0;
  for (const auto& c : {std::pair{20.0, 0.5}, std::pair{200.0, 0.05}, std::pair{50.0, 0.97}}) {
    // The scripted draws are used first, and real ones follow, so rejected proposals cannot
    // exhaust the script.
    ScriptedRannum gen({nearOne, 0.5, nearOne, 0.5, nearOne, nearOne, nearOne, 0.01},
                       ScriptedRannum::kThenRealDraws);
    auto d = NewDist(kDistBinomial, c.first, c.second);
    double out[5];
    ASSERT_EQ(d->Variates(out, 5, &gen, 3), 1);
    for (double v : out) {
      EXPECT_GE(v, 0.0);
      EXPECT_LE(v, c.first);
      // An index past the table's end could yield a stray number, so being whole is checked as
      // well as lying within 0 to n.
      EXPECT_EQ(v, std::floor(v));
    }
  }
}

}  // namespace
