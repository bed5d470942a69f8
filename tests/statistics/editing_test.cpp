// Filtering, arithmetic operations, transforms and repopulation of the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "shared/barray.h"
#include "support.h"

namespace {

// Returns the indices below n whose mark is set, in ascending order, so that a test can compare
// them with a literal list. Marks at n or beyond are not looked at, so n should be the number of
// values that were filtered.
std::vector<int> Marked(const BArray& marks, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    if (marks.Test(i)) out.push_back(i);
  }
  return out;
}

// With the fifth argument true, Filter only marks: the values and the calculation state must come
// through untouched. Modes 0 to 2 use the limits -0.25 and 6, while 3 and 4 compare with zero. The
// value 0 at index 1 tells those two apart, since x <= 0 takes it and x < 0 does not.
TEST(Filter, ModesMarkTheirPoints) {
  const std::vector<double> data = {-2, 0, 1, 5, 10, -0.5};
  struct Case {
    int mode;
    std::vector<int> marked;
  };
  const Case cases[] = {
      {0, {0, 5}},        // x < -0.25
      {1, {4}},           // x > 6
      {2, {0, 4, 5}},     // outside [-0.25, 6]
      {3, {0, 1, 5}},     // x <= 0
      {4, {0, 5}},        // x < 0
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(data);
    // Sets the three state bits by hand, without calculating anything. A call that should keep the
    // state can then be told from one that resets it to 0.
    doc->SetState(0x7);
    BArray marks(6);
    EXPECT_EQ(doc->Filter(c.mode, -0.25, 6, 0, true, &marks), 1);
    EXPECT_EQ(Marked(marks, 6), c.marked) << c.mode;
    EXPECT_EQ(DataOf(*doc), data);
    EXPECT_EQ(doc->CalculationState(),
              static_cast<unsigned>(kStateIntervals | kStateBaseStatistics | kStateHistograms));
  }
}

// The same limits as mode 2 above, now with the fifth argument false: indices 0, 4 and 5 go, the
// rest close up in their old order, and the state drops to 0 because the results no longer
// describe the data.
TEST(Filter, RemovesExactlyTheMarkedPointsInOrder) {
  DocPtr doc = NewDoc({-2, 0, 1, 5, 10, -0.5});
  doc->SetState(0x7);
  BArray marks(6);
  EXPECT_EQ(doc->Filter(2, -0.25, 6, 0, false, &marks), 1);
  EXPECT_EQ(DataOf(*doc), (std::vector<double>{0, 1, 5}));
  EXPECT_EQ(doc->CalculationState(), 0u);
}

// Mode 5 marks values further than the fourth argument, here 3, standard deviations from the mean.
// The thirty values of 1 and -1 sum to 0, so the mean is 100 / 31, about 3.2, and the deviation is
// about 18. The limit is then about 54: 100 lies some 97 away and goes, the others stay. No
// Calculate call comes first, so Filter has to obtain the statistics itself.
TEST(Filter, StandardDeviationsAroundTheMeanUseCurrentStatistics) {
  std::vector<double> data(30, 1.0);
  for (int i = 0; i < 30; ++i) data[i] = (i % 2) ? 1.0 : -1.0;
  data.push_back(100.0);
  DocPtr doc = NewDoc(data);
  BArray marks(31);
  EXPECT_EQ(doc->Filter(5, 0, 0, 3, false, &marks), 1);
  EXPECT_EQ(doc->Size(), 30);
  EXPECT_EQ(marks.Count(), 1);
  // The marks keep the positions from before the removal: index 30 is still set although only 30
  // values are left.
  EXPECT_TRUE(marks.Test(30));
}

// Result 3 means refused. The cases are no mark array, one with fewer marks than there are values,
// and modes on either side of the known range. Mode 0 with limit 2 would remove the value 1, so
// the unchanged data at the end show that no refused call removed anything.
TEST(Filter, Refusals) {
  DocPtr doc = NewDoc({1, 2, 3});
  EXPECT_EQ(doc->Filter(0, 2, 0, 0, false, nullptr), 3);
  BArray small(2);
  small.Set(0, true);
  EXPECT_EQ(doc->Filter(0, 2, 0, 0, false, &small), 3);
  BArray marks(3);
  // Set beforehand so that the zero count below proves the clearing; a fresh array could not show
  // it.
  marks.Set(1, true);
  EXPECT_EQ(doc->Filter(6, 2, 0, 0, false, &marks), 3);
  EXPECT_EQ(marks.Count(), 0);  // cleared before the mode was refused
  EXPECT_EQ(doc->Filter(-1, 2, 0, 0, false, &marks), 3);
  EXPECT_EQ(DataOf(*doc), (std::vector<double>{1, 2, 3}));
}

