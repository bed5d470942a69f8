// Descriptive statistics against certified and independently computed
// values, and the rules for the mode, the flags and degenerate data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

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
    doc->Calculate(7);
    ASSERT_TRUE(doc->IsState(0x40));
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

TEST(DescriptiveStatistics, NoDataReadsNothingAndSucceeds) {
  DocPtr doc = NewDoc();
  doc->Calculate(2);
  EXPECT_TRUE(doc->IsState(0x2));
  EXPECT_DOUBLE_EQ(doc->InputMedian(), 0.0);
  EXPECT_DOUBLE_EQ(doc->InputVariance(), 0.0);
  EXPECT_TRUE(doc->ConstantData());
  EXPECT_TRUE(doc->IntegerData());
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
    doc->Calculate(2);
    EXPECT_EQ(doc->ForceDiscreteOff(), c.forceOff) << c.values[2];
  }
}

TEST(DescriptiveStatistics, CachedFlagsFollowTheData) {
  DocPtr doc = NewDoc({4, 4, 4});
  doc->ConstantData(false);
  doc->IntegerData(false);
  doc->Calculate(2);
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

}  // namespace
