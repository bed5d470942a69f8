// The sums behind the gamma-family likelihood fits: the likelihood per point
// at large shapes, and the sums over the points relative to the spread,
// which keep their digits where the location lies far below the points.
#include <gtest/gtest.h>

#include <boost/math/special_functions/gamma.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "distributions/continuous/gamma_services.h"
#include "support.h"

namespace {

// a ln a - a - ln Gamma(a) against Boost's log-gamma in long double where
// the three terms keep enough digits there (up to 10 to the digits of the
// library's own log-gamma, from the Stirling series above), and against the
// step to a + 1, (a + 1) ln(1 + 1 / a) - 1, where they do not.
TEST(GammaSums, StirlingGapAgainstLogGamma) {
  const struct {
    double a;
    double tolerance;
  } cases[] = {{1e-3, 1e-10}, {0.5, 1e-10}, {1.0, 1e-10}, {2.5, 1e-10}, {9.99, 1e-10},
               {10.01, 5e-14}, {37.5, 5e-14}, {1e3, 1e-13}, {1e4, 1e-13}};
  for (const auto& c : cases) {
    const long double x = c.a;
    const long double expected = x * std::log(x) - x - boost::math::lgamma(x);
    EXPECT_NEAR(GammaStirlingGap(c.a), static_cast<double>(expected), c.tolerance) << c.a;
  }
  for (const double a : {20.0, 1e5, 1e6, 1e8}) {
    const long double x = a;
    const long double step = (x + 1) * std::log1p(1 / x) - 1;
    // The difference of two values of size ln a / 2 carries their roundings.
    EXPECT_NEAR(GammaStirlingGap(a + 1.0) - GammaStirlingGap(a), static_cast<double>(step),
                1e-15 * std::log(a))
        << a;
  }
}

// sum ln((x - m) / S'), sum z / d and sum (z / d)^2 (S = mean - m, S' the
// same from the points' mean to the last digit, d = x - m, z = x - mean)
// against long double sums, from a location just below the smallest value
// to a million spreads below it, where ln S - the mean of ln(x - m) (about
// sigma^2 / 2 S^2) would otherwise lose its digits.
TEST(GammaSums, SumsRelativeToTheSpreadKeepTheirDigits) {
  std::vector<double> x;
  for (int i = 0; i < 4000; ++i) x.push_back(10.0 + 2.0 * std::sin(0.7 * i) + 0.3 * std::cos(1.3 * i));
  DocPtr doc = NewDoc(x);
  GammaFitData fit(doc.get());
  const double mean = fit.Mean();
  long double exactMean = 0;
  for (const double v : x) exactMean += v;
  exactMean /= static_cast<long double>(x.size());
  double least = x[0];
  for (const double v : x) least = v < least ? v : least;
  for (const double below : {1e-9, 1e-3, 1.0, 1e2, 1e4, 1e6}) {
    const double m = least - below;
    GammaSums sums;
    ASSERT_TRUE(fit.SumsAt(m, &sums)) << below;
    const long double S = static_cast<long double>(mean) - m;
    // The logarithms are taken relative to the points' own mean (the
    // double mean is rounded), here to long double's digits.
    const long double exact = exactMean - m;
    long double logs = 0, ratios = 0, squares = 0;
    for (const double v : x) {
      const long double z = static_cast<long double>(v) - mean;
      const long double d = static_cast<long double>(v) - m;
      logs += std::log1p((static_cast<long double>(v) - exactMean) / exact);
      ratios += z / d;
      squares += (z / d) * (z / d);
    }
    // The ratios' terms near the mean lose what z / S loses to their sum's
    // cancellation.
    const double scale = below > 1.0 ? below : 1.0;
    EXPECT_NEAR(sums.spread, static_cast<double>(S), 1e-15 * static_cast<double>(S)) << below;
    EXPECT_NEAR(sums.logs, static_cast<double>(logs), 1e-11 * std::fabs(static_cast<double>(logs)))
        << below;
    EXPECT_NEAR(sums.ratios, static_cast<double>(ratios),
                1e-13 * scale * std::fabs(static_cast<double>(ratios)) + 1e-12)
        << below;
    EXPECT_NEAR(sums.squares, static_cast<double>(squares),
                1e-12 * std::fabs(static_cast<double>(squares)))
        << below;
  }
  // No likelihood at or above the smallest value.
  GammaSums sums;
  EXPECT_FALSE(fit.SumsAt(least, &sums));
}

// A thinned sample stands for all the points: its weights add up to their
// number, its weighted mean is theirs within the sampling of the middle,
// and it keeps the smallest and the largest.
TEST(GammaSums, ThinnedSampleStandsForThePoints) {
  std::vector<double> x;
  for (int i = 0; i < 40000; ++i) x.push_back(std::exp(0.5 * std::sin(0.37 * i) + std::sin(2.1 * i)));
  DocPtr doc = NewDoc(x);
  GammaFitData fit(doc.get());
  const std::unique_ptr<GammaFitData> thinned = fit.Thinned();
  ASSERT_NE(thinned, nullptr);
  EXPECT_LT(thinned->Size(), fit.Size() / 2);
  EXPECT_NEAR(thinned->Count(), fit.Count(), 1e-9 * fit.Count());
  EXPECT_NEAR(thinned->Mean(), fit.Mean(), 1e-2 * fit.Mean());
  double least = x[0], most = x[0], keptLeast = thinned->Points()[0], keptMost = keptLeast;
  for (const double v : x) {
    least = v < least ? v : least;
    most = v > most ? v : most;
  }
  for (const double v : thinned->Points()) {
    keptLeast = v < keptLeast ? v : keptLeast;
    keptMost = v > keptMost ? v : keptMost;
  }
  EXPECT_EQ(keptLeast, least);
  EXPECT_EQ(keptMost, most);
  // Few points are not thinned.
  DocPtr few = NewDoc(std::vector<double>(x.begin(), x.begin() + 5000));
  GammaFitData small(few.get());
  EXPECT_EQ(small.Thinned(), nullptr);
}

// The fit reads the document's values in place; its thinned samples keep
// their own. A denser sample comes where the points are so many that the
// sparse one takes fewer than one in kFarStride of the middle (above 1.25
// million): it too stands for all of them, keeps both ends and is the same
// each time it is asked for.
TEST(GammaSums, DenserSampleForVeryManyPoints) {
  std::vector<double> x;
  for (int i = 0; i < 2000000; ++i) {
    x.push_back(std::exp(0.5 * std::sin(0.37 * i) + std::sin(2.1 * i)));
  }
  const double least = *std::min_element(x.begin(), x.end());
  const double most = *std::max_element(x.begin(), x.end());
  DocPtr doc = NewDoc(x);
  GammaFitData fit(doc.get());
  EXPECT_EQ(fit.Points().data(), doc->InputValues().data());
  EXPECT_EQ(fit.Size(), static_cast<int>(x.size()));
  const std::unique_ptr<GammaFitData> sparse = fit.Thinned();
  const std::unique_ptr<GammaFitData> denser = fit.DenserThinned();
  ASSERT_NE(sparse, nullptr);
  ASSERT_NE(denser, nullptr);
  for (const GammaFitData* s : {sparse.get(), denser.get()}) {
    EXPECT_NE(s->Points().data(), doc->InputValues().data());
    EXPECT_NEAR(s->Count(), fit.Count(), 1e-9 * fit.Count());
    EXPECT_NEAR(s->Mean(), fit.Mean(), 1e-2 * fit.Mean());
    EXPECT_EQ(*std::min_element(s->Points().begin(), s->Points().end()), least);
    EXPECT_EQ(*std::max_element(s->Points().begin(), s->Points().end()), most);
  }
  EXPECT_LT(denser->Size(), fit.Size() / 20);
  const std::unique_ptr<GammaFitData> again = fit.DenserThinned();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(std::equal(again->Points().begin(), again->Points().end(),
                         denser->Points().begin(), denser->Points().end()));
  // Not for 1.25 million points (the sparse sample's stride kFarStride).
  DocPtr fewer = NewDoc(std::vector<double>(x.begin(), x.begin() + 1250000));
  GammaFitData notSo(fewer.get());
  EXPECT_NE(notSo.Thinned(), nullptr);
  EXPECT_EQ(notSo.DenserThinned(), nullptr);
}

}  // namespace

