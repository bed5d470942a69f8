// GPSS/H: sampling functions with the fixed first argument 1 ("RVEXPO(1,"),
// and inverse-transform rows over RVUNI(1,0.5,1.).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

// Expanded inside the unnamed namespace, so these constants are local to this table. Other tables
// declare names such as kUnsupported from their own lists, with ids of their own.
BRCAPP_TEXT_IDS(BRCAPP_GPSSH_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

// Rows where P1 is a minimum outside the sampler start with Shift, while rows such as Normal and
// Logistic pass P1 as an argument. A Beta from 2 to 5 gets the shift 2 and the factor 3 before its
// sampler; from 0 to 1 both pieces vanish. An Erlang with m = 3 and beta = 2 passes 3 and 6, and a
// Uniform from 2 to 10 passes 6 and 4.
const FamilyTable<Row> kGpssHRows = ByFamilyOr<Row>(Unsupported, {
    {kDistBeta,
     [](Writer& w) { w << Shift << RangeFactor << kRVBETA << E(w.P3) << ", " << E(w.P4) << ")"; }},
    {kDistBinomial, [](Writer& w) { w << kRVBIN << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistDiscreteUniform, [](Writer& w) { w << kRVDUN << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // shape m, mean m * beta
    {kDistErlang,
     [](Writer& w) { w << Shift << kRVERL << E(w.P2) << ", " << E(w.P3 * w.P2) << ")"; }},
    {kDistExponential, [](Writer& w) { w << Shift << kRVEXPO << E(w.P2) << ")"; }},
    {kDistExtremeValueIA, [](Writer& w) { w << kRVEVB << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistGamma, [](Writer& w) { w << Shift << kRVGAMMA << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 == 0) w << "0";
       if (w.P1 != 0) w << kRVGEO << E(w.P1) << ")";
     }},
    {kDistInverseGaussian,
     [](Writer& w) { w << Shift << kRVIGAU << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistLogistic, [](Writer& w) { w << kRVLGCT << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and variance
    {kDistLognormal,
     [](Writer& w) {
       // Computed first because the variance is derived from it. Both moments leave out the
       // minimum, which Shift adds: mu = 0 and sigma = 1 give a mean of about 1.6487 and a
       // variance of about 4.6708.
       const double m = LognormalMean(w.P2, w.P3);
       // LognormalSd takes the same arguments and would compile here too, but it gives the square
       // root of this value.
       w << Shift << kRVLNOR << E(m) << ", " << E(LognormalVariance(m, w.P3)) << ")";
     }},
    {kDistNegativeBinomial, [](Writer& w) { w << kRVNBIN << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistNormal, [](Writer& w) { w << kRVNORM << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    {kDistPearson5, [](Writer& w) { w << Shift << kRVPT5 << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // shapes p and q, then the scale
    {kDistPearson6,
     [](Writer& w) {
       // The parameter order differs from the argument order: P2 = 10, P3 = 2, P4 = 3 are written
       // as 2, 3, 10.
       w << Shift << kRVPT6 << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")";
     }},
    {kDistPoisson, [](Writer& w) { w << kRVPSSN << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kRVTRI << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    // midpoint and half-width
    {kDistUniform,
     [](Writer& w) { w << kRVUNI << E((w.P2 + w.P1) / 2) << ", " << E((w.P2 - w.P1) / 2) << ")"; }},
    {kDistWeibull, [](Writer& w) { w << Shift << kRVWEIB << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistExtremeValueIB, [](Writer& w) { w << kRVEVA << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistJohnsonSB,
     [](Writer& w) {
       // P2 is already the width, not the maximum, so RangeFactor would be wrong here: P1 = 2 and
       // P2 = 5 mean values from 2 to 7 and the factor 5, not 3. A factor of 1 is still written.
       w << Shift << E(w.P2) << "*" << kRVJSB << E(w.P3) << ", " << E(w.P4) << ")";
     }},
    {kDistJohnsonSU,
     [](Writer& w) {
       // P1 is a location here, not a minimum, since this family is unbounded; P2 scales the
       // sample before the location is added.
       w << Shift << E(w.P2) << "*" << kRVJSU << E(w.P3) << ", " << E(w.P4) << ")";
     }},
    {kDistLaplace, [](Writer& w) { w << kRVLAP << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // a Weibull with shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kRVWEIB << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a gamma with shape nu / 2 and scale 2
    {kDistChisquared, [](Writer& w) { w << Shift << kRVGAMMA << E(w.P2 / 2) << ", 2.)"; }},
    // a Beta with shapes alpha and 1 on the range
    {kDistPowerFunction,
     [](Writer& w) { w << Shift << RangeFactor << kRVBETA << E(w.P3) << ", " << E(1) << ")"; }},
});

}  // namespace brcapp
