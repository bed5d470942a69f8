// Descriptive statistics against certified and independently computed
// values, and the rules for the mode, the flags and degenerate data; the
// progress many values report, and a cancel there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/numscan.h"
#include "support.h"

namespace {

double Relative(double got, double want) {
  return want == 0.0 ? std::fabs(got) : std::fabs(got - want) / std::fabs(want);
}

// Certified values of a reference file: mean, standard deviation, r(1).
struct Certified {
  double mean = 0.0;
  double sd = 0.0;
  double r1 = 0.0;
  int found = 0;
};

double NumberAfter(const std::string& line, const char* marker) {
  const std::size_t at = line.find(marker);
  double value = 0.0;
  const char* start = line.c_str() + at + std::strlen(marker);
  EXPECT_TRUE(ScanReal(start, &value, nullptr)) << line;
  return value;
}

Certified ReadCertified(const std::string& name) {
  Certified c;
  std::istringstream in(ReadText(name));
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("ybar:") != std::string::npos) {
      c.mean = NumberAfter(line, "ybar:"), ++c.found;
    } else if (line.find("(denom. = n-1)") != std::string::npos) {
      c.sd = NumberAfter(line, "s:"), ++c.found;
    } else if (line.find("r(1):") != std::string::npos) {
      c.r1 = NumberAfter(line, "r(1):"), ++c.found;
    } else if (line.rfind("mean ", 0) == 0) {
      c.mean = NumberAfter(line, "="), ++c.found;
    } else if (line.rfind("standardDeviation ", 0) == 0) {
      c.sd = NumberAfter(line, "="), ++c.found;
    } else if (line.rfind("autocorrelationCoefficient ", 0) == 0) {
      c.r1 = NumberAfter(line, "="), ++c.found;
    }
  }
  return c;
}

// Nine significant digits (eight for the standard deviation of NumAcc4,
// whose values cannot be held exactly: the doubles nearest to them have a
// standard deviation 5.6e-9 away from the certified one).
TEST(DescriptiveStatistics, CertifiedReferenceDataSets) {
  struct Case {
    const char* file;
    int n;
    double sdTolerance;
  };
  const Case cases[] = {
      {"Lew.txt", 200, 5e-10},      {"Lottery.txt", 218, 5e-10},   {"Mavro.txt", 50, 5e-10},
      {"Michelso.txt", 100, 5e-10}, {"NumAcc1.txt", 3, 5e-10},     {"NumAcc2.txt", 1001, 5e-10},
      {"NumAcc3.txt", 1001, 5e-10}, {"NumAcc4.txt", 1001, 1e-8},   {"PiDigits.txt", 5000, 5e-10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Certified want = ReadCertified(c.file);
    ASSERT_EQ(want.found, 3);
    const std::vector<double> data = ReadNumbers(c.file);
    ASSERT_EQ(static_cast<int>(data.size()), c.n);
    DocPtr doc = NewDoc(data);
    EXPECT_LE(Relative(doc->InputMean(), want.mean), 5e-10);
    EXPECT_LE(Relative(doc->InputStandardDeviation(), want.sd), c.sdTolerance);
    doc->Calculate(kCalcCorrelation);
    ASSERT_TRUE(doc->IsState(kStateCorrelation));
    if (c.n >= 5) {
      EXPECT_LE(Relative(doc->CorrBuckets(0), want.r1), 5e-10);
    }
  }
}

TEST(DescriptiveStatistics, MatchIndependentlyComputedTable) {
  std::istringstream table(ReadText("descriptive.txt"));
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    std::vector<double> want;
    std::string field;
    while (fields >> field) {
      double v = 0.0;
      ASSERT_TRUE(ScanReal(field.c_str(), &v, nullptr)) << field;
      want.push_back(v);
    }
    ASSERT_EQ(want.size(), 14u) << name;
    SCOPED_TRACE(name);
    ++rows;
    DocPtr doc = NewDoc(ReadNumbers("descriptive_" + name + ".txt"));
    ASSERT_EQ(doc->Size(), static_cast<int>(want[0]));
    const double got[] = {doc->InputMinimum(),      doc->InputMaximum(),
                          doc->InputMean(),         doc->InputMedian(),
                          doc->InputVariance(),     doc->InputStandardDeviation(),
                          doc->InputSkewness(),     doc->InputKurtosis(),
                          doc->InputSkewnessCorrected(), doc->InputKurtosisCorrected(),
                          doc->InputMode()};
    const char* labels[] = {"min", "max", "mean", "median", "variance", "sd", "skewness",
                            "kurtosis", "skewness corrected", "kurtosis corrected", "mode"};
    for (int i = 0; i < 11; ++i) {
      EXPECT_LE(Relative(got[i], want[static_cast<std::size_t>(i + 1)]), 1e-12) << labels[i];
    }
    EXPECT_EQ(doc->IntegerData(), want[12] != 0.0);
    EXPECT_EQ(doc->ConstantData(), want[13] != 0.0);
    const double cv = 100.0 * want[6] / want[3];
    EXPECT_LE(Relative(doc->InputCoefvariation(), cv), 1e-12);
  }
  EXPECT_EQ(rows, 7);
}

