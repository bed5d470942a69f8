// The simplex search (Nelder and Mead) of a fit's negative log-likelihood,
// for the fits that fall back on it where Newton's steps do not settle: the
// objective is shifted by a constant of the data's unit so that the
// minimiser's relative convergence test does not depend on that unit.
#pragma once

#include "distributions/callback_binding.h"
#include "numerics/minimize.h"

namespace simplex {

// The binding slot of the searched objective (a family's other bindings
// take the slots from 1 on). A fit that searches releases it in its
// destructor: CallbackBinding<Family, kSlot>::Release(this).
inline constexpr int kSlot = 0;

// The objective handed to the minimiser: the bound fit's `Objective` less
// the binding's constant.
template <class Family, double (Family::*Objective)(double*)>
double Shifted(double* p) {
  return ObjectiveTrampoline<Family, kSlot>(p, nullptr, Objective) -
         CallbackBinding<Family, kSlot>::constant;
}

// One search of fit's `Objective` (the negative log-likelihood) less
// `shift` from the simplex v (dim + 1 vertices of dim coordinates, all
// free), y receiving the objective's values at the vertices left; the
// minimiser stops at the relative tolerance tolerance / 10. Answers the
// minimiser's result (negative where it failed), with *best the index of
// the vertex of least value.
template <class Family, double (Family::*Objective)(double*)>
int Search(Family& fit, double** v, double* y, int dim, double shift, double tolerance,
           int* best) {
  CallbackBinding<Family, kSlot>::constant = shift;
  for (int i = 0; i <= dim; ++i) y[i] = (fit.*Objective)(v[i]) - shift;
  ObjectiveTrampoline<Family, kSlot>(nullptr, &fit, Objective);
  const int result =
      NelderMeade(&Shifted<Family, Objective>, v, y, dim, dim, nullptr, tolerance / 10.0);
  *best = 0;
  for (int i = 1; i <= dim; ++i) {
    if (y[i] < y[*best]) *best = i;
  }
  return result;
}

}  // namespace simplex
