// Interval counts, the continuous, integer and empirical tables, and the
// empirical distribution function.
#include <algorithm>
#include <cmath>

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::CellOf;
using tallydoc_internal::CountFromReal;
using tallydoc_internal::Guarded;
using tallydoc_internal::Midpoint;
using tallydoc_internal::Overflowed;
using tallydoc_internal::kMaxCells;
using tallydoc_internal::kMaxClasses;

namespace {

// The cell count of `rule` for data that are neither empty nor constant:
// at most one cell per value, as Intervals() takes no more. (The counts of
// real data stay far below; only statistics restored from a damaged project
// file, a skewness or spread the values cannot have, ask for more, and a
// project must save the count it holds into a file that opens again.)
int RuleCount(tallyDoc& doc, int rule) {
  const int most = std::min(kMaxCells, std::max(doc.Size(), 1));
  const double n = static_cast<double>(doc.Size());
  switch (rule) {
    case 0: {
      double k = std::ceil(mx::pow(2.0 * n, 1.0 / 3.0));
      const double skew = std::fabs(doc.InputSkewness());
      if (skew > 1.0) k = std::trunc(mx::sqrt(skew) * k);
      if (doc.IntegerData() && !doc.ForceDiscreteOff()) {
        const double cap = std::ceil(doc.InputMaximum() - doc.InputMinimum()) + 1.0;
        if (k > cap) k = cap;
      }
      return CountFromReal(k, most);
    }
    case 1:
      return CountFromReal(std::ceil(3.322 * mx::log10(n) + 1.0), most);
    case 2:
      return CountFromReal(std::ceil(mx::pow(2.0 * n, 1.0 / 3.0)), most);
    case 3: {
      const double width = 3.5 * doc.InputStandardDeviation() * mx::pow(n, -1.0 / 3.0);
      return CountFromReal(std::ceil((doc.InputMaximum() - doc.InputMinimum()) / width),
                           most);
    }
    case 4:
      return doc.Intervals();
    default:
      return 1;
  }
}

template <class T>
void Zeros(std::vector<T>& array, int count) {
  array.assign(static_cast<std::size_t>(count), T(0));
}

}  // namespace

int tallyDoc::ProvideIntervals(int rule) {
  Calculate(kCalcBaseStatistics);
  if (!IsState(kStateBaseStatistics)) return 1;
  int count = 1;
  const bool ok = Guarded([&] {
    count = (values.empty() || ConstantData()) ? 1 : RuleCount(*this, rule);
  });
  return ok ? count : 1;
}

void tallyDoc::CalculateIntervals() {
  if (!IsState(kStateBaseStatistics)) return;
  ClearState(kStateIntervals);
  int count = 1;
  const bool ok = Guarded([&] {
    count = (values.empty() || ConstantData()) ? 1 : RuleCount(*this, intervalBox);
  });
  if (!ok) {
    intervals = 1;
    return;
  }
  intervals = count;
  SetState(kStateIntervals);
}

