// The goodness-of-fit step: the chi-squared, Kolmogorov-Smirnov and
// Anderson-Darling tests of every fitted distribution, with their results
// stored in the distribution itself.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <vector>

#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;

namespace {

bool IsProbability(double f) { return f >= 0.0 && f <= 1.0; }

// Where the processor has them (every x86-64 one), the passes over all the
// values below work on two at a time in its vector registers. Each lane
// does what the scalar code does to its value, in the same order, and the
// tallies are exact (comparisons, counts, the larger of two numbers), so
// the results are the scalar code's to the last bit; the scalar loops take
// the values the vectors leave.

// The distribution function of a continuous e at many sorted values. The
// function is evaluated at every kStride-th value (the knots) and at the
// middle of each stretch between two knots; inside a stretch it is the
// polynomial through the six knots around it, kept where it agrees with the
// function at the stretch's middle to within Allowance below, where F (below
// 1/2) or 1 - F (above) changes by less than a factor of 2 along the stretch,
// and where each of its values lies between those at the stretch's ends.
// Where it misses the middle, the function is evaluated on either side of
// the middle too, and the polynomial kept where the three misses are the
// function's own scatter (ScatterAllowance below). The function is
// evaluated at every value of a stretch where neither holds: in the sparse
// tails, at a jump, where 1 - F is near the last bits of F, or where the
// function is not smooth. Below kSmoothFrom values every value is
// evaluated.
constexpr int kStride = 32;
constexpr int kSmoothFrom = 1 << 15;
constexpr int kNodes = 6;

// How far an interpolated F may lie from the function: 2^-38 (about 4e-12)
// of F below 1/2, of 1 - F above, and no less than a unit in the last place
// of numbers near 1. The families' distribution functions themselves carry
// no more digits at the shapes of some fits (they scatter by some 1e-12
// from one value to the next there).
double Allowance(double f) {
  constexpr double kRelative = 0x1p-38;
  if (f < 0.5) return kRelative * f;
  const double tail = kRelative * (1.0 - f);
  return tail > 0x1p-52 ? tail : 0x1p-52;
}

// Where the function's own values scatter about a smooth course (a family's
// function at extreme parameters, its argument formed from numbers far
// larger than itself), the polynomial through them is kept while it lies
// within 2^-24 (about 6e-8) of F below 1/2, or of 1 - F above, from the
// values evaluated: a change far below the three digits the statistics are
// shown with, and no larger than the function's own scatter.
double ScatterAllowance(double f) {
  constexpr double kRelative = 0x1p-24;
  return kRelative * (f < 0.5 ? f : 1.0 - f);
}

// Where 1 - F is below this, its logarithm (in the Anderson-Darling sum)
// hangs on the last bits of F: every value there is evaluated.
constexpr double kUpperEdge = 0x1p-30;

// The polynomial through kNodes points, fitted in Newton's form with its
// nodes in the order given (the stretch's two ends first, so that it starts
// as the straight line between them and the rest are small corrections) and
// held as powers of t - x[0], which take a multiplication and an addition
// each at a point.
struct StretchPolynomial {
  double origin = 0.0;
  double a[kNodes] = {};
  void Fit(const double* x, const double* values) {
    double c[kNodes];
    for (int k = 0; k < kNodes; ++k) c[k] = values[k];
    for (int j = 1; j < kNodes; ++j) {
      for (int k = kNodes - 1; k >= j; --k) c[k] = (c[k] - c[k - 1]) / (x[k] - x[k - j]);
    }
    // c[0] + (t - x[0]) (c[1] + (t - x[1]) (c[2] + ...)) in powers of d =
    // t - x[0]: from the innermost factor out, each one multiplies by
    // d - (x[k] - x[0]) and adds c[k].
    origin = x[0];
    for (int k = 0; k < kNodes; ++k) a[k] = 0.0;
    a[0] = c[kNodes - 1];
    for (int k = kNodes - 2; k >= 0; --k) {
      const double shift = x[k] - origin;
      for (int j = kNodes - 1; j > 0; --j) a[j] = a[j - 1] - shift * a[j];
      a[0] = c[k] - shift * a[0];
    }
  }
  double At(double t) const {
    const double d = t - origin;
    double p = a[kNodes - 1];
    for (int k = kNodes - 2; k >= 0; --k) p = p * d + a[k];
    return p;
  }
};

// What the stretches take from the r sorted values x alone, made once for
// all the entries: the knots (every kStride-th value and the last), the
// values evaluated first (the knots and the middles of the stretches) with
// those values themselves, and for stretch b (between knots b and b + 1),
// the indices of its six nodes (the six knots around it, its ends first,
// then outwards), its origin, and the weights by which each of its
// coefficients in powers of t - origin is a sum over the function's values
// at the nodes: a[j] = sum over k of weights[b][j][k] values[k].
struct StretchBases {
  bool made = false;
  std::vector<int> knots;
  std::vector<int> first;
  std::vector<double> firstPoints;
  std::vector<int> nodes;
  std::vector<double> origins;
  std::vector<double> weights;

