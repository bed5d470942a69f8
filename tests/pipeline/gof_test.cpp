// The goodness-of-fit step with real families: test statistics against
// independent references, chi-squared cells and their merging, errors,
// progress and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <boost/math/special_functions/gamma.hpp>

#include "support.h"

namespace {

// The program adds each chosen distribution to all three lists.
void Choose(tallyDoc& doc, int index) {
  doc.momentList->Add(CreateDistribution(index));
  doc.mleList->Add(CreateDistribution(index));
  doc.gofList->Add(CreateDistribution(index));
}

// The steps a goodness-of-fit window asks for, in order.
void RunToGof(tallyDoc& doc) {
  doc.Calculate(kCalcHistograms);
  doc.Calculate(kCalcMoments);
  if (doc.MleEstimatesUsed()) doc.Calculate(kCalcMle);
  doc.Calculate(kCalcGof);
}

DocPtr TestingDoc(const std::vector<double>& data, std::initializer_list<int> indices) {
  DocPtr doc = NewDoc(data);
  for (int index : indices) Choose(*doc, index);
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);
  return doc;
}

void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

// The 5 % critical value of the two-sided statistic for n above 100 in
// Stephens' form: sqrt(ln(40) / 2) / (sqrt(n) + 0.12 + 0.11 / sqrt(n)).
double StephensCritical(double n) {
  return std::sqrt(std::log(40.0) / 2.0) / (std::sqrt(n) + 0.12 + 0.11 / std::sqrt(n));
}

TEST(GoodnessOfFit, ExponentialSampleMatchesReferenceStatistics) {
  const std::vector<double> data = ReadNumbers("exp200.txt");
  ASSERT_EQ(data.size(), 200u);
  const auto ref = ReadReference("gof_exp200.ref");
  for (const std::string tag : {"mle", "mom"}) {
    SCOPED_TRACE(tag);
    DocPtr doc = TestingDoc(data, {kDistExponential});
    doc->MleEstimatesUsed(tag == "mle");
    RunToGof(*doc);
    ASSERT_TRUE(doc->IsState(kStateGof));
    Distribution* e = doc->gofList->GetDistribution(kDistExponential);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->EstimateDone());
    ExpectRelative(e->P1(), ref.at(tag + "_min"), 1e-12, "minimum");
    ExpectRelative(e->P2(), ref.at(tag + "_beta"), 1e-12, "beta");

    EXPECT_FALSE(e->Kserr());
    EXPECT_NEAR(e->Ksstat(), ref.at(tag + "_ks"), 1e-9);
    EXPECT_NEAR(e->Ksstatn(), StephensCritical(200.0), 1e-6);
    EXPECT_EQ(e->Ksresult(), e->Ksstatn() >= e->Ksstat());
    EXPECT_GT(e->Kspvalue(), 0.0);
    EXPECT_LE(e->Kspvalue(), 1.0);

    EXPECT_FALSE(e->Aderr());
    EXPECT_EQ(e->Adpoints(), static_cast<int>(ref.at(tag + "_adpoints")));
    EXPECT_NEAR(e->Adstat(), ref.at(tag + "_ad"), 1e-9);
    EXPECT_NEAR(e->Adstatn(), 2.492, 2e-3);  // the asymptotic 5 % point
    EXPECT_EQ(e->Adresult(), e->Adstatn() >= e->Adstat());
  }
}

TEST(GoodnessOfFit, AndersonDarlingKeepsItsDigitsWhereProductsOfTheDistributionFunctionUnderflow) {
  // Seven values next to the minimum 1e-300, where the distribution
  // function lies between 1e-300 and 1e-9, and 3000 values with ties: any
  // product of the distribution function values leaves the doubles, and
  // S / m - m cancels four digits. The reference is summed in 60-digit
  // decimal arithmetic.
  const std::vector<double> data = ReadNumbers("exp_underflow3007.txt");
  ASSERT_EQ(data.size(), 3007u);
  const auto ref = ReadReference("gof_underflow.ref");
  DocPtr doc = TestingDoc(data, {kDistExponential});
  doc->MleEstimatesUsed(true);
  RunToGof(*doc);
  ASSERT_TRUE(doc->IsState(kStateGof));
  Distribution* e = doc->gofList->GetDistribution(kDistExponential);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->EstimateDone());
  ExpectRelative(e->P1(), ref.at("min"), 1e-15, "minimum");
  ExpectRelative(e->P2(), ref.at("beta"), 1e-14, "beta");
  EXPECT_FALSE(e->Aderr());
  // The value at the minimum has F = 0 and is left out.
  EXPECT_EQ(e->Adpoints(), static_cast<int>(ref.at("adpoints")));
  ExpectRelative(e->Adstat(), ref.at("ad"), 1e-13, "Anderson-Darling statistic");
}

