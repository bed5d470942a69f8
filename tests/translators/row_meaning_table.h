// The meaning of every translator row: for each application and each family
// it writes, the text at one parameter set, stated from the row's meaning
// (which argument is which, what is derived), and where the package's
// function is a standard law, how that law is parameterised: which numbers
// of the text (counted as Numbers() finds them) are its location, its
// factor and its arguments.
//
// Every family has one standard parameter set whose values all differ; the
// numbers derived from it at 6 significant digits:
//   Lognormal (mu 0.5, sigma 0.25): mean exp(0.53125) = 1.70106, standard
//     deviation 0.431996, variance 0.186621.
//   Erlang (m 3, beta 2.5): mean 7.5, standard deviation sqrt(18.75) = 4.33013.
//   Gamma (alpha 2.5, beta 4): mean 10, standard deviation sqrt(40) = 6.32456.
//   Weibull (alpha 2.5, beta 4): 4^2.5 = 32, (1/4)^2.5 = 0.03125, mean
//     4 Gamma(1.4) = 3.54906.
//   Rayleigh (sigma 2.5): sqrt(2) sigma = 3.53553, its square 12.5, mean
//     sigma sqrt(pi / 2) = 3.13329.
//   Extreme value (tau 1.5, beta 2.5): 1.5 +- 2.5 x 0.57722 = 2.94305 and
//     0.05695, standard deviation sqrt(6.25 x 1.64493) = 3.20637.
//   Logistic (beta 2.5): standard deviation 2.5 pi / sqrt(3) = 4.5345.
//   Beta (1 to 4, p 2, q 5): p / (p + q) = 0.285714, its standard deviation
//     on [0, 1] 0.159719, on [1, 4] mean 1.85714 and sd 0.479157, mean above
//     the minimum 0.857143.
//   Power Function (1.5 to 5, alpha 3): on [0, 1] mean 0.75 and sd 0.193649,
//     on its range mean 4.125 and sd 0.677772, mean above the minimum 2.625.
//   Triangular (1.5, mode 2.5, 8): mean 4, the mean's distance from the
//     maximum as a fraction of the range (5.5 / 6.5 + 1) / 3 = 0.615385.
//   Pearson 5 (alpha 2.5, beta 4): beta / (alpha - 1) = 2.66667.
//   Pearson 6 (beta 4, p 2.5, q 4.5): p beta / (q - 1) = 2.85714.
//   LogLogistic (p 2.5, beta 4): beta Gamma(0.6) Gamma(1.4) = 5.28523.
//   Inverse Gaussian (alpha 2.5, beta 4): sqrt(beta^3 / alpha) = 5.05964.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <span>

#include "support.h"

namespace transl_test::rows {

using Params = std::array<double, 4>;

// A family the table does not list takes the catalogue's example values.
inline Params StandardParams(int index) {
  static const Params kParams[] = {
      {1, 4, 2, 5},        // Beta: minimum, maximum, p, q
      {12, 0.3},           // Binomial: n, p
      {2, 9},              // Discrete Uniform: minimum, maximum
      {1.5, 3, 2.5},       // Erlang: minimum, m, beta
      {1.5, 4},            // Exponential: minimum, beta
      {1.5, 2.5},          // Extreme Value IA: tau, beta
      {1.5, 2.5, 4},       // Gamma: minimum, alpha, beta
      {0.2},               // Geometric: p
      {1.5, 2.5, 4},       // Inverse Gaussian: minimum, alpha, beta
      {1.5, 2.5},          // Logistic: alpha, beta
      {1.5, 2.5, 4},       // LogLogistic: minimum, p, beta
      {1.5, 0.5, 0.25},    // Lognormal: minimum, mu, sigma
      {3, 0.4},            // Negative Binomial: k, p
      {1.5, 2.5},          // Normal: mean, sigma
      {1.5, 2.5},          // Pareto: minimum, alpha
      {1.5, 2.5, 4},       // Pearson 5: minimum, alpha, beta
      {1.5, 4, 2.5, 4.5},  // Pearson 6: minimum, beta, p, q
      {3.5},               // Poisson: lamda
      {1.5, 8, 2.5},       // Triangular: minimum, maximum, mode
      {1.5, 4},            // Uniform: minimum, maximum
      {1.5, 2.5, 4},       // Weibull: minimum, alpha, beta
      {1.5, 2.5},          // Extreme Value IB: tau, beta
      {1.5, 4, 0.5, 2.5},  // Johnson SB: minimum, lamda, gamma, delta
      {1.5, 4, 0.5, 2.5},  // Johnson SU: xi, lamda, gamma, delta
      {1.5, 2.5},          // Laplace: theta, phi
      {1.5, 2.5},          // Rayleigh: minimum, sigma
      {1.5, 2.5, 4},       // Inverse Weibull: minimum, alpha, beta
      {0.3},               // Logarithmic: theta
      {5, 7, 20},          // Hypergeometric: sample, m, N
      {1.5, 5},            // Chi Squared: minimum, nu
      {1.5, 5, 3},         // Power Function: minimum, maximum, alpha
      {1.5, 2.5},          // Cauchy: theta, lamda
  };
  if (index >= 0 && index < static_cast<int>(std::size(kParams))) return kParams[index];
  Params sample{};
  for (int k = 0; k < 4; ++k) sample[static_cast<std::size_t>(k)] = DistributionParameterSampleValue(index, k + 1);
  return sample;
}

// How a package parameterises the standard law its function draws from,
// by the order of the arguments the row writes.
enum class Law {
  None,
  GammaShapeScale,
  GammaScaleShape,
  GammaMeanShape,
  GammaShapeMean,
  GammaMeanSd,
  WeibullShapeScale,
  WeibullScaleShape,
  WeibullPowScaleShape,  // scale^shape, shape
  WeibullRateShape,      // (1 / scale)^shape, shape
  WeibullMeanShape,
  WeibullShapeMean,
  LognormalMeanSd,
  LognormalMeanVariance,
  LognormalMuSigma,
  LognormalSigmaMu,
  BetaShapes,  // on [0, 1]
  BetaShapesMinMax,
  BetaMinMaxShapes,
  BetaMeanSd,  // on [0, 1]
  BetaMeanSdMinMax,
  BetaMeanAboveShapes,  // the mean above the minimum, p, q
  NormalMeanSd,
  NormalSdMean,
  TriangularMinModeMax,
  TriangularMinMaxMode,
  TriangularModeMinMax,
  TriangularMeanMinMax,
  TriangularMinMaxMean,
  TriangularMinMaxPosition,  // the mean's distance from the maximum / range
  UniformMinMax,
  UniformMidHalf,
  UniformMidMin,
  ExponentialMean,
  ExponentialRate,
};

// Where a law's arguments stand among the numbers of the text: at most four.
// The table below is made of constants only (no vector or string to build
// and destroy per row), so it compiles as data instead of as code.
class Args {
 public:
  constexpr Args() = default;
  constexpr Args(std::initializer_list<int> places) {
    for (int place : places) places_[count_++] = place;
  }
  constexpr const int* begin() const { return places_; }
  constexpr const int* end() const { return places_ + count_; }

