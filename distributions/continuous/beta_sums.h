// The sums of the beta distribution's likelihood fit over its points: those
// from each end kept for the line searches (beta_fit::FitData) with the
// likelihood and gradient they give, and the log-likelihood with the sums
// its Newton steps need (BetaSumsAt).
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

#include "distributions/continuous/likelihood_sums.h"
#include "platform/api.h"
#include "shared/checkedmath.h"
#include "shared/package.h"

namespace beta_fit {

// The bounds of the likelihood search stay clear of the largest double.
constexpr double kBig = DBL_MAX / 1000.0;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The sums over the points strictly between the ends, taken from one end:
// the logarithms and the inverses of the distances from that end, and the
// number of those points.
struct EndSums {
  double logs = 0.0;
  double inverses = 0.0;
  int count = 0;
};

inline bool SameValue(double u, double v) {
  return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
}

// The latest sums from one end, by the pair of ends that selects the
// points.
class EndSumsMemo {
 public:
  bool Find(double end, double other, EndSums* sums) const {
    for (const Entry& e : entries_) {
      if (e.used && SameValue(e.end, end) && SameValue(e.other, other)) {
        *sums = e.sums;
        return true;
      }
    }
    return false;
  }
  void Store(double end, double other, const EndSums& sums) {
    entries_[next_] = Entry{true, end, other, sums};
    next_ = (next_ + 1) % kSize;
  }

 private:
  static constexpr int kSize = 8;
  struct Entry {
    bool used = false;
    double end = 0.0;
    double other = 0.0;
    EndSums sums;
  };
  Entry entries_[kSize];
  int next_ = 0;
};

// The log-likelihood of v = (min, max, p, q) over the points, with the sums
// and second sums its Newton steps need, from one pass. Points on the
// minimum are left out when `skipAtMinimum` (a bound the user fixed);
// otherwise a point on an end has the density of that end: a pole for a
// shape below 1 (the likelihood grows without bound), 0 above 1.
struct BetaSums {
  double value = 0.0;
  double s1 = 0.0;
  double s2 = 0.0;
  double a = 0.0;
  double b = 0.0;
  double a2 = 0.0;
  double b2 = 0.0;
  double count = 0.0;
  bool onEnds = false;  // a point on a counted end (the sums leave it out)
};

// The log-likelihood of v over the n points x with its sums. With `lower`
// given (a held minimum and a maximum above every point), the sums from the
// minimum are taken from it and only those from the maximum are summed.
// The logarithms of the distances are summed one by one where `eachLog`.
// Points on the maximum are left out when `skipAtMaximum` (a maximum held
// on a pole there).
BetaSums BetaSumsAt(const double* x, int n, const double* v, bool skipAtMinimum,
                    const BetaSums* lower = nullptr, bool eachLog = false,
                    bool skipAtMaximum = false);

// The gradient g of the log-likelihood at v = (min, max, p, q) and its
// negated Hessian h, from the sums s taken there.
void BetaDerivatives(const BetaSums& s, const double* v, double* g, double h[4][4]);

// The points of a likelihood fit with the latest sums from each end. A
// line search moves the ends and the shapes together, but a held end (or
// one beyond the data, where it no longer selects the points) keeps its
// sums: the sums from the minimum depend on the maximum only while the
// maximum lies at or inside the largest point, and those from the maximum
// on the minimum only while the minimum lies at or inside the smallest.
// Each sum is taken over the points in their order, as a pass over the
// document would.
struct FitData {
  const double* x = nullptr;  // not owned
  int n = 0;
  double low = 0.0;
  double high = 0.0;
  EndSumsMemo fromMinimum;
  EndSumsMemo fromMaximum;

  // The first `count` values of `values` (the fit's data or a thinned
  // sample of them) with the data's smallest and largest value.
  FitData(const DoublePackage& values, int count, double smallest, double largest)
      : x(count > 0 ? &values[0] : nullptr), n(count > 0 ? count : 0), low(smallest),
        high(largest), package(&values) {}
  const DoublePackage* package;  // the values, not owned

  // The sums of the distances distance(v) of the points strictly between
  // min and max, in blocks whose logarithms are taken in a loop of their
  // own (the sums in the order of the points).
  template <class Distance>
  void Sum(double min, double max, Distance&& distance, EndSums* s) const {
    double ds[likelihood::kBlock], ls[likelihood::kBlock];
    for (int first = 0; first < n; first += likelihood::kBlock) {
      const int last = n - first < likelihood::kBlock ? n : first + likelihood::kBlock;
      int k = 0;
      for (int i = first; i < last; ++i) {
        const double v = x[i];
        if (v > min && v < max) ds[k++] = distance(v);
      }
      for (int j = 0; j < k; ++j) ls[j] = mx::log(ds[j]);
      for (int j = 0; j < k; ++j) {
        s->logs += ls[j];
        s->inverses += 1.0 / ds[j];
        ++s->count;
      }
    }
  }

  EndSums FromMinimum(double min, double max) {
    const double other = max > high ? kInf : max;
    EndSums s;
    if (fromMinimum.Find(min, other, &s)) return s;
    Sum(min, max, [min](double v) { return v - min; }, &s);
    fromMinimum.Store(min, other, s);
    return s;
  }

  EndSums FromMaximum(double min, double max) {
    const double other = min < low ? -kInf : min;
    EndSums s;
    if (fromMaximum.Find(max, other, &s)) return s;
    Sum(min, max, [max](double v) { return max - v; }, &s);
    fromMaximum.Store(max, other, s);
    return s;
  }
};

// The negative log-likelihood of v = (min, max, p, q) over the points of
// `fit` (the quasi-Newton passes' objective); points at or outside the ends
// are skipped. The largest double unless p > 0, q >= 0 and min < max.
ORV_EXPORT double BetaLikelihood(FitData& fit, const double* v);
// Its gradient at v, written into g[0] to g[3] (nothing written outside the
// parameter space).
ORV_EXPORT void BetaGradient(FitData& fit, const double* v, double* g);

}  // namespace beta_fit
