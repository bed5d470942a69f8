// The Replications calculator: the counts a t interval needs against
// published examples and scipy (data/replications.txt), the width of the
// normal interval, what enables "Calculate", and the refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "app/utilities/replications.h"
#include "platform/msgbox.h"
#include "tests/support/tables.h"

namespace {

ReplicationsInputs Range(const char* minimum, const char* maximum, const char* width) {
  ReplicationsInputs in;
  in.minimum = minimum;
  in.maximum = maximum;
  in.width = width;
  return in;
}

ReplicationsInputs Interval(const char* sigma, const char* replications) {
  ReplicationsInputs in;
  in.estimate = kEstimateInterval;
  in.variation = kVariationSigma;
  in.minimum = sigma;
  in.replications = replications;
  return in;
}

TEST(Replications, PublishedExamples) {
  // Range 0-60 (sigma 10), width 2: the normal estimate 385 rises to 387.
  EXPECT_EQ(CalculateReplications(Range("0", "60", "2")), "387");
  // Sigma 10, 25 replications: 2 x 1.95996 x 10 / 5.
  EXPECT_EQ(CalculateReplications(Interval("10", "25")), "7.84");
  EXPECT_NEAR(IntervalWidth(0.95, 10, 25), 2 * 1.959963984540054 * 10 / 5, 1e-6);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST(Replications, CountsMatchScipy) {
  const auto rows = ReadRows("replications.txt");
  ASSERT_GE(rows.size(), 5u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(ReplicationsFor(row[0], row[1], row[2]), static_cast<long long>(row[3]))
        << row[0] << " " << row[1] << " " << row[2];
  }
}

TEST(Replications, TooManyForAnIntegerStopsWithText415) {
  // (2 x 1.96 x 10 / 1e-12)^2 is about 1.5e27.
  EXPECT_EQ(ReplicationsFor(0.95, 10, 1e-12), -1);
  EXPECT_EQ(CalculateReplications(Range("0", "60", "1e-12")), "replications too large");
  // Overflowing squares and the smallest widths stop the same way.
  EXPECT_EQ(ReplicationsFor(0.95, 1e300, 1e-300), -1);
  EXPECT_EQ(ReplicationsFor(0.95, 10, 4.9e-324), -1);
  // Just below the integer range a count is still given.
  const long long big = ReplicationsFor(0.95, 1, 2 * 1.959963984540054 / std::sqrt(2.0e9));
  EXPECT_GT(big, 1999990000);
  EXPECT_LE(big, INT_MAX);
}

TEST(Replications, AnyCountBelowOneIsOne) {
  EXPECT_EQ(ReplicationsFor(0.5, 1e-300, 1e300), 1);
  EXPECT_EQ(CalculateReplications(Range("0", "1e-320", "1")), "1");
}

TEST(Replications, WhatEnablesCalculate) {
  struct Case {
    const char* confidence;
    bool valid;
  };
  for (const Case& c : {Case{"0.4", false}, Case{"0.999991", false}, Case{"0.99999", true}, Case{"0.5", true},
                        Case{"", false}, Case{"1e999", false}, Case{"0.95abc", true}}) {
    ReplicationsInputs in = Range("0", "60", "2");
    in.confidence = c.confidence;
    EXPECT_EQ(InputsValid(in), c.valid) << c.confidence;
  }
  EXPECT_FALSE(InputsValid(Range("5", "5", "2"))) << "minimum not below maximum";
  EXPECT_FALSE(InputsValid(Range("0", "", "2"))) << "no maximum";
  EXPECT_FALSE(InputsValid(Range("0", "60", "0"))) << "no width";
  EXPECT_FALSE(InputsValid(Range("0", "60", ""))) << "empty width";
  EXPECT_TRUE(InputsValid(Interval("10", "25")));
  EXPECT_FALSE(InputsValid(Interval("0", "25"))) << "sigma 0";
  EXPECT_FALSE(InputsValid(Interval("10", "0"))) << "no replications";
  EXPECT_FALSE(InputsValid(Interval("10", "99999999999"))) << "beyond an integer";
  ReplicationsInputs none = Range("0", "60", "2");
  none.variation = 5;
  EXPECT_FALSE(InputsValid(none));
}

TEST(Replications, RefusedSpreadShowsItsMessage) {
  EXPECT_EQ(CalculateReplications(Range("6", "5", "2")), "");
  EXPECT_EQ(CalculateReplications(Interval("-1", "10")), "");
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "REPLICATIONS");
  EXPECT_EQ(boxes[0].text, "the minimum is not less than the maximum");
  EXPECT_EQ(boxes[1].text, "the standard deviation must be greater than zero");
}

TEST(Replications, WidthOfTheWidestRangeIsInfinite) {
  // The range of the two extreme doubles has a sixth that is finite; the
  // width at 0.99999 is not.
  ReplicationsInputs in = Interval("1.7e308", "1");
  in.confidence = "0.99999";
  EXPECT_EQ(CalculateReplications(in), "infinity");
  in.variation = kVariationRange;
  in.minimum = "-1.7e308";
  in.maximum = "1.7e308";
  in.replications = "4";
  EXPECT_EQ(CalculateReplications(in), "infinity");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

}  // namespace
