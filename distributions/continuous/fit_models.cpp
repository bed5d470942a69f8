/*
 * Maps a family's index to its likelihood model through one constant table, read by a lookup that
 * checks the index first. The rows hold addresses of models defined elsewhere, with null as the
 * fallback for a family without a row. A newly written model is therefore reached through the
 * lookup only once it has a row here.
 */
#include "distributions/continuous/fit_models.h"

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/family_table.h"

namespace fitframe {

namespace {

// clang-format off
const brcdist::FamilyTable<const Model*> kModels = brcdist::ByFamilyOr<const Model*>(nullptr, {
    {kDistNormal,       &models::kNormal},
    {kDistExponential,  &models::kExponential},
    {kDistLogistic,     &models::kLogistic},
    {kDistGamma,        &models::kGamma},
    {kDistLoglogistic,  &models::kLoglogistic},
    {kDistWeibull,      &models::kWeibull},
    {kDistLognormal,    &models::kLognormal},
    {kDistPearson5,     &models::kPearson5},
    {kDistBeta,         &models::kBeta},
    {kDistPearson6,     &models::kPearson6},
    {kDistCauchy,       &models::kCauchy},
    {kDistLaplace,      &models::kLaplace},
    {kDistRayleigh,     &models::kRayleigh},
    {kDistExtremeValueIA, &models::kExtremeValueIA},
    {kDistExtremeValueIB, &models::kExtremeValueIB},
    {kDistJohnsonSU,    &models::kJohnsonSU},
    {kDistJohnsonSB,    &models::kJohnsonSB},
    {kDistInverseWeibull, &models::kInverseWeibull},
    {kDistInverseGaussian, &models::kInverseGaussian},
    {kDistChisquared,   &models::kChisquared},
    {kDistErlang,       &models::kErlang},
    {kDistPowerFunction, &models::kPowerFunction},
    {kDistTriangular,   &models::kTriangular},
    {kDistPareto,       &models::kPareto},
    {kDistUniform,      &models::kUniform},
});
// clang-format on

}  // namespace

const Model* ModelOf(int index) {
  // The range test must come before the cast: -1 would become the largest std::size_t and index
  // far outside the table. Both -1 and kDistributionCount answer null, which a caller cannot tell
  // from a family without a model.
  return index >= 0 && index < kDistributionCount ? kModels[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace fitframe