// Codes 0 to 3 add, subtract, multiply and divide by the value; 4 to 8 ignore it. Code 4 rounds to
// the nearest whole number with halves going up, so -1.5 gives -1, where std::round would give -2.
// Code 5 rounds down, 6 takes the absolute value, 7 sorts upwards and 8 downwards. The state is
// reset even for code 7, whose input is already in order.
TEST(Operate, Codes) {
  const std::vector<double> data = {-1.5, 0.5, 2.25};
  struct Case {
    int code;
    double value;
    std::vector<double> result;
  };
  const Case cases[] = {
      {0, 2, {0.5, 2.5, 4.25}},      {1, 0.5, {-2, 0, 1.75}},   {2, -2, {3, -1, -4.5}},
      {3, 4, {-0.375, 0.125, 0.5625}}, {4, 0, {-1, 1, 2}},     {5, 0, {-2, 0, 2}},
      {6, 0, {1.5, 0.5, 2.25}},      {7, 0, {-1.5, 0.5, 2.25}}, {8, 0, {2.25, 0.5, -1.5}},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(data);
    doc->SetState(0x7);
    EXPECT_EQ(doc->Operate(c.code, c.value), 1) << c.code;
    // Exact comparison works because these operands and results are all binary fractions that a
    // double holds without rounding.
    EXPECT_EQ(DataOf(*doc), c.result) << c.code;
    EXPECT_EQ(doc->CalculationState(), 0u);
  }
}

TEST(Operate, RefusalsChangeNothing) {
  // The value that overflows stands last: 1e300 * 1e10 is beyond the largest double, about
  // 1.8e308, while the first two products are fine. An implementation that wrote as it went would
  // leave 1 and 2 changed, and the comparison below would show it.
  const std::vector<double> data = {1, 2, 1e300};
  DocPtr doc = NewDoc(data);
  doc->SetState(0x7);
  EXPECT_EQ(doc->Operate(3, 0.0), 3);
  EXPECT_EQ(doc->Operate(10, 1.0), 3);
  EXPECT_EQ(doc->Operate(-1, 1.0), 3);
  EXPECT_EQ(doc->Operate(2, 1e10), 3);  // would leave the doubles
  EXPECT_EQ(DataOf(*doc), data);
  EXPECT_EQ(doc->CalculationState(),
            static_cast<unsigned>(kStateIntervals | kStateBaseStatistics | kStateHistograms));
}

// Code 7 raises to the given power, code 8 takes successive differences, and code 9 takes relative
// changes, such as (2 - 0.5) / 0.5 = 3. The last two return one value fewer than they were given.
TEST(Transform, Codes) {
  const std::vector<double> data = {0.5, 2, 8};
  struct Case {
    int code;
    double value;
    std::vector<double> result;
  };
  const Case cases[] = {
      {0, 0, {std::log(0.5), std::log(2.0), std::log(8.0)}},
      {1, 0, {std::log10(0.5), std::log10(2.0), std::log10(8.0)}},
      {2, 0, {std::exp(0.5), std::exp(2.0), std::exp(8.0)}},
      {3, 0, {std::cos(0.5), std::cos(2.0), std::cos(8.0)}},
      {4, 0, {std::sin(0.5), std::sin(2.0), std::sin(8.0)}},
      {5, 0, {std::sqrt(0.5), std::sqrt(2.0), std::sqrt(8.0)}},
      {6, 0, {2, 0.5, 0.125}},
      {7, 2, {0.25, 4, 64}},
      {7, -1, {2, 0.5, 0.125}},
      {8, 0, {1.5, 6}},
      {9, 0, {3, 3}},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(data);
    doc->SetState(0x3);
    EXPECT_EQ(doc->Transform(c.code, c.value), 1) << c.code;
    const std::vector<double> got = DataOf(*doc);
    // Must stop the test on a mismatch, because the loop below indexes the expected values by the
    // size of the result.
    ASSERT_EQ(got.size(), c.result.size()) << c.code;
    for (std::size_t i = 0; i < got.size(); ++i) {
      // The tolerance is relative, a few units in the last place of the expected value, so that
      // exp(8) and 1/8 are held to the same precision.
      EXPECT_NEAR(got[i], c.result[i], 1e-15 * std::fabs(c.result[i])) << c.code << " " << i;
    }
    EXPECT_EQ(doc->CalculationState(), 0u);
  }
  // Squares of negative values, ten points give nine differences.
  DocPtr neg = NewDoc({-3, 2});
  EXPECT_EQ(neg->Transform(7, 2), 1);
  EXPECT_EQ(DataOf(*neg), (std::vector<double>{9, 4}));
  std::vector<double> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(i * i);
  DocPtr diff = NewDoc(ten);
  EXPECT_EQ(diff->Transform(8, 0), 1);
  EXPECT_EQ(diff->Size(), 9);
  // The last difference of the squares 0 to 81: 81 - 64 = 17.
  EXPECT_EQ(diff->InputData(8), 17.0);
}

