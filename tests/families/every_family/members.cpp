/*
 * Supplies the fixed table of distributions and parameter sets over which a sweep of tests can
 * run. Each row joins a label, a catalogue index, a positional parameter list and a statement of
 * which moments exist. The table is built once and handed out by constant reference, so its users
 * share the same rows and cannot change them. Nothing here checks a row: the parameters must
 * already be in the order its family expects, and the moments entry must agree with them.
 */
#include "members.h"

#include "distributions/catalogue.h"

namespace {

// Short names for the last column of the table. That column is written by hand and not derived
// from the parameters, so changing a shape parameter can make it wrong.
constexpr Moments kNone = Moments::kNone;
constexpr Moments kMean = Moments::kMeanOnly;
constexpr Moments kBoth = Moments::kMeanAndVariance;

}  // namespace

// The rows cover cases that strain numerical code. A shape below 1 puts a density pole at an end
// of the support, as with 0.5 in the Beta row on -1 to 2. Heavy tails lose moments: a log-logistic
// law has a mean only for a shape above 1 and a variance only above 2, so shape 2 is marked kMean
// and shape 5 kBoth. The Cauchy rows are kNone whatever their parameters.
const std::vector<Member>& Members() {
  // A function-local static is built on the first call, so the table is ready even when another
  // file asks for it during static initialisation. Later calls return the same vector, and
  // references to its rows stay valid because it is never modified.
  static const std::vector<Member> members = {
      {"Beta_sample", kDistBeta, {0, 1, 1.5, 3}, kBoth},
      {"Beta_pole_at_minimum", kDistBeta, {-1, 2, 0.5, 4}, kBoth},
      {"Beta_pole_at_maximum", kDistBeta, {2, 5, 5, 0.8}, kBoth},
      {"Binomial_sample", kDistBinomial, {5, 0.5}, kBoth},
      {"Binomial_skewed", kDistBinomial, {40, 0.07}, kBoth},
      {"DiscreteUniform_sample", kDistDiscreteUniform, {1, 6}, kBoth},
      {"DiscreteUniform_negative", kDistDiscreteUniform, {-3, 10}, kBoth},
      {"Erlang_sample", kDistErlang, {0, 2, 5}, kBoth},
      {"Erlang_shifted", kDistErlang, {-2, 7, 0.5}, kBoth},
      {"Exponential_sample", kDistExponential, {0, 1}, kBoth},
      {"Exponential_shifted", kDistExponential, {3, 0.2}, kBoth},
      {"ExtremeValueIA_sample", kDistExtremeValueIA, {0, 1}, kBoth},
      {"ExtremeValueIA_shifted", kDistExtremeValueIA, {5, 3}, kBoth},
      {"Gamma_sample", kDistGamma, {0, 2, 1}, kBoth},
      {"Gamma_pole", kDistGamma, {1, 0.5, 2}, kBoth},
      {"Gamma_large_shape", kDistGamma, {-2, 20, 0.3}, kBoth},
      {"Geometric_sample", kDistGeometric, {0.5}, kBoth},
      {"Geometric_long_tail", kDistGeometric, {0.08}, kBoth},
      {"InverseGaussian_sample", kDistInverseGaussian, {0, 1, 1}, kBoth},
      {"InverseGaussian_skewed", kDistInverseGaussian, {2, 0.4, 3}, kBoth},
      {"Logistic_sample", kDistLogistic, {0, 1}, kBoth},
      {"Logistic_shifted", kDistLogistic, {-3, 0.5}, kBoth},
      {"LogLogistic_sample", kDistLoglogistic, {0, 2, 1}, kMean},
      {"LogLogistic_variance", kDistLoglogistic, {1, 5, 2}, kBoth},
      {"Lognormal_sample", kDistLognormal, {0, 0, 0.5}, kBoth},
      {"Lognormal_skewed", kDistLognormal, {1, 1, 1.1}, kBoth},
      {"NegativeBinomial_sample", kDistNegativeBinomial, {3, 0.5}, kBoth},
      {"NegativeBinomial_long_tail", kDistNegativeBinomial, {1, 0.15}, kBoth},
      {"NegativeBinomial_large_k", kDistNegativeBinomial, {25, 0.8}, kBoth},
      {"Normal_sample", kDistNormal, {0, 1}, kBoth},
      {"Normal_shifted", kDistNormal, {10, 2.5}, kBoth},
      {"Pareto_sample", kDistPareto, {1, 1}, kNone},
      {"Pareto_variance", kDistPareto, {2, 4.5}, kBoth},
      {"Pearson5_sample", kDistPearson5, {0, 4, 1}, kBoth},
      {"Pearson5_heavy", kDistPearson5, {1, 1.5, 3}, kMean},
      {"Pearson6_sample", kDistPearson6, {0, 1, 6, 9}, kBoth},
      {"Pearson6_pole", kDistPearson6, {0.5, 2, 0.7, 4.5}, kBoth},
      {"Poisson_sample", kDistPoisson, {1}, kBoth},
      {"Poisson_large", kDistPoisson, {25.5}, kBoth},
      {"Triangular_sample", kDistTriangular, {1, 7, 3}, kBoth},
      {"Triangular_mode_at_minimum", kDistTriangular, {0, 1, 0}, kBoth},
      {"Triangular_mode_at_maximum", kDistTriangular, {-2, 2, 2}, kBoth},
      {"Uniform_sample", kDistUniform, {0, 1}, kBoth},
      {"Uniform_shifted", kDistUniform, {-5, 3}, kBoth},
      {"Weibull_sample", kDistWeibull, {0, 2, 1}, kBoth},
      {"Weibull_pole", kDistWeibull, {1, 0.7, 2}, kBoth},
      {"Weibull_peaked", kDistWeibull, {0, 5, 3}, kBoth},
      {"ExtremeValueIB_sample", kDistExtremeValueIB, {0, 1}, kBoth},
      {"ExtremeValueIB_shifted", kDistExtremeValueIB, {-2, 4}, kBoth},
      {"JohnsonSB_sample", kDistJohnsonSB, {0, 1, 1, 1}, kBoth},
      {"JohnsonSB_skewed", kDistJohnsonSB, {-1, 3, -0.5, 0.6}, kBoth},
      {"JohnsonSU_sample", kDistJohnsonSU, {0, 1, 1, 2}, kBoth},
      {"JohnsonSU_skewed", kDistJohnsonSU, {5, 2, -1.5, 0.9}, kBoth},
      {"Laplace_sample", kDistLaplace, {0, 1}, kBoth},
      {"Laplace_narrow", kDistLaplace, {2, 0.3}, kBoth},
      {"Rayleigh_sample", kDistRayleigh, {0, 1}, kBoth},
      {"Rayleigh_shifted", kDistRayleigh, {3, 0.2}, kBoth},
      {"InverseWeibull_sample", kDistInverseWeibull, {0, 2, 2}, kMean},
      {"InverseWeibull_variance", kDistInverseWeibull, {1, 4.5, 0.5}, kBoth},
      {"Logarithmic_sample", kDistLogarithmic, {0.5}, kBoth},
      {"Logarithmic_long_tail", kDistLogarithmic, {0.95}, kBoth},
      {"Hypergeometric_sample", kDistHypergeometric, {10, 50, 100}, kBoth},
      {"Hypergeometric_skewed", kDistHypergeometric, {20, 7, 60}, kBoth},
      {"Chisquared_sample", kDistChisquared, {0, 4}, kBoth},
      {"Chisquared_pole", kDistChisquared, {1, 1}, kBoth},
      {"Chisquared_large", kDistChisquared, {0, 15}, kBoth},
      {"PowerFunction_sample", kDistPowerFunction, {0, 1, 1.5}, kBoth},
      {"PowerFunction_pole", kDistPowerFunction, {2, 5, 0.6}, kBoth},
      {"Cauchy_sample", kDistCauchy, {0, 1}, kNone},
      {"Cauchy_shifted", kDistCauchy, {-1, 3}, kNone},
  };
  return members;
}

// Returns a copy of the label as a string. Labels should stay unique across the table, since
// GoogleTest does not accept two parameterised tests of the same name in one suite.
std::string MemberName(const Member& m) { return m.label; }
