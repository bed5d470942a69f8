// What the likelihood models of the Johnson SB and SU laws share
// (johnsonsb_model.cpp, johnsonsu_model.cpp). Both take the parameters
// (place, lamda, gamma, delta) with v = gamma + delta h(x) standard normal:
// ln f = -ln(lamda / delta) - ln sqrt(2 pi) - (the value's own part) -
// v^2 / 2, the value's part and h each law's own. The terms in gamma and
// delta are then the same sums in both, and only the entries of the place
// and lamda differ.
#pragma once

#include "distributions/continuous/likelihood_terms.h"
#include "distributions/continuous/model_lower_end.h"
#include "distributions/continuous/model_sums.h"

namespace fitframe {

// The sums of one pass: the value's per-value part, the gradient's
// entries and the Hessian's lower triangle (h[j][k], k <= j). The sums of
// gamma and delta are w, w h, h and h^2 (g[2], g[3], h[3][2], h[3][3]).
struct JohnsonSums {
  BlockSum value;
  BlockSum g[4];
  BlockSum h[4][4];
};

// The terms of n values from their sums s that the two laws share: the
// value, the gradient in gamma and delta, and the Hessian's rows of gamma
// and delta, their entries across to the place and lamda over `unit` (1
// where those sums are in the parameters' own units, lamda where they were
// taken times lamda); then the upper triangle from the lower. The
// model sets the place's and lamda's own entries (gradient 0 and 1,
// Hessian 00, 10 and 11) before. False where the value is not finite.
inline bool JohnsonSharedTerms(const JohnsonSums& s, double n, double lamda, double delta, double unit,
                               likelihood::Local& local) {
  constexpr double kLogRootTwoPi = 0.91893853320467274;
  local.value = -n * (LogQuotient(lamda, delta) + kLogRootTwoPi) - s.value.Value();
  local.gradient[2] = -s.g[2].Value();
  local.gradient[3] = n / delta - s.g[3].Value();
  local.hessian[2][0] = delta * s.h[2][0].Value() / unit;
  local.hessian[2][1] = delta * s.h[2][1].Value() / unit;
  local.hessian[2][2] = -n;
  local.hessian[3][0] = s.h[3][0].Value() / unit;
  local.hessian[3][1] = s.h[3][1].Value() / unit;
  local.hessian[3][2] = -s.h[3][2].Value();
  local.hessian[3][3] = -n / (delta * delta) - s.h[3][3].Value();
  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < j; ++k) local.hessian[k][j] = local.hessian[j][k];
  }
  return local.value - local.value == 0.0;
}

}  // namespace fitframe
