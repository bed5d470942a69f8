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

const Row kHighMastRows[32] = {
    // 0 Beta
    Unsupported,
    // 1 Binomial: p, then n
    [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; },
    // 2 Discrete Uniform
    Unsupported,
    // 3 Erlang
    Unsupported,
    // 4 Exponential: minimum, beta
    [](Writer& w) { w << kExponential << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma
    Unsupported,
    // 7 Geometric
    Unsupported,
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic
    Unsupported,
    // 11 Lognormal: its mean and standard deviation; the class has no shift
    [](Writer& w) {
      if (w.P1 != 0) {
        w << kLognormalOffset;
        return;
      }
      const double mean = LognormalMean(w.P2, w.P3);
      w << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5
    Unsupported,
    // 16 Pearson 6
    Unsupported,
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: alpha, minimum, beta
    [](Writer& w) { w << kWeibull << E(w.P2) << ", " << E(w.P1) << ", " << E(w.P3) << ")"; },
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull with the shape 2 as fixed text, the minimum and
    // the scale sqrt(2) sigma
    [](Writer& w) { w << kWeibull << "2., " << E(w.P1) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared
    Unsupported,
    // 30 Power Function
    Unsupported,
    // 31 Cauchy: theta, lamda
    [](Writer& w) { w << kCauchy << E(w.P1) << ", " << E(w.P2) << ")"; },
};

}  // namespace brcapp
