// The models of the continuous families (fit_models.h), each defined in its
// family's own model source (<family>_model.cpp).
#pragma once

#include "distributions/continuous/fit_models.h"

namespace fitframe::models {

extern const Model kNormal;
extern const Model kExponential;
extern const Model kLogistic;
extern const Model kGamma;
extern const Model kLoglogistic;
extern const Model kWeibull;
extern const Model kLognormal;
extern const Model kPearson5;
extern const Model kBeta;
extern const Model kPearson6;
extern const Model kCauchy;
extern const Model kLaplace;
extern const Model kRayleigh;
extern const Model kExtremeValueIA;
extern const Model kExtremeValueIB;
extern const Model kJohnsonSU;
extern const Model kJohnsonSB;
extern const Model kInverseWeibull;
extern const Model kInverseGaussian;
extern const Model kChisquared;
extern const Model kErlang;

// The terms of the gamma law (lower end, shape, scale), which the Erlang
// and chi-squared laws share (gamma_model.cpp).
bool GammaTerms(const FitValues& values, const double* p, likelihood::Local& local);

// The exponential law q (lower end, mean) as the member of shape 1 of a
// family with a lower end, a shape and a scale (in that order): the same
// end, the mean as the scale, at every t (a special case). The row of the
// gamma, Erlang and Weibull laws (exponential_model.cpp).
bool ExponentialAtShapeOne(const double* q, double t, double* p);

// The member of the inverse Weibull law (lower end, shape, rate) next to
// the largest extreme value law q (location, scale) at nearness t: shape
// 100 / t, its end and 1 / rate q[1] times the shape below and above
// q[0]. Not yet a row of the family's table: the certification compares
// with a law through the law's own model, which the extreme value laws do
// not have yet (inverseweibull_model.cpp).
ORV_EXPORT bool InverseWeibullNearLargestExtreme(const double* q, double t, double* p);
extern const Model kPowerFunction;
extern const Model kTriangular;
extern const Model kPareto;
extern const Model kUniform;

}  // namespace fitframe::models