// Each case holds a value the transform cannot take, often after valid ones, so a partial write
// would show. For exp the limits are those of normal doubles: exp(710) overflows, and exp(-709),
// about 1.2e-308, falls below the smallest normal one. A fractional power refuses negative values,
// and powers 0 and -1 refuse a zero. Code 9 refuses {1, -2} although its only divisor is 1, so a
// negative value is enough.
TEST(Transform, OutsideTheDomainChangesNothing) {
  struct Case {
    int code;
    double value;
    std::vector<double> data;
  };
  const Case cases[] = {
      {0, 0, {3, 2, 0, 1}},
      {1, 0, {3, -1}},
      {2, 0, {1, 710}},
      {2, 0, {1, -709}},
      {5, 0, {4, -1e-300}},
      {6, 0, {1, 0}},
      {7, 0.5, {4, -4}},
      {7, -1, {4, 0}},
      {7, 0, {4, 0}},
      {9, 0, {1, 2, 0, 3}},
      {9, 0, {1, -2}},
      {10, 0, {1, 2}},
      {-1, 0, {1, 2}},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(c.data);
    doc->SetState(0x3);
    EXPECT_EQ(doc->Transform(c.code, c.value), 3) << c.code << " " << c.data[1];
    EXPECT_EQ(DataOf(*doc), c.data) << c.code;
    EXPECT_EQ(doc->CalculationState(),
              static_cast<unsigned>(kStateIntervals | kStateBaseStatistics));
  }
}

// In poledist the right end comes before the left in each pair: position, then right and left
// pole, right and left slope, right and left height. Swapping a pair still compiles, since all
// arguments are doubles.
TEST(Repopulate, HermiteCurveThroughThePoles) {
  // Ends of a segment give the pole heights; the slopes are the derivative.
  const double pL = 4, pR = 5, yL = 3, yR = 7, DL = -2, DR = 1.5;
  EXPECT_DOUBLE_EQ(tallyDoc::poledist(pL, pR, pL, DR, DL, yR, yL), yL);
  EXPECT_DOUBLE_EQ(tallyDoc::poledist(pR, pR, pL, DR, DL, yR, yL), yR);
  // One-sided differences are off by about h / 2 times the second derivative. For the cubic with
  // these ends that is 29 on the left and -22 on the right, an error near 1.5e-5 at most, well
  // inside the 1e-4 allowed.
  const double h = 1e-6;
  const double left = (tallyDoc::poledist(pL + h, pR, pL, DR, DL, yR, yL) - yL) / h;
  const double right = (yR - tallyDoc::poledist(pR - h, pR, pL, DR, DL, yR, yL)) / h;
  EXPECT_NEAR(left, DL, 1e-4);
  EXPECT_NEAR(right, DR, 1e-4);
  // A zero height makes the segment a straight line.
  EXPECT_DOUBLE_EQ(tallyDoc::poledist(4.25, 5, 4, 9, 9, 0, 8), 6.0);
  // A quarter of the way from height 0 to 8 gives 2. The slopes of 9 must have no effect here.
  EXPECT_DOUBLE_EQ(tallyDoc::poledist(4.25, 5, 4, 9, 9, 8, 0), 2.0);
}

// Whole numbers from 0 to 7 with many repeats. The division by 2 is an integer division and has to
// stay one: halves would make Repopulate refuse the data.
std::vector<double> RoundedSample() {
  std::vector<double> v;
  for (int i = 0; i < 200; ++i) v.push_back(static_cast<double>((i * 37 % 11) / 2 + (i % 3)));
  return v;
}