TEST(GoodnessOfFit, ChiSquaredCellsMatchAPortOfTheMergingRules) {
  const std::vector<double> data = ReadNumbers("exp100.txt");
  ASSERT_EQ(data.size(), 100u);
  const auto ref = ReadReference("chi_exp100.ref");
  struct Case {
    const char* key;
    int intervalType;
    int intervals;
  };
  // Equal-probability cells: 8 cells of 12.5; 30 asked for give 20 cells
  // of 5. Histogram cells: the thin upper tail merges.
  const Case cases[] = {{"equal8", 1, 8}, {"equal30", 1, 30}, {"hist8", 0, 8}, {"hist12", 0, 12}};
  DocPtr doc = TestingDoc(data, {kDistExponential});
  doc->IntervalBox(4);
  for (const Case& c : cases) {
    const std::string key = c.key;
    SCOPED_TRACE(key);
    doc->IntervalType(c.intervalType);
    doc->Intervals(c.intervals);
    doc->ClearState(kStateIntervals);
    RunToGof(*doc);
    ASSERT_TRUE(doc->IsState(kStateGof));
    Distribution* e = doc->gofList->GetDistribution(kDistExponential);
    ASSERT_FALSE(e->Chierr());
    EXPECT_EQ(e->Chibins(), static_cast<int>(ref.at(key + "_bins")));
    ExpectRelative(e->Chisquared(), ref.at(key + "_stat"), 1e-9, "statistic");
    EXPECT_EQ(e->Chidf(), e->Chibins() - 1);
    ExpectRelative(e->Chisquareddf(), ref.at(key + "_critical"), 1e-5, "critical value");
    EXPECT_NEAR(e->Chipvalue(), ref.at(key + "_pvalue"), 1e-6);
    EXPECT_EQ(e->Chiresult(), e->Chisquareddf() >= e->Chisquared());
    // n = 100: the exact distribution of the two-sided statistic.
    EXPECT_NEAR(e->Ksstat(), ref.at("ks"), 1e-9);
    EXPECT_NEAR(e->Kspvalue(), ref.at("kspvalue"), 1e-6);
  }
}

TEST(GoodnessOfFit, ValuesOnEqualProbabilityEdgesCountInTheCellAbove) {
  // The uniform law on [0, 8] (the minimum and maximum) cut into 8 cells has
  // its edges at the whole numbers 0 to 7, where the tied values lie: value
  // k counts in cell k, and the maximum 8 in the last cell with the 7s.
  const int copies[9] = {6, 7, 5, 6, 8, 4, 5, 6, 3};
  std::vector<double> data;
  for (int k = 0; k < 9; ++k) data.insert(data.end(), static_cast<std::size_t>(copies[k]), k);
  DocPtr doc = TestingDoc(data, {kDistUniform});
  doc->IntervalBox(4);
  doc->IntervalType(1);
  doc->Intervals(8);
  doc->ClearState(kStateIntervals);
  RunToGof(*doc);
  ASSERT_TRUE(doc->IsState(kStateGof));
  Distribution* e = doc->gofList->GetDistribution(kDistUniform);
  ASSERT_EQ(e->P1(), 0.0);
  ASSERT_EQ(e->P2(), 8.0);
  ASSERT_FALSE(e->Chierr());
  EXPECT_EQ(e->Chibins(), 8);
  // Observed 6 7 5 6 8 4 5 9 against 50 / 8 = 6.25 each: the squared
  // deviations sum to 19.5.
  EXPECT_NEAR(e->Chisquared(), 19.5 / 6.25, 1e-12);
}

