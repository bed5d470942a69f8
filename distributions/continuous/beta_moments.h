// The moment solutions of the beta distribution: the shapes and ends of the
// four-moment (Pearson type I) and two-moment solutions, which are the
// moment fit's answer and the likelihood fit's start.
#pragma once

#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace beta_moments {

// The ratio r of the four-moment (Pearson type I) solution from the
// skewness g1 and the excess kurtosis g2.
inline double MomentRatio(double g1, double g2) {
  const double b1 = g1 * g1;
  const double b2 = g2 + 3.0;
  return 6.0 * (b2 - b1 - 1.0) / (6.0 + 3.0 * b1 - 2.0 * b2);
}

// The shapes and the range of the four-moment solution for a ratio r >= 0,
// the skewness g1 and the standard deviation s.
struct FourMoments {
  double p;
  double q;
  double range;
};

inline FourMoments FourMomentSolution(double r, double g1, double s) {
  const double b1 = g1 * g1;
  const double d = (r + 2.0) * (r + 2.0) * b1 + 16.0 * (r + 1.0);
  const double v = (r + 2.0) * mx::sqrt(b1 / d);
  FourMoments f;
  if (g1 > 0.0) {
    f.p = r * (1.0 - v) / 2.0;
    f.q = r * (1.0 + v) / 2.0;
  } else {
    f.p = r * (1.0 + v) / 2.0;
    f.q = r * (1.0 - v) / 2.0;
  }
  f.range = s * mx::sqrt(d) / 2.0;
  return f;
}

// The shapes of the two-moment solution for the ends a < b, the mean and the
// variance.
inline void TwoMomentSolution(double a, double b, double mean, double variance, double* p, double* q) {
  const double v = (mean - a) / (b - a);
  *p = v * v * (1.0 - v) * (b - a) * (b - a) / variance - v;
  *q = (1.0 - v) * *p / v;
}

// min < max, p >= 0 and q >= 0 (a value that is not a number fails).
inline bool StartInOrder(double min, double max, double p, double q) {
  return min < max && p >= 0.0 && q >= 0.0;
}

// The ends and shapes of the moment solution of the data of `doc`.
struct MomentEnds {
  double min;
  double max;
  double p;
  double q;
};

// The moment solution with the lower end at *bound where one is given: the
// four-moment solution where its ratio is not negative, the two-moment one
// between the data's extremes (the bound for the lower end) otherwise. With
// `coverData` the four-moment ends are widened to take in the data's
// extremes. False where the two-moment ends are not in order; the caller
// checks the answer with StartInOrder.
inline bool MomentSolution(tallyDoc* doc, const double* bound, bool coverData, MomentEnds* e) {
  const double g1 = doc->InputSkewness();
  const double r = MomentRatio(g1, doc->InputKurtosis());
  if (r >= 0.0) {
    const FourMoments f = FourMomentSolution(r, g1, doc->InputStandardDeviation());
    e->p = f.p;
    e->q = f.q;
    if (bound != nullptr) {
      e->min = *bound;
    } else {
      const double c = doc->InputMean() - f.range * f.p / (f.p + f.q);
      e->min = coverData && !(c <= doc->InputMinimum()) ? doc->InputMinimum() : c;
    }
    e->max = e->min + f.range;
    if (coverData && doc->InputMaximum() > e->max) e->max = doc->InputMaximum();
    return true;
  }
  // r < 0 or not a number: the data extremes are the ends.
  e->min = bound != nullptr ? *bound : doc->InputMinimum();
  e->max = doc->InputMaximum();
  if (!(e->min < e->max)) return false;
  TwoMomentSolution(e->min, e->max, doc->InputMean(), doc->InputVariance(), &e->p, &e->q);
  return true;
}

}  // namespace beta_moments