TEST(Repopulate, ValuesStayInsideTheirRoundingIntervals) {
  const std::vector<double> data = RoundedSample();
  for (int digits : {0, 2, 15}) {
    DocPtr doc = NewDoc(data);
    doc->SetState(0x7);
    ASSERT_EQ(doc->Repopulate(digits, 3, false, 0, false, 0), 1) << digits;
    EXPECT_EQ(doc->CalculationState(),
              static_cast<unsigned>(kStateIntervals | kStateBaseStatistics | kStateHistograms));
    const std::vector<double> got = DataOf(*doc);
    ASSERT_EQ(got.size(), data.size());
    bool moved = false;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_GE(got[i], data[i] - 0.5) << i;
      EXPECT_LE(got[i], data[i] + 0.5) << i;
      // Zero digits means whole results, as no decimals are kept.
      if (digits == 0) {
        EXPECT_EQ(got[i], std::floor(got[i]));
      }
      moved = moved || got[i] != data[i];
    }
    // Whole numbers stay whole numbers inside their own intervals: the
    // values themselves.
    EXPECT_EQ(moved, digits != 0);
  }
  // Reproducible: the same stream gives the same values.
  DocPtr a = NewDoc(data);
  // A second document is needed because the first call replaces the values: running it again on
  // the same document would start from spread data, not from the sample.
  DocPtr b = NewDoc(data);
  a->Repopulate(4, 7, false, 0, false, 0);
  b->Repopulate(4, 7, false, 0, false, 0);
  EXPECT_EQ(DataOf(*a), DataOf(*b));
}

// A single value or constant data spread at 0 digits keep their value; at
// more digits they spread on both sides of it.
TEST(Repopulate, ZeroDigitsKeepSingleAndConstantValues) {
  for (const std::vector<double>& data :
       {std::vector<double>{5.0}, std::vector<double>(25, 7.0), std::vector<double>{-3.0}}) {
    for (int stream : {0, 1, 2, 3, 17}) {
      DocPtr doc = NewDoc(data);
      ASSERT_EQ(doc->Repopulate(0, stream, false, 0, false, 0), 1);
      EXPECT_EQ(DataOf(*doc), data) << data[0] << " stream " << stream;
    }
  }
  DocPtr doc = NewDoc(std::vector<double>(200, 7.0));
  ASSERT_EQ(doc->Repopulate(2, 5, false, 0, false, 0), 1);
  int below = 0;
  int above = 0;
  for (double x : DataOf(*doc)) {
    EXPECT_GE(x, 6.5);
    EXPECT_LT(x, 7.5);
    // A value that lands on exactly 7.00, possible at two digits, counts on neither side.
    below += x < 7.0;
    above += x > 7.0;
  }
  // An even spread puts about 100 of the 200 values on each side, so 50 leaves wide room. The
  // stream is fixed, so the counts do not vary between runs.
  EXPECT_GT(below, 50);
  EXPECT_GT(above, 50);
}

// The third and fourth arguments switch on and give a known lower end, the last two an upper one.
// Values equal to that end may spread only inwards: 2 gets 2 to 2.5 instead of 1.5 to 2.5.
TEST(Repopulate, KnownEndsHalveTheInterval) {
  DocPtr low = NewDoc(std::vector<double>(20, 2.0));
  ASSERT_EQ(low->Repopulate(6, 0, true, 2.0, false, 0), 1);
  for (double x : DataOf(*low)) {
    EXPECT_GE(x, 2.0);
    EXPECT_LT(x, 2.5);
  }
  DocPtr high = NewDoc({1, 2, 3, 3, 3});
  ASSERT_EQ(high->Repopulate(6, 0, false, 0, true, 3.0), 1);
  // Only the three values equal to the known maximum are checked.
  for (int i = 2; i < 5; ++i) {
    EXPECT_GE(high->InputData(i), 2.5);
    EXPECT_LE(high->InputData(i), 3.0);
  }
  // All-negative data.
  DocPtr neg = NewDoc({-7, -5, -5, -6, -7, -7});
  ASSERT_EQ(neg->Repopulate(3, 1, false, 0, false, 0), 1);
  for (double x : DataOf(*neg)) {
    EXPECT_GE(x, -7.5);
    EXPECT_LE(x, -4.5);
  }
}

// Digits outside 0 to 15, streams -1 and 100, a value that is not whole, whole numbers a billion
// apart and empty data are all refused, and the data stay as given.
TEST(Repopulate, Refusals) {
  struct Case {
    int digits;
    int stream;
    std::vector<double> data;
  };
  const Case cases[] = {
      {-1, 0, {1, 2}},   {16, 0, {1, 2}},         {2, -1, {1, 2}}, {2, 100, {1, 2}},
      {2, 0, {1, 2.5}},  {2, 0, {0, 1e9}},        {2, 0, {}},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(c.data);
    EXPECT_EQ(doc->Repopulate(c.digits, c.stream, false, 0, false, 0), 3) << c.digits << " "
                                                                           << c.stream;
    EXPECT_EQ(DataOf(*doc), c.data);
  }
}

