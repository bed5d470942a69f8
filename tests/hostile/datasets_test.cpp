// Hostile data sets through every calculation step of the statistics
// document: no data, one to three values, constant data, ties, values near
// the smallest and the largest doubles, mixed signs across the whole range
// and a million values. Every step ends; a step that succeeds holds numbers
// (no NaN or infinity) in every result it reports; a step that fails leaves
// its bit clear, and the descriptive statistics then show the document's
// math-error message; every fitted entry either holds finite parameters or
// carries a message id.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "platform/msgbox.h"
#include "random/rannum.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "tests/support/documents.h"

namespace {

struct DataSet {
  std::string name;
  std::vector<double> values;
  // The descriptive statistics are expected to fail (no data, sums that
  // overflow); every later step then fails with them.
  bool statisticsFail;
};

// `count` values drawn from a fixed generator and mapped by `shape`.
template <class Shape>
std::vector<double> Drawn(int count, std::uint64_t seed, Shape shape) {
  std::mt19937_64 engine(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(shape(unit(engine)));
  return out;
}

std::vector<DataSet> SmallDataSets() {
  std::vector<DataSet> sets;
  sets.push_back({"None", {}, true});
  sets.push_back({"One", {5.0}, false});
  sets.push_back({"OneLargest", {DBL_MAX}, false});
  sets.push_back({"OneNearLargest", {1.2e308}, false});
  sets.push_back({"OneNegativeLargest", {-1e308}, false});
  sets.push_back({"OneTiny", {1e-300}, false});
  sets.push_back({"TwoNearLargest", {1e308, 1e308}, false});
  sets.push_back({"Two", {1.0, 2.0}, false});
  sets.push_back({"Three", {1.0, 2.0, 4.0}, false});
  sets.push_back({"Constant", std::vector<double>(30, 7.0), false});
  sets.push_back({"ConstantNegative", std::vector<double>(20, -2.5), false});
  {
    std::vector<double> ties;
    const double levels[] = {1, 1, 1, 2, 2, 3, 3, 3, 3, 5, 5, 8, 8, 8, 13};
    for (int r = 0; r < 4; ++r) ties.insert(ties.end(), std::begin(levels), std::end(levels));
    sets.push_back({"Ties", ties, false});
  }
  sets.push_back({"TwoLevels", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false});
  sets.push_back({"Tiny", Drawn(40, 11, [](double u) { return 1e-300 * (1.0 + 9.0 * u); }), false});
  sets.push_back({"Subnormal", Drawn(40, 12, [](double u) { return 1e-310 * (1.0 + 9.0 * u); }), false});
  sets.push_back({"Huge", Drawn(40, 13, [](double u) { return 1e300 * (1.0 + 9.0 * u); }), true});
  sets.push_back({"NearLargest", Drawn(40, 14, [](double u) { return 1e308 * (1.0 + 0.7 * u); }), true});
  sets.push_back({"ConstantLargest", std::vector<double>(20, DBL_MAX), false});
  sets.push_back({"NegativeNearLargest", Drawn(40, 15, [](double u) { return -1e308 * (1.0 + 0.7 * u); }), true});
  sets.push_back({"SpreadBeyondSquareRoot", Drawn(40, 16, [](double u) { return 1e155 * u; }), true});
  sets.push_back({"SpreadBelowSquareRoot", Drawn(40, 17, [](double u) { return 1e150 * u; }), false});
  {
    // From 0 to near the largest double, spread evenly.
    std::vector<double> wide = Drawn(60, 23, [](double u) { return 1e297 * u; });
    wide.push_back(0.0);
    wide.push_back(1e297);
    sets.push_back({"SpreadFromZeroToHuge", wide, true});
  }
  {
    // Mixed signs across the whole range.
    std::vector<double> mixed;
    for (double m : {DBL_MAX, 1e300, 1e200, 1e100, 1e10, 1.0, 1e-10, 1e-100, 1e-300, DBL_MIN,
                     DBL_TRUE_MIN}) {
      mixed.push_back(m);
      mixed.push_back(-m);
    }
    mixed.push_back(0.0);
    sets.push_back({"MixedWholeRange", mixed, true});
  }
  sets.push_back({"MixedModerate", Drawn(60, 18, [](double u) { return std::tan(3.1 * (u - 0.5)) * 1e3; }), false});
  sets.push_back({"Integers", Drawn(200, 19, [](double u) { return std::floor(-10.0 * std::log(u)); }), false});
  sets.push_back({"LargeIntegers", Drawn(100, 20, [](double u) { return std::floor(1e15 * u); }), false});
  sets.push_back({"Positive", Drawn(300, 21, [](double u) { return 2.0 + std::pow(-std::log(u), 1.5); }), false});
  sets.push_back({"CauchyLike", Drawn(200, 22, [](double u) { return 1e15 * std::tan(3.14159 * (u - 0.5)); }), false});
  return sets;
}

// ---------------------------------------------------------------------------
// Checks

std::string NameOf(Distribution* e) {
  char name[64] = "";
  e->Name(name, sizeof name);
  return name;
}

double ParameterOf(Distribution* e, int k) {
  switch (k) {
    case 1: return e->P1();
    case 2: return e->P2();
    case 3: return e->P3();
    default: return e->P4();
  }
}

#define EXPECT_NUMBER(x) EXPECT_TRUE(std::isfinite(x)) << #x << " = " << (x)
#define EXPECT_PROBABILITY(x)                          \
  EXPECT_TRUE((x) >= 0.0 && (x) <= 1.0) << #x << " = " << (x)

std::string MathErrorText(tallyDoc& doc) {
  char text[256] = "";
  doc.GetErrorMessage(kTallydocMathErrorText, text, sizeof text);
  return text;
}

void CheckStatistics(tallyDoc& doc) {
  const double values[] = {doc.InputMinimum(),  doc.InputMaximum(),           doc.InputMean(),
                           doc.InputMedian(),   doc.InputMode(),              doc.InputVariance(),
                           doc.InputStandardDeviation(), doc.InputCoefvariation(),
                           doc.InputSkewness(), doc.InputSkewnessCorrected(), doc.InputKurtosis(),
                           doc.InputKurtosisCorrected()};
  for (double v : values) EXPECT_NUMBER(v);
  EXPECT_LE(doc.InputMinimum(), doc.InputMaximum());
  EXPECT_LE(doc.InputMinimum(), doc.InputMean());
  EXPECT_LE(doc.InputMean(), doc.InputMaximum());
  EXPECT_GE(doc.InputVariance(), 0.0);
  const double dubeyMin = doc.DubeyMin();
  const double dubeyMax = doc.DubeyMax();
  const double captiveMin = doc.CaptiveMin();
  EXPECT_NUMBER(dubeyMin);
  EXPECT_NUMBER(dubeyMax);
  EXPECT_NUMBER(captiveMin);
  EXPECT_LE(dubeyMin, doc.InputMinimum());
  EXPECT_GE(dubeyMax, doc.InputMaximum());
  EXPECT_LE(captiveMin, doc.InputMinimum());
}

// The first of `count` elements that `ok` refuses, or -1 (one assertion
// for a whole table).
template <class Element>
int FirstRefused(int count, Element ok) {
  for (int j = 0; j < count; ++j) {
    if (!ok(j)) return j;
  }
  return -1;
}

bool IsNumber(double x) { return std::isfinite(x); }
bool IsProbabilityValue(double x) { return x >= 0.0 && x <= 1.0; }

void CheckHistograms(tallyDoc& doc) {
  const int r = doc.Intervals();
  ASSERT_GE(r, 1);
  EXPECT_EQ(FirstRefused(r + 1, [&](int j) { return IsNumber(doc.Posts(j)); }), -1) << "Posts";
  EXPECT_EQ(FirstRefused(r, [&](int j) {
              return IsNumber(doc.Midposts(j)) && IsProbabilityValue(doc.Buckets(j)) &&
                     IsProbabilityValue(doc.Acbuck(j)) && IsProbabilityValue(doc.Dcbuck(j)) &&
                     IsNumber(doc.Nbuckets(j)) && IsNumber(doc.Nacbuck(j)) &&
                     IsNumber(doc.Ndcbuck(j));
            }),
            -1)
      << "continuous cells";
  int counted = 0;
  for (int j = 0; j < r; ++j) counted += doc.Counts(j);
  if (doc.DistributionType() != 2) {
    EXPECT_EQ(counted, doc.Size());
  }
  EXPECT_EQ(FirstRefused(doc.Classes(), [&](int j) {
              return IsNumber(doc.Pickets(j)) && IsProbabilityValue(doc.Pails(j)) &&
                     IsProbabilityValue(doc.Acpail(j)) && IsProbabilityValue(doc.Dcpail(j));
            }),
            -1)
      << "integer classes";
  EXPECT_EQ(FirstRefused(doc.Empintervals() + 1, [&](int j) {
              return IsNumber(doc.Empposts(j)) && IsProbabilityValue(doc.Empacbuck(j));
            }),
            -1)
      << "empirical table";
}

void CheckRuns(tallyDoc& doc) {
  const double values[] = {doc.Medmean(),  doc.Medsigma(),  doc.Medstat(),   doc.Medstatn(),
                           doc.Turnmean(), doc.Turnsigma(), doc.Turnstat(),  doc.Turnstatn()};
  for (double v : values) EXPECT_NUMBER(v);
  EXPECT_PROBABILITY(doc.Medpvalue());
  EXPECT_PROBABILITY(doc.Turnpvalue());
}

void CheckCorrelation(tallyDoc& doc) {
  const int lags = doc.Size() / 5;
  EXPECT_EQ(FirstRefused(lags, [&](int j) { return IsNumber(doc.CorrBuckets(j)); }), -1)
      << "coefficient (index from lag 1)";
  EXPECT_NUMBER(doc.MaxCorr());
  EXPECT_NUMBER(doc.MinCorr());
}

// Every entry holds finite parameters or carries a message id.
void CheckEntries(DistributionList* list, const char* step) {
  for (Distribution* e = list->Next(nullptr); e != nullptr; e = list->Next(e)) {
    SCOPED_TRACE(std::string(step) + " " + NameOf(e));
    if (e->EstimateDone()) {
      EXPECT_EQ(e->CalcError(), 0);
      const int n = e->ParameterNumber();
      for (int k = 1; k <= n && k <= 4; ++k) EXPECT_NUMBER(ParameterOf(e, k)) << "P" << k;
    } else {
      EXPECT_NE(e->CalcError(), 0) << "a failed fit without a message";
    }
  }
}

void CheckGoodnessOfFit(tallyDoc& doc) {
  for (Distribution* e = doc.gofList->Next(nullptr); e != nullptr; e = doc.gofList->Next(e)) {
    if (!e->EstimateDone()) continue;
    SCOPED_TRACE("goodness of fit " + NameOf(e));
    if (e->Chierr()) {
      EXPECT_NE(e->ChiCalcError(), 0.0);
    } else {
      EXPECT_NUMBER(e->Chisquared());
      EXPECT_NUMBER(e->Chisquareddf());
      EXPECT_PROBABILITY(e->Chipvalue());
    }
    if (e->Kserr()) {
      EXPECT_NE(e->KsCalcError(), 0.0);
    } else {
      EXPECT_PROBABILITY(e->Ksstat());
      EXPECT_NUMBER(e->Ksstatn());
      EXPECT_PROBABILITY(e->Kspvalue());
    }
    if (e->Aderr()) {
      EXPECT_NE(e->AdCalcError(), 0.0);
    } else {
      EXPECT_NUMBER(e->Adstat());
      EXPECT_NUMBER(e->Adstatn());
      EXPECT_PROBABILITY(e->Adpvalue());
    }
  }
}

void CheckRanking(tallyDoc& doc) {
  for (Distribution* e = doc.gofList->Next(nullptr); e != nullptr; e = doc.gofList->Next(e)) {
    EXPECT_TRUE(e->Rank() >= -1.0 && e->Rank() <= 100.0) << NameOf(e) << " rank " << e->Rank();
  }
  EXPECT_PROBABILITY(doc.Empkspvalue());
  EXPECT_PROBABILITY(doc.Emppexceed());
}

// Runs step `code` and checks that it set `bit`.
bool Step(tallyDoc& doc, int code, int bit) {
  doc.Calculate(code);
  EXPECT_FALSE(doc.CalculationActive());
  EXPECT_TRUE(doc.IsState(bit)) << "step " << code << " failed after the statistics succeeded";
  return doc.IsState(bit);
}

DocPtr FittingDoc(const std::vector<double>& values, bool allFamilies) {
  DocPtr doc(CreateTallyDoc());
  EXPECT_NE(doc, nullptr);
  for (double x : values) doc->Add(x);
  if (allFamilies) {
    for (int index = 0; index < MaxDistributionNumber(); ++index) {
      doc->momentList->Add(CreateDistribution(index));
      doc->mleList->Add(CreateDistribution(index));
      doc->gofList->Add(CreateDistribution(index));
    }
  }
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);
  return doc;
}

// The failure of the descriptive statistics: the math-error message once,
// every bit clear, and every later step refused with it.
void ExpectStatisticsFailure(tallyDoc& doc) {
  TakeRecordedMessageBoxes();
  doc.Calculate(kCalcBaseStatistics);
  EXPECT_EQ(doc.CalculationState(), 0u);
  EXPECT_TRUE(doc.baseStatisticsFailed);
  const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, MathErrorText(doc));
  for (int code : {1, 3, 4, 5, 6, 7, 8, 9}) {
    doc.Calculate(code);
    EXPECT_EQ(doc.CalculationState(), 0u) << "step " << code;
  }
  TakeRecordedMessageBoxes();
  // The fits that could not run say why.
  for (DistributionList* list : {doc.momentList, doc.mleList}) {
    for (Distribution* e = list->Next(nullptr); e != nullptr; e = list->Next(e)) {
      EXPECT_FALSE(e->EstimateDone()) << NameOf(e);
      EXPECT_NE(e->CalcError(), 0) << NameOf(e);
    }
  }
}