TEST(GoodnessOfFit, DiscreteCellsKsLeftLimitAndNoAndersonDarling) {
  const std::vector<double> data = ReadNumbers("poisson100.txt");
  const auto ref = ReadReference("gof_poisson100.ref");
  DocPtr doc = TestingDoc(data, {kDistPoisson});
  for (int type : {0, 1}) {
    const std::string key = type == 0 ? "first" : "second";
    SCOPED_TRACE(key);
    doc->IntervalType(type);
    doc->ClearState(kStateGof);
    RunToGof(*doc);
    ASSERT_TRUE(doc->IsState(kStateGof));
    Distribution* e = doc->gofList->GetDistribution(kDistPoisson);
    ExpectRelative(e->P1(), ref.at("lambda"), 1e-12, "lambda");
    ASSERT_FALSE(e->Chierr());
    EXPECT_EQ(e->Chibins(), static_cast<int>(ref.at(key + "_bins")));
    // The distribution function comes from the incomplete gamma function.
    ExpectRelative(e->Chisquared(), ref.at(key + "_stat"), 1e-6, "statistic");
    EXPECT_NEAR(e->Chipvalue(), ref.at(key + "_pvalue"), 1e-6);
    EXPECT_FALSE(e->Kserr());
    EXPECT_NEAR(e->Ksstat(), ref.at("ks"), 1e-6);
    EXPECT_NEAR(e->Kspvalue(), ref.at("kspvalue"), 1e-5);
    EXPECT_TRUE(e->Aderr());
    EXPECT_EQ(e->AdCalcError(), 401.0);
  }
}

TEST(GoodnessOfFit, TestsThatCannotBeMadeReportTheirReason) {
  // 12 values in equal-probability cells: only 2 cells.
  std::vector<double> twelve = ReadNumbers("exp100.txt");
  twelve.resize(12);
  DocPtr doc = TestingDoc(twelve, {kDistExponential});
  RunToGof(*doc);
  ASSERT_TRUE(doc->IsState(kStateGof));
  Distribution* e = doc->gofList->GetDistribution(kDistExponential);
  EXPECT_TRUE(e->Chierr());
  EXPECT_EQ(e->ChiCalcError(), 376.0);
  EXPECT_EQ(e->Chibins(), 5);  // untouched
  EXPECT_EQ(e->Chisquared(), 0.0);
  EXPECT_FALSE(e->Kserr());
  EXPECT_FALSE(e->Aderr());

  // An entry without a known type: no chi-squared cells, no
  // Anderson-Darling test.
  doc->mleList->GetDistribution(kDistExponential)->Type(0);
  doc->ClearState(kStateMle);
  RunToGof(*doc);
  ASSERT_TRUE(doc->IsState(kStateGof));
  e = doc->gofList->GetDistribution(kDistExponential);
  EXPECT_EQ(e->ChiCalcError(), 375.0);
  EXPECT_EQ(e->AdCalcError(), 401.0);
  EXPECT_FALSE(e->Kserr());

  // Every value where the fitted distribution function is 0 or 1: the
  // Anderson-Darling test has no point to use.
  std::vector<double> edges(999, 0.0);
  edges.push_back(1.0e6);
  doc = TestingDoc(edges, {kDistExponential});
  RunToGof(*doc);
  ASSERT_TRUE(doc->IsState(kStateGof));
  e = doc->gofList->GetDistribution(kDistExponential);
  ASSERT_TRUE(e->EstimateDone());
  EXPECT_TRUE(e->Aderr());
  EXPECT_EQ(e->AdCalcError(), 402.0);
  EXPECT_EQ(e->Adpoints(), 0);
  char text[256];
  doc->GetErrorMessage(402, text, sizeof text);
  EXPECT_EQ(std::string(text).rfind("GOODNESS OF FIT: ", 0), 0u) << text;
}

