#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "numerics/brcmath.h"

namespace {

using Sorter = void (*)(double*, int);

// Arrays of the given size in shapes that trouble sorts: random, sorted,
// reversed, all equal, few distinct values (many ties), organ pipe.
std::vector<std::vector<double>> Shapes(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> uni(-1000.0, 1000.0);
  std::uniform_int_distribution<int> few(0, 4);
  std::vector<double> random(n), ties(n), pipe(n);
  for (int i = 0; i < n; ++i) {
    random[i] = uni(gen);
    ties[i] = few(gen) * 0.5;
    pipe[i] = std::min(i, n - 1 - i);
  }
  std::vector<double> sorted = random;
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> reversed(sorted.rbegin(), sorted.rend());
  return {random, sorted, reversed, std::vector<double>(n, 3.25), ties, pipe};
}

TEST(Sorting, BothSortsOrderEveryShapeAndSize) {
  const Sorter sorters[] = {QShellSort, QQSort};
  const int sizes[] = {2, 3, 8, 9, 15, 16, 17, 35, 36, 100, 1001, 20000};
  for (Sorter sort : sorters) {
    for (int n : sizes) {
      int shape = 0;
      for (std::vector<double> v : Shapes(n, 1234u + n)) {
        SCOPED_TRACE(testing::Message() << (sort == QQSort ? "QQSort" : "QShellSort")
                                        << " n = " << n << " shape " << shape++);
        std::vector<double> expected = v;
        std::sort(expected.begin(), expected.end());
        sort(v.data(), n);
        ASSERT_EQ(v, expected);
      }
    }
  }
}

TEST(Sorting, QuickSortOfLargeOrderedArrays) {
  const int n = 300000;
  for (std::vector<double> v : Shapes(n, 99u)) {
    std::vector<double> expected = v;
    std::sort(expected.begin(), expected.end());
    QQSort(v.data(), n);
    ASSERT_EQ(v, expected);
  }
}

// A long sort asks after each 65536 values of each pass over them, and
// sorts as QQSort does; asked to stop, it stops at that question. A short
// array is sorted without asking.
TEST(Sorting, ALongSortTellsHowFarItGotAndStopsWhenAsked) {
  constexpr int kBlock = 1 << 16;
  const int n = 300000;
  const int blocks = (n + kBlock - 1) / kBlock;
  const std::vector<std::vector<double>> shapes = Shapes(n, 77u);
  for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
    SCOPED_TRACE(shape);
    // Equal values share every digit: the pass that reads them is the only one.
    const bool allEqual = shape == 3;
    std::vector<double> v = shapes[shape];
    std::vector<double> expected = v;
    std::sort(expected.begin(), expected.end());
    int asked = 0;
    ASSERT_TRUE(QQSortReporting(v.data(), n, [&asked] { return ++asked > 0; }));
    EXPECT_EQ(v, expected);
    EXPECT_GE(asked, allEqual ? blocks : 2 * blocks);
    EXPECT_EQ(asked % blocks, 0) << "a question after each block of each pass";
    for (int stopAt : {1, allEqual ? 1 : blocks + 1}) {
      std::vector<double> copy = shapes[shape];
      int questions = 0;
      EXPECT_FALSE(QQSortReporting(copy.data(), n, [&] { return ++questions < stopAt; })) << stopAt;
      EXPECT_EQ(questions, stopAt) << "not a question more after the answer to stop";
    }
  }
  std::vector<double> few = {3, 1, 2};
  int asked = 0;
  EXPECT_TRUE(QQSortReporting(few.data(), 3, [&asked] { return ++asked > 0; }));
  EXPECT_EQ(few, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(asked, 0);
  std::vector<double> justShort(kBlock - 1);
  for (int i = 0; i < kBlock - 1; ++i) justShort[static_cast<std::size_t>(i)] = kBlock - i;
  EXPECT_TRUE(QQSortReporting(justShort.data(), kBlock - 1, [&asked] { return ++asked > 0; }));
  EXPECT_TRUE(std::is_sorted(justShort.begin(), justShort.end()));
  EXPECT_EQ(asked, 0);
}

TEST(Sorting, SmallCasesAndNothingToSort) {
  std::vector<double> three = {3, 1, 2};
  QShellSort(three.data(), 3);
  EXPECT_EQ(three, (std::vector<double>{1, 2, 3}));

  std::vector<double> desc(16);
  for (int i = 0; i < 16; ++i) desc[i] = 16 - i;
  QQSort(desc.data(), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(desc[i], i + 1);

  // n of 0 or 1 and null arrays: nothing is read or written.
  std::vector<double> one = {5, 4};
  for (Sorter sort : {QShellSort, QQSort}) {
    sort(one.data(), 1);
    sort(one.data(), 0);
    sort(one.data(), -3);
    sort(nullptr, 10);
  }
  EXPECT_EQ(one, (std::vector<double>{5, 4}));
}

TEST(Sorting, ValuesThatAreNotNumbersEndTheSortSafely) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> uni(0.0, 1.0);
  for (int n : {5, 40, 5000}) {
    std::vector<double> v(n);
    for (double& x : v) x = uni(gen) < 0.2 ? nan : uni(gen);
    const auto finite = std::count_if(v.begin(), v.end(), [](double x) { return !std::isnan(x); });
    QQSort(v.data(), n);
    EXPECT_EQ(std::count_if(v.begin(), v.end(), [](double x) { return !std::isnan(x); }), finite);
    MedSort(v.data(), n, n / 2 + 1);
  }
}

TEST(Selection, PublishedCases) {
  const std::vector<double> five = {5, 1, 4, 2, 3};
  for (int k = 1; k <= 5; ++k) {
    std::vector<double> v = five;
    EXPECT_EQ(MedSort(v.data(), 5, k), k);
  }
  double two[] = {7, 3};
  EXPECT_EQ(MedSort(two, 2, 1), 3);
  EXPECT_EQ(MedSort(two, 2, 2), 7);
  double one[] = {4.5};
  EXPECT_EQ(MedSort(one, 1, 1), 4.5);

  // k outside 1..n: values[0] as stored, the array untouched.
  for (int k : {0, 4, -1}) {
    std::vector<double> v = {7, 3, 9};
    EXPECT_EQ(MedSort(v.data(), 3, k), 7);
    EXPECT_EQ(v, (std::vector<double>{7, 3, 9}));
  }

  EXPECT_EQ(MedSort(nullptr, 5, 2), 0.0);
  // No values: nothing is read (the zero-length block is not touched).
  std::unique_ptr<double[]> empty(new double[0]);
  EXPECT_EQ(MedSort(empty.get(), 0, 1), 0.0);
  EXPECT_EQ(MedSort(empty.get(), 0, 0), 0.0);
}

TEST(Selection, EveryRankMatchesTheSortedArray) {
  for (int n : {2, 3, 4, 7, 16, 100, 257}) {
    int shape = 0;
    for (const std::vector<double>& original : Shapes(n, 4321u + n)) {
      SCOPED_TRACE(testing::Message() << "n = " << n << " shape " << shape++);
      std::vector<double> sorted = original;
      std::sort(sorted.begin(), sorted.end());
      // One array selected from again and again, as the box plot does, and a
      // fresh copy for each rank.
      std::vector<double> reused = original;
      for (int k = 1; k <= n; ++k) {
        std::vector<double> fresh = original;
        ASSERT_EQ(MedSort(fresh.data(), n, k), sorted[k - 1]) << "k = " << k;
        ASSERT_EQ(MedSort(reused.data(), n, k), sorted[k - 1]) << "k = " << k;
        std::sort(fresh.begin(), fresh.end());
        ASSERT_EQ(fresh, sorted);  // only reordered
      }
    }
  }
}

}  // namespace
