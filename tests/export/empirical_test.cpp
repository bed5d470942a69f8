// The empirical tables of Export Empirical against tables worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/export/empirical.h"

namespace {

using Column = std::vector<std::string>;

// Both ends are included, so Range(1, 10) gives ten points.
std::vector<double> Range(int first, int last) {
  std::vector<double> values;
  for (int v = first; v <= last; ++v) values.push_back(v);
  return values;
}

// The bounds and the interval count are passed as text, which lets a test give empty or unreadable
// ones. Precision counts significant digits.
EmpiricalFields Fields(std::string minimum, std::string maximum, std::string intervals, bool discrete,
                       bool cumulative, int precision = 3) {
  return {std::move(minimum), std::move(maximum), std::move(intervals), discrete, cumulative, precision};
}

TEST(EmpiricalTable, TenPointsInThreeIntervals) {
  // Width 3: classes [1,4), [4,7), [7,10]; the point 10 counts in the last.
  const std::vector<double> data = Range(1, 10);
  const EmpiricalTable density = BuildEmpiricalTable(data, Fields("1", "10", "3", false, false));
  EXPECT_EQ(density.values, (Column{"1.", "4.", "7.", "10."}));
  // The first row is the minimum with probability 0, and each later row pairs a class's upper end
  // with its share: 3, 3 and 4 of 10 points. Three classes therefore give four rows.
  EXPECT_EQ(density.probabilities, (Column{"0.", "0.3", "0.3", "0.4"}));
  EXPECT_EQ(density.points, 10);
  const EmpiricalTable cumulative = BuildEmpiricalTable(data, Fields("1", "10", "3", false, true));
  EXPECT_EQ(cumulative.values, density.values);
  // Each row adds its class to the ones before: 0.3, then 0.3 + 0.3, then all ten points.
  EXPECT_EQ(cumulative.probabilities, (Column{"0.", "0.3", "0.6", "1."}));
  EXPECT_EQ(EmpiricalText(cumulative), "1. 0.\r\n4. 0.3\r\n7. 0.6\r\n10. 1.\r\n");
}

TEST(EmpiricalTable, DiscreteDataTwoToFive) {
  const std::vector<double> data = {2, 3, 3, 4, 4, 4, 5, 5, 5, 5};
  const EmpiricalTable density = BuildEmpiricalTable(data, Fields("2", "5", "4", true, false));
  EXPECT_EQ(density.values, (Column{"2.", "3.", "4.", "5."}));
  // The values occur 1, 2, 3 and 4 times among ten points. A discrete table has no leading zero
  // row, as each row is a value itself.
  EXPECT_EQ(density.probabilities, (Column{"0.1", "0.2", "0.3", "0.4"}));
  const EmpiricalTable cumulative = BuildEmpiricalTable(data, Fields("2", "5", "4", true, true));
  EXPECT_EQ(cumulative.probabilities, (Column{"0.1", "0.3", "0.6", "1."}));
  // The discrete table holds the whole numbers from the minimum's ceiling
  // to the maximum, whatever the Intervals field says.
  const EmpiricalTable shifted = BuildEmpiricalTable(data, Fields("2.5", "5", "0", true, false));
  // The ceiling of 2.5 is 3, so the single point 2 falls out and nine of the ten points remain.
  EXPECT_EQ(shifted.values, (Column{"3.", "4.", "5."}));
  EXPECT_EQ(shifted.points, 9);
  // No whole number lies between 2.5 and 2.75, so the table is empty.
  EXPECT_EQ(BuildEmpiricalTable(data, Fields("2.5", "2.75", "1", true, false)).Rows(), 0u);
}

TEST(EmpiricalTable, TheLastCumulativeRowIsExactlyOne) {
  // Seven classes of thirds, whose sum of frequencies misses 1 in binary.
  std::vector<double> data;
  // One point sits in the middle of each unit class, so every class has a share of 1/7.
  for (int i = 0; i < 7; ++i) data.push_back(i + 0.5);
  const EmpiricalTable table = BuildEmpiricalTable(data, Fields("0", "7", "7", false, true, 17));
  ASSERT_EQ(table.Rows(), 8u);
  // At 17 digits an error in the last bit of a running sum would show, so the last row has to be
  // exact and not merely rounded to 1.
  EXPECT_EQ(table.probabilities.back(), "1.");
  EXPECT_EQ(table.probabilities[1], "0.14285714285714285");
}

TEST(EmpiricalTable, PointsOutsideTheRangeAreNotCounted) {
  const std::vector<double> data = Range(1, 10);
  const EmpiricalTable table = BuildEmpiricalTable(data, Fields("3", "8", "5", false, false));
  // Only 3 to 8 count, and the shares are taken of these six points, not of all ten. The last
  // class holds both 7 and 8, hence 2/6 = 0.333 beside 1/6 = 0.167.
  EXPECT_EQ(table.points, 6);
  EXPECT_EQ(table.values, (Column{"3.", "4.", "5.", "6.", "7.", "8."}));
  EXPECT_EQ(table.probabilities, (Column{"0.", "0.167", "0.167", "0.167", "0.167", "0.333"}));
}

TEST(EmpiricalTable, RowCountsFollowTheClasses) {
  const std::vector<double> data = Range(1, 10);
  EXPECT_EQ(BuildEmpiricalTable(data, Fields("1", "10", "10", false, false)).Rows(), 11u);
  EXPECT_EQ(BuildEmpiricalTable(data, Fields("1", "10", "10", true, false)).Rows(), 10u);
  // 5000 intervals is the largest count accepted and gives one row more than that; 5001 is among
  // the refused fields below.
  EXPECT_EQ(BuildEmpiricalTable(data, Fields("1", "10", "5000", false, false)).Rows(), 5001u);
}

TEST(EmpiricalTable, FieldsThatAskForNoTableGiveAnEmptyOne) {
  const std::vector<double> data = Range(1, 10);
  // The cases are equal or reversed bounds, interval counts outside 1 to 5000, fields that are
  // empty or not numbers, ranges without points, and ranges too large. The last has a width of
  // 2e308, above the largest double of about 1.8e308.
  const EmpiricalFields cases[] = {
      Fields("5", "5", "3", false, false),   Fields("6", "5", "3", false, false),
      Fields("1", "10", "0", false, false),  Fields("1", "10", "5001", false, false),
      Fields("1", "10", "-2", false, false), Fields("", "10", "3", false, false),
      Fields("1", "", "3", false, false),    Fields("1", "10", "", false, false),
      Fields("x", "10", "3", false, false),  Fields("1", "10", "x", false, false),
      // No point in the range: the Part's division by no points.
      Fields("20", "30", "3", false, false), Fields("20", "30", "3", true, true),
      // More than 5000 whole numbers.
      Fields("0", "5000", "1", true, false),
      // A range whose width overflows.
      Fields("-1e308", "1e308", "3", false, false),
  };
  for (const EmpiricalFields& f : cases) {
    const EmpiricalTable table = BuildEmpiricalTable(data, f);
    EXPECT_EQ(table.Rows(), 0u) << f.minimum << " " << f.maximum << " " << f.intervals;
    EXPECT_TRUE(table.probabilities.empty());
  }
  // 0 to 4999 is exactly 5000 whole numbers and still allowed, while 0 to 5000 above is one too
  // many.
  EXPECT_EQ(BuildEmpiricalTable(data, Fields("0", "4999", "1", true, false)).Rows(), 5000u);
}

TEST(EmpiricalTable, PrecisionFormatsEveryRow) {
  const std::vector<double> data = Range(1, 10);
  const EmpiricalTable table = BuildEmpiricalTable(data, Fields("1", "10", "7", false, false, 5));
  // The class width is 9/7, so the first class ends at 1 + 1.2857 = 2.2857, shown with five
  // significant digits.
  EXPECT_EQ(table.values[1], "2.2857");
  // The last class runs from about 8.714 to 10 and holds 9 and 10, so its share is 2/10; no zeros
  // are added to fill the precision.
  EXPECT_EQ(table.probabilities[7], "0.2");
}

}  // namespace