TEST(GoodnessOfFit, EntriesNotEstimatedAreNeitherTestedNorChanged) {
  DocPtr doc = TestingDoc(ReadNumbers("poisson100.txt"), {kDistExponential, kDistPoisson});
  doc->FixedBoundUsed(true);
  doc->FixedBound(1.0e6);  // above the data: the exponential refuses
  RunToGof(*doc);
  ASSERT_TRUE(doc->IsState(kStateGof));
  Distribution* refused = doc->gofList->GetDistribution(kDistExponential);
  EXPECT_FALSE(refused->EstimateDone());
  EXPECT_EQ(refused->CalcError(), 255);
  EXPECT_TRUE(refused->Kserr());
  EXPECT_TRUE(refused->Aderr());
  EXPECT_TRUE(refused->Chierr());
  EXPECT_EQ(refused->Ksstat(), 0.0);
  Distribution* fitted = doc->gofList->GetDistribution(kDistPoisson);
  EXPECT_FALSE(fitted->Kserr());
  EXPECT_GT(fitted->Ksstat(), 0.0);
}

TEST(GoodnessOfFit, RunsOnlyWithItsPrerequisites) {
  DocPtr doc = TestingDoc(ReadNumbers("exp100.txt"), {kDistExponential});
  doc->Calculate(kCalcHistograms);
  doc->Calculate(kCalcMoments);
  doc->Calculate(kCalcGof);  // the likelihood estimates are missing
  EXPECT_FALSE(doc->IsState(kStateGof));
  doc->Calculate(kCalcMle);
  doc->Calculate(kCalcGof);
  ASSERT_TRUE(doc->IsState(kStateGof));
  Distribution* tested = doc->gofList->GetDistribution(kDistExponential);
  doc->ClearState(kStateHistograms);
  doc->Calculate(kCalcGof);
  EXPECT_FALSE(doc->IsState(kStateGof));
  EXPECT_EQ(doc->gofList->GetDistribution(kDistExponential), tested);
}

tallyDoc* g_gofDoc = nullptr;
int g_nulls = 0;
int g_cancelAtNull = -1;

void NullCountingCallback(char* text) {
  if (text != nullptr) return;
  if (++g_nulls == g_cancelAtNull) g_gofDoc->UserCancel(true);
}

TEST(GoodnessOfFit, ProgressAndCancel) {
  DocPtr doc = TestingDoc(ReadNumbers("poisson100.txt"),
                          {kDistExponential, kDistPoisson, kDistGeometric});
  g_gofDoc = doc.get();
  doc->GetStatus(&NullCountingCallback);
  doc->Calculate(kCalcHistograms);
  doc->Calculate(kCalcMle);

  // One empty status text after each tested entry; a cancel there stops
  // the step.
  g_nulls = 0;
  g_cancelAtNull = 1;
  doc->Calculate(kCalcGof);
  g_cancelAtNull = -1;
  EXPECT_EQ(g_nulls, 1);
  EXPECT_FALSE(doc->IsState(kStateGof));
  for (Distribution* e : Entries(doc->gofList)) {
    EXPECT_FALSE(e->EstimateDone()) << e->Index();
    EXPECT_EQ(e->CalcError(), 232) << e->Index();
  }
  // The estimates themselves are intact and the next run tests them all.
  for (Distribution* e : Entries(doc->mleList)) EXPECT_TRUE(e->EstimateDone()) << e->Index();
  g_nulls = 0;
  doc->Calculate(kCalcGof);
  EXPECT_EQ(g_nulls, 3);
  ASSERT_TRUE(doc->IsState(kStateGof));
  for (Distribution* e : Entries(doc->gofList)) EXPECT_FALSE(e->Kserr()) << e->Index();

  // After the step no entry is current: a late cancel marks none of them.
  doc->UserCancel(true);
  for (Distribution* e : Entries(doc->gofList)) EXPECT_TRUE(e->EstimateDone()) << e->Index();
  doc->UserCancel(false);
  doc->GetStatus(nullptr);
}

TEST(GoodnessOfFit, WholePipelineRanksTheTrueFamilyFirst) {
  DocPtr doc = TestingDoc(ReadNumbers("exp200.txt"),
                          {kDistExtremeValueIA, kDistExponential, kDistExtremeValueIB});
  RunToGof(*doc);
  doc->Calculate(kCalcRankwise);
  ASSERT_TRUE(doc->IsState(0x1FF & ~0xC0));
  Distribution* best = doc->gofList->GetDistribution(kDistExponential);
  EXPECT_EQ(best->Rank(), 100.0);
  for (Distribution* e : Entries(doc->gofList)) {
    EXPECT_GE(e->Rank(), 0.0) << e->Index();
    EXPECT_LE(e->Rank(), 100.0) << e->Index();
  }
  EXPECT_GT(doc->Empkspvalue(), 0.0);
  EXPECT_GT(doc->Emppexceed(), 0.0);
  EXPECT_LT(doc->Emppexceed(), 1.0);
}

