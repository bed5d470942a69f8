// The gamma products of the Weibull law's moments, G(z) = Gamma(z), and the
// constants its shape searches share: the moment fits' and the likelihood
// fit's.
#pragma once

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace weibull_moments {

// ln(DBL_MAX).
inline constexpr double kLnMax = 709.782712893384;
// The growth of a shape bracket at each step.
inline constexpr double kGrowth = 1.6;

inline double G(double z) { return mx::exp(gammaln(z)); }

}  // namespace weibull_moments