TEST(DescriptiveStatistics, OnePoint) {
  DocPtr doc = NewDoc({-3.25});
  const double atX[] = {doc->InputMinimum(), doc->InputMaximum(), doc->InputMean(),
                        doc->InputMedian(), doc->InputMode()};
  for (double v : atX) EXPECT_DOUBLE_EQ(v, -3.25);
  const double zero[] = {doc->InputVariance(),          doc->InputStandardDeviation(),
                         doc->InputCoefvariation(),     doc->InputSkewness(),
                         doc->InputSkewnessCorrected(), doc->InputKurtosis(),
                         doc->InputKurtosisCorrected()};
  for (double v : zero) EXPECT_DOUBLE_EQ(v, 0.0);
}

// No data, and data whose deviations square beyond the largest double, have
// no statistics: the step fails with the document's math-error message and
// every step that needs it fails with it.
TEST(DescriptiveStatistics, NoDataAndOverflowingSpreadFailWithTheMathErrorMessage) {
  const std::vector<std::vector<double>> sets = {
      {}, {0.0, 1e155, 2e155}, {-1e200, 1e200}, {1e300, 2e300, 3e300}, {-DBL_MAX, DBL_MAX}};
  for (const std::vector<double>& data : sets) {
    SCOPED_TRACE(data.size());
    TakeRecordedMessageBoxes();
    DocPtr doc = NewDoc(data);
    doc->Calculate(kCalcHistograms);
    doc->Calculate(kCalcCorrelation);
    EXPECT_EQ(doc->CalculationState(), 0u);
    EXPECT_TRUE(doc->baseStatisticsFailed);
    const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "An unrecoverable math error has occured! Check the data.");
    EXPECT_DOUBLE_EQ(doc->InputVariance(), 1.0);
  }
}

// Two values have no small-sample skewness and three no small-sample
// kurtosis: they are marked not available, as a moment that does not exist.
TEST(DescriptiveStatistics, SmallSampleFormsNeedThreeAndFourValues) {
  DocPtr two = NewDoc({1.0, 2.0});
  ASSERT_TRUE(std::isfinite(two->InputSkewness()));
  EXPECT_EQ(two->InputSkewnessCorrected(), kStatisticNotAvailable);
  EXPECT_EQ(two->InputKurtosisCorrected(), kStatisticNotAvailable);
  EXPECT_DOUBLE_EQ(two->InputSkewness(), 0.0);
  // d = -1/2, 1/2, s^2 = 1/2: sum d^4 / (n s^4) - 3 = (1/8) / (1/2) - 3.
  EXPECT_DOUBLE_EQ(two->InputKurtosis(), -2.75);

  DocPtr three = NewDoc({1.0, 2.0, 4.0});
  EXPECT_EQ(three->InputKurtosisCorrected(), kStatisticNotAvailable);
  // d = -4/3, -1/3, 5/3: S2 = 14/3, S3 = 20/9; G1 = n sqrt(n - 1) S3 / ((n - 2) S2^1.5).
  EXPECT_NEAR(three->InputSkewnessCorrected(), 3.0 * std::sqrt(2.0) * (20.0 / 9.0) / std::pow(14.0 / 3.0, 1.5),
              1e-15);
  EXPECT_TRUE(std::isfinite(three->InputKurtosis()));

  // Constant short data keep their zeros.
  DocPtr constant = NewDoc({3.0, 3.0});
  EXPECT_EQ(constant->InputSkewnessCorrected(), 0.0);
  EXPECT_EQ(constant->InputKurtosisCorrected(), 0.0);
}