TEST(GoodnessOfFit, HeavyTailedDataNear1e15GiveStatisticsInRange) {
  // Cauchy-like whole numbers around 1e15: the fitted shapes are huge (the
  // Poisson mean 1e15, gamma shapes far beyond 1e15), where the incomplete
  // gamma function once summed billions of terms per point and answered a
  // distribution function outside [0, 1].
  std::uint64_t s = 88172645463325252ull;
  std::vector<double> data;
  for (int i = 0; i < 2000; ++i) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    const double u = (static_cast<double>(s >> 11) + 0.5) / 9007199254740992.0;
    data.push_back(1e15 + std::round(std::tan(3.141592653589793 * (u - 0.5))));
  }
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    DocPtr doc = continuous ? TestingDoc(data, {kDistGamma, kDistChisquared, kDistPearson5})
                            : TestingDoc(data, {kDistPoisson, kDistNegativeBinomial});
    doc->ContinuousDistributions(continuous);
    doc->MleEstimatesUsed(false);
    RunToGof(*doc);
    ASSERT_TRUE(doc->IsState(kStateGof));
    for (Distribution* e : Entries(doc->gofList)) {
      if (!e->EstimateDone()) continue;
      SCOPED_TRACE(e->Index());
      if (!e->Kserr()) {
        EXPECT_TRUE(e->Ksstat() >= 0.0 && e->Ksstat() <= 1.0) << e->Ksstat();
        EXPECT_TRUE(e->Kspvalue() >= 0.0 && e->Kspvalue() <= 1.0);
      }
      if (!e->Chierr()) {
        EXPECT_GE(e->Chisquared(), 0.0);
        EXPECT_TRUE(e->Chipvalue() >= 0.0 && e->Chipvalue() <= 1.0);
      }
    }
  }
}

// The Kolmogorov-Smirnov and Anderson-Darling statistics of the sorted
// values under the distribution function F, each F rounded to a double as
// the step holds it (where 1 - F is below the doubles' resolution F is 1
// and the value takes no part in the Anderson-Darling sum), summed in long
// double; `inside` counts the values where F lies strictly between 0 and 1.
struct EveryValueStatistics {
  double ks;
  double ad;
  int inside;
};
EveryValueStatistics StatisticsAtEveryValue(const std::vector<double>& sorted,
                                            const std::function<long double(double)>& cdf) {
  const long double n = static_cast<long double>(sorted.size());
  long double ks = 0.0L;
  std::vector<long double> inside;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const long double F = static_cast<double>(cdf(sorted[i]));
    ks = std::max({ks, (i + 1) / n - F, F - i / n});
    if (F > 0.0L && F < 1.0L) inside.push_back(F);
  }
  const long double m = static_cast<long double>(inside.size());
  long double sum = 0.0L;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    const long double k = static_cast<long double>(i + 1);
    sum -= (2.0L * k - 1.0L) * std::log(inside[i]) +
           (2.0L * m + 1.0L - 2.0L * k) * std::log1p(-inside[i]);
  }
  return {static_cast<double>(ks), static_cast<double>(sum / m - m),
          static_cast<int>(inside.size())};
}

// The next uniform in (0, 1) of a fixed xorshift stream.
double NextUniform(std::uint64_t* state) {
  *state ^= *state << 13;
  *state ^= *state >> 7;
  *state ^= *state << 17;
  return (static_cast<double>(*state >> 11) + 0.5) / 9007199254740992.0;
}

// n near-normal values (twelve uniforms summed) of the given mean and
// standard deviation from the stream started at `seed`.
std::vector<double> NearNormalValues(std::size_t n, std::uint64_t seed, double mean, double sd) {
  std::vector<double> data(n);
  for (double& x : data) {
    double sum = 0.0;
    for (int k = 0; k < 12; ++k) sum += NextUniform(&seed);
    x = mean + sd * (sum - 6.0);
  }
  return data;
}

