// Interval-count rules, the continuous, integer and empirical tables, and
// the empirical distribution function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <vector>

#include "support.h"

namespace {

// 100 values without integer structure: i / 7 + a small wave.
std::vector<double> Hundred() {
  std::vector<double> v;
  for (int i = 0; i < 100; ++i) v.push_back(i / 7.0 + 0.01 * std::sin(i * 1.3));
  return v;
}

TEST(Intervals, RulesOnOneHundredValues) {
  DocPtr doc = NewDoc(Hundred());
  ASSERT_LT(std::fabs(doc->InputSkewness()), 1.0);
  EXPECT_EQ(doc->ProvideIntervals(1), 8);  // ceil(3.322 * 2 + 1)
  EXPECT_EQ(doc->ProvideIntervals(0), 6);  // ceil(200^(1/3)) = ceil(5.85)
  EXPECT_EQ(doc->ProvideIntervals(2), 6);
  // Scott: ceil(range / (3.5 s n^(-1/3))).
  const double scott = std::ceil((doc->InputMaximum() - doc->InputMinimum()) /
                                 (3.5 * doc->InputStandardDeviation() * std::pow(100.0, -1.0 / 3.0)));
  EXPECT_EQ(doc->ProvideIntervals(3), static_cast<int>(scott));
  doc->Intervals(13);
  EXPECT_EQ(doc->ProvideIntervals(4), 13);
  EXPECT_EQ(doc->ProvideIntervals(5), 1);
}

TEST(Intervals, AutomaticRuleWithSkewnessAndIntegerCap) {
  // Skewness 4 stored with the statistics: k = trunc(sqrt(4) * 6) = 12.
  DocPtr doc = NewDoc(Hundred());
  doc->Calculate(kCalcBaseStatistics);
  doc->InputSkewness(4.0);
  EXPECT_EQ(doc->ProvideIntervals(0), 12);

  // Integer data of range 5: at most 6 cells.
  std::vector<double> ints;
  for (int i = 0; i < 100; ++i) ints.push_back(i % 6);
  EXPECT_EQ(NewDoc(ints)->ProvideIntervals(0), 6);
  for (double& x : ints) x = (static_cast<int>(x) % 5);
  EXPECT_EQ(NewDoc(ints)->ProvideIntervals(0), 5);
}

TEST(Intervals, EmptyAndConstantDataGiveOneCell) {
  for (int rule = 0; rule <= 5; ++rule) {
    EXPECT_EQ(NewDoc()->ProvideIntervals(rule), 1) << rule;
    EXPECT_EQ(NewDoc(std::vector<double>(30, 2.5))->ProvideIntervals(rule), 1) << rule;
  }
  DocPtr doc = NewDoc(std::vector<double>(30, 2.5));
  doc->IntervalBox(1);
  doc->Calculate(kCalcIntervals);
  EXPECT_TRUE(doc->IsState(kStateIntervals));
  EXPECT_EQ(doc->Intervals(), 1);
}

TEST(Histograms, ContinuousTablesCountEveryValueOnce) {
  DocPtr doc = NewDoc(ReadNumbers("descriptive_lognormal.txt"));
  doc->IntervalBox(1);
  doc->Calculate(kCalcHistograms);
  ASSERT_TRUE(doc->IsState(kStateIntervals | kStateBaseStatistics | kStateHistograms));
  const int r = doc->Intervals();
  const int n = doc->Size();
  EXPECT_EQ(r, static_cast<int>(std::ceil(3.322 * std::log10(n) + 1)));
  int total = 0;
  for (int j = 0; j < r; ++j) {
    total += doc->Counts(j);
    EXPECT_DOUBLE_EQ(doc->Nbuckets(j), doc->Counts(j));
    EXPECT_DOUBLE_EQ(doc->Buckets(j), doc->Counts(j) / static_cast<double>(n));
    EXPECT_NEAR(doc->Acbuck(j) + doc->Dcbuck(j) - doc->Buckets(j), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(doc->Nacbuck(j) + doc->Ndcbuck(j) - doc->Nbuckets(j), n);
    EXPECT_DOUBLE_EQ(doc->Midposts(j), (doc->Posts(j) + doc->Posts(j + 1)) / 2);
    // Each value lies in its cell: count the cell's values directly.
    int inCell = 0;
    for (int i = 0; i < n; ++i) {
      const double x = doc->InputData(i);
      const bool last = j == r - 1;
      if (x >= doc->Posts(j) && (x < doc->Posts(j + 1) || (last && x <= doc->Posts(j + 1)))) ++inCell;
    }
    EXPECT_NEAR(inCell, doc->Counts(j), 1) << j;
  }
  EXPECT_EQ(total, n);
  EXPECT_EQ(doc->Posts(0), doc->InputMinimum());
  EXPECT_EQ(doc->Posts(r), doc->InputMaximum());  // exactly, not min + r widths
  EXPECT_GE(doc->Counts(r - 1), 1);               // the maximum is in the last cell
  EXPECT_DOUBLE_EQ(doc->Acbuck(r - 1), 1.0);
}

TEST(Histograms, IntegerTableExample) {
  DocPtr doc = NewDoc({3, 4, 4, 6});
  doc->Calculate(kCalcHistograms);
  ASSERT_TRUE(doc->IsState(kStateHistograms));
  ASSERT_EQ(doc->Classes(), 4);
  const double pickets[] = {3, 4, 5, 6};
  const int icounts[] = {1, 2, 0, 1};
  const double dcpail[] = {0.75, 0.25, 0.25, 0};
  const double acpail[] = {0.25, 0.75, 0.75, 1};
  const double ndcpail[] = {3, 1, 1, 0};
  for (int j = 0; j < 4; ++j) {
    EXPECT_DOUBLE_EQ(doc->Pickets(j), pickets[j]);
    EXPECT_EQ(doc->Icounts(j), icounts[j]);
    EXPECT_DOUBLE_EQ(doc->Npails(j), icounts[j]);
    EXPECT_DOUBLE_EQ(doc->Pails(j), icounts[j] / 4.0);
    EXPECT_DOUBLE_EQ(doc->Dcpail(j), dcpail[j]);
    EXPECT_DOUBLE_EQ(doc->Acpail(j), acpail[j]);
    EXPECT_DOUBLE_EQ(doc->Ndcpail(j), ndcpail[j]);
    EXPECT_DOUBLE_EQ(doc->Nacpail(j), acpail[j] * 4);
  }
  double buf[4];
  EXPECT_EQ(doc->Pickets(buf, 4), buf);
  EXPECT_EQ(doc->Pickets(buf, 5), nullptr);
}

TEST(Histograms, IntegerTablesAreNeverLeftFromEarlierData) {
  DocPtr doc = NewDoc({3, 4, 4, 6});
  doc->Calculate(kCalcHistograms);
  ASSERT_EQ(doc->Classes(), 4);
  doc->Add(4.5);  // no longer whole numbers
  doc->Calculate(kCalcHistograms);
  ASSERT_TRUE(doc->IsState(kStateHistograms));
  EXPECT_EQ(doc->Classes(), 1);
  EXPECT_EQ(doc->Icounts(0), 0);
  double buf[1];
  EXPECT_EQ(doc->Pickets(buf, 1), nullptr);

  // Continuous-only tables of integer data: one class, no integer tables.
  DocPtr cont = NewDoc({3, 4, 4, 6});
  cont->DistributionType(1, false);
  cont->Calculate(kCalcHistograms);
  EXPECT_EQ(cont->Classes(), 1);
  EXPECT_EQ(cont->Pails(buf, 1), nullptr);
}

TEST(Histograms, NoDataHaveNoTables) {
  DocPtr doc = NewDoc();
  doc->Calculate(kCalcHistograms);
  EXPECT_EQ(doc->CalculationState(), 0u);
  EXPECT_TRUE(doc->baseStatisticsFailed);
  EXPECT_EQ(doc->Intervals(), 1);
  EXPECT_EQ(doc->Buckets(0), 0.0);
}

// The summed frequencies are the summed counts over n: they end at exactly
// 1 and never pass it, whatever the counts.
TEST(Histograms, SummedFrequenciesNeverPassOne) {
  for (int n : {7, 49, 200, 333}) {
    std::vector<double> data;
    for (int i = 0; i < n; ++i) data.push_back(static_cast<double>((i * 7919) % 13 + (i % 3) * 5));
    DocPtr doc = NewDoc(data);
    doc->Calculate(kCalcHistograms);
    ASSERT_TRUE(doc->IsState(kStateHistograms));
    const int r = doc->Intervals();
    for (int j = 0; j < r; ++j) {
      EXPECT_LE(doc->Acbuck(j), 1.0);
      EXPECT_LE(doc->Dcbuck(j), 1.0);
      EXPECT_DOUBLE_EQ(doc->Acbuck(j), doc->Nacbuck(j) / n);
    }
    EXPECT_EQ(doc->Acbuck(r - 1), 1.0);
    EXPECT_EQ(doc->Dcbuck(0), 1.0);
    const int c = doc->Classes();
    ASSERT_GT(c, 1);
    for (int j = 0; j < c; ++j) {
      EXPECT_LE(doc->Acpail(j), 1.0);
      EXPECT_LE(doc->Dcpail(j), 1.0);
    }
    EXPECT_EQ(doc->Acpail(c - 1), 1.0);
  }
}

// Cell midpoints of values near the largest double are numbers.
TEST(Histograms, MidpointsNearTheLargestDouble) {
  for (double x : {DBL_MAX, -DBL_MAX}) {
    DocPtr doc = NewDoc({x, x, x});
    doc->Calculate(kCalcHistograms);
    ASSERT_TRUE(doc->IsState(kStateHistograms));
    EXPECT_EQ(doc->Midposts(0), x);
    EXPECT_EQ(doc->Empposts(1), x);
  }
}

TEST(Histograms, TableSizesStayBoundedWhateverTheValues) {
  // Whole numbers a billion apart, declared discrete after the statistics:
  // the class table would need a billion entries, so none is built.
  DocPtr doc = NewDoc({0, 1e9, 5, 7});
  doc->Calculate(kCalcBaseStatistics);
  doc->ForceDiscreteOff(false);
  doc->Calculate(kCalcHistograms);
  EXPECT_TRUE(doc->IsState(kStateHistograms));
  EXPECT_EQ(doc->Classes(), 1);

  // A rule asking for more cells than there are values (statistics the
  // values cannot have, as a damaged project file restores them) gets one
  // cell per value, the most Intervals() takes; an undefined count gives
  // one cell.
  DocPtr cells = NewDoc(Hundred());
  cells->Calculate(kCalcBaseStatistics);
  cells->InputStandardDeviation(1e-300);
  EXPECT_EQ(cells->ProvideIntervals(3), 100);
  cells->InputSkewness(1e30);
  EXPECT_EQ(cells->ProvideIntervals(0), 100);
  cells->InputStandardDeviation(std::nan(""));
  EXPECT_EQ(cells->ProvideIntervals(3), 1);
}

TEST(Histograms, IntegerOnlyLeavesContinuousTablesZero) {
  DocPtr doc = NewDoc({3, 4, 4, 6, 7, 7, 9});
  doc->DistributionType(2, false);
  doc->Calculate(kCalcHistograms);
  ASSERT_TRUE(doc->IsState(kStateHistograms));
  const int r = doc->Intervals();
  std::vector<double> buf(static_cast<std::size_t>(r) + 1, -1.0);
  ASSERT_NE(doc->Posts(buf.data(), r + 1), nullptr);
  for (double x : buf) EXPECT_EQ(x, 0.0);
  for (int j = 0; j < r; ++j) EXPECT_EQ(doc->Counts(j), 0);
  EXPECT_EQ(doc->Classes(), 7);
  int total = 0;
  for (int j = 0; j < doc->Classes(); ++j) total += doc->Icounts(j);
  EXPECT_EQ(total, 7);
}

TEST(Histograms, EmpiricalTableAndDistributionFunction) {
  DocPtr doc = NewDoc(ReadNumbers("descriptive_normal.txt"));
  doc->IntervalBox(1);  // the empirical table uses the automatic rule anyway
  doc->Calculate(kCalcHistograms);
  const int e = doc->Empintervals();
  EXPECT_EQ(e, doc->ProvideIntervals(0));
  EXPECT_EQ(doc->Empacbuck(0), 0.0);
  EXPECT_EQ(doc->Empacbuck(e), 1.0);
  EXPECT_EQ(doc->Empposts(0), doc->InputMinimum());
  EXPECT_EQ(doc->Empposts(e), doc->InputMaximum());
  for (int j = 1; j <= e; ++j) {
    int below = 0;
    for (int i = 0; i < doc->Size(); ++i) below += doc->InputData(i) < doc->Empposts(j);
    if (j < e) {
      EXPECT_NEAR(doc->Empacbuck(j), below / 1000.0, 1.0 / 1000) << j;
    }
    EXPECT_GE(doc->Empacbuck(j), doc->Empacbuck(j - 1));
  }
}

// The empirical distribution function is protected; the ranking uses it.
class EmpiricalProbe : public tallyDoc {
 public:
  using Member = double (tallyDoc::*)(double);
  static Member Function() { return &EmpiricalProbe::emppoint; }
  using WalkMember = double (tallyDoc::*)(double, std::size_t*);
  static WalkMember Walk() { return &EmpiricalProbe::EmpiricalFrom; }
};

double Emppoint(tallyDoc& doc, double x) { return (doc.*EmpiricalProbe::Function())(x); }

// The search that starts from the last interval, as the ranking walks the
// sorted data, answers what the bisection does at every value, including
// values outside the data, repeated ones, edges themselves and a value that
// goes back (the walk must then search afresh).
TEST(Histograms, EmpiricalWalkAnswersAsTheSearch) {
  DocPtr doc = NewDoc(ReadNumbers("descriptive_exponential.txt"));
  doc->Calculate(kCalcHistograms);
  std::vector<double> at = doc->SortedValues();
  for (int j = 0; j <= doc->Empintervals(); ++j) at.push_back(doc->Empposts(j));
  at.push_back(doc->InputMinimum() - 1.0);
  at.push_back(doc->InputMaximum() + 1.0);
  std::sort(at.begin(), at.end());
  at.push_back(doc->Empposts(1));  // back down after the largest
  at.push_back((doc->Empposts(2) + doc->Empposts(3)) / 2);
  std::size_t from = 0;
  for (double x : at) {
    EXPECT_EQ(((*doc).*EmpiricalProbe::Walk())(x, &from), Emppoint(*doc, x)) << x;
  }
}

TEST(Histograms, EmpiricalDistributionFunctionInterpolatesTheTable) {
  DocPtr doc = NewDoc(ReadNumbers("descriptive_exponential.txt"));
  doc->Calculate(kCalcHistograms);
  EXPECT_EQ(Emppoint(*doc, doc->InputMinimum()), 0.0);
  EXPECT_EQ(Emppoint(*doc, doc->InputMaximum()), 1.0);
  const int e = doc->Empintervals();
  for (int j = 1; j < e; ++j) {
    EXPECT_NEAR(Emppoint(*doc, doc->Empposts(j)), doc->Empacbuck(j), 1e-12) << j;
  }
  const double mid = (doc->Empposts(1) + doc->Empposts(2)) / 2;
  EXPECT_NEAR(Emppoint(*doc, mid), (doc->Empacbuck(1) + doc->Empacbuck(2)) / 2, 1e-12);

  // Integer mode: the cumulative frequency of the class.
  DocPtr ints = NewDoc({3, 4, 4, 6});
  ints->ContinuousDistributions(false);
  ints->Calculate(kCalcHistograms);
  EXPECT_DOUBLE_EQ(Emppoint(*ints, 4), 0.75);
  EXPECT_DOUBLE_EQ(Emppoint(*ints, 5), 0.75);
}

}  // namespace