void tallyDoc::CalculateBuckets() {
  if (!IsState(kStateBaseStatistics | kStateIntervals)) return;
  ClearState(kStateHistograms);
  const bool ok = Guarded([&] {
    const int n = Size();
    const double dn = static_cast<double>(n);
    const double minimum = inputMinimum;
    const double maximum = inputMaximum;

    // Empirical table: equal cells by the automatic rule.
    empintervals = ProvideIntervals(0);
    const int e = empintervals;
    {
      const double w = (maximum - minimum) / e;
      Zeros(empposts, e + 1);
      Zeros(empacbuck, e + 1);
      empposts[0] = minimum;
      for (int j = 1; j < e; ++j) empposts[j] = empposts[j - 1] + w;
      empposts[e] = maximum;
      std::vector<int> cells(static_cast<std::size_t>(e), 0);
      for (double x : values) ++cells[CellOf(w != 0.0 ? (x - minimum) / w : 0.0, e)];
      int below = 0;
      for (int j = 1; j < e; ++j) {
        below += cells[j - 1];
        empacbuck[j] = below / dn;
      }
      empacbuck[e] = 1.0;
    }

    // Continuous group: always sized, filled for kinds 0 and 1.
    const int r = intervals;
    Zeros(posts, r + 1);
    Zeros(midposts, r);
    Zeros(counts, r);
    Zeros(buckets, r);
    Zeros(acbuck, r);
    Zeros(dcbuck, r);
    Zeros(nbuckets, r);
    Zeros(nacbuck, r);
    Zeros(ndcbuck, r);
    if (distributionType == 0 || distributionType == 1) {
      const double w = (maximum - minimum) / r;
      posts[0] = minimum;
      for (int j = 1; j < r; ++j) posts[j] = posts[j - 1] + w;
      posts[r] = maximum;
      for (int j = 0; j < r; ++j) midposts[j] = Midpoint(posts[j], posts[j + 1]);
      if (w != 0.0) {
        for (double x : values) ++counts[CellOf((x - minimum) / w, r)];
      } else {
        counts[0] = n;
      }
      // The summed frequencies are the summed counts over n, so that they
      // never pass 1 by rounding.
      double absolute = 0.0;
      for (int j = 0; j < r; ++j) {
        nbuckets[j] = counts[j];
        buckets[j] = counts[j] / dn;
        absolute += nbuckets[j];
        nacbuck[j] = absolute;
        acbuck[j] = absolute / dn;
      }
      absolute = 0.0;
      for (int j = r - 1; j >= 0; --j) {
        absolute += nbuckets[j];
        ndcbuck[j] = absolute;
        dcbuck[j] = absolute / dn;
      }
    }

    // Integer group: unit classes over whole-numbered data that may be
    // discrete; otherwise one class and empty tables.
    const double span = std::ceil(maximum - minimum) + 1.0;
    if (!forceDiscreteOff && integerData && (distributionType == 0 || distributionType == 2) &&
        n > 0 && span >= 1.0 && span <= kMaxClasses) {
      classes = static_cast<int>(span);
      const int c = classes;
      Zeros(pickets, c);
      Zeros(icounts, c);
      Zeros(pails, c);
      Zeros(acpail, c);
      Zeros(dcpail, c);
      Zeros(npails, c);
      Zeros(nacpail, c);
      Zeros(ndcpail, c);
      pickets[0] = std::floor(minimum);
      for (int j = 1; j < c; ++j) pickets[j] = pickets[j - 1] + 1.0;
      if (c == 1) {
        icounts[0] = n;
      } else {
        for (double x : values) ++icounts[CellOf(std::floor(x - pickets[0] + 0.5), c)];
      }
      double absolute = 0.0;
      for (int j = 0; j < c; ++j) {
        npails[j] = icounts[j];
        pails[j] = icounts[j] / dn;
        absolute += npails[j];
        nacpail[j] = absolute;
        acpail[j] = absolute / dn;
      }
      absolute = 0.0;
      for (int j = c - 1; j >= 0; --j) {
        ndcpail[j] = absolute;
        dcpail[j] = absolute / dn;
        absolute += npails[j];
      }
    } else {
      classes = 1;
      pickets.clear();
      icounts.clear();
      pails.clear();
      acpail.clear();
      dcpail.clear();
      npails.clear();
      nacpail.clear();
      ndcpail.clear();
    }

    // No edge of a table is stored as a non-number.
    for (const std::vector<double>* edges : {&empposts, &posts, &midposts}) {
      for (double x : *edges) {
        if (!std::isfinite(x)) Overflowed("histogram", x);
      }
    }
  });
  if (ok) SetState(kStateHistograms);
}

double tallyDoc::emppoint(double x) { return EmpiricalFrom(x, nullptr); }

double tallyDoc::EmpiricalFrom(double x, std::size_t* from) {
  const double x1 = InputMinimum();
  const double xn = InputMaximum();
  if (x <= x1) return 0.0;
  if (x >= xn) return 1.0;
  if (continuousDistributions) {
    const int e = empintervals;
    if (e < 1 || empposts.size() < static_cast<std::size_t>(e) + 1 ||
        empacbuck.size() < static_cast<std::size_t>(e) + 1) {
      return 0.0;
    }
    // The first edge not below x, searched among edges 0 .. e: from *from
    // onwards, one by one, where given and every edge before it lies below
    // x; by bisection otherwise.
    std::size_t i = from != nullptr ? *from : 0;
    if (from != nullptr && (i == 0 || empposts[i - 1] < x)) {
      while (i <= static_cast<std::size_t>(e) && empposts[i] < x) ++i;
      *from = i;
    } else {
      i = static_cast<std::size_t>(std::lower_bound(empposts.begin(), empposts.begin() + e + 1, x) -
                                   empposts.begin());
    }
    if (i > static_cast<std::size_t>(e)) i = static_cast<std::size_t>(e);
    if (i < 1) i = 1;
    const double w = (xn - x1) / e;
    return empacbuck[i - 1] + (x - empposts[i - 1]) * (empacbuck[i] - empacbuck[i - 1]) / w;
  }
  // Integer mode: the cumulative frequency of the class at or below x.
  const std::size_t c = std::min(pickets.size(), acpail.size());
  const auto last = std::upper_bound(pickets.begin(), pickets.begin() + static_cast<long>(c), x);
  if (last == pickets.begin()) return 0.0;
  return acpail[static_cast<std::size_t>(last - pickets.begin()) - 1];
}