// A family chosen for the step with its distribution function in closed
// form, evaluated in long double at the family's fitted parameters.
struct ClosedFormFamily {
  int index;
  long double (*cdf)(const Distribution&, long double);
};

// The step's statistics of each family against those of its closed form
// at every value: Kolmogorov-Smirnov within `ksTolerance` (none where
// negative) and Anderson-Darling within `adRelative`.
void ExpectStatisticsOfEveryValue(tallyDoc& doc, const std::vector<double>& data,
                                  const std::vector<ClosedFormFamily>& families,
                                  double ksTolerance, double adRelative) {
  ASSERT_TRUE(doc.IsState(kStateGof));
  std::vector<double> sorted = data;
  std::sort(sorted.begin(), sorted.end());
  for (const ClosedFormFamily& f : families) {
    const Distribution* e = doc.gofList->GetDistribution(f.index);
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(f.index);
    ASSERT_TRUE(e->EstimateDone());
    const EveryValueStatistics every =
        StatisticsAtEveryValue(sorted, [&](double x) { return f.cdf(*e, x); });
    ASSERT_FALSE(e->Aderr());
    EXPECT_EQ(e->Adpoints(), every.inside);
    if (ksTolerance >= 0.0) {
      ASSERT_FALSE(e->Kserr());
      EXPECT_NEAR(e->Ksstat(), every.ks, ksTolerance);
    }
    ExpectRelative(e->Adstat(), every.ad, adRelative, "Anderson-Darling");
  }
}

// The statistics of the moment fits of five families to `data` against
// those of their closed-form distribution functions at every value.
void ExpectStatisticsOfManyValues(const std::vector<double>& data) {
  const std::vector<ClosedFormFamily> families = {
      {kDistNormal,
       [](const Distribution& d, long double x) {
         return std::erfc(-(x - d.P1()) / (d.P2() * std::sqrt(2.0L))) / 2.0L;
       }},
      {kDistGamma,
       [](const Distribution& d, long double x) {
         return x > d.P1() ? static_cast<long double>(
                                 boost::math::gamma_p(d.P2(), (x - d.P1()) / d.P3()))
                           : 0.0L;
       }},
      {kDistWeibull,
       [](const Distribution& d, long double x) {
         return x > d.P1() ? -std::expm1(-std::pow((x - d.P1()) / d.P3(), d.P2())) : 0.0L;
       }},
      {kDistLognormal,
       [](const Distribution& d, long double x) {
         return x > d.P1() ? std::erfc(-(std::log(x - d.P1()) - d.P2()) /
                                       (d.P3() * std::sqrt(2.0L))) / 2.0L
                           : 0.0L;
       }},
      {kDistExtremeValueIB,
       [](const Distribution& d, long double x) {
         return -std::expm1(-std::exp((x - d.P1()) / d.P2()));
       }},
  };
  DocPtr doc = NewDoc(data);
  for (const ClosedFormFamily& f : families) Choose(*doc, f.index);
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);
  doc->MleEstimatesUsed(false);
  RunToGof(*doc);
  ExpectStatisticsOfEveryValue(*doc, data, families, 1e-12, 1e-9);
}

// Many values (more than the step evaluates every distribution function at,
// so that it takes most of them from the polynomials between its knots):
// the Kolmogorov-Smirnov and Anderson-Darling statistics of the moment
// fits agree with those of the closed-form distribution functions (Boost's
// incomplete gamma function for the gamma law) in long double at every
// value, summed in long double. The same values kept to three decimals
// tie in runs, more than the Anderson-Darling sum gathers at a time.
TEST(GoodnessOfFit, ManyValuesMatchTheStatisticsOfTheFunctionAtEveryValue) {
  for (const bool rounded : {false, true}) {
    SCOPED_TRACE(rounded ? "kept to three decimals" : "as drawn");
    // 50,000 Weibull values (shape 1.5, scale 2) from a fixed stream.
    std::vector<double> data(50000);
    std::uint64_t state = 88172645463325252ull;
    for (double& x : data) {
      x = 2.0 * std::pow(-std::log1p(-NextUniform(&state)), 1.0 / 1.5);
      if (rounded) x = std::round(x * 1000.0) / 1000.0;
    }
    ExpectStatisticsOfManyValues(data);
  }
}

