// HighMAST: a constructor expression of the package's distribution classes,
// such as "NormalDistribution(" mean ", " sigma ")". Ten families are
// written; a Lognormal only without a shift.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_HIGHMAST_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kHighMastRows = ByFamilyOr<Row>(Unsupported, {
    // p, then n
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; }},
    // minimum, beta
    {kDistExponential, [](Writer& w) { w << kExponential << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // its mean and standard deviation; the class has no shift
    {kDistLognormal,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kLognormalOffset;
         return;
       }
       const double mean = LognormalMean(w.P2, w.P3);
       w << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
     }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoisson << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // alpha, minimum, beta
    {kDistWeibull,
     [](Writer& w) { w << kWeibull << E(w.P2) << ", " << E(w.P1) << ", " << E(w.P3) << ")"; }},
    // a Weibull with the shape 2 as fixed text, the minimum and
    // the scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) {
       w << kWeibull << "2., " << E(w.P1) << ", " << E(mx::sqrt(2.0) * w.P2) << ")";
     }},
    // theta, lamda
    {kDistCauchy, [](Writer& w) { w << kCauchy << E(w.P1) << ", " << E(w.P2) << ")"; }},
});

}  // namespace brcapp
