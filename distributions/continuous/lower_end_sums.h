// The sums of the minimisers' objectives of a law with a lower end, over the
// values of the document above that end.
#pragma once

#include "statistics/tallydoc.h"

namespace lower_end {

// f(t) for each value of doc above the minimum m, with t = value - m, in the
// order of the values. A value at or below m is left out, or, with
// `everyValue` (an objective that no value may leave), ends the sums at
// once: the answer is then -1. Otherwise answers how many values f took.
template <class F>
int ForEachAbove(tallyDoc* doc, double m, bool everyValue, F&& f) {
  const int n = doc->Size();
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double t = doc->InputValues()[i] - m;
    if (!(t > 0.0)) {
      if (everyValue) return -1;
      continue;
    }
    f(t);
    ++count;
  }
  return count;
}

// The gradient g[0..2] of an objective at x = (minimum, shape, scale) set to
// zero: true where the values' terms go on to be added to it (the shape and
// the scale positive, and a document to sum over), false where it stays
// zero.
inline bool GradientToAdd(tallyDoc* doc, const double* x, double* g) {
  g[0] = 0.0;
  g[1] = 0.0;
  g[2] = 0.0;
  return x[1] > 0.0 && x[2] > 0.0 && doc != nullptr;
}

}  // namespace lower_end