// Fewer values than the step interpolates at, so that it evaluates the
// distribution function at every one: the Anderson-Darling statistic
// agrees with the sum term by term in long double to far more digits than
// the products' roundings could lose. The data have ties (runs of equal
// values), a count that fills no whole number of the sum's blocks, and a
// few values far in the lower tail (F below 2^-16). The logistic law's
// function lies strictly between 0 and 1 at every value, the others' not.
TEST(GoodnessOfFit, AndersonDarlingOfTiedValuesAndFarTailsMatchesTheTermByTermSum) {
  // Mean 50, sd 5, kept to two decimals: many values tie.
  std::vector<double> data = NearNormalValues(20011, 0x9e3779b97f4a7c15ull, 50.0, 5.0);
  for (double& x : data) x = std::round(x * 100.0) / 100.0;
  for (int k = 0; k < 7; ++k) data[static_cast<std::size_t>(k * 101)] = 2.0 + k;
  const std::vector<ClosedFormFamily> families = {
      {kDistLogistic,
       [](const Distribution& d, long double x) {
         return 1.0L / (1.0L + std::exp(-(x - d.P1()) / d.P2()));
       }},
      {kDistExtremeValueIB,
       [](const Distribution& d, long double x) {
         return -std::expm1(-std::exp((x - d.P1()) / d.P2()));
       }},
      {kDistWeibull,
       [](const Distribution& d, long double x) {
         return x > d.P1() ? -std::expm1(-std::pow((x - d.P1()) / d.P3(), d.P2())) : 0.0L;
       }},
  };
  DocPtr doc = NewDoc(data);
  for (const ClosedFormFamily& f : families) Choose(*doc, f.index);
  doc->AdTest(true);
  doc->MleEstimatesUsed(false);
  RunToGof(*doc);
  ExpectStatisticsOfEveryValue(*doc, data, families, -1.0, 1e-11);
}

// Many values where the family's distribution function scatters from one
// value to the next (a log-logistic law of shape 10^8, next to the logistic
// law, whose argument (x - minimum) / beta lies within 10^-7 of 1, its
// rounding multiplied by the shape): the statistics agree with those of the
// function evaluated in long double at every value to as many digits as
// the function's own values carry, far more than the three the statistics
// are shown with.
TEST(GoodnessOfFit, ManyValuesOfAScatteringFunctionKeepTheirStatistics) {
  // 50,000 near-normal values (mean 10, sd 2: twelve uniforms summed) from
  // a fixed stream.
  const std::vector<double> data = NearNormalValues(50000, 88172645463325252ull, 10.0, 2.0);
  const double minimum = -1.14397e8;
  const double shape = 1e8;
  const double beta = 1.14397e8 + 10.0;
  DocPtr doc = NewDoc(data);
  Choose(*doc, kDistLoglogistic);
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);
  doc->MleEstimatesUsed(false);
  doc->Calculate(kCalcHistograms);
  doc->Calculate(kCalcMoments);
  Distribution* fitted = doc->momentList->GetDistribution(kDistLoglogistic);
  ASSERT_NE(fitted, nullptr);
  fitted->P1(minimum);
  fitted->P2(shape);
  fitted->P3(beta);
  fitted->EstimateDone(true);
  doc->Calculate(kCalcGof);
  ASSERT_TRUE(doc->IsState(kStateGof));
  const Distribution* e = doc->gofList->GetDistribution(kDistLoglogistic);
  ASSERT_NE(e, nullptr);
  ASSERT_FALSE(e->Kserr());
  ASSERT_FALSE(e->Aderr());
  std::vector<double> sorted = data;
  std::sort(sorted.begin(), sorted.end());
  // F = 1 / (1 + ((x - minimum) / beta)^-shape), the logarithm of the ratio
  // from its small difference from 1.
  const EveryValueStatistics every = StatisticsAtEveryValue(sorted, [&](double x) {
    const long double u = ((x - static_cast<long double>(minimum)) - beta) / beta;
    return 1.0L / (1.0L + std::exp(-shape * std::log1p(u)));
  });
  EXPECT_NEAR(e->Ksstat(), every.ks, 1e-8);
  ExpectRelative(e->Adstat(), every.ad, 1e-8, "Anderson-Darling");
}

}  // namespace