  void Make(const double* x, int r) {
    made = true;
    knots.clear();
    knots.reserve(static_cast<std::size_t>(r / kStride + 2));
    for (int i = 0; i < r - 1; i += kStride) knots.push_back(i);
    knots.push_back(r - 1);
    first = knots;
    for (std::size_t b = 0; b + 1 < knots.size(); ++b) {
      const int middle = (knots[b] + knots[b + 1]) / 2;
      if (middle > knots[b]) first.push_back(middle);
    }
    firstPoints.resize(first.size());
    for (std::size_t k = 0; k < first.size(); ++k) firstPoints[k] = x[first[k]];
    const int count = static_cast<int>(knots.size());
    const int stretches = count >= kNodes ? count - 1 : 0;
    nodes.resize(static_cast<std::size_t>(stretches) * kNodes);
    origins.resize(static_cast<std::size_t>(stretches));
    weights.resize(static_cast<std::size_t>(stretches) * kNodes * kNodes);
    for (int b = 0; b < stretches; ++b) {
      int from = b - 2;
      if (from < 0) from = 0;
      if (from > count - kNodes) from = count - kNodes;
      int order[kNodes] = {b, b + 1};
      int filled = 2;
      for (int step = 1; filled < kNodes; ++step) {
        if (b - step >= from) order[filled++] = b - step;
        if (filled < kNodes && b + 1 + step < from + kNodes) order[filled++] = b + 1 + step;
      }
      int* index = &nodes[static_cast<std::size_t>(b) * kNodes];
      double at[kNodes];
      for (int k = 0; k < kNodes; ++k) {
        index[k] = knots[static_cast<std::size_t>(order[k])];
        at[k] = x[index[k]];
      }
      // The polynomial through each unit vector of values.
      double* w = &weights[static_cast<std::size_t>(b) * kNodes * kNodes];
      for (int k = 0; k < kNodes; ++k) {
        double unit[kNodes] = {};
        unit[k] = 1.0;
        StretchPolynomial polynomial;
        polynomial.Fit(at, unit);
        for (int j = 0; j < kNodes; ++j) w[j * kNodes + k] = polynomial.a[j];
      }
      origins[static_cast<std::size_t>(b)] = at[0];
    }
  }
};

// The polynomial of the stretch between knots b and b + 1 through the
// function's values at its nodes, where the function is gentle there: its
// ends are probabilities in order, 1 - F stays above kUpperEdge, and F
// (below 1/2) or 1 - F (above) changes by less than a factor of 2 along the
// stretch. False elsewhere.
bool FitStretch(const StretchBases& bases, const std::vector<int>& knots, int b,
                const double* out, StretchPolynomial* polynomial) {
  if (bases.origins.empty()) return false;
  const double low = out[knots[static_cast<std::size_t>(b)]];
  const double high = out[knots[static_cast<std::size_t>(b + 1)]];
  const bool gentle = high < 0.5   ? high <= 2.0 * low
                      : low > 0.5 ? 1.0 - low <= 2.0 * (1.0 - high)
                                  : true;
  if (!(IsProbability(low) && IsProbability(high) && low <= high &&
        1.0 - high >= kUpperEdge && gentle)) {
    return false;
  }
  const int* index = &bases.nodes[static_cast<std::size_t>(b) * kNodes];
  const double* w = &bases.weights[static_cast<std::size_t>(b) * kNodes * kNodes];
  double values[kNodes];
  for (int k = 0; k < kNodes; ++k) values[k] = out[index[k]];
  polynomial->origin = bases.origins[static_cast<std::size_t>(b)];
  for (int j = 0; j < kNodes; ++j) {
    double a = 0.0;
    for (int k = 0; k < kNodes; ++k) a += w[j * kNodes + k] * values[k];
    polynomial->a[j] = a;
  }
  return true;
}

// The values strictly between lo and hi but those from skipFrom to skipTo
// (evaluated already), from the polynomial; false where one leaves the
// range of the function's values at lo and hi (the values written are then
// evaluated afresh).
bool FillStretch(const StretchPolynomial& polynomial, int lo, int hi, int skipFrom, int skipTo,
                 const double* x, double* out) {
  const double low = out[lo];
  const double high = out[hi];
  const StretchPolynomial p = polynomial;
  bool within = true;
  // StretchPolynomial::At at two values side by side, then one by one.
  const auto fill = [&](int from, int to) {
    int i = from;
#if defined(__SSE2__)
    const __m128d origin = _mm_set1_pd(p.origin);
    const __m128d lowPair = _mm_set1_pd(low);
    const __m128d highPair = _mm_set1_pd(high);
    __m128d inside = _mm_cmpeq_pd(origin, origin);
    for (; i + 2 <= to; i += 2) {
      const __m128d d = _mm_sub_pd(_mm_loadu_pd(x + i), origin);
      __m128d f = _mm_set1_pd(p.a[kNodes - 1]);
      for (int k = kNodes - 2; k >= 0; --k) f = _mm_add_pd(_mm_mul_pd(f, d), _mm_set1_pd(p.a[k]));
      inside = _mm_and_pd(inside, _mm_and_pd(_mm_cmpge_pd(f, lowPair), _mm_cmple_pd(f, highPair)));
      _mm_storeu_pd(out + i, f);
    }
    // (The origin, a number, equals itself: `inside` starts all true.)
    within &= _mm_movemask_pd(inside) == 3;
#endif
    for (; i < to; ++i) {
      const double f = p.At(x[i]);
      within &= (f >= low) & (f <= high);
      out[i] = f;
    }
  };
  fill(lo + 1, std::max(skipFrom, lo + 1));
  fill(std::max(skipTo + 1, lo + 1), hi);
  return within;
}

// The same values, left to be evaluated.
void LeaveStretch(int lo, int hi, int skipFrom, int skipTo, std::vector<int>* rest) {
  for (int i = lo + 1; i < hi; ++i) {
    if (i < skipFrom || i > skipTo) rest->push_back(i);
  }
}

// Whether the polynomial's misses at the stretch's middle and the values on
// either side of it (misses[0..2]) are the function's own scatter rather
// than the polynomial's error: they spread at least as far as their median
// lies from 0 (an error of the polynomial changes little from one value to
// the next), and none is above half of `allowed`.
bool ScatterOnly(double* misses, double allowed) {
  std::sort(misses, misses + 3);
  const double largest = std::fmax(std::fabs(misses[0]), std::fabs(misses[2]));
  return misses[2] - misses[0] >= std::fabs(misses[1]) && largest <= 0.5 * allowed;
}

void SortedCdf(Distribution* e, const double* x, int r, double* out, StretchBases* bases) {
  if (e->Type() != kDistContinuous || r < kSmoothFrom) {
    e->PointsToProbs(x, r, out, kFunctionCumulative);
    return;
  }
  if (!bases->made) bases->Make(x, r);
  const std::vector<int>& knots = bases->knots;
  const int count = static_cast<int>(knots.size());
  const auto ends = [&](int b, int* lo, int* hi) {
    *lo = knots[static_cast<std::size_t>(b)];
    *hi = knots[static_cast<std::size_t>(b + 1)];
    return (*lo + *hi) / 2;
  };
  std::vector<double> values;
  // The function at the values x[at[k]] (`points`: those values, or null).
  const auto evaluate = [&](const std::vector<int>& at, const double* points) {
    std::vector<double> gathered;
    if (points == nullptr) {
      gathered.resize(at.size());
      for (std::size_t k = 0; k < at.size(); ++k) gathered[k] = x[at[k]];
      points = gathered.data();
    }
    values.resize(at.size());
    e->PointsToProbs(points, static_cast<int>(at.size()), values.data(), kFunctionCumulative);
    for (std::size_t k = 0; k < at.size(); ++k) out[at[k]] = values[k];
  };
  // The knots and the middles of the stretches first.
  evaluate(bases->first, bases->firstPoints.data());
  std::vector<int> rest;
  // The stretches whose polynomial misses the function at the middle, and
  // the values on either side of their middles (evaluated next).
  std::vector<int> missed;
  std::vector<int> beside;
  for (int b = 0; b + 1 < count; ++b) {
    int lo = 0, hi = 0;
    const int middle = ends(b, &lo, &hi);
    if (hi - lo < 2) continue;
    StretchPolynomial polynomial;
    if (!FitStretch(*bases, knots, b, out, &polynomial)) {
      LeaveStretch(lo, hi, middle, middle, &rest);
      continue;
    }
    const double allowed = std::fmin(Allowance(out[lo]), Allowance(out[hi]));
    const double miss = std::fabs(polynomial.At(x[middle]) - out[middle]);
    // A miss beyond the scatter allowance is no scatter whatever the values
    // beside it are: they are not evaluated for it.
    const double scatter = std::fmin(ScatterAllowance(out[lo]), ScatterAllowance(out[hi]));
    if (miss <= 0.5 * allowed) {
      if (!FillStretch(polynomial, lo, hi, middle, middle, x, out)) {
        LeaveStretch(lo, hi, middle, middle, &rest);
      }
    } else if (miss <= 0.5 * scatter && middle - 1 > lo && middle + 1 < hi) {
      missed.push_back(b);
      beside.push_back(middle - 1);
      beside.push_back(middle + 1);
    } else {
      LeaveStretch(lo, hi, middle, middle, &rest);
    }
  }
  if (!beside.empty()) evaluate(beside, nullptr);
  for (const int b : missed) {
    int lo = 0, hi = 0;
    const int middle = ends(b, &lo, &hi);
    StretchPolynomial polynomial;
    FitStretch(*bases, knots, b, out, &polynomial);
    double misses[3];
    for (int k = 0; k < 3; ++k) misses[k] = polynomial.At(x[middle - 1 + k]) - out[middle - 1 + k];
    const double allowed = std::fmin(ScatterAllowance(out[lo]), ScatterAllowance(out[hi]));
    if (!ScatterOnly(misses, allowed) ||
        !FillStretch(polynomial, lo, hi, middle - 1, middle + 1, x, out)) {
      LeaveStretch(lo, hi, middle - 1, middle + 1, &rest);
    }
  }
  if (!rest.empty()) evaluate(rest, nullptr);
}

// The shared pass over the distribution function F of a continuous entry
// at n values (or runs of equal values), whose empirical distribution
// function is step[r] at value r and step[r - 1] (0 for the first) just
// below it: whether every F is a probability, how many lie strictly
// between 0 and 1 (values, or runs), and the largest distances of the
// empirical function above and below F.
// The values are dealt to four lanes, each with its own tallies, so that
// the comparisons of one value need not wait for those of the last.
struct DistinctPass {
  bool probability = true;
  int inside = 0;
  double above = 0.0;
  double below = 0.0;
};
DistinctPass ExamineDistinct(const double* F, const double* step, int n) {
  DistinctPass pass;
  if (n <= 0) return pass;
  // The first value alone, its empirical function below 0; then the values
  // in pairs, and the last one by one.
  {
    const double v = F[0];
    pass.probability = IsProbability(v);
    pass.inside = (v > 0.0) & (v < 1.0);
    const double plus = step[0] - v;
    const double minus = v;
    pass.above = plus > 0.0 ? plus : 0.0;
    pass.below = minus > 0.0 ? minus : 0.0;
  }
  int r = 1;
#if defined(__SSE2__)
  {
    const __m128d zero = _mm_setzero_pd();
    const __m128d one = _mm_set1_pd(1.0);
    __m128d all = _mm_cmpeq_pd(one, one);
    __m128i count = _mm_setzero_si128();
    // Two of each largest distance, so that one pair's need not wait for
    // the last pair's.
    __m128d above[2] = {zero, zero};
    __m128d below[2] = {zero, zero};
    const auto take = [&](int at, int h) {
      const __m128d v = _mm_loadu_pd(F + at);
      all = _mm_and_pd(all, _mm_and_pd(_mm_cmpge_pd(v, zero), _mm_cmple_pd(v, one)));
      // A lane's mask is -1 where the value lies strictly inside.
      count = _mm_sub_epi64(
          count, _mm_castpd_si128(_mm_and_pd(_mm_cmpgt_pd(v, zero), _mm_cmplt_pd(v, one))));
      // max(a, b) is a where a > b and b otherwise, as the scalar tallies.
      above[h] = _mm_max_pd(_mm_sub_pd(_mm_loadu_pd(step + at), v), above[h]);
      below[h] = _mm_max_pd(_mm_sub_pd(v, _mm_loadu_pd(step + at - 1)), below[h]);
    };
    for (; r + 4 <= n; r += 4) {
      take(r, 0);
      take(r + 2, 1);
    }
    for (; r + 2 <= n; r += 2) take(r, 0);
    const __m128d aboveBoth = _mm_max_pd(above[0], above[1]);
    const __m128d belowBoth = _mm_max_pd(below[0], below[1]);
    double aboveLanes[2], belowLanes[2];
    std::int64_t countLanes[2];
    _mm_storeu_pd(aboveLanes, aboveBoth);
    _mm_storeu_pd(belowLanes, belowBoth);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(countLanes), count);
    pass.probability = pass.probability && _mm_movemask_pd(all) == 3;
    for (int l = 0; l < 2; ++l) {
      pass.inside += static_cast<int>(countLanes[l]);
      pass.above = aboveLanes[l] > pass.above ? aboveLanes[l] : pass.above;
      pass.below = belowLanes[l] > pass.below ? belowLanes[l] : pass.below;
    }
  }
#endif
  for (; r < n; ++r) {
    const double v = F[r];
    pass.probability = pass.probability && IsProbability(v);
    pass.inside += (v > 0.0) & (v < 1.0);
    const double plus = step[r] - v;
    const double minus = v - step[r - 1];
    pass.above = plus > pass.above ? plus : pass.above;
    pass.below = minus > pass.below ? minus : pass.below;
  }
  return pass;
}

}  // namespace

