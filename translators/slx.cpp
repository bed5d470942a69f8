// SLX: one random-variate function per family ("rv_gamma(1,"), most of them
// taking the location as an argument.
#include <initializer_list>

#include "translators/engine.h"

namespace brcapp {

namespace {

// Turns a fitted distribution into the text of one SLX expression. The table picks a row by
// family, and the row reads the parameters P1 to P4 from the Writer and streams its output back
// into it. Most rows hand over to Call, which writes a complete function call, so anything that
// precedes the call, such as Shift, must be streamed first. Families without a row fall back to
// Unsupported.
BRCAPP_TEXT_IDS(BRCAPP_SLX_TEXTS)

// Writes the function and its arguments P1, P2 ... in the order given.
void Call(Writer& w, TextId function, std::initializer_list<double> arguments) {
  w << function;
  // Empty for the first argument, because the function text already ends in its own comma, as in
  // "rv_gamma(1,".
  const char* separator = "";
  for (double a : arguments) {
    w << separator << E(a);
    separator = ", ";
  }
  // Closes the parenthesis opened inside the function text.
  w << ")";
}

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kSlxRows = ByFamilyOr<Row>(Unsupported, {
    {kDistBeta,
     [](Writer& w) {
       Call(w, kBeta, {w.P1, w.P2, w.P3, w.P4});
     }},
    {kDistBinomial,
     [](Writer& w) {
       Call(w, kBinomial, {w.P1, w.P2});
     }},
    {kDistDiscreteUniform,
     [](Writer& w) {
       Call(w, kDiscreteUniform, {w.P1, w.P2});
     }},
    // minimum, beta, m
    {kDistErlang,
     [](Writer& w) {
       Call(w, kErlang, {w.P1, w.P3, w.P2});
     }},
    {kDistExponential,
     [](Writer& w) {
       // The location stays outside the call here, so only beta is passed.
       w << Shift;
       Call(w, kExpo, {w.P2});
     }},
    {kDistExtremeValueIA,
     [](Writer& w) {
       // The letters cross: IA pairs with kExtremeValueB, and IB further down with kExtremeValueA.
       Call(w, kExtremeValueB, {w.P1, w.P2});
     }},
    // minimum, beta, alpha
    {kDistGamma,
     [](Writer& w) {
       Call(w, kGamma, {w.P1, w.P3, w.P2});
     }},
    {kDistGeometric,
     [](Writer& w) {
       // The two conditions exclude each other, so a p of 0 gives the constant "0" and no call.
       if (w.P1 == 0) w << "0";
       if (w.P1 != 0) Call(w, kGeometric, {w.P1});
     }},
    // minimum, beta, alpha
    {kDistInverseGaussian,
     [](Writer& w) {
       Call(w, kInverseGaussian, {w.P1, w.P3, w.P2});
     }},
    {kDistLogistic,
     [](Writer& w) {
       Call(w, kLogistic, {w.P1, w.P2});
     }},
    // minimum, beta, p
    {kDistLoglogistic,
     [](Writer& w) {
       Call(w, kLogLogistic, {w.P1, w.P3, w.P2});
     }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       // LognormalSd takes this mean rather than mu, so it has to come first. Both describe the
       // unshifted lognormal: mu 0 and sigma 1 give about 1.649 and 2.161.
       const double m = LognormalMean(w.P2, w.P3);
       w << Shift;
       Call(w, kLogNormal, {m, LognormalSd(m, w.P3)});
     }},
    {kDistNegativeBinomial,
     [](Writer& w) {
       Call(w, kNegativeBinomial, {w.P1, w.P2});
     }},
    {kDistNormal,
     [](Writer& w) {
       Call(w, kNormal, {w.P1, w.P2});
     }},
    {kDistPareto,
     [](Writer& w) {
       Call(w, kPareto, {w.P1, w.P2});
     }},
    // minimum, beta, alpha
    {kDistPearson5,
     [](Writer& w) {
       Call(w, kPearson5, {w.P1, w.P3, w.P2});
     }},
    {kDistPearson6,
     [](Writer& w) {
       // No reordering as in Pearson5, since P2 already holds the scale beta and P3 and P4 the
       // shapes.
       Call(w, kPearson6, {w.P1, w.P2, w.P3, w.P4});
     }},
    {kDistPoisson, [](Writer& w) { Call(w, kPoisson, {w.P1}); }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) {
       Call(w, kTriangular, {w.P1, w.P3, w.P2});
     }},
    {kDistUniform,
     [](Writer& w) {
       Call(w, kUniform, {w.P1, w.P2});
     }},
    // minimum, beta, alpha
    {kDistWeibull,
     [](Writer& w) {
       Call(w, kWeibull, {w.P1, w.P3, w.P2});
     }},
    {kDistExtremeValueIB,
     [](Writer& w) {
       Call(w, kExtremeValueA, {w.P1, w.P2});
     }},
    {kDistJohnsonSB,
     [](Writer& w) {
       // P2 is the width of the range, not its maximum as in the Beta row.
       Call(w, kBoundedJohnson, {w.P1, w.P2, w.P3, w.P4});
     }},
    {kDistJohnsonSU,
     [](Writer& w) {
       Call(w, kUnboundedJohnson, {w.P1, w.P2, w.P3, w.P4});
     }},
    {kDistLaplace,
     [](Writer& w) {
       Call(w, kLaplace, {w.P1, w.P2});
     }},
    {kDistRayleigh,
     [](Writer& w) {
       Call(w, kRayleigh, {w.P1, w.P2});
     }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    {kDistLogarithmic, [](Writer& w) { Call(w, kLogSeries, {w.P1}); }},
    {kDistChisquared,
     [](Writer& w) {
       w << Shift;
       Call(w, kChiSquare, {w.P2});
     }},
    {kDistPowerFunction,
     [](Writer& w) {
       // Minimum, maximum, alpha.
       Call(w, kPower, {w.P1, w.P2, w.P3});
     }},
    {kDistCauchy,
     [](Writer& w) {
       Call(w, kCauchy, {w.P1, w.P2});
     }},
});

}  // namespace brcapp
