// The inverse Weibull likelihood along its ridge towards the family's limit
// law: as the location runs a distance d below the data with the shape a
// growing as d does, the law tends to the law of the largest extreme value
// (the Gumbel law). In the coordinates theta = (ln c, xi), xi = 1 / a and c
// = d xi (the limit law's scale), with the rate at its optimum, the
// likelihood is smooth down to xi = 0, where it is that limit law's with its
// location at its optimum: the ridge of the likelihood fit's Newton steps
// walked on the shared limit walk (likelihood::LimitWalk).
#pragma once

#include <functional>

#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/location_profile.h"
#include "platform/api.h"

namespace inverseweibull_ridge {

// The log-likelihood at theta = (ln c, xi), xi >= 0, of the points (offsets
// y above their smallest value, each counted by its weight where they are a
// thinned sample's), with its gradient and Hessian, one pass over them.
// With x = y / c, z = xi x and w = ln(1 + z) / xi (x at xi = 0, the
// series of ln(1 + z) / z written out near z = 0) it reads
//   -n ln c - (1 + xi) sum w - n ln(sum exp(-w) / n) - n,
// the inverse Weibull law's with its location c / xi below the smallest
// value, its shape 1 / xi and its rate at its optimum, and at xi = 0 the
// Gumbel law's of scale c with its location at its optimum. *lambda
// receives ln(sum exp(-w) / n), from which the rate follows. False where
// theta has no likelihood (xi < 0, or values not finite).
ORV_EXPORT bool RidgeTerms(const OffsetPoints& points, const double* theta,
                           likelihood::Local& at, double* lambda);

// The inverse Weibull law (location, shape, rate) at theta = (ln c, xi), xi
// > 0, the rate at its optimum (lambda as RidgeTerms gives it there).
ORV_EXPORT void RidgeLaw(const OffsetPoints& points, const double* theta, double lambda,
                         double* p);

// How the walk towards the limit law ended.
enum class RidgeEnd {
  kLimitLaw,  // the limit law is the maximum: no finite maximum on the ridge
  kFinite,    // a finite maximum, at the location and shape given
  kNone,      // neither: the family's steps go on as they were
};

// The walk on the climb (its limits set here: the gain `stop`, the passes
// allowed) along the ridge towards the limit law over the points, in
// walked = (ln c, xi): from there, far along the ridge, the law at the
// limit (its scale fitted there) tried first; or, with `fromLimit`, from
// the limit law, its scale fitted from walked[0]. kLimitLaw with walked at
// the limit law (xi = 0) where that is the maximum; kFinite with walked at
// a finite maximum (xi > 0); kNone where the walk reached neither.
ORV_EXPORT RidgeEnd WalkRidge(likelihood::Climb<3>& climb, const OffsetPoints& points,
                              double stop, bool fromLimit, double* walked);

}  // namespace inverseweibull_ridge
