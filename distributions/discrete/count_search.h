// What the binomial and negative binomial families share: the table of upper
// cumulative counts from which their profile likelihoods sum over the data,
// the golden-section search for the whole number that maximises a
// likelihood, and the guided Poisson table of their variates.
#pragma once

#include <cmath>
#include <vector>

#include "shared/calcexcept.h"

class tallyDoc;

namespace brcdist {

// counts[j] is the number of data points whose whole part is at least j,
// j = 0 .. m with m the data maximum rounded up. It is built only when the
// data are not negative and m is small (at least 1, at most 2^20 and at most
// 2 n + 256 for n points); otherwise the table is empty and the families sum
// point by point.
class UpperCounts {
 public:
  explicit UpperCounts(tallyDoc* doc);

  bool empty() const { return counts.empty(); }
  // value + counts[j] term(j) added in the order j = 1 .. m, over the j
  // whose count is not 0.
  template <class Term>
  double Accumulate(double value, const Term& term) const {
    const int m = static_cast<int>(counts.size()) - 1;
    for (int j = 1; j <= m; ++j) {
      if (counts[j] != 0) value += counts[j] * term(j);
    }
    return value;
  }

 private:
  std::vector<long long> counts;
};

// From whole x in [lowest, highest], steps to a neighbour with a higher
// value of f while there is one; `tick` bounds the steps.
template <class F, class Tick>
double ClimbToBest(double x, double lowest, double highest, const F& f, const Tick& tick) {
  double fx = f(x);
  for (;;) {
    tick();
    if (x - 1.0 >= lowest) {
      const double below = f(x - 1.0);
      if (below > fx) {
        x -= 1.0;
        fx = below;
        continue;
      }
    }
    if (x + 1.0 <= highest) {
      const double above = f(x + 1.0);
      if (above > fx) {
        x += 1.0;
        fx = above;
        continue;
      }
    }
    return x;
  }
}

// The golden-section fraction of the integer search, as the search has always
// used it.
inline constexpr double kGoldenFraction = 0.38197;
// Each round of the search shrinks its bracket; far fewer rounds than this
// close any bracket of whole numbers below 2^53.
inline constexpr int kMaxWholeSearchRounds = 4000;

// The whole number in [a, b] (whole a < b, f(a) = fa and f(b) = fb given)
// at which the search finds f largest. A bracket phase shrinks [a, b] with
// the trial point c = ceil(a + 0.38197 (b - a)) until c is not below the
// better end; a section phase then tries d = ceil(c + 0.38197 (b - c)),
// going back to the bracket phase whenever d falls below c. The search ends
// on the best of its last three points, from which it steps to a better
// neighbour within [a, b] while there is one (whole numbers between the last
// points are not all examined).
//
// It fails with CalcException(failId) when a trial point lies below both
// ends of its bracket, when the upper end lies above the section's newest
// trial point, or after kMaxWholeSearchRounds rounds of all phases and
// steps together. `bracketRound(c)` is called at the start of each round of
// the first bracket phase with the newest trial point (c on entry, then the
// last c), `sectionRound(c)` at the start of each round of the section
// phase; both may report progress or throw.
template <class F, class BracketRound, class SectionRound>
double GoldenWholeSearch(double a, double b, double fa, double fb, double c, const F& f,
                         int failId, const BracketRound& bracketRound,
                         const SectionRound& sectionRound) {
  int rounds = 0;
  auto tick = [&] {
    if (++rounds > kMaxWholeSearchRounds) throw CalcException(failId);
  };
  double best = a;
  double fc = fa;
  // Bracket phase: shrinks [a, b] until an interior point c is not below the
  // better end. True when the search has finished with `best`.
  auto bracket = [&](bool first) -> bool {
    for (;;) {
      tick();
      if (first) bracketRound(c);
      c = std::ceil(a + kGoldenFraction * (b - a));
      if (c == b) {
        best = fb > fa ? b : a;
        return true;
      }
      fc = f(c);
      if (fa > fb && fa > fc) {
        b = c;
        fb = fc;
      } else if (fb > fa && fb > fc) {
        a = c;
        fa = fc;
      } else if (fa > fc && fb > fc) {
        throw CalcException(failId);
      } else {
        return false;
      }
    }
  };

  const double lowest = a;
  const double highest = b;
  if (!bracket(true)) {
    // Section phase.
    for (;;) {
      tick();
      sectionRound(c);
      const double d = std::ceil(c + kGoldenFraction * (b - c));
      if (d == b) {
        if (fb >= fa) {
          best = fb >= fc ? b : c;
        } else {
          best = fa >= fc ? a : c;
        }
        break;
      }
      const double fd = f(d);
      if (fb > fd) throw CalcException(failId);
      if (fc >= fd) {
        b = d;
        fb = fd;
        if (bracket(false)) break;
      } else {
        a = c;
        fa = fc;
        c = d;
        fc = fd;
      }
    }
  }
  return ClimbToBest(best, lowest, highest, f, tick);
}

// Poisson values by inversion of a table of the distribution function,
// entered through a guide table of 20 entries.
class GuidedPoissonTable {
 public:
  // Builds the table of the mean lam, its length the first multiple of 20
  // whose upper tail is at most 3e-6; false (table unusable) when that
  // length passes maxLength. A table once grown keeps its storage.
  bool Build(double lam, int maxLength);
  // The Poisson value of the uniform u: the first table entry above u; the
  // search stops at the last entry, and an empty table (a Poisson mean of a
  // few millionths) gives 0.
  int Draw(double u) const;

 private:
  static constexpr int kGuideSize = 20;
  std::vector<double> table;
  int length = 0;
  int guide[kGuideSize] = {};
};

}  // namespace brcdist