 private:
  int places_[4] = {};
  int count_ = 0;
};

// The law of a row and where its numbers stand in the text: the location
// added in front (-1: none), the factor (-1: none) and the arguments.
struct LawOf {
  Law law = Law::None;
  int location = -1;
  int factor = -1;
  Args args = {};
};

constexpr LawOf L(Law law, int location, Args args) { return {law, location, -1, args}; }
constexpr LawOf LF(Law law, int location, int factor, Args args) {
  return {law, location, factor, args};
}

struct Row {
  std::span<const int> apps;
  int index;
  const char* text;
  LawOf law = {};
  std::optional<Params> p = std::nullopt;  // the standard set when empty
  double dataMin = 0;
  double dataMax = 1;
};

// The applications that share one syntax.
inline constexpr int kTrelmoApps[] = {1, 2, 3, 7, 25};
inline constexpr int kKestwellApps[] = {5, 6};
inline constexpr int kMicroSaint[] = {4};
inline constexpr int kManSim[] = {8};
inline constexpr int kWitness[] = {9};
inline constexpr int kPalvorn[] = {10};
inline constexpr int kTaylorIIApps[] = {11, 37};
inline constexpr int kAweSim[] = {12};
inline constexpr int kFactorAim[] = {13};
inline constexpr int kSimplePP[] = {14};
inline constexpr int kAutoMod[] = {15};
inline constexpr int kYarrin[] = {16};
inline constexpr int kSiman[] = {17};
inline constexpr int kArena[] = {18};
inline constexpr int kGpssH[] = {19};
inline constexpr int kOptimaApps[] = {20, 28};
inline constexpr int kStrategizer[] = {21};
inline constexpr int kWorkbench[] = {22};
inline constexpr int kOrca[] = {23};
inline constexpr int kQuest[] = {24};
inline constexpr int kTaylorEDApps[] = {26, 31};
inline constexpr int kSlx[] = {27};
inline constexpr int kAnyLogic[] = {29};
inline constexpr int kFlexsim[] = {30};
inline constexpr int kHighMast[] = {32};
inline constexpr int kGoldSim[] = {33};
inline constexpr int kCrystalBall[] = {34};
inline constexpr int kSimCad[] = {35};
inline constexpr int kRiskyProject[] = {36};
inline constexpr int kSimio[] = {38};

#define ORCA(word) "[[VS" word "RVStream new] initializeWithSeed:1234567*[replicationNumber]"
#define FLEXSIM " using random number stream 1"
#define QUEST "Build A Routine Using "
#define YARRIN "create a combination distribution with a fixed offset of 1.5 then add "
#define GOLDSIM "Create an expression with offset 1.5 + Stochastic Distribution: "
#define CRYSTAL "Use an offset cell = 1.5 + an assumption cell of "

using enum Law;

// One row per application syntax and family. A row without a law writes an
// expression or a family that is not one of the standard laws.
inline constexpr Row kRows[] = {
#include "row_meaning_rows.inc"
};

#undef ORCA
#undef FLEXSIM
#undef QUEST
#undef YARRIN
#undef GOLDSIM
#undef CRYSTAL

}  // namespace transl_test::rows