struct tallyDoc::GofScratch {
  explicit GofScratch(const std::vector<double>& sortedData) : data(sortedData) {}

  // The sorted data cut into runs of equal values: run r holds Length(r)
  // values, all equal to Values()[r]. The empirical distribution function
  // is at[r - 1] just below run r (0 below the first) and at[r] at it, with
  // at[r] = (number of values up to run r's last) / n, formed once for all
  // the entries. Data without ties (the usual case) are their own runs and
  // are not copied. Made on first use.
  void Sort() {
    if (sorted) return;
    const int n = static_cast<int>(data.size());
    const double dn = static_cast<double>(n);
    distinct = true;
    for (int i = 1; i < n && distinct; ++i) {
      distinct = data[static_cast<std::size_t>(i)] != data[static_cast<std::size_t>(i - 1)];
    }
    first.clear();
    value.clear();
    at.clear();
    if (distinct) {
      at.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) at[static_cast<std::size_t>(i)] = (i + 1) / dn;
    } else {
      first.reserve(static_cast<std::size_t>(n) + 1);
      value.reserve(static_cast<std::size_t>(n));
      at.reserve(static_cast<std::size_t>(n));
      for (int i = 0; i < n;) {
        first.push_back(i);
        value.push_back(data[static_cast<std::size_t>(i)]);
        int j = i + 1;
        while (j < n && data[static_cast<std::size_t>(j)] == data[static_cast<std::size_t>(i)]) ++j;
        at.push_back(j / dn);
        i = j;
      }
      first.push_back(n);
    }
    sorted = true;
  }

  const double* Values() const { return distinct ? data.data() : value.data(); }

  int Runs() const { return static_cast<int>(at.size()); }

  int Length(int r) const {
    return distinct ? 1
                    : first[static_cast<std::size_t>(r + 1)] - first[static_cast<std::size_t>(r)];
  }

  // The distribution function of e at every run's value, evaluated once per
  // entry and shared by its tests.
  const std::vector<double>& Cdf(Distribution* e) {
    Sort();
    if (cdfOwner != e) {
      cdf.resize(static_cast<std::size_t>(Runs()));
      SortedCdf(e, Values(), Runs(), cdf.data(), &bases);
      cdfOwner = e;
      examinedOwner = nullptr;
    }
    return cdf;
  }

  // One pass over the distribution function of e: whether it is a
  // probability (a number from 0 to 1) at every run's value (`probability`),
  // the number of values where it lies strictly between 0 and 1 (`inside`)
  // and, for a continuous e, the largest distances of the empirical
  // distribution function above and below it (`ksAbove`, `ksBelow`). The
  // pass stops at the first value that is not a probability.
  void Examine(Distribution* e) {
    const std::vector<double>& f = Cdf(e);
    if (examinedOwner == e) return;
    examinedOwner = e;
    const bool continuous = e->Type() != kDistDiscrete;
    int count = 0;
    double above = 0.0;
    double below = 0.0;
    probability = false;
    if (continuous) {
      // The same pass without the runs' lengths and branches: the largest
      // distances are the runs' own, and where every run lies inside, so do
      // all the values (their count is the last run's end).
      const DistinctPass pass = ExamineDistinct(f.data(), at.data(), Runs());
      if (!pass.probability) return;
      probability = true;
      if (distinct) {
        inside = pass.inside;
      } else if (pass.inside == Runs()) {
        inside = first.back();
      } else {
        for (int r = 0; r < Runs(); ++r) {
          const double v = f[static_cast<std::size_t>(r)];
          if (v > 0.0 && v < 1.0) count += Length(r);
        }
        inside = count;
      }
      ksAbove = pass.above;
      ksBelow = pass.below;
      return;
    }
    for (int r = 0; r < Runs(); ++r) {
      const double v = f[static_cast<std::size_t>(r)];
      if (!IsProbability(v)) return;
      if (v > 0.0 && v < 1.0) count += Length(r);
      const double atRun = at[static_cast<std::size_t>(r)];
      const double plus = atRun - v;
      if (plus > above) above = plus;
      if (continuous) {
        const double minus = v - (r > 0 ? at[static_cast<std::size_t>(r - 1)] : 0.0);
        if (minus > below) below = minus;
      }
    }
    probability = true;
    inside = count;
    ksAbove = above;
    ksBelow = below;
  }

  const std::vector<double>& data;
  bool sorted = false;
  bool distinct = true;
  std::vector<int> first;
  std::vector<double> value;
  std::vector<double> at;
  Distribution* cdfOwner = nullptr;
  std::vector<double> cdf;
  StretchBases bases;
  Distribution* examinedOwner = nullptr;
  bool probability = false;
  int inside = 0;
  double ksAbove = 0.0;
  double ksBelow = 0.0;

  // Critical values that depend only on the sample size and the significance.
  bool ksCriticalKnown = false;
  double ksCritical = 0.0;
  bool adCriticalKnown = false;
  double adCritical = 0.0;
};