// The shape statistics do not depend on the scale of the data, also where
// the third and fourth powers of the deviations pass the largest double.
TEST(DescriptiveStatistics, ShapeStatisticsHoldAtAnyScale) {
  const std::vector<double> base = {0.3, 1.7, 2.2, 2.9, 4.1, 4.4, 5.0, 7.5, 9.9, 13.2, 0.1, 6.6};
  DocPtr plain = NewDoc(base);
  for (double factor : {std::ldexp(1.0, 500), std::ldexp(1.0, -500), 1e150, 1e-150}) {
    SCOPED_TRACE(factor);
    std::vector<double> scaled;
    for (double x : base) scaled.push_back(x * factor);
    DocPtr doc = NewDoc(scaled);
    doc->Calculate(kCalcBaseStatistics);
    ASSERT_TRUE(doc->IsState(kStateBaseStatistics));
    EXPECT_NEAR(doc->InputSkewness(), plain->InputSkewness(), 1e-13);
    EXPECT_NEAR(doc->InputSkewnessCorrected(), plain->InputSkewnessCorrected(), 1e-13);
    EXPECT_NEAR(doc->InputKurtosis(), plain->InputKurtosis(), 1e-13);
    EXPECT_NEAR(doc->InputKurtosisCorrected(), plain->InputKurtosisCorrected(), 1e-13);
    EXPECT_NEAR(doc->InputStandardDeviation() / factor, plain->InputStandardDeviation(), 1e-13);
  }
}

// Values whose plain sum overflows still have a mean when their deviations
// do not; a mean so near 0 that the coefficient of variation overflows
// leaves that coefficient not available.
TEST(DescriptiveStatistics, LargeValuesAndAMeanNearZero) {
  DocPtr largest = NewDoc(std::vector<double>(20, DBL_MAX));
  largest->Calculate(kCalcBaseStatistics);
  ASSERT_TRUE(largest->IsState(kStateBaseStatistics));
  EXPECT_EQ(largest->InputMean(), DBL_MAX);
  EXPECT_EQ(largest->InputMedian(), DBL_MAX);
  EXPECT_EQ(largest->InputMode(), DBL_MAX);
  EXPECT_EQ(largest->InputVariance(), 0.0);

  DocPtr pair = NewDoc({1.5e308, 1.5e308});
  EXPECT_EQ(pair->InputMean(), 1.5e308);
  EXPECT_EQ(pair->InputMode(), 1.5e308);

  // Compensated sum 1e-323, mean 5e-324, standard deviation about 1.
  DocPtr nearZero = NewDoc({-1.0, 1.0, 1e-323});
  nearZero->Calculate(kCalcBaseStatistics);
  ASSERT_TRUE(nearZero->IsState(kStateBaseStatistics));
  EXPECT_GT(nearZero->InputMean(), 0.0);
  EXPECT_EQ(nearZero->InputCoefvariation(), kStatisticNotAvailable);
}

