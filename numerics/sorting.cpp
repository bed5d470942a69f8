// Sorting and selection in place: a Shell sort for short arrays, a
// median-of-three quicksort for long ones, a radix sort of the values' bits
// for very long ones, and a partition selection of the k-th smallest value.
#include "numerics/sorting.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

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

// Arrays from this length on are sorted by their bits.
constexpr int kRadixLimit = 1 << 16;

// The bits of a double as an unsigned key in the order of the values: a
// positive value's sign bit set, a negative value's bits all flipped (so
// -0 comes just before +0, and values that are not numbers go to the ends).
inline std::uint64_t KeyOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

inline double ValueOf(std::uint64_t key) {
  const std::uint64_t bits = (key >> 63) != 0 ? key & ~(std::uint64_t{1} << 63) : ~key;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Runs `body(start, end)` over [0, n) a block of kReportEvery indexes at a
// time, asking `goOn` (when given) after each block; false once it answered
// false.
constexpr int kReportEvery = 1 << 16;

template <class Body>
bool InBlocks(int n, FunctionRef<bool()> goOn, Body body) {
  for (int start = 0; start < n; start += kReportEvery) {
    const int end = n - start > kReportEvery ? start + kReportEvery : n;
    body(start, end);
    if (goOn && !goOn()) return false;
  }
  return true;
}

enum class RadixResult { kSorted, kNoWorkArray, kStopped };

// Least significant digit first, six digits of 11 bits; a digit that every
// key shares is skipped. The keys live in a work array and in the values'
// own storage by turns. Every pass over the keys asks `goOn` (when given)
// after each block of them: stopped, the values' storage holds no values.
// Nothing changed when the work array cannot be had.
RadixResult RadixSort(double* values, int n, FunctionRef<bool()> goOn) {
  constexpr int kDigitBits = 11;
  constexpr int kDigits = 6;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  std::vector<std::uint64_t> work;
  try {
    work.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return RadixResult::kNoWorkArray;
  }
  std::vector<std::array<std::size_t, kBuckets>> counts(kDigits);
  for (auto& c : counts) c.fill(0);
  std::uint64_t* keys = work.data();
  const bool counted = InBlocks(n, goOn, [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      const std::uint64_t key = KeyOf(values[i]);
      keys[i] = key;
      for (int d = 0; d < kDigits; ++d) ++counts[d][(key >> (d * kDigitBits)) & (kBuckets - 1)];
    }
  });
  if (!counted) return RadixResult::kStopped;
  // The other array: the values' storage, read and written as keys.
  auto* unsignedValues = reinterpret_cast<unsigned char*>(values);
  auto store = [unsignedValues](std::size_t at, std::uint64_t key) {
    std::memcpy(unsignedValues + at * sizeof key, &key, sizeof key);
  };
  auto load = [unsignedValues](std::size_t at) {
    std::uint64_t key;
    std::memcpy(&key, unsignedValues + at * sizeof key, sizeof key);
    return key;
  };
  bool inWork = true;  // where the keys are now
  for (int d = 0; d < kDigits; ++d) {
    auto& count = counts[d];
    const int shift = d * kDigitBits;
    bool shared = false;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      if (count[b] == static_cast<std::size_t>(n)) shared = true;
    }
    if (shared) continue;
    std::size_t start = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      const std::size_t c = count[b];
      count[b] = start;
      start += c;
    }
    const bool passed = InBlocks(n, goOn, [&](int from, int to) {
      if (inWork) {
        for (int i = from; i < to; ++i) {
          const std::uint64_t key = keys[i];
          store(count[(key >> shift) & (kBuckets - 1)]++, key);
        }
      } else {
        for (int i = from; i < to; ++i) {
          const std::uint64_t key = load(static_cast<std::size_t>(i));
          keys[count[(key >> shift) & (kBuckets - 1)]++] = key;
        }
      }
    });
    if (!passed) return RadixResult::kStopped;
    inWork = !inWork;
  }
  for (int i = 0; i < n; ++i) {
    values[i] = ValueOf(inWork ? keys[i] : load(static_cast<std::size_t>(i)));
  }
  return RadixResult::kSorted;
}

}  // namespace

void QShellSort(double* values, int n) {
  if (!brcmath::InterfaceOpen() || values == nullptr || n <= 1) return;
  ShellSort(values, n);
}

void QQSort(double* values, int n) { QQSortReporting(values, n, nullptr); }

bool QQSortReporting(double* values, int n, FunctionRef<bool()> goOn) {
  if (!brcmath::InterfaceOpen() || values == nullptr || n <= 1) return true;
  if (n >= kRadixLimit) {
    const RadixResult result = RadixSort(values, n, goOn);
    if (result != RadixResult::kNoWorkArray) return result == RadixResult::kSorted;
  }
  QuickSort(values, n);
  return true;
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
