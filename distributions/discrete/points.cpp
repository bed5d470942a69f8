// The graph points of the discrete families: the whole points from the
// graph's start and the family's values at them, under one guard.
#include "distributions/distribution.h"

int Distribution::DiscretePointGeneratorImpl(int count, double* x, double* y, double lo, double lowest,
                                             int kind, double (*value)(void*, double, int), void* f) {
  if (count > 0 && (x == nullptr || y == nullptr)) return -1;
  int result = 0;
  auto work = [&] {
    const double first = FirstWholePoint(lo, lowest);
    for (int i = 0; i < count; ++i) x[i] = first + i;
    if (kind != kFunctionDensity && kind != kFunctionCumulative && kind != kFunctionUpperTail) {
      result = -1;
      return;
    }
    for (int i = 0; i < count; ++i) y[i] = value(f, x[i], kind);
  };
  if (!GuardedImpl(&InvokeWork<decltype(work)>, &work, true)) return -1;
  return result;
}