namespace {

// One chi-squared cell: expected and observed count.
struct Cell {
  double expected = 0.0;
  double observed = 0.0;
  void Absorb(const Cell& other) {
    expected += other.expected;
    observed += other.observed;
  }
};

using Cells = std::vector<Cell>;

// Forward merging: each merged cell starts with the next unmerged cell and
// keeps absorbing the following ones while its count (expected or
// observed, by `observedCounts`) is below `threshold`. With `keepLast` the
// last cell is never absorbed: it always starts a merged cell of its own.
void MergeForward(Cells& cells, double threshold, bool observedCounts, bool keepLast) {
  Cells merged;
  merged.reserve(cells.size());
  const std::size_t count = cells.size();
  std::size_t i = 0;
  while (i < count) {
    Cell cell = cells[i++];
    while (i < count && (!keepLast || i + 1 < count) &&
           (observedCounts ? cell.observed : cell.expected) < threshold) {
      cell.Absorb(cells[i++]);
    }
    merged.push_back(cell);
  }
  cells.swap(merged);
}

// Backward merging: while more than one cell remains and the last one's
// count is below `threshold`, it is added to the one before it.
void MergeBackward(Cells& cells, double threshold, bool observedCounts) {
  while (cells.size() > 1 &&
         (observedCounts ? cells.back().observed : cells.back().expected) < threshold) {
    const Cell last = cells.back();
    cells.pop_back();
    cells.back().Absorb(last);
  }
}

// The observed counts of the equal-probability cells whose lower edges are
// `edges` (one per cell): a value lies in the cell before the first edge
// above it, and in cell 0 when the first edge is already above it. `sorted`
// holds the data in ascending order. Edges that ascend cut the data by
// binary search, so that the count costs a search per cell, not a look at
// every value; otherwise each value moves the scan over the edges.
void CountCells(const std::vector<double>& sorted, const std::vector<double>& edges,
                Cells& cells) {
  const std::size_t m = edges.size();
  bool ascending = true;
  for (std::size_t k = 1; k < m && ascending; ++k) ascending = edges[k - 1] <= edges[k];
  if (ascending && m >= 2) {
    // below(k): the number of values below edge k.
    const auto below = [&](std::size_t k) {
      return std::lower_bound(sorted.begin(), sorted.end(), edges[k]) - sorted.begin();
    };
    std::ptrdiff_t start = 0;
    for (std::size_t k = 1; k < m; ++k) {
      const std::ptrdiff_t end = below(k);
      cells[k - 1].observed = static_cast<double>(end - start);
      start = end;
    }
    cells[m - 1].observed = static_cast<double>(static_cast<std::ptrdiff_t>(sorted.size()) - start);
    return;
  }
  std::size_t k = 0;
  for (double x : sorted) {
    while (k < m && !(edges[k] > x)) ++k;
    cells[k > 0 ? k - 1 : 0].observed += 1.0;
  }
}

// Smallest expected (continuous) or observed (discrete) count of a cell.
constexpr double kMinimumCellCount = 5.0;

// A sum of terms with a running compensation for the low-order bits lost by
// each addition.
class CompensatedSum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    const bool sumLarger = std::fabs(sum_) >= std::fabs(x);
    const double large = sumLarger ? sum_ : x;
    const double small = sumLarger ? x : sum_;
    compensation_ += (large - t) + small;
    sum_ = t;
  }
  double Value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0.0;
  double compensation_ = 0.0;
};