void PrintTo(const DataSet& set, std::ostream* os) { *os << set.name; }

class HostileDataSet : public ::testing::TestWithParam<DataSet> {};

TEST_P(HostileDataSet, EveryStepEndsWithNumbersOrAFailure) {
  const DataSet& set = GetParam();
  DocPtr doc = FittingDoc(set.values, true);
  if (set.statisticsFail) {
    ExpectStatisticsFailure(*doc);
    return;
  }
  ASSERT_TRUE(Step(*doc, kCalcBaseStatistics, kStateBaseStatistics));
  CheckStatistics(*doc);
  if (Step(*doc, kCalcIntervals, kStateIntervals) && Step(*doc, kCalcHistograms, kStateHistograms)) CheckHistograms(*doc);
  if (Step(*doc, kCalcCorrelation, kStateCorrelation)) CheckCorrelation(*doc);
  if (Step(*doc, kCalcRuns, kStateRuns)) CheckRuns(*doc);
  if (Step(*doc, kCalcMoments, kStateMoments)) CheckEntries(doc->momentList, "moments");
  if (Step(*doc, kCalcMle, kStateMle)) CheckEntries(doc->mleList, "likelihood");
  if (!Step(*doc, kCalcGof, kStateGof)) return;
  CheckGoodnessOfFit(*doc);
  if (Step(*doc, kCalcRankwise, kStateRankwise)) CheckRanking(*doc);
  doc->ContinuousDistributions(false);
  doc->ClearState(kStateRankwise);
  if (Step(*doc, kCalcRankwise, kStateRankwise)) CheckRanking(*doc);

  // The goodness of fit of the moment estimates, and fits with the lower
  // bound fixed at the data minimum.
  doc->MleEstimatesUsed(false);
  doc->ClearState(kStateMoments);
  if (Step(*doc, kCalcMoments, kStateMoments) && Step(*doc, kCalcGof, kStateGof)) CheckGoodnessOfFit(*doc);
  doc->MleEstimatesUsed(true);
  doc->FixedBoundUsed(true);
  doc->FixedBound(doc->InputMinimum());
  doc->ClearState(kStateMoments | kStateMle);
  if (Step(*doc, kCalcMle, kStateMoments | kStateMle)) {
    CheckEntries(doc->momentList, "moments, fixed bound");
    CheckEntries(doc->mleList, "likelihood, fixed bound");
  }
}

