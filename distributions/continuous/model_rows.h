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

}  // namespace fitframe::models