// Adds a * b to `sum` exactly: the rounded product and its rounding error.
void AddProduct(CompensatedSum& sum, double a, double b) {
  const double p = a * b;
  sum.Add(p);
  sum.Add(std::fma(a, b, -p));
}

// A product of factors in (0, 1], held as mantissa * 2^exponent so that no
// partial product underflows. Every rescaling is by an exact power of two,
// so the product is the plain product of the factors, rounded once per
// factor. The mantissa of a product of factors stays in [2^-64, 2): below
// 2^-64 it is brought back to [1, 2).
class ScaledProduct {
 public:
  void Multiply(double factor) {
    // A factor below 2^-200 (rare) is scaled up first.
    while (factor < 0x1p-200) {
      factor *= 0x1p200;
      exponent_ -= 200;
    }
    mantissa_ *= factor;
    if (mantissa_ < 0x1p-64) Normalise();
  }

  // Multiplies by another product (mantissa in [2^-64, 2)). A product of
  // such products must be normalised at least every 8 multiplications;
  // a fixed rhythm costs less than a test of every mantissa.
  void MultiplyBy(const ScaledProduct& other) {
    mantissa_ *= other.mantissa_;
    exponent_ += other.exponent_;
  }

  // Brings the (normal) mantissa to [1, 2) through its bits.
  void Normalise() {
    const auto bits = std::bit_cast<std::uint64_t>(mantissa_);
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    constexpr std::uint64_t kOne = std::uint64_t{1023} << 52;
    exponent_ += static_cast<std::int64_t>(bits >> 52) - 1023;
    mantissa_ = std::bit_cast<double>((bits & kFraction) | kOne);
  }

  std::int64_t Exponent() const { return exponent_; }
  double Mantissa() const { return mantissa_; }

  // Takes a (normal) mantissa worked on outside and the exponent it gained
  // there, and brings it to [1, 2).
  void Rescale(double mantissa, std::int64_t exponentGained) {
    mantissa_ = mantissa;
    exponent_ += exponentGained;
    Normalise();
  }

  // Adds weight * ln(product) to `sum`: ln of the mantissa brought to
  // [0.5, 1) plus the exponent times ln 2, both weighted without rounding
  // the large parts.
  void AddLog(CompensatedSum& sum, double weight) const {
    double mantissa = mantissa_;
    std::int64_t exponent = exponent_;
    while (mantissa < 0x1p-30) {
      mantissa *= 0x1p30;
      exponent -= 30;
    }
    while (mantissa < 0.5) {
      mantissa *= 2.0;
      exponent -= 1;
    }
    while (mantissa >= 1.0) {
      mantissa *= 0.5;
      exponent += 1;
    }
    AddProduct(sum, weight, mx::log(mantissa));
    // ln 2 = kLn2High + kLn2Low; the exponent is an exact double.
    constexpr double kLn2High = 0x1.62e42fefa39efp-1;
    constexpr double kLn2Low = 0x1.abc9e3b39803fp-56;
    const double e = static_cast<double>(exponent);
    const double high = e * kLn2High;
    AddProduct(sum, weight, high);
    sum.Add(weight * std::fma(e, kLn2High, -high));
    sum.Add(weight * e * kLn2Low);
  }

 private:
  double mantissa_ = 1.0;
  std::int64_t exponent_ = 0;
};

// The products behind the Anderson-Darling sums of a sequence of factors
// g_0 ... g_{m-1} in (0, 1) (F at the values in ascending order, or 1 - F).
// The factors are dealt in turn to kAdLanes lanes, factor k to lane
// k mod kAdLanes as its t-th; each lane holds the running product R of its
// factors so far and the product W of its running products, so that with
// n_l factors in lane l, ln R_l = sum of ln g and ln W_l = sum of
// (n_l - t) ln g over the lane, and
//   sum over k of (k + 1) ln g_k
//     = sum over l of (l + 1 + kAdLanes n_l) ln R_l - kAdLanes ln W_l.
// The lanes are independent chains of multiplications, which the processor
// overlaps, where one chain would wait for each product in turn.
constexpr int kAdLanes = 4;
struct LaneProducts {
  ScaledProduct running[kAdLanes];
  ScaledProduct weighted[kAdLanes];
};

// Steps per lane in a block whose products are multiplied without
// rescaling and rescaled once at the block's end, where they stay normal
// numbers (TakeBlock).
constexpr int kAdBlockSteps = 16;
constexpr int kAdBlock = kAdLanes * kAdBlockSteps;

// The weighted products are emptied into the sum (with the given weight on
// their logarithm) before their exponent outgrows exact doubles.
void FlushWeighted(LaneProducts& p, CompensatedSum& sum, double weight) {
  constexpr std::int64_t kFlushBelow = -(std::int64_t{1} << 48);
  for (ScaledProduct& w : p.weighted) {
    if (w.Exponent() < kFlushBelow) {
      w.AddLog(sum, weight);
      w = ScaledProduct();
    }
  }
}

// One factor g into lane l of `lower` and 1 - g into lane l of `upper`,
// with every rescaling the factors need; the products are left in [1, 2).
void TakeOne(LaneProducts& lower, LaneProducts& upper, int l, double g) {
  lower.running[l].Multiply(g);
  upper.running[l].Multiply(1.0 - g);
  lower.weighted[l].MultiplyBy(lower.running[l]);
  upper.weighted[l].MultiplyBy(upper.running[l]);
  lower.running[l].Normalise();
  upper.running[l].Normalise();
  lower.weighted[l].Normalise();
  upper.weighted[l].Normalise();
}

