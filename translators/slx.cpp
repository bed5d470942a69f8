// SLX: one random-variate function per family ("rv_gamma(1,"), most of them
// taking the location as an argument.
#include <initializer_list>

#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SLX_TEXTS)

// Writes the function and its arguments P1, P2 ... in the order given.
void Call(Writer& w, TextId function, std::initializer_list<double> arguments) {
  w << function;
  const char* separator = "";
  for (double a : arguments) {
    w << separator << E(a);
    separator = ", ";
  }
  w << ")";
}

}  // namespace

const Row kSlxRows[32] = {
    // 0 Beta
    [](Writer& w) {
      Call(w, kBeta, {w.P1, w.P2, w.P3, w.P4});
    },
    // 1 Binomial
    [](Writer& w) {
      Call(w, kBinomial, {w.P1, w.P2});
    },
    // 2 Discrete Uniform
    [](Writer& w) {
      Call(w, kDiscreteUniform, {w.P1, w.P2});
    },
    // 3 Erlang: minimum, beta, m
    [](Writer& w) {
      Call(w, kErlang, {w.P1, w.P3, w.P2});
    },
    // 4 Exponential
    [](Writer& w) {
      w << Shift;
      Call(w, kExpo, {w.P2});
    },
    // 5 Extreme Value IA
    [](Writer& w) {
      Call(w, kExtremeValueB, {w.P1, w.P2});
    },
    // 6 Gamma: minimum, beta, alpha
    [](Writer& w) {
      Call(w, kGamma, {w.P1, w.P3, w.P2});
    },
    // 7 Geometric
    [](Writer& w) {
      if (w.P1 == 0) w << "0";
      if (w.P1 != 0) Call(w, kGeometric, {w.P1});
    },
    // 8 Inverse Gaussian: minimum, beta, alpha
    [](Writer& w) {
      Call(w, kInverseGaussian, {w.P1, w.P3, w.P2});
    },
    // 9 Logistic
    [](Writer& w) {
      Call(w, kLogistic, {w.P1, w.P2});
    },
    // 10 LogLogistic: minimum, beta, p
    [](Writer& w) {
      Call(w, kLogLogistic, {w.P1, w.P3, w.P2});
    },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      w << Shift;
      Call(w, kLogNormal, {m, LognormalSd(m, w.P3)});
    },
    // 12 Negative Binomial
    [](Writer& w) {
      Call(w, kNegativeBinomial, {w.P1, w.P2});
    },
    // 13 Normal
    [](Writer& w) {
      Call(w, kNormal, {w.P1, w.P2});
    },
    // 14 Pareto
    [](Writer& w) {
      Call(w, kPareto, {w.P1, w.P2});
    },
    // 15 Pearson 5: minimum, beta, alpha
    [](Writer& w) {
      Call(w, kPearson5, {w.P1, w.P3, w.P2});
    },
    // 16 Pearson 6
    [](Writer& w) {
      Call(w, kPearson6, {w.P1, w.P2, w.P3, w.P4});
    },
    // 17 Poisson
    [](Writer& w) { Call(w, kPoisson, {w.P1}); },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) {
      Call(w, kTriangular, {w.P1, w.P3, w.P2});
    },
    // 19 Uniform
    [](Writer& w) {
      Call(w, kUniform, {w.P1, w.P2});
    },
    // 20 Weibull: minimum, beta, alpha
    [](Writer& w) {
      Call(w, kWeibull, {w.P1, w.P3, w.P2});
    },
    // 21 Extreme Value IB
    [](Writer& w) {
      Call(w, kExtremeValueA, {w.P1, w.P2});
    },
    // 22 Johnson SB
    [](Writer& w) {
      Call(w, kBoundedJohnson, {w.P1, w.P2, w.P3, w.P4});
    },
    // 23 Johnson SU
    [](Writer& w) {
      Call(w, kUnboundedJohnson, {w.P1, w.P2, w.P3, w.P4});
    },
    // 24 Laplace
    [](Writer& w) {
      Call(w, kLaplace, {w.P1, w.P2});
    },
    // 25 Rayleigh
    [](Writer& w) {
      Call(w, kRayleigh, {w.P1, w.P2});
    },
    // 26 Inverse Weibull
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    [](Writer& w) { Call(w, kLogSeries, {w.P1}); },
    // 28 Hypergeometric
    [](Writer& w) { w << kUnsupported; },
    // 29 Chi Squared
    [](Writer& w) {
      w << Shift;
      Call(w, kChiSquare, {w.P2});
    },
    // 30 Power Function
    [](Writer& w) {
      Call(w, kPower, {w.P1, w.P2, w.P3});
    },
    // 31 Cauchy
    [](Writer& w) {
      Call(w, kCauchy, {w.P1, w.P2});
    },
};

}  // namespace brcapp