// Every editing operation with hostile arguments ends with a result code;
// the data stay numbers, and a refusal leaves them as they were.
TEST_P(HostileDataSet, EditingKeepsTheDataNumbers) {
  const DataSet& set = GetParam();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double arguments[] = {0.0, -1.0, 0.5, 2.0, 1e300, DBL_MAX, -DBL_MAX, DBL_MIN, nan, inf};
  const auto dataOf = [](tallyDoc& doc) {
    std::vector<double> out;
    for (int i = 0; i < doc.Size(); ++i) out.push_back(doc.InputData(i));
    return out;
  };
  const auto expectNumbers = [&](tallyDoc& doc, const std::string& what) {
    for (double x : dataOf(doc)) EXPECT_TRUE(std::isfinite(x)) << what << " left " << x;
  };
  for (int code = -1; code <= 10; ++code) {
    for (double value : arguments) {
      const std::string what = "code " + std::to_string(code) + " value " + std::to_string(value);
      for (bool transform : {false, true}) {
        DocPtr doc = FittingDoc(set.values, false);
        const int result = transform ? doc->Transform(code, value) : doc->Operate(code, value);
        ASSERT_TRUE(result == 1 || result == 3) << what << " gave " << result;
        if (result == 3) {
          EXPECT_EQ(dataOf(*doc), set.values) << what;
        }
        expectNumbers(*doc, (transform ? "Transform " : "Operate ") + what);
      }
    }
  }
  for (int mode = -1; mode <= 6; ++mode) {
    for (double bound : arguments) {
      DocPtr doc = FittingDoc(set.values, false);
      BArray marks(doc->Size() > 0 ? doc->Size() : 1);
      TakeRecordedMessageBoxes();
      const int result = doc->Filter(mode, -bound, bound, bound, false, &marks);
      TakeRecordedMessageBoxes();
      ASSERT_TRUE(result == 1 || result == 3) << "mode " << mode << " gave " << result;
      expectNumbers(*doc, "Filter");
    }
  }
  for (int digits : {0, 3, 15}) {
    DocPtr doc = FittingDoc(set.values, false);
    const int result = doc->Repopulate(digits, 1, false, 0.0, false, 0.0);
    ASSERT_TRUE(result == 1 || result == 3) << "digits " << digits << " gave " << result;
    if (result == 3) {
      EXPECT_EQ(dataOf(*doc), set.values);
    } else if (digits == 0) {
      // Whole numbers spread at no decimals are the whole numbers again.
      EXPECT_EQ(dataOf(*doc), set.values);
    }
    expectNumbers(*doc, "Repopulate");
  }
}