// kAdBlock factors g, the products held in registers for the block; false,
// with the products left as they were, where one of them leaves the normal
// numbers in the block. From products in [1, 2), a running product only
// falls, and a weighted one rises only while every running product so far
// is above 1: where all of them end normal, none of them was below the
// normal numbers on the way, and every product is what rescaling at every
// step would have given.
bool TakeBlock(LaneProducts& lower, LaneProducts& upper, const double* g) {
  double lr[kAdLanes], ur[kAdLanes], lw[kAdLanes], uw[kAdLanes];
  for (int l = 0; l < kAdLanes; ++l) {
    lr[l] = lower.running[l].Mantissa();
    ur[l] = upper.running[l].Mantissa();
    lw[l] = lower.weighted[l].Mantissa();
    uw[l] = upper.weighted[l].Mantissa();
  }
#if defined(__SSE2__)
  // Two lanes at a time in the vector registers.
  const __m128d one = _mm_set1_pd(1.0);
  for (int h = 0; h < kAdLanes; h += 2) {
    __m128d r = _mm_loadu_pd(lr + h), u = _mm_loadu_pd(ur + h);
    __m128d w = _mm_loadu_pd(lw + h), v = _mm_loadu_pd(uw + h);
    for (int t = 0; t < kAdBlockSteps; ++t) {
      const __m128d f = _mm_loadu_pd(g + t * kAdLanes + h);
      r = _mm_mul_pd(r, f);
      u = _mm_mul_pd(u, _mm_sub_pd(one, f));
      w = _mm_mul_pd(w, r);
      v = _mm_mul_pd(v, u);
    }
    _mm_storeu_pd(lr + h, r);
    _mm_storeu_pd(ur + h, u);
    _mm_storeu_pd(lw + h, w);
    _mm_storeu_pd(uw + h, v);
  }
#else
  for (int t = 0; t < kAdBlockSteps; ++t) {
    for (int l = 0; l < kAdLanes; ++l) {
      const double f = g[t * kAdLanes + l];
      lr[l] *= f;
      ur[l] *= 1.0 - f;
      lw[l] *= lr[l];
      uw[l] *= ur[l];
    }
  }
#endif
  bool normal = true;
  for (int l = 0; l < kAdLanes; ++l) {
    normal &= (lr[l] >= DBL_MIN) & (ur[l] >= DBL_MIN) & (lw[l] >= DBL_MIN) & (uw[l] >= DBL_MIN);
  }
  if (!normal) return false;
  // The running products' exponents held through the block entered each
  // weighted product once a step.
  for (int l = 0; l < kAdLanes; ++l) {
    lower.weighted[l].Rescale(lw[l], kAdBlockSteps * lower.running[l].Exponent());
    upper.weighted[l].Rescale(uw[l], kAdBlockSteps * upper.running[l].Exponent());
    lower.running[l].Rescale(lr[l], 0);
    upper.running[l].Rescale(ur[l], 0);
  }
  return true;
}

// Adds to `sum` the terms of S in `lower`'s and `upper`'s products of the m
// factors: -2 sum i ln F_i + sum ln F_i - (2m + 1) sum ln(1 - F_i)
// + 2 sum i ln(1 - F_i), with i = k + 1.
void AddAndersonDarlingLogs(const LaneProducts& lower, const LaneProducts& upper, int m,
                            CompensatedSum& sum) {
  const double dm = static_cast<double>(m);
  for (int l = 0; l < kAdLanes; ++l) {
    const int count = l < m ? (m - l + kAdLanes - 1) / kAdLanes : 0;
    const double weight = static_cast<double>(l + 1) + kAdLanes * static_cast<double>(count);
    lower.running[l].AddLog(sum, 1.0 - 2.0 * weight);
    lower.weighted[l].AddLog(sum, 2.0 * kAdLanes);
    upper.running[l].AddLog(sum, 2.0 * weight - (2.0 * dm + 1.0));
    upper.weighted[l].AddLog(sum, -2.0 * kAdLanes);
  }
}

// The sum's blocks of values fed in order, at most m in all: whole blocks
// straight from where the values lie side by side, the rest through a
// block of its own (so the blocks are those of the m values side by side).
class AndersonDarlingBlocks {
 public:
  AndersonDarlingBlocks(LaneProducts& lower, LaneProducts& upper, CompensatedSum& sum, int m)
      : lower_(lower), upper_(upper), sum_(sum), m_(m) {}
  // The `count` values from `at` on.
  void Feed(const double* at, int count) {
    count = std::min(count, m_ - taken_ - held_);
    while (held_ > 0 && count > 0) {
      Hold(*at++);
      --count;
    }
    int k = 0;
    for (; k + kAdBlock <= count; k += kAdBlock) Take(at + k);
    for (; k < count; ++k) Hold(at[k]);
  }
  // `count` values f.
  void Repeat(double f, int count) {
    count = std::min(count, m_ - taken_ - held_);
    for (int k = 0; k < count; ++k) Hold(f);
  }
  // The last values, fewer than a block, one by one.
  void Finish() {
    for (int j = 0; j < held_; ++j) TakeOne(lower_, upper_, (taken_ + j) % kAdLanes, block_[j]);
    taken_ += held_;
    held_ = 0;
  }

 private:
  void Take(const double* g) {
    if (!TakeBlock(lower_, upper_, g)) {
      for (int j = 0; j < kAdBlock; ++j) TakeOne(lower_, upper_, j % kAdLanes, g[j]);
    }
    FlushWeighted(lower_, sum_, 2.0 * kAdLanes);
    FlushWeighted(upper_, sum_, -2.0 * kAdLanes);
    taken_ += kAdBlock;
  }
  void Hold(double f) {
    block_[held_++] = f;
    if (held_ == kAdBlock) {
      held_ = 0;
      Take(block_);
    }
  }

  LaneProducts& lower_;
  LaneProducts& upper_;
  CompensatedSum& sum_;
  const int m_;
  int taken_ = 0;
  int held_ = 0;
  double block_[kAdBlock];
};

