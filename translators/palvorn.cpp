// Palvorn: one comma-separated record without blanks: a head that names the
// distribution (its index when the numeric form is asked for), then its
// parameters or its moments. Every family is written.
#include <initializer_list>
#include <numbers>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_PALVORN_TEXTS)

#define BRCAPP_NAME_ELEMENT(id, name, text) name,
// The names by distribution index.
constexpr TextId kNames[32] = {BRCAPP_PALVORN_TEXTS(BRCAPP_NAME_ELEMENT)};
#undef BRCAPP_NAME_ELEMENT

// The head, then "," and each value.
void Record(Writer& w, std::initializer_list<double> values) {
  if (w.numeric) {
    w << Whole{w.index};
  } else {
    w << kNames[w.index];
  }
  for (double v : values) w << "," << E(v);
}

}  // namespace

const Row kPalvornRows[32] = {
    // 0 Beta: minimum, maximum, p, q
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    },
    // 1 Binomial: p, then n
    [](Writer& w) {
      Record(w, {w.P2, w.P1});
    },
    // 2 Discrete Uniform: minimum, maximum
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
    },
    // 3 Erlang: minimum, the mean beta * m, m
    [](Writer& w) {
      Record(w, {w.P1, w.P3 * w.P2, w.P2});
    },
    // 4 Exponential: minimum, beta
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
    },
    // 5 Extreme Value IA: mean and standard deviation
    [](Writer& w) {
      Record(w, {w.P2 * kGumbelShift + w.P1, GumbelSd(w.P2)});
    },
    // 6 Gamma: minimum, beta, alpha
    [](Writer& w) {
      Record(w, {w.P1, w.P3, w.P2});
    },
    // 7 Geometric: p
    [](Writer& w) { Record(w, {w.P1}); },
    // 8 Inverse Gaussian: minimum, beta, alpha
    [](Writer& w) {
      Record(w, {w.P1, w.P3, w.P2});
    },
    // 9 Logistic: alpha and the standard deviation
    [](Writer& w) {
      Record(w, {w.P1, mx::sqrt(mx::pow(std::numbers::pi, 2.0) * mx::pow(w.P2, 2.0) / 3)});
    },
    // 10 LogLogistic: minimum, p, beta
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    },
    // 11 Lognormal: minimum, mean and standard deviation of the unshifted
    // lognormal
    [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      Record(w, {w.P1, m, LognormalSd(m, w.P3)});
    },
    // 12 Negative Binomial: k, p
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
    },
    // 13 Normal: mean, sigma
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
    },
    // 14 Pareto: minimum, alpha
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
    },
    // 15 Pearson 5: minimum, alpha, beta
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    },
    // 16 Pearson 6: minimum, beta, p, q
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    },
    // 17 Poisson: lamda
    [](Writer& w) { Record(w, {w.P1}); },
    // 18 Triangular: minimum, maximum, mode
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
    },
    // 20 Weibull: minimum, alpha, beta
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    },
    // 21 Extreme Value IB: mean and standard deviation
    [](Writer& w) {
      Record(w, {w.P1 - w.P2 * kGumbelShift, GumbelSd(w.P2)});
    },
    // 22 Johnson SB: minimum, lamda, gamma, delta
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    },
    // 23 Johnson SU: xi, lamda, gamma, delta
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    },
    // The families from 24 on end with a further ",".
    // 24 Laplace: theta, phi
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    },
    // 25 Rayleigh: minimum, sigma
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    },
    // 26 Inverse Weibull: minimum, alpha, beta
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
      w << ",";
    },
    // 27 Logarithmic: theta
    [](Writer& w) {
      Record(w, {w.P1});
      w << ",";
    },
    // 28 Hypergeometric: sample, m, N
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
      w << ",";
    },
    // 29 Chi Squared: minimum, nu
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    },
    // 30 Power Function: minimum, maximum, alpha
    [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
      w << ",";
    },
    // 31 Cauchy: theta, lamda
    [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    },
};

}  // namespace brcapp