// A filter that removes every value leaves no data: the statistics then
// fail with the math-error message.
TEST(HostileDataSetFilter, RemovingEveryValueLeavesNoStatistics) {
  DocPtr doc = FittingDoc({1.0, 2.0, 3.0}, true);
  doc->Calculate(kCalcMle);
  ASSERT_TRUE(doc->IsState(kStateBaseStatistics | kStateMoments | kStateMle));
  BArray marks(3);
  ASSERT_EQ(doc->Filter(0, 10.0, 0.0, 0.0, false, &marks), 1);
  ASSERT_EQ(doc->Size(), 0);
  ExpectStatisticsFailure(*doc);
}

// The bound estimates stay at or below (above) the data, also where the
// descriptive statistics overflow.
TEST(HostileDataSetBounds, EstimatesKeepToTheirSideOfTheData) {
  for (const DataSet& set : SmallDataSets()) {
    if (set.values.empty()) continue;
    DocPtr doc = NewDoc(set.values);
    const double smallest = *std::min_element(set.values.begin(), set.values.end());
    const double largest = *std::max_element(set.values.begin(), set.values.end());
    EXPECT_LE(doc->CaptiveMin(), smallest) << set.name;
    EXPECT_LE(doc->DubeyMin(), smallest) << set.name;
    EXPECT_GE(doc->DubeyMax(), largest) << set.name;
  }
}