// The Anderson-Darling statistic A2 = S / m - m of the m values whose
// distribution function F lies strictly between 0 and 1, with
// S = -sum over i of (2i - 1) ln F_i + (2m + 1 - 2i) ln(1 - F_i), the
// values numbered 1 to m in ascending order. `cdf` holds F at each run of
// equal values, `first` the index of each run's first value (and the value
// count after the last run), or is null when every run is one value.
// Stretches of runs of one value each, inside, are summed where they lie
// in `cdf`; the longer runs' values and the ends of the stretches go
// through AndersonDarlingBlocks' own block.
//
// The weighted sums of logs come from products (LaneProducts), with a
// handful of logs in all instead of two per value. S - m^2 is gathered in
// one compensated sum from exactly split parts, so the statistic does not
// lose the digits that S / m - m would cancel.
double AndersonDarlingStatistic(const std::vector<double>& cdf, const std::vector<int>* first,
                                int m) {
  const auto inside = [](double f) { return f > 0.0 && f < 1.0; };
  CompensatedSum sum;
  LaneProducts lower;  // of F
  LaneProducts upper;  // of 1 - F
  AndersonDarlingBlocks blocks(lower, upper, sum, m);
  const int runs = static_cast<int>(cdf.size());
  // first[i] - i grows by a run's length less 1 from each run to the next:
  // the runs of one value each from r on (r's among them) end at the last
  // i with first[i] - i as at r.
  const auto stretchEnd = [&](int r) {
    if (first == nullptr) return runs;
    const auto level = [&](int i) { return (*first)[static_cast<std::size_t>(i)] - i; };
    const int at = level(r);
    int lo = r, hi = runs + 1;  // level(lo) == at; level(hi) > at or hi past the end
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      if (level(mid) == at) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    return lo;
  };
  int r = 0;
  while (r < runs) {
    const double f = cdf[static_cast<std::size_t>(r)];
    if (!inside(f)) {
      ++r;
      continue;
    }
    const int length = first == nullptr ? 1
                                        : (*first)[static_cast<std::size_t>(r) + 1] -
                                              (*first)[static_cast<std::size_t>(r)];
    if (length > 1) {
      blocks.Repeat(f, length);
      ++r;
      continue;
    }
    const int end = stretchEnd(r);
    int s = r + 1;
    while (s < end && inside(cdf[static_cast<std::size_t>(s)])) ++s;
    blocks.Feed(cdf.data() + r, s - r);
    r = s;
  }
  blocks.Finish();
  AddAndersonDarlingLogs(lower, upper, m, sum);
  const double dm = static_cast<double>(m);
  AddProduct(sum, -dm, dm);
  return sum.Value() / dm;
}

}  // namespace

namespace {

// Marks one test of e failed with the not-a-probability message.
void FailTest(void (Distribution::*flag)(bool), void (Distribution::*id)(double), Distribution* e) {
  (e->*flag)(true);
  (e->*id)(kGofNotAProbabilityText);
}

}  // namespace

void tallyDoc::CalculateGof() {
  int needs = kStateBaseStatistics | kStateHistograms | kStateMoments;
  if (mleEstimatesUsed) needs |= kStateMle;
  if (!IsState(needs)) return;
  ClearState(kStateGof);
  // The entries about to be replaced must not receive a cancel.
  currentDistribution = nullptr;
  const bool ok = Guarded([&] {
    *gofList = mleEstimatesUsed ? *mleList : *momentList;
    cancelRequested = false;
    GofScratch scratch(SortedValues());
    gofScratch = &scratch;
    for (Distribution* e = gofList->Next(nullptr); e != nullptr; e = gofList->Next(e)) {
      if (cancelRequested) {
        e->UserCancel(true);
        continue;
      }
      // Entries that are not estimated keep the results they were copied
      // with.
      if (!e->EstimateDone()) continue;
      e->UserCancel(false);
      currentDistribution = e;
      if (statusCallback != nullptr) e->GetStatus(statusCallback);
      scratch.cdfOwner = nullptr;
      if (chi2Test || ksTest || adTest) scratch.Examine(e);
      if ((chi2Test || ksTest || adTest) && !scratch.probability) {
        // A distribution function outside [0, 1] makes every test
        // meaningless.
        if (chi2Test) FailTest(&Distribution::Chierr, &Distribution::ChiCalcError, e);
        if (ksTest) FailTest(&Distribution::Kserr, &Distribution::KsCalcError, e);
        if (adTest) FailTest(&Distribution::Aderr, &Distribution::AdCalcError, e);
        ShowStatus(nullptr);
        continue;
      }
      if (chi2Test) GofChisquared(e);
      if (ksTest) GofKs(e);
      if (adTest) GofAd(e);
      ShowStatus(nullptr);
    }
  });
  gofScratch = nullptr;
  // A cancel arriving after the step must not mark a tested entry
  // cancelled, nor reach an entry the program has since deleted.
  currentDistribution = nullptr;
  if (ok && !cancelRequested) SetState(kStateGof);
}

