// Quest: a call of the package's sampling function with the stream 1 as its
// last argument (",1)"). Where the text is more than one bare call (an added
// location or range, or an inverse-transform expression) it begins with the
// advice "Build A Routine Using ".
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_QUEST_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// [if P1 != 0: advice {P1} "+"]: a function that covers its family from 0,
// moved to a nonzero minimum.
void LocatedCall(Writer& w) {
  if (w.P1 != 0) w << kAdvice << E(w.P1) << "+";
}

// The beta of shapes a and b on [P1, P2]: the advice unless the range is
// exactly 0 to 1, then the shift and the range factor on their own
// conditions.
void PlacedBeta(Writer& w, double a, double b) {
  if (w.P1 != 0 || w.P2 != 1) w << kAdvice;
  w << Shift << RangeFactor << kBETA << E(a) << ", " << E(b) << kStreamTail;
}

}  // namespace

const Row kQuestRows[32] = {
    // 0 Beta: shapes p and q
    [](Writer& w) { PlacedBeta(w, w.P3, w.P4); },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform: the minimum plus the integer part of a multiple of
    // the count of values
    [](Writer& w) { w << kAdvice << Shift << kIntU << WidthTerms << kPlusOneClose; },
    // 3 Erlang: the mean m beta, then m
    [](Writer& w) {
      w << LocatedCall << kERLANG << E(w.P2 * w.P3) << ", " << E(w.P2) << kStreamTail;
    },
    // 4 Exponential: beta
    [](Writer& w) { w << LocatedCall << kEXPONENTIAL << E(w.P2) << kStreamTail; },
    // 5 Extreme Value IA: tau minus beta times the double logarithm
    [](Writer& w) {
      w << kAdvice;
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLogLogU;
    },
    // 6 Gamma: shape alpha, scale beta
    [](Writer& w) { w << LocatedCall << kGAMMA << E(w.P2) << ", " << E(w.P3) << kStreamTail; },
    // 7 Geometric: the failures before the first success, by inversion; a p
    // of 0 gives "0"
    [](Writer& w) {
      if (w.P1 != 0) {
        w << kAdvice << kGeometricHead << E(w.P1) << "))";
      } else {
        w << "0";
      }
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: alpha (when it is not 0) minus beta times the logarithm
    [](Writer& w) {
      w << kAdvice;
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLogisticTail;
    },
    // 10 LogLogistic: beta (1 / U - 1)^(-1 / p)
    [](Writer& w) { w << kAdvice << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      w << LocatedCall << kLOGNORMAL << E(mean) << ", " << E(LognormalSd(mean, w.P3))
        << kStreamTail;
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNORMAL << E(w.P1) << ", " << E(w.P2) << kStreamTail; },
    // 14 Pareto: minimum / (1 - U)^(1 / alpha)
    [](Writer& w) { w << kAdvice << E(w.P1) << kParetoTail << E(w.P2) << "))"; },
    // 15 Pearson 5: the reciprocal of a gamma of shape alpha and scale 1 / beta
    [](Writer& w) {
      w << kAdvice << Shift << kRecipGAMMA << E(w.P2) << ", " << E(1 / w.P3) << kStreamTail;
    },
    // 16 Pearson 6: beta times the ratio of two gammas of scale beta
    [](Writer& w) {
      w << kAdvice << Shift << E(w.P2) << "*" << kGAMMA << E(w.P3) << ", " << E(w.P2) << kStreamTail
        << "/" << kGAMMA << E(w.P4) << ", " << E(w.P2) << kStreamTail;
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPOISSON << E(w.P1) << kStreamTail; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) {
      w << kTRIANGULAR << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << kStreamTail;
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUNIFORM << E(w.P1) << ", " << E(w.P2) << kStreamTail; },
    // 20 Weibull: scale beta, shape alpha
    [](Writer& w) { w << LocatedCall << kWEIBULL << E(w.P3) << ", " << E(w.P2) << kStreamTail; },
    // 21 Extreme Value IB: tau plus beta times the double logarithm
    [](Writer& w) { w << kAdvice << Shift << E(w.P2) << kLogLogOneMinusU; },
    // 22 Johnson SB: lamda over one plus EXP(-(Z - gamma) / delta)
    [](Writer& w) {
      w << kAdvice << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull of scale sqrt(2) sigma and shape 2
    [](Writer& w) {
      w << LocatedCall << kWEIBULL << E(mx::sqrt(2.0) * w.P2) << ", " << E(2) << kStreamTail;
    },
    // 26 Inverse Weibull: (1 / beta) (-LOG U)^(-1 / alpha)
    [](Writer& w) {
      w << kAdvice << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")";
    },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma of shape nu / 2 and scale 2
    [](Writer& w) { w << LocatedCall << kGAMMA << E(w.P2 / 2) << ", " << E(2) << kStreamTail; },
    // 30 Power Function: shapes alpha and 1
    [](Writer& w) { PlacedBeta(w, w.P3, 1); },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