TEST(DescriptiveStatistics, ModeRules) {
  // 14 points: the middle of the range whatever the values.
  std::vector<double> fourteen = {1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 9};
  EXPECT_DOUBLE_EQ(NewDoc(fourteen)->InputMode(), 5.0);

  // Integer data: the longest run, counted over all of its elements; the
  // smaller value wins a tie.
  std::vector<double> runs = {2, 1, 2, 2, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  EXPECT_DOUBLE_EQ(NewDoc(runs)->InputMode(), 2.0);
  std::vector<double> tie = {7, 7, 7, 3, 3, 3, 20, 21, 22, 23, 24, 25, 26, 27, 28};
  EXPECT_DOUBLE_EQ(NewDoc(tie)->InputMode(), 3.0);
  std::vector<double> lastRun = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40, 40, 40};
  EXPECT_DOUBLE_EQ(NewDoc(lastRun)->InputMode(), 40.0);

  // Constant non-integer data: a zero-width window at the start.
  DocPtr constant = NewDoc(std::vector<double>(20, 2.5));
  EXPECT_DOUBLE_EQ(constant->InputMode(), 2.5);
  EXPECT_TRUE(constant->ConstantData());
}

TEST(DescriptiveStatistics, DiscreteLimits) {
  struct Case {
    std::vector<double> values;
    bool forceOff;
  };
  const Case cases[] = {
      {{0, 1, 5000}, false},
      {{0, 1, 5001}, true},
      {{-5000, 0, -1}, false},
      {{-5001, 0, -2}, true},
      {{-100, -4000, -7}, false},
      {{1, 2, 2.5}, true},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(c.values);
    doc->Calculate(kCalcBaseStatistics);
    EXPECT_EQ(doc->ForceDiscreteOff(), c.forceOff) << c.values[2];
  }
}

TEST(DescriptiveStatistics, CachedFlagsFollowTheData) {
  DocPtr doc = NewDoc({4, 4, 4});
  doc->ConstantData(false);
  doc->IntegerData(false);
  doc->Calculate(kCalcBaseStatistics);
  EXPECT_TRUE(doc->ConstantData());
  EXPECT_TRUE(doc->IntegerData());
  // While the statistics are valid the cached flags are answered.
  doc->ConstantData(false);
  EXPECT_FALSE(doc->ConstantData());
  // Without them the test runs on the data.
  doc->Add(4.5);
  EXPECT_FALSE(doc->ConstantData());
  EXPECT_FALSE(doc->IntegerData());
  DocPtr negative = NewDoc({-5, -5, -5});
  EXPECT_TRUE(negative->ConstantData());
}

TEST(DescriptiveStatistics, ZeroMeanGivesZeroCoefficientOfVariation) {
  DocPtr doc = NewDoc({-2, -1, 0, 1, 2});
  EXPECT_DOUBLE_EQ(doc->InputCoefvariation(), 0.0);
  EXPECT_DOUBLE_EQ(doc->InputVariance(), 2.5);
}

TEST(DescriptiveStatistics, SettersRestoreWithoutCalculation) {
  DocPtr doc = NewDoc({1, 2, 3});
  doc->InputMean(42.0);
  doc->SetState(0x2);
  EXPECT_DOUBLE_EQ(doc->InputMean(), 42.0);
}

// The status texts of the statistics of many values, and the user's
// cancel at the `cancelAt`-th of them (0: none).
struct Describing {
  tallyDoc* doc = nullptr;
  std::vector<std::string> texts;
  std::size_t cancelAt = 0;
};
Describing g_describing;

void RecordDescribing(char* text) {
  if (text == nullptr) return;
  g_describing.texts.push_back(text);
  if (g_describing.texts.size() == g_describing.cancelAt) g_describing.doc->UserCancel(true);
}

// `count` (even) values from a fixed congruential stream, and their median
// from a sort of the test's own.
std::vector<double> ManyValues(std::size_t count) {
  std::vector<double> values(count);
  unsigned state = 12345;
  for (double& x : values) {
    state = state * 1103515245u + 12345u;
    x = 1.0 + (state >> 8) % 100000 / 997.0;
  }
  return values;
}

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2.0;
}