// Beyond 2^53 the whole numbers lie two or more apart: the values keep to
// their own poles (no read outside the curve's tables), and a result that
// rounding would carry past the largest double leaves the data as they were.
TEST(Repopulate, WholeNumbersBeyondTwoToThe53) {
  const double two53 = 9007199254740992.0;
  for (double base : {two53 + 2, two53 + 6, -two53 - 2, 1e17, -1e17}) {
    std::vector<double> data;
    // Steps of 2 are the spacing of doubles just above 2^53. Near 1e17 the spacing is 16, so there
    // the added 0 to 8 round away and the twelve values are all equal.
    for (int k = 0; k < 12; ++k) data.push_back(base + 2.0 * (k % 5));
    DocPtr doc = NewDoc(data);
    ASSERT_EQ(doc->Repopulate(3, 1, false, 0, false, 0), 1) << base;
    const std::vector<double> got = DataOf(*doc);
    ASSERT_EQ(got.size(), data.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // At these sizes data[i] - 0.5 and data[i] + 0.5 both round back to data[i], so the two
      // checks together demand the unchanged value.
      EXPECT_GE(got[i], data[i] - 0.5) << base << " " << i;
      EXPECT_LE(got[i], data[i] + 0.5) << base << " " << i;
    }
  }
  const std::vector<double> huge(12, 1e300);
  DocPtr doc = NewDoc(huge);
  EXPECT_EQ(doc->Repopulate(15, 1, false, 0, false, 0), 3);
  EXPECT_EQ(DataOf(*doc), huge);
}

// A sort of many values reports its progress, before it, as it goes (a
// report for each 65536 values of each of its passes) and after it; the
// user's cancel, at any report, leaves the values in their order.
tallyDoc* g_sorting = nullptr;
int g_sortReports = 0;
// The report, counted from 1, at which to cancel. The counter is raised before the comparison, so
// 0 never cancels.
int g_sortCancelAt = 0;

// Status callback handed over as a plain function pointer; it carries no context, which is why the
// document and counters are globals. They must be set before the sort starts.
void CountSortReports(char* text) {
  if (text == nullptr) return;
  EXPECT_STREQ(text, "Sorting the data...");
  if (++g_sortReports == g_sortCancelAt) g_sorting->UserCancel(true);
}

TEST(Operate, ASortOfManyValuesCanBeCancelled) {
  // More than 65536 values, so that each pass has a second block and reports twice.
  std::vector<double> data(70000);
  // 7919 and 70001 share no factor, so the values are all different and well mixed, from -35000.5
  // up. Sorted order is therefore unique, and any partly sorted data would differ from the
  // original.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<double>((i * 7919) % 70001) - 35000.5;
  std::vector<double> ascending = data;
  std::sort(ascending.begin(), ascending.end());
  // Left to run first; then cancelled at every report it made, in turn.
  int reports = 0;
  // The bound grows inside the loop: the first turn, with cancelAt 0, runs to the end and stores
  // how many reports there were.
  for (int cancelAt = 0; cancelAt <= reports; ++cancelAt) {
    SCOPED_TRACE(cancelAt);
    DocPtr doc = NewDoc(data);
    doc->SetState(0x7);
    g_sorting = doc.get();
    g_sortReports = 0;
    g_sortCancelAt = cancelAt;
    doc->GetStatus(CountSortReports);
    const int result = doc->Operate(7, 0.0);
    doc->GetStatus(nullptr);
    if (cancelAt != 0) {
      EXPECT_EQ(result, 4);
      // No report may follow the cancelled one. The last turn cancels at the report made after the
      // passes, and even then the old order and state must remain.
      EXPECT_EQ(g_sortReports, cancelAt);
      EXPECT_EQ(DataOf(*doc), data);
      EXPECT_EQ(doc->CalculationState(), 0x7u);
    } else {
      EXPECT_EQ(result, 1);
      // Before, the two blocks of each of at least two passes, after.
      EXPECT_GE(g_sortReports, 1 + 2 * 2 + 1);
      EXPECT_EQ(DataOf(*doc), ascending);
      EXPECT_EQ(doc->CalculationState(), 0u);
      reports = g_sortReports;
    }
  }
}

}  // namespace

