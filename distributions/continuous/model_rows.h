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
extern const Model kPowerFunction;
extern const Model kTriangular;
extern const Model kPareto;
extern const Model kUniform;

}  // namespace fitframe::models
