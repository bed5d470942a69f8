// The constants the inverse Weibull law's moment fits and its likelihood
// fit share: the shape searches' limits and growth, and the moment start's
// failure, which the likelihood fit reports too.
#pragma once

namespace inverseweibull_moments {

// ln(DBL_MAX).
inline constexpr double kLnMax = 709.782712893384;
inline constexpr double kUpperLimit = 1.7976931348623156e306;
inline constexpr double kGrowth = 1.6;
inline constexpr int kMomShapeSmall = 259;

}  // namespace inverseweibull_moments
