// SimCad: the distribution's bounds ("Min = ...;  Max = ...;  ", a bound the
// family lacks being "undetermined"), then the package's distribution and
// its values separated by ", ".
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMCAD_TEXTS)

// A bound: a value, or the text "undetermined".
struct Bound {
  bool known;
  double value;
};
constexpr Bound kUndeterminedBound{false, 0};
Bound At(double value) { return Bound{true, value}; }

void Write(Writer& w, Bound b) {
  if (b.known) {
    w << E(b.value);
  } else {
    w << kUndetermined;
  }
}

// "Min = " lo ";  " "Max = " hi ";  "
void Bounds(Writer& w, Bound lo, Bound hi) {
  w << kMin;
  Write(w, lo);
  w << ";  " << kMax;
  Write(w, hi);
  w << ";  ";
}

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kSimCadRows[32] = {
    // 0 Beta: p, q on [minimum, maximum]
    [](Writer& w) {
      Bounds(w, At(w.P1), At(w.P2));
      w << kBeta << E(w.P3) << ", " << E(w.P4);
    },
    // 1 Binomial: n, p on [0, n]
    [](Writer& w) {
      Bounds(w, At(0), At(w.P1));
      w << kBinomial << E(w.P1) << ", " << E(w.P2);
    },
    // 2 Discrete Uniform
    Unsupported,
    // 3 Erlang, written as a gamma: m, beta
    [](Writer& w) {
      Bounds(w, At(w.P1), kUndeterminedBound);
      w << kGamma << E(w.P2) << ", " << E(w.P3);
    },
    // 4 Exponential: beta, followed by "/Max"
    [](Writer& w) {
      Bounds(w, At(w.P1), kUndeterminedBound);
      w << kExponential << E(w.P2) << kPerMax;
    },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma: alpha, beta
    [](Writer& w) {
      Bounds(w, At(w.P1), kUndeterminedBound);
      w << kGamma << E(w.P2) << ", " << E(w.P3);
    },
    // 7 Geometric
    Unsupported,
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic
    Unsupported,
    // 11 Lognormal: the mean and standard deviation of the unshifted
    // lognormal
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      const double sd = LognormalSdOfLogs(w.P2, w.P3);
      Bounds(w, At(w.P1), kUndeterminedBound);
      w << kLogNormal << E(mean) << ", " << E(sd);
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal: mean, sigma; no bound
    [](Writer& w) {
      Bounds(w, kUndeterminedBound, kUndeterminedBound);
      w << kNormal << E(w.P1) << ", " << E(w.P2);
    },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5
    Unsupported,
    // 16 Pearson 6
    Unsupported,
    // 17 Poisson: lamda, from 0
    [](Writer& w) {
      Bounds(w, At(0), kUndeterminedBound);
      w << kPoisson << E(w.P1);
    },
    // 18 Triangular: the distance of the mean from the maximum as a fraction
    // of the range
    [](Writer& w) {
      Bounds(w, At(w.P1), At(w.P2));
      w << kTriangular << E(((w.P2 - w.P3) / (w.P2 - w.P1) + 1) / 3);
    },
    // 19 Uniform: the bounds alone
    [](Writer& w) {
      Bounds(w, At(w.P1), At(w.P2));
      w << kUniform;
    },
    // 20 Weibull
    Unsupported,
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh
    Unsupported,
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared, written as a gamma of shape nu / 2 and scale 2
    [](Writer& w) {
      Bounds(w, At(w.P1), kUndeterminedBound);
      w << kGamma << E(w.P2 / 2) << ", " << E(2);
    },
    // 30 Power Function, written as a beta of shapes alpha and 1
    [](Writer& w) {
      Bounds(w, At(w.P1), At(w.P2));
      w << kBeta << E(w.P3) << ", " << E(1);
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