void tallyDoc::GofChisquared(Distribution* e) {
  e->Chierr(false);
  e->ChiCalcError(0.0);
  const int n = Size();
  const double dn = static_cast<double>(n);
  Cells cells;

  if (e->Type() == kDistContinuous) {
    const int r = intervals;
    if (intervalType == 0) {
      // The histogram's equal-length cells; the first takes the whole lower
      // tail and the last the whole upper tail.
      int cellCount = r;
      if (static_cast<std::size_t>(cellCount) > counts.size()) cellCount = static_cast<int>(counts.size());
      if (posts.empty()) cellCount = 0;
      if (static_cast<std::size_t>(cellCount) + 1 > posts.size()) cellCount = static_cast<int>(posts.size()) - 1;
      if (cellCount >= 2) {
        cells.resize(static_cast<std::size_t>(cellCount));
        double below = e->PointToProb(posts[1], kFunctionCumulative);
        cells[0].expected = dn * below;
        for (int j = 1; j < cellCount - 1; ++j) {
          const double upTo = e->PointToProb(posts[static_cast<std::size_t>(j + 1)], kFunctionCumulative);
          cells[static_cast<std::size_t>(j)].expected = dn * (upTo - below);
          below = upTo;
        }
        cells[static_cast<std::size_t>(cellCount - 1)].expected = dn * (1.0 - below);
        for (int j = 0; j < cellCount; ++j) {
          cells[static_cast<std::size_t>(j)].observed = counts[static_cast<std::size_t>(j)];
        }
        MergeForward(cells, kMinimumCellCount, false, false);
        MergeBackward(cells, kMinimumCellCount, false);
      }
    } else {
      // Equal-probability cells, at least 5 expected values each.
      int m = r;
      double p = 1.0 / m;
      if (dn * p < kMinimumCellCount) {
        m = n / 5;
        p = 1.0 / m;
      }
      if (m >= 3) {
        std::vector<double> edges(static_cast<std::size_t>(m));
        for (int j = 0; j < m; ++j) edges[static_cast<std::size_t>(j)] = e->ProbToPoint(j * p, kFunctionCumulative);
        cells.assign(static_cast<std::size_t>(m), Cell{dn * p, 0.0});
        CountCells(SortedValues(), edges, cells);
      }
    }
  } else if (e->Type() == kDistDiscrete) {
    // The integer classes; the first takes the lower tail, the last the
    // upper tail.
    int r = classes;
    if (static_cast<std::size_t>(r) > pickets.size()) r = static_cast<int>(pickets.size());
    if (static_cast<std::size_t>(r) > icounts.size()) r = static_cast<int>(icounts.size());
    if (r >= 2) {
      cells.resize(static_cast<std::size_t>(r));
      cells[0].expected = dn * e->PointToProb(pickets[0], kFunctionCumulative);
      for (int j = 1; j < r - 1; ++j) {
        cells[static_cast<std::size_t>(j)].expected =
            dn * e->PointToProb(pickets[static_cast<std::size_t>(j)], kFunctionDensity);
      }
      cells[static_cast<std::size_t>(r - 1)].expected =
          dn * (1.0 - e->PointToProb(pickets[static_cast<std::size_t>(r - 2)], kFunctionCumulative));
      for (int j = 0; j < r; ++j) cells[static_cast<std::size_t>(j)].observed = icounts[static_cast<std::size_t>(j)];
      MergeForward(cells, kMinimumCellCount, true, true);
      MergeBackward(cells, kMinimumCellCount, true);
      if (intervalType != 0) {
        double largest = 0.0;
        for (const Cell& cell : cells) {
          if (cell.expected > largest) largest = cell.expected;
        }
        const double threshold = largest / 3.0;
        MergeForward(cells, threshold, false, false);
        MergeBackward(cells, threshold, false);
      }
    }
  } else {
    e->Chierr(true);
    e->ChiCalcError(kGofNoTypeText);
    return;
  }

  if (cells.size() < 3) {
    e->Chierr(true);
    e->ChiCalcError(kGofTooFewIntervalsText);
    return;
  }
  for (const Cell& cell : cells) {
    if (!(cell.expected >= 0.0 && cell.expected <= dn * (1.0 + 1e-9))) {
      // Cell probabilities outside [0, 1]: the distribution function is
      // not a probability between the data.
      e->Chierr(true);
      e->ChiCalcError(kGofNotAProbabilityText);
      return;
    }
  }
  double x2 = 0.0;
  for (const Cell& cell : cells) {
    const double d = cell.observed - cell.expected;
    x2 += d * d / cell.expected;
  }
  e->Chibins(static_cast<int>(cells.size()));
  // Values where the distribution expects none make the statistic
  // unbounded: the largest double stands for it.
  e->Chisquared(std::isfinite(x2) ? x2 : DBL_MAX);
  e->Chidf(e->Chibins() - 1);
  e->Chisquareddf(chi2inv(1.0 - fitSignificance, e->Chidf()));
  e->Chiresult(e->Chisquareddf() >= e->Chisquared());
  // An infinite statistic (values where the distribution expects none) has
  // no chance at all.
  e->Chipvalue(std::isfinite(x2) ? 1.0 - gammap(e->Chidf() / 2.0, x2 / 2.0) : 0.0);
}

void tallyDoc::GofKs(Distribution* e) {
  e->Kserr(false);
  e->KsCalcError(0.0);
  std::unique_ptr<GofScratch> local;
  GofScratch* scratch = gofScratch;
  if (scratch == nullptr) {
    local = std::make_unique<GofScratch>(SortedValues());
    scratch = local.get();
  }
  scratch->Examine(e);
  if (!scratch->probability) {
    FailTest(&Distribution::Kserr, &Distribution::KsCalcError, e);
    return;
  }
  const int n = Size();
  const double dn = static_cast<double>(n);
  // Each run of equal values is one step of the empirical distribution
  // function; the distances from a continuous e come from the shared pass.
  const double above = scratch->ksAbove;
  double below = scratch->ksBelow;
  if (e->Type() == kDistDiscrete) {
    for (int r = 1; r < scratch->Runs(); ++r) {
      // The left limit of a discrete distribution function.
      const double x = scratch->Values()[r];
      const double left = e->PointToProb(x - 1.0, kFunctionCumulative);
      if (!IsProbability(left)) {
        e->Kserr(true);
        e->KsCalcError(kGofNotAProbabilityText);
        return;
      }
      const double minus = left - scratch->at[static_cast<std::size_t>(r - 1)];
      if (minus > below) below = minus;
    }
  }
  const double d = above > below ? above : below;
  if (!scratch->ksCriticalKnown) {
    scratch->ksCritical = ksstat2(1.0 - fitSignificance, n) / mx::sqrt(dn);
    scratch->ksCriticalKnown = true;
  }
  e->Ksstat(d);
  e->Ksstatn(scratch->ksCritical);
  e->Ksresult(e->Ksstatn() >= e->Ksstat());
  e->Kspvalue(1.0 - ksstat2inv(e->Ksstat() * mx::sqrt(dn), n));
}

void tallyDoc::GofAd(Distribution* e) {
  e->Aderr(false);
  e->AdCalcError(0.0);
  if (e->Type() != kDistContinuous) {
    e->Aderr(true);
    e->AdCalcError(kGofAdDiscreteText);
    return;
  }
  std::unique_ptr<GofScratch> local;
  GofScratch* scratch = gofScratch;
  if (scratch == nullptr) {
    local = std::make_unique<GofScratch>(SortedValues());
    scratch = local.get();
  }
  // Only the values where the distribution function lies strictly between
  // 0 and 1 take part.
  scratch->Examine(e);
  if (!scratch->probability) {
    FailTest(&Distribution::Aderr, &Distribution::AdCalcError, e);
    return;
  }
  const int m = scratch->inside;
  if (m == 0) {
    e->Aderr(true);
    e->AdCalcError(kGofAdNoPointsText);
    return;
  }
  const std::vector<int>* first = scratch->distinct ? nullptr : &scratch->first;
  const double a2 = AndersonDarlingStatistic(scratch->cdf, first, m);
  if (!scratch->adCriticalKnown) {
    scratch->adCritical = AndersonDarlingInv(1.0 - fitSignificance);
    scratch->adCriticalKnown = true;
  }
  e->Adpoints(m);
  e->Adstat(a2);
  e->Adstatn(scratch->adCritical);
  e->Adresult(e->Adstatn() >= e->Adstat());
  e->Adpvalue(1.0 - AndersonDarling(e->Adstat()));
}
