/*
 * Holds a constant table with the viewer's rules for each distribution family and hands out one
 * row by distribution index. A row joins the order its bars must keep, the rule for typed
 * parameters, three moment locks, a check on the moments and the id of a note, where 0 means none.
 * Only the hypergeometric row has a note. An index outside the catalogue gets a default row, so
 * callers need no test of their own.
 */
#include "app/viewer/familyrules.h"

#include <cstddef>

#include "app/resources/strings.h"
#include "distributions/family_table.h"

namespace {

using O = BarOrder;
using R = TypedRule;
using C = MomentCheck;
// One-letter names keep each row on one line. The gamma row's {F, T, A} reads as standard
// deviation kFree, skewness kTicked and kurtosis kAlways. The geometric, Poisson and logarithmic
// rows lock all three with A, and Johnson SU is the only row that leaves all three at F.
constexpr MomentLock F = MomentLock::kFree;
constexpr MomentLock T = MomentLock::kTicked;
constexpr MomentLock A = MomentLock::kAlways;

// order, typed rule, locks (standard deviation, skewness, kurtosis), check,
// note.
constexpr brcdist::FamilyTable<ViewerFamilyRules> kViewerRules = brcdist::ByFamily<ViewerFamilyRules>({
    {kDistBeta, {O::kEnds, R::kEnds, {F, T, T}, C::kMeanBetweenEnds, 0}},
    {kDistBinomial, {O::kFree, R::kCount, {F, A, A}, C::kVarianceBelowMean, 0}},
    {kDistDiscreteUniform, {O::kIntegerEnds, R::kIntegerEnds, {F, A, A}, C::kWholeOrHalfMean, 0}},
    {kDistErlang, {O::kFree, R::kErlang, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistExponential, {O::kFree, R::kLocationScales, {F, A, A}, C::kMeanAboveBound, 0}},
    {kDistExtremeValueIA, {O::kFree, R::kLocationScales, {F, A, A}, C::kNone, 0}},
    {kDistGamma, {O::kFree, R::kLocationScales, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistGeometric, {O::kFree, R::kNone, {A, A, A}, C::kNone, 0}},
    {kDistInverseGaussian, {O::kFree, R::kLocationScales, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistLogistic, {O::kFree, R::kLocationScales, {F, A, A}, C::kNone, 0}},
    {kDistLoglogistic, {O::kFree, R::kLocationScales, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistLognormal, {O::kFree, R::kTwoLocations, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistNegativeBinomial, {O::kFree, R::kCount, {F, A, A}, C::kVarianceAboveMean, 0}},
    {kDistNormal, {O::kFree, R::kLocationScales, {F, A, A}, C::kNone, 0}},
    {kDistPareto, {O::kFree, R::kScales, {T, A, A}, C::kMeanAboveBound, 0}},
    {kDistPearson5, {O::kFree, R::kLocationScales, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistPearson6, {O::kFree, R::kLocationScales, {F, F, T}, C::kMeanAboveBound, 0}},
    {kDistPoisson, {O::kFree, R::kScales, {A, A, A}, C::kNone, 0}},
    {kDistTriangular, {O::kTriangle, R::kTriangle, {T, T, A}, C::kMeanBetweenEnds, 0}},
    {kDistUniform, {O::kEnds, R::kEnds, {F, A, A}, C::kNone, 0}},
    {kDistWeibull, {O::kFree, R::kLocationScales, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistExtremeValueIB, {O::kFree, R::kLocationScales, {F, A, A}, C::kNone, 0}},
    {kDistJohnsonSB, {O::kFree, R::kJohnson, {F, T, T}, C::kMeanBetweenJohnsonEnds, 0}},
    {kDistJohnsonSU, {O::kFree, R::kJohnson, {F, F, F}, C::kNone, 0}},
    {kDistLaplace, {O::kFree, R::kLocationScales, {F, A, A}, C::kNone, 0}},
    {kDistRayleigh, {O::kFree, R::kLocationScales, {T, A, A}, C::kMeanAboveBound, 0}},
    {kDistInverseWeibull, {O::kFree, R::kLocationScales, {F, T, A}, C::kMeanAboveBound, 0}},
    {kDistLogarithmic, {O::kFree, R::kNone, {A, A, A}, C::kNone, 0}},
    {kDistHypergeometric, {O::kSampleInLot, R::kSampleInLot, {F, F, A}, C::kNone, IDS_VIEWER_HYPERGEOMETRIC_NOTE}},
    {kDistChisquared, {O::kFree, R::kLocationScales, {T, A, A}, C::kMeanAboveBound, 0}},
    {kDistPowerFunction, {O::kEnds, R::kEnds, {T, T, A}, C::kMeanBetweenEnds, 0}},
    {kDistCauchy, {O::kFree, R::kLocationScales, {F, A, A}, C::kNone, 0}},
});

// Has the default value of each member. It lives as long as the program, as the table does, so a
// reference to it stays valid after ViewerRules returns.
constexpr ViewerFamilyRules kNoRules{};

}  // namespace

// Returns a reference to constant data, so a caller may keep it and no row is copied.
const ViewerFamilyRules& ViewerRules(int index) {
  // Both ends are tested while the index is still signed: -1 and kDistributionCount get kNoRules,
  // and kDistributionCount - 1 is the last index that reaches the table. Without the first test,
  // the cast below would turn -1 into a huge position.
  if (index < 0 || index >= kDistributionCount) return kNoRules;
  return kViewerRules[static_cast<std::size_t>(index)];
}