namespace {

// sum ln(x - m) over the points, in long double.
long double LogSum(const std::vector<double>& x, double m) {
  long double sum = 0;
  for (const double v : x) sum += std::log(static_cast<long double>(v) - m);
  return sum;
}

// The same from a fit's sums: logs + n ln(mean - m), the mean here the one
// the logarithms were taken about.
long double LogSumOf(const GammaSums& s, double count, double mean, double m) {
  return s.logs + count * std::log(static_cast<long double>(mean) - m);
}

}  // namespace

// A sample matched to the points at m0 answers their sums there, and near
// m0 their changes with the location far closer than the sample alone: its
// error, a smooth function of the location, is taken out to second order.
// Values of a gamma law of shape 3 from 1; the locations run from m0 (half
// a unit below the smallest value) to a tenth of that gap on either side.
TEST(GammaSums, SampleMatchedAtALocationFollowsThePointsNearIt) {
  std::mt19937_64 random(20261217);
  std::gamma_distribution<double> gamma(3.0, 2.0);
  std::vector<double> x(300000);
  for (double& v : x) v = 1.0 + gamma(random);
  DocPtr doc = NewDoc(x);
  GammaFitData fit(doc.get());
  const double least = *std::min_element(x.begin(), x.end());
  const double m0 = least - 0.5;
  const std::unique_ptr<GammaFitData> sample = fit.Thinned();
  ASSERT_NE(sample, nullptr);
  const std::unique_ptr<GammaFitData> matched = fit.MatchedAt(*sample, m0);
  ASSERT_NE(matched, nullptr);
  EXPECT_EQ(matched->Count(), fit.Count());
  EXPECT_EQ(matched->Mean(), fit.Mean());
  EXPECT_EQ(matched->Size(), sample->Size());

  // At m0: the points' own sums (from the long double ones, as above).
  long double exactMean = 0;
  for (const double v : x) exactMean += v;
  exactMean /= static_cast<long double>(x.size());
  GammaSums at;
  ASSERT_TRUE(matched->SumsAt(m0, &at));
  const long double refLogs = LogSum(x, m0) - x.size() * std::log(exactMean - m0);
  long double refRatios = 0, refSquares = 0;
  for (const double v : x) {
    const long double r = (static_cast<long double>(v) - fit.Mean()) / (v - m0);
    refRatios += r;
    refSquares += r * r;
  }
  EXPECT_NEAR(at.logs, static_cast<double>(refLogs), 1e-9 * std::fabs(static_cast<double>(refLogs)));
  EXPECT_NEAR(at.ratios, static_cast<double>(refRatios), 1e-9 * static_cast<double>(x.size()));
  EXPECT_NEAR(at.squares, static_cast<double>(refSquares),
              1e-9 * std::fabs(static_cast<double>(refSquares)));

  // Near m0: how sum ln(x - m) changes from m0, against the points'.
  GammaSums sampleAt0;
  ASSERT_TRUE(sample->SumsAt(m0, &sampleAt0));
  const long double points0 = LogSum(x, m0);
  const long double sample0 = LogSumOf(sampleAt0, sample->Count(), sample->Mean(), m0);
  const long double matched0 = LogSumOf(at, fit.Count(), static_cast<double>(exactMean), m0);
  double worstSample = 0.0, worstMatched = 0.0;
  for (const double u : {-0.05, -0.02, -0.005, 0.005, 0.02, 0.05}) {
    const double m = m0 + u;
    GammaSums s, t;
    ASSERT_TRUE(sample->SumsAt(m, &s));
    ASSERT_TRUE(matched->SumsAt(m, &t));
    const long double change = LogSum(x, m) - points0;
    const long double bySample = LogSumOf(s, sample->Count(), sample->Mean(), m) - sample0;
    const long double byMatched =
        LogSumOf(t, fit.Count(), static_cast<double>(exactMean), m) - matched0;
    worstSample = std::max(worstSample, static_cast<double>(std::fabs(bySample - change)));
    worstMatched = std::max(worstMatched, static_cast<double>(std::fabs(byMatched - change)));
  }
  // The sample alone is off by units of log-likelihood there; the matched
  // copy by what is left past the second order.
  EXPECT_GT(worstSample, 1.0);
  EXPECT_LT(worstMatched, 1e-3 * worstSample) << worstSample;
  // No sums where a point is not above m0.
  EXPECT_EQ(fit.MatchedAt(*sample, least), nullptr);
}