// Data holding values that are no number, infinities and values near the
// largest double among ordinary ones: the bound estimates keep to their
// side of the data's numbers (a value that is no number has no place in
// their order) and are numbers or the infinite end itself.
TEST(HostileDataSetBounds, EstimatesKeepToTheSideOfTheNumbersAmongNonNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> sets = {
      {0, 60, nan, 70, 80},
      {60, nan, 0, 70},
      {nan, 0, 60},
      {nan, 5, 1, 2, 3, 4},
      {0, 1e300, 2, 5, 7},
  };
  // Mixes of zeros, 1e300, the largest double, values that are no number,
  // infinities and small whole numbers, in sizes on both sides of the 25
  // values the group minima need.
  std::mt19937_64 engine(29);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int k = 0; k < 200; ++k) {
    const int n = 3 + static_cast<int>(unit(engine) * 45);
    std::vector<double> set;
    for (int i = 0; i < n; ++i) {
      const double r = unit(engine);
      set.push_back(r < 0.15 ? 0.0 : r < 0.3 ? 1e300 : r < 0.4 ? DBL_MAX * unit(engine)
                  : r < 0.5 ? nan : r < 0.55 ? (unit(engine) < 0.5 ? inf : -inf) : std::floor(unit(engine) * 100));
    }
    sets.push_back(set);
  }
  for (const std::vector<double>& set : sets) {
    std::vector<double> numbers;
    for (double x : set) {
      if (!std::isnan(x)) numbers.push_back(x);
    }
    if (numbers.empty()) continue;
    DocPtr doc = NewDoc(set);
    const double smallest = *std::min_element(numbers.begin(), numbers.end());
    const double largest = *std::max_element(numbers.begin(), numbers.end());
    std::string shown;
    for (double x : set) shown += std::to_string(x).substr(0, 12) + " ";
    EXPECT_LE(doc->DubeyMin(), smallest) << shown;
    EXPECT_LE(doc->CaptiveMin(), smallest) << shown;
    EXPECT_GE(doc->DubeyMax(), largest) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileDataSet, ::testing::ValuesIn(SmallDataSets()),
                         [](const ::testing::TestParamInfo<DataSet>& info) {
                           return info.param.name;
                         });

// A million values: the statistics steps and one quick fit.
TEST(HostileDataSetMillion, StatisticsStepsAndOneFit) {
  const std::vector<double> values =
      Drawn(1000000, 23, [](double u) { return 10.0 + 3.0 * std::sqrt(-2.0 * std::log(u)); });
  DocPtr doc = FittingDoc(values, false);
  doc->momentList->Add(CreateDistribution(kDistNormal));
  doc->mleList->Add(CreateDistribution(kDistNormal));
  doc->gofList->Add(CreateDistribution(kDistNormal));
  ASSERT_TRUE(Step(*doc, kCalcBaseStatistics, kStateBaseStatistics));
  CheckStatistics(*doc);
  if (Step(*doc, kCalcIntervals, kStateIntervals) && Step(*doc, kCalcHistograms, kStateHistograms)) CheckHistograms(*doc);
  if (Step(*doc, kCalcCorrelation, kStateCorrelation)) CheckCorrelation(*doc);
  if (Step(*doc, kCalcRuns, kStateRuns)) CheckRuns(*doc);
  if (Step(*doc, kCalcMle, kStateMoments | kStateMle)) {
    CheckEntries(doc->momentList, "moments");
    CheckEntries(doc->mleList, "likelihood");
  }
}

}  // namespace