TEST(DescriptiveStatistics, ManyValuesReportProgressAndACancelLeavesThemUncalculated) {
  TakeRecordedMessageBoxes();
  const std::vector<double> values = ManyValues(70000);
  const double median = MedianOf(values);

  DocPtr doc = NewDoc(values);
  g_describing = Describing{doc.get(), {}, 0};
  doc->GetStatus(RecordDescribing);
  doc->Calculate(kCalcBaseStatistics);
  ASSERT_TRUE(doc->IsState(kStateBaseStatistics));
  EXPECT_EQ(doc->InputMedian(), median);
  const std::vector<std::string> texts = g_describing.texts;
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts.front(), "Describing the data...");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sorting the data..."), texts.end());

  // Cancelled at each text in turn: no statistics, no message, and the
  // steps that need them do not run; asked again, they are made.
  for (std::size_t at = 1; at <= texts.size(); ++at) {
    SCOPED_TRACE(at);
    DocPtr fresh = NewDoc(values);
    g_describing = Describing{fresh.get(), {}, at};
    fresh->GetStatus(RecordDescribing);
    fresh->Calculate(kCalcHistograms);
    EXPECT_FALSE(fresh->IsState(kStateBaseStatistics));
    EXPECT_FALSE(fresh->IsState(kStateIntervals));
    EXPECT_FALSE(fresh->IsState(kStateHistograms));
    EXPECT_EQ(g_describing.texts.size(), at);
    EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
    EXPECT_EQ(DataOf(*fresh), values);
    g_describing.cancelAt = 0;
    fresh->Calculate(kCalcHistograms);
    EXPECT_TRUE(fresh->IsState(kStateHistograms));
    EXPECT_EQ(fresh->InputMedian(), median);
  }
  doc->GetStatus(nullptr);
}

// The sort that the median and the mode of many values need reports as it
// goes, one text for each 65536 values of each of its passes, so that a
// window shows its progress and its Cancel works while it runs; a cancel
// there stops it at once and leaves the statistics uncalculated.
TEST(DescriptiveStatistics, TheSortOfManyValuesReportsAsItGoesAndACancelThereStopsIt) {
  TakeRecordedMessageBoxes();
  constexpr std::size_t kValues = 1000000;
  constexpr std::size_t kBlocks = (kValues + 65535) / 65536;
  const std::vector<double> values = ManyValues(kValues);
  const double median = MedianOf(values);

  DocPtr doc = NewDoc(values);
  g_describing = Describing{doc.get(), {}, 0};
  doc->GetStatus(RecordDescribing);
  doc->Calculate(kCalcBaseStatistics);
  doc->GetStatus(nullptr);
  ASSERT_TRUE(doc->IsState(kStateBaseStatistics));
  EXPECT_EQ(doc->InputMedian(), median);
  const std::vector<std::string> texts = g_describing.texts;
  const auto sorting = std::find(texts.begin(), texts.end(), "Sorting the data...");
  ASSERT_NE(sorting, texts.end());
  const auto described = std::find(sorting, texts.end(), "Describing the data...");
  const auto reportsWhileSorting = static_cast<std::size_t>(described - sorting) - 1;
  EXPECT_GE(reportsWhileSorting, 2 * kBlocks) << "the pass that reads the values and one more at least";
  EXPECT_EQ(reportsWhileSorting % kBlocks, 0u) << "a text for each block of each pass";

  // Cancelled in the sort's second pass: nothing more is reported.
  const std::size_t cancelAt = static_cast<std::size_t>(sorting - texts.begin()) + 1 + kBlocks + 1;
  DocPtr fresh = NewDoc(values);
  g_describing = Describing{fresh.get(), {}, cancelAt};
  fresh->GetStatus(RecordDescribing);
  fresh->Calculate(kCalcBaseStatistics);
  EXPECT_EQ(g_describing.texts.size(), cancelAt);
  EXPECT_FALSE(fresh->IsState(kStateBaseStatistics));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_EQ(DataOf(*fresh), values);
  // Asked again, the statistics are made.
  g_describing.cancelAt = 0;
  fresh->Calculate(kCalcBaseStatistics);
  fresh->GetStatus(nullptr);
  ASSERT_TRUE(fresh->IsState(kStateBaseStatistics));
  EXPECT_EQ(fresh->InputMedian(), median);
}

}  // namespace

