// Runs tests above and below the median, the turning-point test and the
// autocorrelation.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/numscan.h"

#include "support.h"

namespace {

// Published standard normal quantile at 0.975.
constexpr double kZ975 = 1.959963984540054;

// Equal neighbours count once: 1, 2, 2, 3, 1 becomes 1, 2, 3, 1, which has four points and one
// turn, at 3.
TEST(RunsTest, TurningPointsCollapseTies) {
  DocPtr doc = NewDoc({1, 2, 2, 3, 1});
  doc->Calculate(kCalcRuns);
  ASSERT_TRUE(doc->IsState(kStateRuns));
  EXPECT_EQ(doc->Ntpoints(), 4);
  EXPECT_EQ(doc->Nturnings(), 1);
}

// Zeros and ones in turn have median 0.5, so every value starts a new run: 20 runs where 2 * 10 *
// 10 / 20 + 1 = 11 are expected. That is about 4.1 standard deviations off, beyond the 1.96 limit,
// so the result is false.
TEST(RunsTest, AlternatingSeries) {
  std::vector<double> v;
  for (int i = 0; i < 20; ++i) v.push_back(i % 2);
  DocPtr doc = NewDoc(v);
  doc->Calculate(kCalcRuns);
  ASSERT_TRUE(doc->IsState(kStateRuns));
  EXPECT_EQ(doc->Nabove(), 10);
  EXPECT_EQ(doc->Nbelow(), 10);
  EXPECT_EQ(doc->Nruns(), 20);
  const double sigma = std::sqrt(2.0 * 100 * (200 - 20) / (400.0 * 19));
  EXPECT_DOUBLE_EQ(doc->Medmean(), 11.0);
  EXPECT_NEAR(doc->Medsigma(), sigma, 1e-14);
  EXPECT_NEAR(doc->Medstat(), 9.0 / sigma, 1e-13);
  // No significance is set here, so this also fixes the default: 0.05, split over both tails.
  EXPECT_NEAR(doc->Medstatn(), kZ975, 1e-6);
  // erfc(z / sqrt(2)) is the two-sided tail probability of a standard normal z.
  EXPECT_NEAR(doc->Medpvalue(), std::erfc(9.0 / sigma / std::sqrt(2.0)), 1e-6);
  EXPECT_FALSE(doc->Medresult());

  EXPECT_EQ(doc->Ntpoints(), 20);
  EXPECT_EQ(doc->Nturnings(), 18);
  // The variance of the number of turning points is (16n - 29) / 90, which is 291 / 90 for n = 20;
  // the mean is 2(n - 2) / 3 = 12. All 18 inner points turn, about 3.3 deviations too many.
  const double tsigma = std::sqrt(291.0 / 90);
  EXPECT_DOUBLE_EQ(doc->Turnmean(), 12.0);
  EXPECT_NEAR(doc->Turnsigma(), tsigma, 1e-14);
  EXPECT_NEAR(doc->Turnstat(), 6.0 / tsigma, 1e-13);
  EXPECT_NEAR(doc->Turnpvalue(), std::erfc(6.0 / tsigma / std::sqrt(2.0)), 1e-6);
  EXPECT_FALSE(doc->Turnresult());
}

TEST(RunsTest, MonotoneSeriesHasNoTurningPoint) {
  std::vector<double> v;
  for (int i = 0; i < 20; ++i) v.push_back(i * 1.5);
  DocPtr doc = NewDoc(v);
  // At 0.1 the two-sided limit becomes the 0.95 quantile, 1.645, checked below.
  doc->RunsSignificance(0.1);
  doc->Calculate(kCalcRuns);
  EXPECT_EQ(doc->Nturnings(), 0);
  EXPECT_DOUBLE_EQ(doc->Turnmean(), 12.0);
  EXPECT_NEAR(doc->Turnsigma(), 1.798147, 1e-6);
  EXPECT_NEAR(doc->Turnstatn(), 1.6448536269514722, 1e-6);
  // Runs: 10 below, then 10 above the median: two runs.
  EXPECT_EQ(doc->Nruns(), 2);
  // Two runs are too few rather than too many, so the difference from 11 is negative and its
  // absolute value is needed for the tail probability.
  EXPECT_NEAR(doc->Medpvalue(), std::erfc(std::fabs(2 - 11.0) / doc->Medsigma() / std::sqrt(2.0)),
              1e-6);
  EXPECT_FALSE(doc->Medresult());
}

TEST(RunsTest, SmallCountsKeepThePreviousTestValues) {
  DocPtr doc = NewDoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // Marker values that a calculation would not give, since expected counts are not negative. If
  // they are still there afterwards, the tests were skipped and wrote nothing, while the counts
  // were filled in all the same.
  doc->Medmean(-1);
  doc->Medresult(true);
  doc->Turnmean(-2);
  doc->Turnresult(true);
  doc->Calculate(kCalcRuns);  // 12 retained values, 6 above and 6 below
  EXPECT_EQ(doc->Ntpoints(), 12);
  EXPECT_EQ(doc->Nabove(), 6);
  EXPECT_EQ(doc->Nbelow(), 6);
  EXPECT_EQ(doc->Nruns(), 2);
  EXPECT_EQ(doc->Medmean(), -1);
  EXPECT_TRUE(doc->Medresult());
  EXPECT_EQ(doc->Turnmean(), -2);
  EXPECT_TRUE(doc->Turnresult());

  // Ten values below the median, two equal to it and nine above. One side with nine is enough to
  // skip the test, although AlternatingSeries shows it carried out with ten on each side.
  std::vector<double> nineAbove;
  for (int i = 0; i < 10; ++i) nineAbove.push_back(-1 - i);
  nineAbove.push_back(0);
  nineAbove.push_back(0);
  for (int i = 0; i < 9; ++i) nineAbove.push_back(1 + i);
  DocPtr other = NewDoc(nineAbove);  // median 0, skipped
  other->Medmean(-1);
  other->Calculate(kCalcRuns);
  EXPECT_EQ(other->Nabove(), 9);
  EXPECT_EQ(other->Nbelow(), 10);
  EXPECT_EQ(other->Medmean(), -1);
}

// Every value equals the median, so none lies above or below it. This still counts as one run and
// one point after ties collapse, and it is no error.
TEST(RunsTest, ConstantData) {
  DocPtr doc = NewDoc(std::vector<double>(25, 3.0));
  doc->Calculate(kCalcRuns);
  ASSERT_TRUE(doc->IsState(kStateRuns));
  EXPECT_EQ(doc->Nabove(), 0);
  EXPECT_EQ(doc->Nbelow(), 0);
  EXPECT_EQ(doc->Nruns(), 1);
  EXPECT_EQ(doc->Ntpoints(), 1);
  EXPECT_FALSE(doc->MedError());
  EXPECT_FALSE(doc->TurnError());
}

TEST(Autocorrelation, MatchesReferenceTable) {
  for (const char* name : {"ar24", "ar300", "walk6000"}) {
    SCOPED_TRACE(name);
    DocPtr doc = NewDoc(ReadNumbers(std::string("acf_") + name + ".txt"));
    // The reference file holds pairs "lag coefficient".
    std::istringstream in(ReadText(std::string("acf_") + name + "_ref.txt"));
    doc->Calculate(kCalcCorrelation);
    ASSERT_TRUE(doc->IsState(kStateCorrelation));
    EXPECT_FALSE(doc->CorrError());
    // Lags run from 1 to a fifth of the series length, for instance 60 for 300 values.
    const int lags = doc->Size() / 5;
    // Both extremes start from 0, as in the document: MaxCorr does not go below 0 and MinCorr does
    // not go above it.
    double lo = 0.0;
    double hi = 0.0;
    int k = 0;
    std::string lagText;
    std::string coefText;
    // The lag text is read only to step past it; the expected lag comes from k, because index k
    // holds lag k + 1.
    while (in >> lagText >> coefText) {
      double want = 0.0;
      ASSERT_TRUE(ScanReal(coefText.c_str(), &want, nullptr));
      EXPECT_EQ(doc->CorrPosts(k), k + 1);
      EXPECT_NEAR(doc->CorrBuckets(k), want, 1e-12) << k + 1;
      lo = std::min(lo, want);
      hi = std::max(hi, want);
      ++k;
    }
    EXPECT_EQ(k, lags);
    EXPECT_NEAR(doc->MinCorr(), lo, 1e-12);
    EXPECT_NEAR(doc->MaxCorr(), hi, 1e-12);
    double buf[1];
    // Asks for one entry more than the table has. The buffer holds a single double, so the refusal
    // has to come before anything is copied.
    EXPECT_EQ(doc->CorrBuckets(buf, lags + 1), nullptr);
  }
}

// The coefficients do not depend on the scale of the data, also where the
// products of the deviations would pass the largest double (the direct sums
// of a short series and the transform of a long one).
TEST(Autocorrelation, HoldsAtAnyScale) {
  for (int n : {300, 6000}) {
    std::vector<double> base;
    double x = 0.0;
    for (int i = 0; i < n; ++i) {
      // Each value keeps 0.6 of the one before and adds the fractional part of a large sine, less
      // one half. This gives a correlated series that looks random but is the same on each run.
      x = 0.6 * x + std::sin(i * 12.9898) * 43758.5453 - std::floor(std::sin(i * 12.9898) * 43758.5453) - 0.5;
      base.push_back(x);
    }
    DocPtr plain = NewDoc(base);
    plain->Calculate(kCalcCorrelation);
    ASSERT_TRUE(plain->IsState(kStateCorrelation));
    // Multiplying by a power of two changes only the exponent, so that scaling is exact; 1e150
    // also rounds each value a little.
    for (double factor : {std::ldexp(1.0, 500), 1e150}) {
      SCOPED_TRACE(std::to_string(n) + " " + std::to_string(factor));
      std::vector<double> scaled;
      for (double v : base) scaled.push_back(v * factor);
      DocPtr doc = NewDoc(scaled);
      doc->Calculate(kCalcCorrelation);
      ASSERT_TRUE(doc->IsState(kStateCorrelation));
      for (int j = 0; j < n / 5; j += 7) EXPECT_NEAR(doc->CorrBuckets(j), plain->CorrBuckets(j), 1e-12) << j;
      EXPECT_NEAR(doc->MaxCorr(), plain->MaxCorr(), 1e-12);
    }
  }
}

TEST(Autocorrelation, ShortAndConstantSeries) {
  // A fifth of four values is no lag at all. The calculation still counts as done, but there is no
  // entry to copy.
  DocPtr four = NewDoc({1, 2, 3, 4});
  four->Calculate(kCalcCorrelation);
  EXPECT_TRUE(four->IsState(kStateCorrelation));
  double buf[1];
  EXPECT_EQ(four->CorrPosts(buf, 1), nullptr);

  DocPtr constant = NewDoc(std::vector<double>(24, 7.0));
  constant->Calculate(kCalcCorrelation);
  ASSERT_TRUE(constant->IsState(kStateCorrelation));
  // Constant data have no variance to divide by; the four coefficients must be reported as 0, not
  // as an undefined number.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(constant->CorrBuckets(j), 0.0);
  EXPECT_EQ(constant->MaxCorr(), 0.0);
  EXPECT_EQ(constant->MinCorr(), 0.0);

  // The only coefficient of this series is negative: MaxCorr stays 0.
  DocPtr alt = NewDoc({-1, 1, -1, 1, -1});
  // Five values give one lag. The deviations from the mean -0.2 are -0.8 and 1.2, so the usual
  // estimate is -3.84 / 4.8 = -0.8.
  alt->Calculate(kCalcCorrelation);
  ASSERT_LT(alt->CorrBuckets(0), 0.0);
  EXPECT_EQ(alt->MaxCorr(), 0.0);
}

tallyDoc* g_cancelDoc = nullptr;
std::vector<std::string> g_status;
// Records each text and cancels at index 2, the third lag. A null text is replaced first, because
// a std::string cannot be built from a null pointer.
void CancelAtThirdLag(char* text) {
  g_status.push_back(text == nullptr ? "(null)" : text);
  if (g_status.back() == "Rho[2]") g_cancelDoc->UserCancel(true);
}

TEST(Autocorrelation, StatusTextsAndCancel) {
  std::vector<double> v = ReadNumbers("acf_ar300.txt");
  DocPtr doc = NewDoc(v);
  g_cancelDoc = doc.get();
  g_status.clear();
  doc->GetStatus(&CancelAtThirdLag);
  doc->Calculate(kCalcCorrelation);
  EXPECT_FALSE(doc->IsState(kStateCorrelation));
  EXPECT_TRUE(doc->CorrError());
  EXPECT_EQ(g_status, (std::vector<std::string>{"Rho[0]", "Rho[1]", "Rho[2]"}));
  // The cancel takes effect after the lag being reported: index 2 is still stored, and the entries
  // from 3 on stay 0.
  EXPECT_NE(doc->CorrBuckets(2), 0.0);
  EXPECT_EQ(doc->CorrBuckets(3), 0.0);
  EXPECT_EQ(doc->CorrPosts(3), 0.0);

  // The next run clears the cancel flag and completes.
  doc->GetStatus(nullptr);
  doc->Calculate(kCalcCorrelation);
  EXPECT_TRUE(doc->IsState(kStateCorrelation));
  EXPECT_FALSE(doc->CorrError());
  // 300 values give 60 lags, so index 59 is the last one.
  EXPECT_EQ(doc->CorrPosts(59), 60.0);
}

}  // namespace
