// Helpers shared by the Johnson SB and SU classes: the guards of their
// exponentials, the four sample percentiles their estimators start from, and
// the simplex helpers of their likelihood fits.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"

class tallyDoc;

namespace johnson {

// ln(1.0000000000000004): arguments closer to 0 than this count as 0.
inline constexpr double kLogOne = 4.440892098500625e-16;
// ln(DBL_MAX): the largest exponent that is evaluated.
inline constexpr double kLogMax = 709.782712893384;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kSqrtTwoPi = 2.5066282746310002;
inline constexpr double kSqrt2 = 1.4142135623730951;

// The fewest values the percentile start can work with: the outer
// percentiles must have a value on either side.
inline constexpr int kMinimumSample = 8;

// The data sorted ascending, and the sample percentiles at the standard
// normal points -1.5, -0.5, 0.5 and 1.5 (interpolated at the 1-based
// positions n Phi(z) + 0.5).
struct Percentiles {
  double lowOuter;   // x(-1.5)
  double lowInner;   // x(-0.5)
  double highInner;  // x(0.5)
  double highOuter;  // x(1.5)
  // m = x(1.5) - x(0.5), q = x(-0.5) - x(-1.5), p = x(0.5) - x(-0.5).
  double Upper() const { return highOuter - highInner; }
  double Lower() const { return lowInner - lowOuter; }
  double Middle() const { return highInner - lowInner; }
};

// Values read in place: the document's sorted values or a package's.
using Values = std::span<const double>;
inline Values View(const DoublePackage& p) {
  return Values(p.data, static_cast<std::size_t>(p.count));
}

// The percentiles of the n >= kMinimumSample values of doc, from its sorted
// values (doc->SortedValues()).
Percentiles SortedPercentiles(tallyDoc* doc);

// The sample a fit of many values climbs on first is
// likelihood::ThinnedSorted. The denser sample of the same kind: every
// k-th value with the largest, k the whole part of n /
// (likelihood::kThinnedSize likelihood::kThinnedGrowth); empty where k is
// below likelihood::kLeastStride.
std::vector<double> DenserSorted(Values sorted);
// On very many values (likelihood::VeryMany), a third sample of the same
// kind: k the whole part of n / (likelihood::kThinnedSize
// likelihood::kThinnedGrowth^2), so that it stands for as few of them each
// as the denser one does on 10^6 values; empty on fewer values.
std::vector<double> DensestSorted(Values sorted);

// Running mean and sum of squared deviations (Welford), so that the spread
// of many nearly equal values keeps its digits.
class Spread {
 public:
  void Add(double v) {
    ++count_;
    const double d = v - mean_;
    mean_ += d / count_;
    squares_ += d * (v - mean_);
  }
  int Count() const { return count_; }
  double Mean() const { return mean_; }
  // The sum of squared deviations from the mean (n times the population
  // variance).
  double Squares() const { return squares_; }

 private:
  int count_ = 0;
  double mean_ = 0.0;
  double squares_ = 0.0;
};

// The offset of a simplex vertex along one coordinate: `fraction` of the
// coordinate, but never less than that fraction of `scale`, so that a
// coordinate at or near 0 still spans the simplex.
inline double Step(double coordinate, double scale, double fraction) {
  const double magnitude = coordinate < 0.0 ? -coordinate : coordinate;
  if (magnitude >= scale) return coordinate * fraction;
  return coordinate < 0.0 ? -scale * fraction : scale * fraction;
}

// The index of the vertex with the smallest objective value.
inline int BestVertex(const double* y, int vertices) {
  int best = 0;
  for (int i = 1; i < vertices; ++i) {
    if (y[i] < y[best]) best = i;
  }
  return best;
}

// The simplex cycles of a likelihood fit from `point` (the lower end or xi,
// lamda, gamma, delta): each shows the point (`show`, which may throw to
// cancel), minimises around it (`search(centre, fraction)` answers the best
// vertex of the simplex s), shows that vertex and minimises again around it
// (the restart `restart` of it wide), until lamda moves by no more than
// `tolerance` (relative); point receives the best vertex of each cycle.
// More than `maxCycles` cycles throw `tooManyId`.
template <class Search, class Show>
void CycleSimplex(double* point, double spread, double restart, double tolerance, int maxCycles,
                  int tooManyId, double** s, Search&& search, Show&& show) {
  for (int cycle = 1;; ++cycle) {
    if (cycle > maxCycles) throw CalcException(tooManyId);
    show(point);
    int best = search(point, spread);
    double centre[4];
    for (int j = 0; j < 4; ++j) centre[j] = s[best][j];
    show(centre);
    best = search(centre, restart);
    const double lamdaOld = point[1];
    for (int j = 0; j < 4; ++j) point[j] = s[best][j];
    const double lamda = point[1];
    // Only lamda is tested for convergence.
    if (!(2.0 * std::fabs(lamdaOld - lamda) / (lamdaOld + lamda) > tolerance)) break;
  }
}

// The fourth standardised moment of the lognormal law whose squared
// skewness is beta1: the line that parts the SB region (below it) from the
// SU region (above it) in the (beta1, beta2) plane.
double LognormalBeta2(double beta1);

// asinh(z) = ln(z + sqrt(z^2 + 1)), formed on |z| so that no digits are lost
// below 0 and no square overflows for huge |z|.
double Asinh(double z);
// ln(z^2 + 1) without overflow of the square.
double LogOnePlusSquare(double z);
// The k values x (k at most likelihood::kBlock) scaled, z = (x - xi) /
// lamda, into zs, and the sum of their ln(1 + z^2): one logarithm of the
// block's product, or each value's own (LogOnePlusSquare) where one lies
// beyond 1e150 scales, whose square would overflow.
double ScaledLogOnePlusSquares(const double* x, int k, double xi, double lamda, double* zs);

}  // namespace johnson
