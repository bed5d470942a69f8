// The simplex search (Nelder and Mead) of a fit's negative log-likelihood,
// for the fits that fall back on it where Newton's steps do not settle: the
// objective is shifted by a constant of the data's unit so that the
// minimiser's relative convergence test does not depend on that unit.
#pragma once

#include "numerics/minimize.h"

namespace simplex {

// One search of `objective` (the negative log-likelihood at a point, as a
// callable of double*) less `shift` from the simplex v (dim + 1 vertices of
// dim coordinates, all free), y receiving the objective's values at the
// vertices left; the minimiser stops at the relative tolerance
// tolerance / 10. Answers the minimiser's result (negative where it
// failed), with *best the index of the vertex of least value.
template <class Objective>
int SearchOf(const Objective& objective, double** v, double* y, int dim, double shift,
             double tolerance, int* best) {
  auto shifted = [&objective, shift](double* p) { return objective(p) - shift; };
  for (int i = 0; i <= dim; ++i) y[i] = shifted(v[i]);
  const int result = NelderMeade(shifted, v, y, dim, dim, nullptr, tolerance / 10.0);
  *best = 0;
  for (int i = 1; i <= dim; ++i) {
    if (y[i] < y[*best]) *best = i;
  }
  return result;
}

// SearchOf on fit's member `Objective`.
template <class Family, double (Family::*Objective)(double*)>
int Search(Family& fit, double** v, double* y, int dim, double shift, double tolerance,
           int* best) {
  return SearchOf([&fit](double* p) { return (fit.*Objective)(p); }, v, y, dim, shift, tolerance,
                  best);
}

}  // namespace simplex
