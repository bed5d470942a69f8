// The likelihood models of the continuous families: what the fit frame's
// certification (fit_frame.h) needs of a family. A family's model gives its
// log-likelihood with the gradient and Hessian in its own parameters (one
// pass over the values, in logarithms throughout, so that far values and
// extreme parameters keep their digits), which of its parameters are free
// to move, and its table of limit laws and special cases: the laws the
// family holds as a limit (the gamma law of Beta as its second shape runs
// away) or as a member (the exponential law of Gamma at shape 1), each with
// the family's member next to that law. The frame climbs in natural
// coordinates made from the parameters' roles: the logarithm of the gap
// below the smallest value for a lower end (above the largest for an upper
// end), the logarithm of a positive parameter, a real one as it is.
#pragma once

#include "distributions/continuous/likelihood_terms.h"
#include "platform/api.h"

namespace fitframe {

// The values a model's log-likelihood runs over, in data order, with their
// smallest and largest.
struct FitValues {
  const double* x = nullptr;
  int n = 0;
  double smallest = 0.0;
  double largest = 0.0;
};

// The log-likelihood at the parameters p with its gradient and Hessian in
// p (the first parameters of `local`); false where p gives a value no
// finite likelihood (outside the support, outside the family). One pass.
using Terms = bool (*)(const FitValues& values, const double* p, likelihood::Local& local);

// One row of a family's table of limit laws and special cases.
struct LimitRow {
  const char* name;
  // The law's own family: its likelihood fit is the law at its maximum.
  int family;
  // The member p of the family next to the law with parameters q (its
  // family's, in the same coordinates) at nearness t: the smaller t (down
  // to 1e-8), the nearer, so that the member's log-likelihood tends to the
  // law's as t falls; a special case answers the law itself at every t.
  // False where the family has no such member.
  bool (*member)(const double* q, double t, double* p);
  // The law's mirror image: the law fitted on the values mirrored (-x), so
  // that its lower end stands above the values; q, the law's parameters,
  // are those on the mirrored values.
  bool mirrored = false;
  // The member keeps the law's lower end (the family's own, p[0] = q[0]):
  // with the family's lower end held at a bound the row stands for the law
  // fitted with its end held there too.
  bool keepsEnd = false;
};

struct Model {
  Terms terms = nullptr;
  // Parameters the certification moves (an integer shape, a parameter the
  // family's rules hold, is not free).
  bool free[4] = {true, true, true, true};
  const LimitRow* limits = nullptr;
  int limitCount = 0;
  // The shape (its index; -1: none) below 1 of which the density has a
  // pole at the lower end (upper end): the likelihood rises without bound
  // as that end nears the smallest (largest) value, and the family's rules
  // place the end there. The certification does not climb into that
  // region, nor judge an answer in it by its gradient.
  int lowerPole = -1;
  int upperPole = -1;
};

// The model of family `index`; null where the family has none (its fit is
// then carried back by the frame but not certified).
ORV_EXPORT const Model* ModelOf(int index);

}  // namespace fitframe
