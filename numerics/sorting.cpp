// Sorting and selection in place: a Shell sort for short arrays, a
// median-of-three quicksort for long ones, and a partition selection of the
// k-th smallest value.
#include "numerics/sorting.h"

#include <utility>

#include "numerics/module.h"

namespace {

constexpr int kShellLimit = 15;

inline void CompareSwap(double* values, int i, int j) {
  if (values[i] > values[j]) std::swap(values[i], values[j]);
}

void ShellSort(double* values, int n) {
  // Gaps 1, 4, 13, 40, ...: start at the first one above n / 9.
  int h = 1;
  while (h <= n / 9) h = 3 * h + 1;
  for (; h > 0; h /= 3) {
    for (int i = h; i < n; ++i) {
      const double v = values[i];
      int j = i;
      while (j >= h && values[j - h] > v) {
        values[j] = values[j - h];
        j -= h;
      }
      values[j] = v;
    }
  }
}

// Partitions values[lo..hi] around the pivot parked at hi + 1, the value v,
// and moves the pivot into its final place, whose index is returned.
// values[lo] is not above v and the parked pivot is not below it, so both
// scans stop inside the range, also when values are not numbers.
inline int Partition(double* values, int lo, int hi, double v) {
  int i = lo;
  int j = hi;
  for (;;) {
    while (values[i] < v) ++i;
    while (values[j] > v) --j;
    if (i >= j) break;
    std::swap(values[i], values[j]);
    ++i;
    --j;
  }
  std::swap(values[i], values[hi + 1]);
  return i;
}

void QuickSort(double* values, int n) {
  // The smaller part is sorted by recursion and the larger one by the loop,
  // which bounds the depth of recursion by log2(n); the parts are disjoint,
  // so the order in which they are sorted changes nothing in the result.
  while (n > kShellLimit) {
    const int mid = (n + 1) / 2;
    CompareSwap(values, 0, mid);
    CompareSwap(values, 0, n - 1);
    CompareSwap(values, mid, n - 1);
    const double v = values[mid];
    std::swap(values[mid], values[n - 2]);
    const int p = Partition(values, 0, n - 3, v);

    // Values equal to the pivot on either side are in place already.
    int leftEnd = p - 1;
    while (leftEnd >= 0 && values[leftEnd] == v) --leftEnd;
    int rightStart = p + 1;
    while (rightStart < n - 1 && values[rightStart] == v) ++rightStart;

    const int leftCount = leftEnd + 1;  // values[0..leftEnd]
    const int rightCount = rightStart < n - 1 ? n - rightStart : 0;
    double* right = values + rightStart;
    if (leftCount <= rightCount) {
      if (leftCount > 1) QuickSort(values, leftCount);
      values = right;
      n = rightCount;
    } else {
      if (rightCount > 1) QuickSort(right, rightCount);
      n = leftCount;
    }
  }
  if (n > 1) ShellSort(values, n);
}

}  // namespace

void QShellSort(double* values, int n) {
  if (!brcmath::InterfaceOpen() || values == nullptr || n <= 1) return;
  ShellSort(values, n);
}

void QQSort(double* values, int n) {
  if (!brcmath::InterfaceOpen() || values == nullptr || n <= 1) return;
  QuickSort(values, n);
}

double MedSort(double* values, int n, int k) {
  if (!brcmath::InterfaceOpen() || values == nullptr || n <= 0) return 0.0;
  if (k < 1 || k > n) return values[0];
  int l = 0;
  int r = n - 1;
  while (l < r) {
    const int m = l + (r - l + 1) / 2;
    CompareSwap(values, l, m);
    CompareSwap(values, l, r);
    CompareSwap(values, m, r);
    if (r - l <= 2) break;  // the three ordered values are the whole range
    const double v = values[m];
    std::swap(values[m], values[r - 1]);
    const int i = Partition(values, l, r - 2, v);
    if (i >= k - 1) r = i - 1;
    if (i <= k - 1) l = i + 1;
  }
  return values[k - 1];
}
