// Published texts of the translators: one row per example (application,
// distribution and parameters, precision, numeric flag, data range, text).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "support.h"

using namespace transl_test;

namespace {

// Target numbers as Translate and MakeTranslator take them, so each constant must keep its value
// whatever its place in the list; 1, 3, 6, 7 and 25 have no name here. The plain int base lets a
// constant fill Example::app without a cast. The notes on the constants trace rows of kExamples,
// with the parameters in the order the row lists them.
enum Application : int {
  // Has no row in kExamples; the OwnNotation test compares it with FullName instead of with fixed
  // texts.
  kOwn = 0,
  // Uniform is written as midpoint and half width: {2, 6} gives U(4., 2.), so U(0.5,0.5) in the
  // longer formulas is a draw between 0 and 1. Lognormal is written with the mean and standard
  // deviation of the variable itself: for {0, 0, 1} the mean is exp(0.5) = 1.64872 and the
  // deviation 1.64872 * sqrt(e - 1) = 2.1612.
  kTrelmo = 2,
  // Gamma and Erlang take mean and shape: Gamma {0, 2, 3} has mean 2 * 3 = 6 and gives GAM(6.,
  // 2.). Geometric takes its mean (1 - p) / p, which is 3 for 0.25. Pearson 6 is a ratio of two
  // gammas that share one scale, so the scale cancels: shapes 3 and 4 at scale 2 have the means 6
  // and 8.
  kKestwell = 5,
  // Takes no added minimum, so a family without a bound argument gives kNoShift unless its minimum
  // is 0. Lognormal is written with the deviation of the logarithm first: {0, 1, 0.5} gives
  // lognormal(0.5, 1.). Beta puts the shapes before the bounds.
  kManSim = 8,
  // Binomial puts the probability before the number of trials, the reverse of the row. Erlang is
  // mean then shape: {0, 3, 2} gives 6 and 3. Rayleigh becomes a Weibull of shape 2 and scale 3 *
  // sqrt(2), which is 4.24 at precision 3.
  kWitness = 9,
  // Extreme value families are written by mean and standard deviation: for {0, 1} the mean is
  // 0.57722 (Euler's constant) for type IA and its negative for IB, and the deviation is pi /
  // sqrt(6) = 1.28255. With the numeric flag a number replaces the family name, 13 for Normal and
  // 31 for Cauchy.
  kPalvorn = 10,
  // Weibull's first argument is the scale raised to the shape: {0, 2, 3} gives 3^2 = 9. Rayleigh
  // follows the same form, so {0, 1.5} gives 2 * 1.5^2 = 4.5. With shape 1000 and scale 3 the
  // power passes the largest double, and the row expects an empty text.
  kAweSim = 12,
  // Expects the same numbers as kAweSim in the rows they share, with other function names, such as
  // UNIFORM for UNFRM and WEIBULL for WEIBL. Pearson 5 is spelled GAMA in both.
  kFactorAim = 13,
  // Beta is built from two gammas of scale 1: 1 / (1 + G3 / G2) has shapes 2 and 3 when G2 and G3
  // are gammas of those shapes. Pearson 5 {0, 3, 2} is the reciprocal of a gamma with shape 3 and
  // scale 1 / 2.
  kAutoMod = 15,
  // Gamma and Weibull take the scale before the shape: Chi Squared {0, 5} is a gamma of scale 2
  // and shape 5 / 2. Beta outside 0 to 1 is stretched by its width, so {1, 4, 2, 3} gives
  // 1.+3.*BETA(2., 3.), while the bounds 0 and 1 leave the bare call.
  kSiman = 17,
  // Both Johnson families share the name JOHN, and the sign of the second argument tells them
  // apart: -3. for the SU row, 3. for the SB row. Lognormal {0, 1, 0.5} has mean exp(1.125) = 3.08
  // and standard deviation 3.08 * sqrt(exp(0.25) - 1) = 1.642.
  kArena = 18,
  // Lognormal takes the variance, not the standard deviation: for {0, 0, 1} it is e * (e - 1) =
  // 4.671, next to the mean 1.649. Erlang is shape then mean, so {0, 3, 2} gives 3 and 6.
  kGpssH = 19,
  // Lognormal takes the standard deviation here, 2.161 for the row where kGpssH expects the
  // variance 4.671. Gamma carries its minimum as an argument, followed by scale and shape, while
  // Exponential has the minimum added in front.
  kSlx = 27,
  // Where the family has no argument for the minimum, the text tells the user to add an offset
  // cell, as for Exponential {5, 2}. Rayleigh needs no such sentence, because the Weibull it
  // becomes takes a location. A refused family gets a longer message than the plain one.
  kCrystalBall = 34,
  // Reads the data range. The text starts with its two ends, and Normal's deviation is divided by
  // the width: 1 / (8 - 2) = 0.166667. Gumbel {0.1, 0.1} gives 1 / 0.1 = 10 and exp(0.1 / 0.1) =
  // 2.71828; with 100 in place of the first 0.1, exp(1000) overflows and counts as out of range.
  // Over a width of 10, Exponential passes with scale 3 and fails with 3.01. A range of zero width
  // refuses Normal but not Triangular.
  kRiskyProject = 36,
  // Several families are given by mean and standard deviation: Gamma {0, 2, 3} has 6 and 3 *
  // sqrt(2) = 4.24, Beta with shapes 2 and 3 has 0.4 and 0.2, and Logistic with scale 1 has the
  // deviation pi / sqrt(3) = 1.81. The statements end in a semicolon, but the constant 0 of a
  // Geometric with probability 0 does not.
  kMicroSaint = 4,
  // Needs means, so parameters without one give kParameters: Pearson 5 with shape 1 is refused,
  // while {4, 3, 4} has mean 4 / (3 - 1) = 2 above its minimum. Weibull {1, 2, 3} gives the mean 3
  // * Gamma(1.5) = 2.65868, with the minimum 1 added outside the call.
  kTaylorII = 11,
  // Triangular takes the mean first, not the mode: {1, 4, 2} gives (1 + 4 + 2) / 3 = 2.33, then
  // the bounds. The discrete uniform formula leaves out a bound that is 0, so {0, 0} shrinks to a
  // factor of (+1).
  kSimplePP = 14,
  // Probabilities are written in percent, 0.25 as 25. Chi Squared {0, 5} has shape 2.5, which at
  // precision 1 must read 3: the tie goes up, where rounding ties to even would give 2.
  kYarrin = 16,
  // Beta puts the shapes before the bounds: {1, 3, 2, 4} gives BetaDist(2., 4., 1., 3.). Geometric
  // is written by inversion, the logarithm of a uniform draw over that of 1 - p, truncated to a
  // whole number.
  kOptima = 20,
  // Gamma takes mean and standard deviation, also inside the built-up formulas. Pearson 5 {0, 3,
  // 2} inverts a gamma of shape 3 and scale 0.5, with mean 1.5 and deviation 0.5 * sqrt(3) =
  // 0.866. In Beta the gammas of shapes 3 and 2 at scale 1 have deviations 1.73 and 1.41.
  kStrategizer = 21,
  // Gamma and Erlang take mean and standard deviation, so {1, 2, 3} as an Erlang gives
  // 1.+erlang(6., 4.24). Beta carries its bounds as arguments, and a Power Function becomes a Beta
  // whose second shape is 1.
  kWorkbench = 22,
  // Arguments are labelled, and each text is ORCA_HEAD with the class word followed by the values.
  // Johnson SB's second parameter is a width, so {1, 3, 0.5, 2} has maximum 1 + 3 = 4. The type
  // letters cross over: IA is expected as ExtremeValueB and IB as ExtremeValueA.
  kOrca = 23,
  // A text that is more than one function call gets QUEST_ADVICE in front; a bare call and the
  // constant 0 do not. For Beta the parts that change nothing are left out: bounds {1, 2} give
  // 1.+BETA without a factor, {0, 2} give 2.*BETA without an offset.
  kQuest = 24,
  // An offset around a plain call is in prefix form, +(5., gamma(6., 2.)), while the longer
  // formulas use infix. Loglogistic is written by its mean: shape 2 and scale 1 give (pi / 2) /
  // sin(pi / 2) = 1.5708, and shape 1 has no mean, hence kParameters. Binomial's probability is in
  // percent.
  kTaylorED = 26,
  // Expects the same Normal text as kOptima and refuses the same families in RefusedFamilies.
  kIGrafx = 28,
  // Normal puts the deviation before the mean, and Exponential takes the rate: {1, 4} gives 1 / 4
  // = 0.25, then the minimum. Type IA {0, 2} gives 1 / 2 and exp(0 / 2) = 1. Counts are written as
  // integers, so 9.99 trials become 9, but 1e300, which no integer type holds, stays a real
  // number.
  kAnyLogic = 29,
  // Writes an English sentence ending in FLEXSIM_TAIL. Johnson SB is described by its maximum, so
  // location 10 and width 5 give 15, and Geometric's probability is in percent.
  // LongTextsAreBuiltWhole uses this target because its sentences can pass the length limit.
  kFlexsim = 30,
  // Shares the Normal text and the refused families with kTaylorED.
  kEnterpriseDynamics = 31,
  // Weibull is shape, location, scale. A shifted Lognormal gets a message of its own rather than
  // an added offset. In the Rayleigh row at precision 1 the shape still reads "2." while the
  // computed values lose their point and read "1".
  kHighMast = 32,
  // Weibull gives the mean above the minimum: {1, 2, 3} has 3 * Gamma(1.5) = 2.65868 next to the
  // separate minimum 1. When that gamma function overflows, the text is "no fit" rather than
  // empty. Beta is mean, deviation and bounds. Refused families get one of two hints, for
  // cumulative or for discrete distributions.
  kGoldSim = 33,
  // Triangular's number equals (maximum - mean) / width: for {2, 12, 6} the mean is 20 / 3, and
  // (12 - 6.66667) / 10 = 0.533333. A bound the family does not have is written as "undetermined".
  kSimCad = 35,
  // Shares the Normal text and the refused families with kTaylorII.
  kShowFlow = 37,
  // The discrete list here is cumulative: {1, 6} starts with probability 0.166667 at 1 and ends
  // with 1. at 6. Weibull and Gamma take the shape before the scale.
  kSimio = 38,
};

// One row of kExamples: the arguments for MakeDist and Translate and the text that must come back.
// It is filled by position, so a field inserted in the middle would shift the values of the rows.
struct Example {
  int app;
  // The family number MakeDist expects, given in the rows by a dist:: constant.
  int index;
  // Passed to MakeDist in this order. A row may list fewer than four; the others become 0, so {10,
  // 2} stands for {10, 2, 0, 0}. The order depends on the family: Gamma is minimum, shape, scale;
  // Beta is minimum, maximum and two shapes; Triangular is minimum, maximum, mode; Johnson SB has
  // a width in second place.
  std::array<double, 4> p;
  // Significant digits, not decimals: sqrt(2) is 1.41421 at 6, 1.41 at 3 and 1 at 1.
  int precision;
  // The exact text, spaces and points included. An empty string expects that no text is produced.
  const char* expected;
  // Asks for a family number in place of its name. With it set, a refusal by kRiskyProject reads
  // "0, 0, -1" instead of a sentence.
  bool numeric = false;
  // With dataMax, the range of the data. Among the rows here only those of kRiskyProject set it;
  // the others keep 0 to 1.
  double dataMin = 0;
  double dataMax = 1;
};

// Also compared in ManSimRefusesAShift, so the table and that test must agree on one spelling.
const char* const kNoShift = "ManSim does not support shift parameters. use 0 for lower bound";
// Expected both for parameters that do not fit the data range and for values that overflow on the
// way. Like the other messages it is matched letter by letter, so its spelling must stay equal to
// the translator's.
const char* const kRiskyOutOfRange =
    "Parameter is out of range for Risky Project, check documenation to properly scale data";
// The family itself is refused, whatever the parameters; kRiskyOutOfRange is for a supported
// family with unsuitable values.
const char* const kRiskyUnsupported =
    "Unsupported distribution, RiskyProject supports Beta, Erlang, Exponential, Gamma, "
    "Lognormal, Normal, Triangular, Uniform, Extreme Value IA, Rayleigh, Power Function";

// For refused continuous families of kGoldSim; kDiscreteHint takes the discrete ones.
// RefusedFamilies checks that neither hint appears for the families of the other.
const char* const kCumulativeHint =
    "unsupported distribution, use a cumulative distribution (FILE/EXPORT/EMPIRICAL)";
const char* const kDiscreteHint =
    "unsupported distribution, use a discrete distribution (FILE/EXPORT/EMPIRICAL)";
// The family is supported but these values are not, as when the mean does not exist. The text
// begins like the plain refusal yet differs as a whole, so RefusedFamilies does not take it for
// one.
const char* const kParameters = "unsupported distribution parameters";
// A macro rather than a constant, because the head has to join with neighbouring string literals
// into one literal at compile time. The argument must therefore be a string literal itself.
#define ORCA_HEAD(word) "[[VS" word "RVStream new] initializeWithSeed:1234567*[replicationNumber]"
// Starts with a space because it follows the last value of a sentence directly.
#define FLEXSIM_TAIL " using random number stream 1"
#define QUEST_ADVICE "Build A Routine Using "

// A new row needs nothing else, since PublishedTexts walks the whole array. Reals keep a decimal
// point even when whole (3.), and exponents have at least three digits. Small and large values
// switch to that form: 0.05 is 5.e-002, and 1234567.8 at precision 6 is 1.23457e+006. Where the
// minimum is 0, most formulas drop the offset, but some write it, as the Logistic row starting
// with "0.-1." shows.
const Example kExamples[] = {
    // A number that cannot be written as a finite number (an infinite or
    // undefined parameter) and a value that cannot be computed (a math
    // error) leave no text.
    {kTrelmo, dist::Normal, {kInf, kNan}, 6, ""},
    {kTrelmo, dist::Exponential, {-kInf, 1}, 6, ""},
    {kArena, dist::Lognormal, {0, 0, 40}, 6, ""},
    {kArena, dist::Lognormal, {0, 0, kNan}, 6, ""},
    {kAweSim, dist::Weibull, {0, 1000, 3}, 6, ""},
    {kPalvorn, dist::ExtremeValueIA, {0, 1e300}, 6, ""},
    // The RiskyProject checks treat such a value as out of range.
    {kRiskyProject, dist::Lognormal, {0, 0, 40}, 6, kRiskyOutOfRange, false, 0, 10},
    {kRiskyProject, dist::ExtremeValueIA, {100, 0.1}, 6, kRiskyOutOfRange, false, 0, 10},
    {kRiskyProject, dist::ExtremeValueIA, {0.1, 0.1}, 6, "0.,10.,Gumbel,10.,2.71828", false, 0, 10},

    // The real-number text, seen through the Exponential of the Trelmo syntax.
    {kTrelmo, dist::Exponential, {0, 3}, 6, "E(3.)"},
    {kTrelmo, dist::Exponential, {0, 0.05}, 6, "E(5.e-002)"},
    {kTrelmo, dist::Exponential, {0, 2.5e-7}, 6, "E(2.5e-007)"},
    {kTrelmo, dist::Exponential, {0, 1234567.8}, 6, "E(1.23457e+006)"},
    {kTrelmo, dist::Exponential, {0, -0.5}, 6, "E(-0.5)"},
    {kTrelmo, dist::Exponential, {0, 0}, 6, "E(0.)"},
    {kTrelmo, dist::Exponential, {0, 123}, 0, "E(e+002)"},

    // Carewick, Trelmo, Dunmoss, Flenwick.
    {kTrelmo, dist::Normal, {10, 2}, 6, "N(10., 2.)"},
    {kTrelmo, dist::Normal, {10, 2}, 1, "N(1e+001, 2)"},
    {kTrelmo, dist::Gamma, {0, 2.5, 3}, 6, "G(2.5, 3.)"},
    {kTrelmo, dist::Gamma, {1.5, 2.5, 3}, 6, "1.5+G(2.5, 3.)"},
    {kTrelmo, dist::ExtremeValueIA, {0, 2}, 6, "-2.*LN(LN(1./U(0.5,0.5)))"},
    {kTrelmo, dist::ExtremeValueIA, {5, 2}, 6, "5.-2.*LN(LN(1./U(0.5,0.5)))"},
    {kTrelmo, dist::Logistic, {0, 1}, 6, "0.-1.*LN((1./U(0.5,0.5))-1.)"},
    {kTrelmo, dist::Lognormal, {0, 0, 1}, 6, "L(1.64872, 2.1612)"},
    {kTrelmo, dist::Uniform, {2, 6}, 6, "U(4., 2.)"},
    {kTrelmo, dist::Triangular, {1, 9, 3}, 6, "T(1., 3., 9.)"},
    {kTrelmo, dist::PowerFunction, {0, 10, 2}, 6, "B(2., 1.,0., 10.)"},
    {kTrelmo, dist::Binomial, {10, 0.25}, 6, "BI(10., 0.25)"},
    {kTrelmo, dist::DiscreteUniform, {2, 7}, 6, "2.+TRUNC(U(0.5,0.5)*(7.-2.+1.))"},
    {kTrelmo, dist::DiscreteUniform, {-3, 4}, 6, "-3.+TRUNC(U(0.5,0.5)*(4.+3.+1.))"},
    {kTrelmo, dist::DiscreteUniform, {0, 5}, 6, "TRUNC(U(0.5,0.5)*(5.+1.))"},
    {kTrelmo, dist::DiscreteUniform, {-3, 0}, 6, "-3.+TRUNC(U(0.5,0.5)*(+3.+1.))"},

    // Kestwell and Quoril III.
    {kKestwell, dist::Gamma, {0, 2, 3}, 6, "GAM(6., 2.)"},
    {kKestwell, dist::Gamma, {4, 2, 3}, 6, "4.+GAM(6., 2.)"},
    {kKestwell, dist::Erlang, {0, 3, 1.5}, 6, "ERL(4.5, 3.)"},
    {kKestwell, dist::Geometric, {0.25}, 6, "GEO(0., 3.)"},
    {kKestwell, dist::Lognormal, {0, 0, 1}, 6, "LOG(1.64872, 2.1612)"},
    {kKestwell, dist::Lognormal, {2, 0, 1}, 6, "2.+LOG(1.64872, 2.1612)"},
    {kKestwell, dist::Pearson6, {0, 2, 3, 4}, 6, "2.*GAM(6., 3.)/GAM(8., 4.)"},
    {kKestwell, dist::DiscreteUniform, {1, 6}, 6, "INT(1., 6.)"},
    {kKestwell, dist::Pareto, {1, 2.5}, 6, "1.*POWER(1./(1.-UNI(0.,1.)), 1./2.5)"},
    // The Chi Squared in the mean-and-shape form of the other gamma rows:
    // mean nu, shape nu / 2.
    {kKestwell, dist::Chisquared, {0, 5}, 6, "GAM(5., 2.5)"},
    {kKestwell, dist::Chisquared, {1, 5}, 6, "1.+GAM(5., 2.5)"},
    {kKestwell, dist::Pearson5, {0, 3, 2}, 6, "1./GAM(1.5, 3.)"},

    // ManSim.
    {kManSim, dist::Gamma, {0, 2, 3}, 6, "gamma(2., 3.)"},
    {kManSim, dist::Gamma, {0.5, 2, 3}, 6, kNoShift},
    {kManSim, dist::Lognormal, {0, 1, 0.5}, 6, "lognormal(0.5, 1.)"},
    {kManSim, dist::Normal, {5, 2}, 6, "normal(5., 2.)"},
    {kManSim, dist::Triangular, {1, 9, 3}, 6, "triangular(1., 9., 3.)"},
    {kManSim, dist::Rayleigh, {0, 1}, 6, "weibull(2., 1.41421)"},
    {kManSim, dist::Beta, {2, 5, 1.5, 3}, 6, "beta(1.5, 3., 2., 5.)"},
    {kManSim, dist::JohnsonSB, {2, 5, 1.5, 3}, 6, "johnson SB(1.5, 3., 2., 5.)"},

    // SIMAN.
    {kSiman, dist::Exponential, {0, 2.5}, 3, "EXPONENTIAL(2.5)"},
    {kSiman, dist::Exponential, {1, 2.5}, 3, "1.+EXPONENTIAL(2.5)"},
    {kSiman, dist::Beta, {0, 1, 2, 3}, 3, "BETA(2., 3.)"},
    {kSiman, dist::Beta, {1, 4, 2, 3}, 3, "1.+3.*BETA(2., 3.)"},
    {kSiman, dist::DiscreteUniform, {1, 6}, 3, "DISCRETE(0.167, 1., ..., 0.167,6.)"},
    {kSiman, dist::DiscreteUniform, {1, 20}, 3, "DISCRETE(5.e-002, 1., ..., 5.e-002,20.)"},
    {kSiman, dist::Rayleigh, {0, 1}, 3, "WEIBULL(1.41, 2.)"},
    {kSiman, dist::Chisquared, {0, 5}, 3, "GAMMA(2., 2.5)"},
    {kSiman, dist::ExtremeValueIA, {0, 2}, 3, "-2.*LN(LN(1./UNIFORM(0.,1.)))"},
    {kSiman, dist::ExtremeValueIA, {1, 2}, 3, "1.-2.*LN(LN(1./UNIFORM(0.,1.)))"},
    {kSiman, dist::Logistic, {0, 1}, 3, "0.-1.*LN(1./UNIFORM(0.,1.)-1.)"},
    {kSiman, dist::PowerFunction, {0, 1, 2}, 3, "BETA(2., 1.)"},
    // Pearson 5: 1 / (X - minimum) is gamma with scale 1 / beta.
    {kSiman, dist::Pearson5, {0, 3, 2}, 3, "1./GAMMA(0.5, 3.)"},
    {kSiman, dist::Pearson5, {1, 3, 4}, 3, "1.+1./GAMMA(0.25, 3.)"},

    // Arena.
    {kArena, dist::Exponential, {0, 2.5}, 3, "EXPO(2.5)"},
    {kArena, dist::Exponential, {1, 2.5}, 3, "1.+EXPO(2.5)"},
    {kArena, dist::Lognormal, {0, 0, 1}, 4, "LOGN(1.649, 2.161)"},
    {kArena, dist::Lognormal, {0, 1, 0.5}, 4, "LOGN(3.08, 1.642)"},
    {kArena, dist::Lognormal, {2, 0, 1}, 4, "2.+LOGN(1.649, 2.161)"},
    {kArena, dist::DiscreteUniform, {1, 6}, 3, "DISC(0.167, 1., ..., 0.167,6.)"},
    {kArena, dist::JohnsonSU, {0, 1, 2, 3}, 3, "JOHN(2., -3., 1., 0.)"},
    {kArena, dist::JohnsonSB, {0, 1, 2, 3}, 3, "JOHN(2., 3., 1., 0.)"},
    {kArena, dist::Rayleigh, {0, 3}, 3, "WEIB(4.24, 2.)"},
    {kArena, dist::Beta, {0, 1, 2, 3}, 3, "BETA(2., 3.)"},
    {kArena, dist::Beta, {1, 4, 2, 3}, 3, "1.+3.*BETA(2., 3.)"},
    {kArena, dist::Pearson5, {0, 3, 2}, 3, "1./GAMM(0.5, 3.)"},

    // AweSim 2.0 and FACTOR/AIM.
    {kAweSim, dist::DiscreteUniform, {1, 6}, 3, "1.+FLOOR(UNFRM(0,1,0)*(6.-1.+1.))"},
    {kFactorAim, dist::DiscreteUniform, {1, 6}, 3, "1.+FLOOR(UNIFORM(0,1,0)*(6.-1.+1.))"},
    {kAweSim, dist::DiscreteUniform, {-2, 3}, 3, "-2.+FLOOR(UNFRM(0,1,0)*(3.+2.+1.))"},
    {kAweSim, dist::DiscreteUniform, {0, 5}, 3, "FLOOR(UNFRM(0,1,0)*(5.+1.))"},
    {kAweSim, dist::DiscreteUniform, {-4, 0}, 3, "-4.+FLOOR(UNFRM(0,1,0)*(+4.+1.))"},
    {kAweSim, dist::Geometric, {0}, 3, "0"},
    {kAweSim, dist::Geometric, {0.25}, 3, "FLOOR(LOG(UNFRM(0,1,0))/LOG(1.-0.25))"},
    {kAweSim, dist::Weibull, {0, 2, 3}, 3, "WEIBL(9., 2.,0)"},
    {kFactorAim, dist::Weibull, {0, 2, 3}, 3, "WEIBULL(9., 2.,0)"},
    {kAweSim, dist::Rayleigh, {0, 1}, 3, "WEIBL(2., 2.,0)"},
    {kAweSim, dist::Rayleigh, {0, 1.5}, 4, "WEIBL(4.5, 2.,0)"},
    {kAweSim, dist::Pearson5, {0, 3, 2}, 3, "1./GAMA(0.5, 3.,0)"},
    {kFactorAim, dist::Pearson5, {0, 3, 2}, 3, "1./GAMA(0.5, 3.,0)"},
    {kAweSim, dist::Logistic, {0, 1}, 3, "-1.*LOG((1/UNFRM(0,1,0))-1.)"},
    {kAweSim, dist::Logistic, {2, 1}, 3, "2.-1.*LOG((1/UNFRM(0,1,0))-1.)"},
    {kFactorAim, dist::Logistic, {2, 1}, 3, "2.-1.*LOG((1./UNIFORM(0,1,0))-1.)"},

    // GPSS/H.
    {kGpssH, dist::Exponential, {0, 2.5}, 3, "RVEXPO(1,2.5)"},
    {kGpssH, dist::Exponential, {1, 2.5}, 3, "1.+RVEXPO(1,2.5)"},
    {kGpssH, dist::Erlang, {0, 3, 2}, 3, "RVERL(1,3., 6.)"},
    {kGpssH, dist::Uniform, {1, 5}, 3, "RVUNI(1,3., 2.)"},
    {kGpssH, dist::Lognormal, {0, 0, 1}, 4, "RVLNOR(1,1.649, 4.671)"},
    {kGpssH, dist::Geometric, {0}, 3, "0"},
    {kGpssH, dist::Geometric, {0.25}, 3, "RVGEO(1,0.25)"},
    {kGpssH, dist::Rayleigh, {0, 3}, 3, "RVWEIB(1,2., 4.24)"},
    {kGpssH, dist::Chisquared, {0, 5}, 3, "RVGAMMA(1,2.5, 2.)"},
    {kGpssH, dist::Chisquared, {0, 5}, 6, "RVGAMMA(1,2.5, 2.)"},
    {kGpssH, dist::JohnsonSU, {1, 2, 3, 4}, 3, "1.+2.*RVJSU(1,3., 4.)"},
    {kGpssH, dist::Pearson6, {0, 2, 3, 4}, 3, "RVPT6(1,3., 4., 2.)"},
    {kGpssH, dist::InverseWeibull, {0, 2, 3}, 3, "(1./3.)*(-LOG(RVUNI(1,0.5,1.)))** (-1./2.)"},

    // SLX.
    {kSlx, dist::Gamma, {0, 2, 3}, 3, "rv_gamma(1,0., 3., 2.)"},
    {kSlx, dist::Exponential, {0, 2.5}, 3, "rv_expo(1,2.5)"},
    {kSlx, dist::Exponential, {1, 2.5}, 3, "1.+rv_expo(1,2.5)"},
    {kSlx, dist::Lognormal, {0, 0, 1}, 4, "rv_log_normal(1,1.649, 2.161)"},
    {kSlx, dist::Lognormal, {2, 0, 1}, 4, "2.+rv_log_normal(1,1.649, 2.161)"},
    {kSlx, dist::Chisquared, {0, 5}, 3, "rv_chi_square(1,5.)"},
    {kSlx, dist::Geometric, {0}, 3, "0"},
    {kSlx, dist::Geometric, {0.25}, 3, "rv_geometric(1,0.25)"},
    {kSlx, dist::InverseWeibull, {0, 2, 3}, 3, "(1./3.)*(-log(rv_uniform(1,0.,1.)))** (-1./2.)"},
    {kSlx, dist::Logarithmic, {0.5}, 3, "rv_log_series(1,0.5)"},

    // AutoMod.
    {kAutoMod, dist::Exponential, {0, 2.5}, 3, "exponential 2.5"},
    {kAutoMod, dist::Exponential, {1, 2.5}, 3, "1.+exponential 2.5"},
    {kAutoMod, dist::Beta, {0, 1, 2, 3}, 3, "1./(1.+(gamma 3., 1.)/(gamma  2., 1.))"},
    {kAutoMod, dist::DiscreteUniform, {1, 6}, 3, "1.+floor((uniform 0.5, 0.5)*(6.-1.+1.))"},
    {kAutoMod, dist::DiscreteUniform, {-2, 3}, 3, "-2.+floor((uniform 0.5, 0.5)*(3.+2.+1.))"},
    {kAutoMod, dist::DiscreteUniform, {0, 5}, 3, "floor((uniform 0.5, 0.5)*(5.+1.))"},
    {kAutoMod, dist::Uniform, {1, 5}, 3, "uniform 3., 2."},
    {kAutoMod, dist::Rayleigh, {0, 3}, 3, "weibull 2.,4.24"},
    {kAutoMod, dist::Chisquared, {0, 5}, 3, "gamma 2.5, 2."},
    {kAutoMod, dist::Pearson5, {0, 3, 2}, 3, "1./(gamma 3., 0.5)"},
    {kAutoMod, dist::Geometric, {0}, 3, "0"},
    {kAutoMod, dist::Geometric, {0.25}, 3, "floor(log(uniform 0.5, 0.5)/log(1.-0.25))"},

    // Witness.
    {kWitness, dist::Exponential, {0, 2.5}, 3, "NEGEXP(2.5,1)"},
    {kWitness, dist::Exponential, {1, 2.5}, 3, "1.+NEGEXP(2.5,1)"},
    {kWitness, dist::Binomial, {10, 0.5}, 3, "BINOMIAL(0.5, 10.,1)"},
    {kWitness, dist::DiscreteUniform, {1, 6}, 3, "IUNIFORM(1.,6.,1)"},
    {kWitness, dist::Erlang, {0, 3, 2}, 3, "ERLANG(6., 3.,1)"},
    {kWitness, dist::Lognormal, {0, 0, 1}, 4, "LOGNORML(1.649, 2.161,1)"},
    {kWitness, dist::Pareto, {2, 3}, 3, "2./((1.-RANDOM(1))**(1./3.))"},
    {kWitness, dist::Rayleigh, {0, 3}, 3, "WEIBULL(2., 4.24,1)"},
    {kWitness, dist::Chisquared, {0, 5}, 3, "GAMMA(2.5, 2.,1)"},
    {kWitness, dist::Beta, {0, 1, 2, 3}, 3, "BETA(2., 3.,1)"},
    {kWitness, dist::Beta, {1, 4, 2, 3}, 3, "1.+3.*BETA(2., 3.,1)"},

    // Palvorn.
    {kPalvorn, dist::Normal, {10, 2}, 6, "Normal,10.,2."},
    {kPalvorn, dist::Normal, {10, 2}, 6, "13,10.,2.", true},
    {kPalvorn, dist::ExtremeValueIA, {0, 1}, 6, "Extreme Value IA,0.57722,1.28255"},
    {kPalvorn, dist::ExtremeValueIB, {0, 1}, 6, "Extreme Value IB,-0.57722,1.28255"},
    {kPalvorn, dist::Laplace, {1, 2}, 6, "Laplace,1.,2.,"},
    {kPalvorn, dist::Binomial, {10, 0.5}, 6, "Binomial,0.5,10."},
    {kPalvorn, dist::Cauchy, {0, 1}, 6, "31,0.,1.,", true},

    // RiskyProject.
    {kRiskyProject, dist::Normal, {5, 1}, 6, "2.,8.,Normal,5.,0.166667", false, 2, 8},
    {kRiskyProject, dist::Normal, {5, 1}, 6, "2.,8.,13,5.,0.166667", true, 2, 8},
    {kRiskyProject, dist::Normal, {5, 4}, 6, kRiskyOutOfRange, false, 2, 8},
    {kRiskyProject, dist::Normal, {5, 4}, 6, "0, 0, -1", true, 2, 8},
    {kRiskyProject,
     dist::PowerFunction,
     {1, 10, 2},
     6,
     "1.5,9.5,Beta,1.,10.,2.,1.",
     false,
     1.5,
     9.5},
    {kRiskyProject, dist::Erlang, {0, 1, 0.5}, 6, "0.,10.,Gamma,0.,1.,0.5", false, 0, 10},
    {kRiskyProject, dist::Erlang, {0, 1, 0.5}, 6, "0.,10.,6,0.,1.,0.5", true, 0, 10},
    {kRiskyProject, dist::Exponential, {0, 3}, 6, "0.,10.,Exponential,0.,3.", false, 0, 10},
    {kRiskyProject, dist::Exponential, {0, 0.1}, 6, "0.,10.,Exponential,0.,0.1", false, 0, 10},
    {kRiskyProject, dist::Exponential, {0, 3.01}, 6, kRiskyOutOfRange, false, 0, 10},
    {kRiskyProject, dist::Triangular, {1, 9, 4}, 6, "5.,5.,Triangular,1.,9.,4.", false, 5, 5},
    {kRiskyProject, dist::Uniform, {1, 9}, 6, "-1.e+100,0.,Uniform,1.,9.", false, -1e100, 0},
    {kRiskyProject, dist::Lognormal, {0, 0, 0.5}, 6, kRiskyOutOfRange, false, 3, 3},
    {kRiskyProject, dist::Normal, {5, 1}, 6, kRiskyOutOfRange, false, 3, 3},
    {kRiskyProject, dist::Normal, {5, 1}, 6, "0, 0, -1", true, 3, 3},
    {kRiskyProject, dist::Weibull, {0, 2, 3}, 6, kRiskyUnsupported, false, 2, 8},
    {kRiskyProject, dist::Weibull, {0, 2, 3}, 6, "0, 0, -1", true, 2, 8},

    // Crystal Ball.
    {kCrystalBall, dist::Exponential, {0, 2}, 6, "Exponential, 2."},
    {kCrystalBall,
     dist::Exponential,
     {5, 2},
     6,
     "Use an offset cell = 5. + an assumption cell of Exponential, 2."},
    {kCrystalBall, dist::Triangular, {1, 9, 4}, 6, "Triangular, 1., 4., 9."},
    {kCrystalBall, dist::Binomial, {10, 0.5}, 6, "Binomial, 0.5, 10."},
    {kCrystalBall, dist::NegativeBinomial, {3, 0.25}, 6, "Negative Binomial, 0.25, 3."},
    {kCrystalBall, dist::Rayleigh, {0, 1}, 6, "Weibull, 0., 1.41421, 2."},
    {kCrystalBall, dist::PowerFunction, {1, 10, 2}, 6, "Beta, 1., 10., 2., 1."},
    // GoldSim.
    {kGoldSim,
     dist::DiscreteUniform,
     {1, 6},
     6,
     "use a discrete distribution from 1. to 6. with probability 0.166667"},
    {kGoldSim, dist::Gamma, {0, 4, 2}, 6, "Gamma Distibution, 8., 4."},
    {kGoldSim,
     dist::Gamma,
     {3, 4, 2},
     6,
     "Create an expression with offset 3. + Stochastic Distribution: Gamma Distibution, 8., 4."},
    {kGoldSim, dist::Erlang, {0, 4, 2}, 6, "Gamma Distibution, 8., 4."},
    {kGoldSim,
     dist::Lognormal,
     {0, 0, 1},
     6,
     "LogNormal Distribution, 1.64872, 2.1612 (true mean and sd)"},
    {kGoldSim,
     dist::Lognormal,
     {2, 0, 1},
     6,
     "Create an expression with offset 2. + Stochastic Distribution: LogNormal Distribution, "
     "1.64872, 2.1612 (true mean and sd)"},
    // 1 / alpha = 200: Gamma(200) passes the largest double.
    {kGoldSim, dist::Weibull, {0, 0.005, 2}, 6, "no fit"},
    // The mean beta Gamma(1 + 1 / alpha), also for alpha between 0.5 and 1.
    {kGoldSim, dist::Weibull, {0, 0.75, 2}, 6, "Weibull Distribution, 0., 0.75, 2.38128"},
    {kGoldSim, dist::Weibull, {1, 2, 3}, 6, "Weibull Distribution, 1., 2., 2.65868"},
    {kGoldSim, dist::Rayleigh, {1, 1}, 6, "Weibull Distribution, 1., 2., 1.25331"},
    {kGoldSim, dist::Exponential, {0, 2}, 6, kCumulativeHint},
    {kGoldSim, dist::Geometric, {0.25}, 6, kDiscreteHint},
    {kGoldSim, dist::Poisson, {4.5}, 6, "Poisson Distibution, 4.5"},
    {kGoldSim, dist::Triangular, {1, 9, 3}, 6, "Triangular Distribution, 1., 3., 9."},
    {kGoldSim, dist::Beta, {0, 1, 2, 3}, 6, "Beta Distribution, 0.4, 0.2, 0., 1."},
    {kGoldSim, dist::PowerFunction, {0, 1, 2}, 6, "Beta Distribution, 0.666667, 0.235702, 0., 1."},
    {kGoldSim,
     dist::Chisquared,
     {1, 8},
     6,
     "Create an expression with offset 1. + Stochastic Distribution: Gamma Distibution, 8., 4."},

    // SimCad.
    {kSimCad, dist::Exponential, {1, 2}, 6, "Min = 1.;  Max = undetermined;  Exponential, 2./Max"},
    {kSimCad, dist::Triangular, {2, 12, 6}, 6, "Min = 2.;  Max = 12.;  Triangular, 0.533333"},
    {kSimCad, dist::Triangular, {2, 12, 2}, 6, "Min = 2.;  Max = 12.;  Triangular, 0.666667"},
    {kSimCad, dist::Triangular, {2, 12, 12}, 6, "Min = 2.;  Max = 12.;  Triangular, 0.333333"},
    {kSimCad, dist::Uniform, {1, 5}, 6, "Min = 1.;  Max = 5.;  Uniform"},
    {kSimCad,
     dist::Normal,
     {10, 2},
     6,
     "Min = undetermined;  Max = undetermined;  Normal Distribution, 10., 2."},
    {kSimCad, dist::Binomial, {10, 0.5}, 6, "Min = 0.;  Max = 10.;  Binomial, 10., 0.5"},
    {kSimCad, dist::Chisquared, {0, 5}, 3, "Min = 0.;  Max = undetermined;  Gamma, 2.5, 2."},
    {kSimCad, dist::PowerFunction, {0, 1, 2}, 3, "Min = 0.;  Max = 1.;  Beta, 2., 1."},

    // Yarrin.
    {kYarrin, dist::Binomial, {10, 0.25}, 6, "Binomial, 10., 25."},
    {kYarrin, dist::Geometric, {0.2}, 6, "Geometric, 20."},
    {kYarrin, dist::Geometric, {0}, 6, "0"},
    {kYarrin, dist::Gamma, {0, 2, 3}, 6, "Gamma, 2., 3."},
    {kYarrin,
     dist::Gamma,
     {1.5, 2, 3},
     6,
     "create a combination distribution with a fixed offset of 1.5 then add Gamma, 2., 3."},
    {kYarrin, dist::Chisquared, {0, 5}, 3, "Gamma, 2.5, 2."},
    {kYarrin, dist::Chisquared, {0, 5}, 1, "Gamma, 3, 2."},
    {kYarrin,
     dist::DiscreteUniform,
     {1, 6},
     6,
     "create a discrete probability profile distribution from 1. to 6. with equal probabilities"},
    {kYarrin, dist::Erlang, {0, 3, 1.5}, 6, "Erlang, 4.5, 3."},
    {kYarrin, dist::Rayleigh, {0, 1}, 6, "Weibull, 2., 1.41421"},
    {kYarrin, dist::PowerFunction, {1, 4, 2}, 6, "Beta, 2., 1., 1., 4."},

    // HighMAST.
    {kHighMast, dist::Weibull, {1, 2, 3}, 6, "WeibullDistribution(2., 1., 3.)"},
    {kHighMast, dist::Rayleigh, {1, 1}, 3, "WeibullDistribution(2., 1., 1.41)"},
    {kHighMast, dist::Rayleigh, {1, 1}, 1, "WeibullDistribution(2., 1, 1)"},
    {kHighMast, dist::Lognormal, {0, 0, 1}, 6, "LognormalDistribution(1.64872, 2.1612)"},
    {kHighMast, dist::Lognormal, {0.5, 0, 1}, 6, "LognormalDistribution not supported with offset"},
    {kHighMast, dist::Binomial, {10, 0.5}, 6, "BinomialDistribution(0.5, 10.)"},
    {kHighMast, dist::Cauchy, {1, 2}, 6, "CauchyDistribution(1., 2.)"},

    // Simio.
    {kSimio, dist::Exponential, {0, 2}, 6, "Random.Exponential(2.)"},
    {kSimio, dist::Exponential, {5, 2}, 6, "5.+Random.Exponential(2.)"},
    {kSimio, dist::Beta, {0, 1, 1.5, 3}, 6, "Random.Beta(1.5, 3.)"},
    {kSimio, dist::Beta, {2, 5, 1.5, 3}, 6, "2.+3.*Random.Beta(1.5, 3.)"},
    {kSimio, dist::DiscreteUniform, {1, 6}, 6, "Random.Discrete(0.166667, 1., ..., 1.,6.)"},
    {kSimio, dist::ExtremeValueIA, {0, 2}, 6, "-2.*Math.Log(Math.Log(1./Random.Uniform(0,1)))"},
    {kSimio,
     dist::ExtremeValueIB,
     {1, 2},
     6,
     "1.+2.*Math.Log(Math.Log(1./(1.-Random.Uniform(0,1))))"},
    {kSimio, dist::Logistic, {0, 1}, 6, "0.-1.*Math.Log(1./Random.Uniform(0,1)-1.)"},
    // Pearson 5: the gamma's scale is 1 / beta.
    {kSimio, dist::Pearson5, {0, 3, 2}, 3, "1./Random.Gamma(3., 0.5)"},
    {kSimio, dist::Pearson5, {1, 3, 4}, 3, "1.+1./Random.Gamma(3., 0.25)"},
    // Johnson SB: the fourth argument is the width lamda, as in the SU row.
    {kSimio, dist::JohnsonSB, {1, 3, 0.5, 2}, 3, "Random.JohnsonSB(0.5, 2., 1., 3.)"},
    {kSimio, dist::JohnsonSU, {1, 3, 0.5, 2}, 3, "Random.JohnsonSU(0.5, 2., 1., 3.)"},
    {kSimio,
     dist::InverseWeibull,
     {0, 2, 0.5},
     3,
     "(1./0.5)*(-Math.Log(Random.Uniform(0,1)))** (-1./2.)"},
    {kSimio, dist::Rayleigh, {0, 1}, 3, "Random.Weibull(2., 1.41)"},

    // AnyLogic.
    {kAnyLogic, dist::Normal, {10, 2}, 6, "normal( 2., 10. )"},
    {kAnyLogic, dist::Binomial, {10, 0.5}, 6, "binomial( 0.5, 10 )"},
    {kAnyLogic, dist::Binomial, {9.99, 0.5}, 6, "binomial( 0.5, 9 )"},
    {kAnyLogic, dist::Exponential, {1, 4}, 6, "exponential( 0.25, 1. )"},
    {kAnyLogic, dist::ExtremeValueIA, {0, 2}, 6, "gumbel1( 0.5, 1. )"},
    {kAnyLogic, dist::Geometric, {0.2}, 6, "geometric( 0.2 ) - 1"},
    {kAnyLogic, dist::PowerFunction, {0, 1, 2}, 6, "beta( 2., 1. )"},
    {kAnyLogic, dist::PowerFunction, {1, 4, 2}, 6, "1. + 3. * beta( 2., 1. )"},
    {kAnyLogic, dist::PowerFunction, {1, 4, 2}, 1, "1 + 3 * beta( 2, 1. )"},
    // Whole numbers are truncated toward zero.
    {kAnyLogic, dist::DiscreteUniform, {-2.7, 3.9}, 6, "uniform_discr( -2, 3 )"},
    {kAnyLogic, dist::DiscreteUniform, {-0.5, 0}, 6, "uniform_discr( 0, 0 )"},
    {kAnyLogic, dist::Hypergeometric, {5, 10, 50}, 6, "hypergeometric( 5, 10, 50 )"},
    {kAnyLogic, dist::Erlang, {0.5, 3, 2}, 6, "erlang( 2., 3, 0.5 )"},
    {kAnyLogic, dist::Binomial, {1e300, 0.5}, 6, "binomial( 0.5, 1.e+300 )"},
    {kAnyLogic, dist::Pearson6, {1, 2, 3, 4}, 6, "1. + gamma( 3., 2., 0. ) / gamma( 4., 1., 0. )"},
    {kAnyLogic,
     dist::JohnsonSB,
     {0, 2, 1, 3},
     6,
     "2. * ( 1. / (1. + exp( -(normal() - 1.) / 3. )) )"},

    // Taylor II and ShowFlow.
    {kTaylorII, dist::Normal, {10, 2}, 6, "normal[10., 2.]"},
    {kShowFlow, dist::Normal, {10, 2}, 6, "normal[10., 2.]"},
    {kTaylorII, dist::Gamma, {5, 2, 3}, 6, "5.+gamma[6., 2.]"},
    {kTaylorII, dist::Gamma, {0, 2, 3}, 6, "gamma[6., 2.]"},
    {kTaylorII, dist::Gamma, {-2, 2, 3}, 6, "-2.+gamma[6., 2.]"},
    {kTaylorII, dist::DiscreteUniform, {0, 6}, 6, "trunc[ran*(6.+1.)]"},
    {kTaylorII, dist::DiscreteUniform, {-3, 0}, 6, "-3.+trunc[ran*(+3.+1.)]"},
    {kTaylorII, dist::DiscreteUniform, {1, 6}, 6, "1.+trunc[ran*(6.-1.+1.)]"},
    {kTaylorII, dist::Pearson5, {4, 1, 4}, 6, kParameters},
    {kTaylorII, dist::Pearson5, {4, 3, 4}, 6, "4.+pearson5[2., 3.]"},
    {kTaylorII, dist::Pearson6, {0, 2, 3, 1}, 6, kParameters},
    {kTaylorII, dist::Pearson6, {1, 2, 3, 4}, 6, "1.+pearson6[2., 3., 4.]"},
    {kTaylorII, dist::Geometric, {0.25}, 6, "geometric[3.]"},
    {kTaylorII, dist::Geometric, {0}, 6, "0"},
    {kTaylorII, dist::ExtremeValueIA, {0, 2}, 6, "-2.*ln[ln[1./ran]]"},
    {kTaylorII, dist::Rayleigh, {0, 1}, 6, "weibull[1.25331, 2.]"},
    {kTaylorII, dist::PowerFunction, {0, 1, 2}, 6, "beta[0.666667, 2., 1.]"},
    {kTaylorII, dist::InverseWeibull, {0, 2, 0.5}, 6, "(1./0.5)*(-ln(ran))^(-1./2.)"},
    {kTaylorII, dist::Triangular, {1, 5, 3}, 6, "triangular[3., 1., 5.]"},
    {kTaylorII, dist::Weibull, {1, 2, 3}, 6, "1.+weibull[2.65868, 2.]"},
    {kTaylorII, dist::Pareto, {2, 3}, 6, "2./((1.-ran)^(1./3.))"},

    // Taylor ED and Enterprise Dynamics.
    {kTaylorED, dist::Normal, {10, 2}, 6, "normal(10., 2.)"},
    {kEnterpriseDynamics, dist::Normal, {10, 2}, 6, "normal(10., 2.)"},
    {kTaylorED, dist::Gamma, {5, 2, 3}, 6, "+(5., gamma(6., 2.))"},
    {kTaylorED, dist::Gamma, {0, 2, 3}, 6, "gamma(6., 2.)"},
    {kTaylorED, dist::Binomial, {10, 0.5}, 6, "binomial(10., 50.)"},
    {kTaylorED, dist::NegativeBinomial, {3, 0.25}, 6, "negbinomial(3., 25.)"},
    {kTaylorED, dist::DiscreteUniform, {1, 6}, 6, "duniform(1., 6.)"},
    {kTaylorED, dist::Loglogistic, {0, 1, 1}, 6, kParameters},
    {kTaylorED, dist::Loglogistic, {0, 2, 1}, 5, "loglogistic(1.5708)"},
    {kTaylorED, dist::Loglogistic, {3, 2, 1}, 5, "+(3., loglogistic(1.5708))"},
    {kTaylorED, dist::Pearson5, {4, 3, 4}, 6, "+(4., pearsont5(2., 3.))"},
    {kTaylorED, dist::Pearson5, {4, 1, 4}, 6, kParameters},
    {kTaylorED, dist::Pearson6, {0, 2, 3, 0.5}, 6, kParameters},
    {kTaylorED, dist::ExtremeValueIB, {1, 2}, 6, "1.+2.*ln(ln(1./(1.-random(1.))))"},
    {kTaylorED, dist::ExtremeValueIA, {0, 2}, 6, "-2.*ln(ln(1./random(1.)))"},
    {kTaylorED, dist::Pareto, {2, 3}, 6, "2./power(1.-random(1.), (1./3.))"},
    {kTaylorED,
     dist::InverseWeibull,
     {1, 2, 0.5},
     6,
     "1.+(1./0.5)*power(-ln(random(1.)), (-1./2.))"},
    {kTaylorED, dist::Rayleigh, {-1, 1}, 6, "+(-1., weibull(1.25331, 2.))"},

    // Flexsim 2.5.
    {kFlexsim,
     dist::Normal,
     {10, 2},
     6,
     "A Normal Distribution with mean of 10. and standard deviation of 2." FLEXSIM_TAIL},
    {kFlexsim,
     dist::Geometric,
     {0.25},
     6,
     "A Geometric Distribution with 25. percent probability of returning true" FLEXSIM_TAIL},
    {kFlexsim,
     dist::Gamma,
     {1, 2, 3},
     6,
     "A Gamma Distribution with location value of 1., scale value of 3. and shape value of "
     "2." FLEXSIM_TAIL},
    {kFlexsim,
     dist::Chisquared,
     {1, 4},
     6,
     "A Gamma Distribution with location value of 1., scale value of 2. and shape value of "
     "2." FLEXSIM_TAIL},
    {kFlexsim,
     dist::Rayleigh,
     {1, 1},
     6,
     "A Weibull Distribution with location value of 1., scale value of 1.41421 and shape value "
     "of 2." FLEXSIM_TAIL},
    {kFlexsim,
     dist::JohnsonSB,
     {10, 5, 1, 2},
     6,
     "A Johnson Bounded Distribution with minimum value of 10., maximum value of 15., shape 1 "
     "value of 1. and shape 2 value of 2." FLEXSIM_TAIL},
    {kFlexsim,
     dist::Triangular,
     {1, 5, 2},
     6,
     "A Triangular Distribution with minimum value of 1., a modal(most frequent) value of 2. "
     "and maximum value of 5." FLEXSIM_TAIL},
    {kFlexsim,
     dist::Binomial,
     {10, 0.5},
     6,
     "A Binomial Distribution with the number of trials equal to 10. and a probability of "
     "0.5" FLEXSIM_TAIL},
    {kFlexsim,
     dist::Exponential,
     {0, 2},
     6,
     "An Exponential Distribution with location value of 0. and scale value of 2." FLEXSIM_TAIL},
    {kFlexsim,
     dist::PowerFunction,
     {0, 1, 2},
     6,
     "A Beta Distribution with minimum value of 0., maximum value of 1., shape 1 value of 2. "
     "and shape 2 value of 1." FLEXSIM_TAIL},

    // Optima! and iGrafx.
    {kOptima, dist::Normal, {10, 2}, 6, "NormDist(10., 2.)"},
    {kIGrafx, dist::Normal, {10, 2}, 6, "NormDist(10., 2.)"},
    {kOptima, dist::Gamma, {5, 2, 3}, 6, "5.+GammaDist(2., 3.)"},
    {kOptima, dist::Gamma, {0, 2, 3}, 6, "GammaDist(2., 3.)"},
    {kOptima, dist::Beta, {1, 3, 2, 4}, 6, "BetaDist(2., 4., 1., 3.)"},
    {kOptima, dist::Weibull, {0, 2, 0.5}, 6, "WeibullDist(4., 2.)"},
    {kOptima, dist::Rayleigh, {0, 1}, 6, "WeibullDist(2., 1.41421)"},
    {kOptima, dist::Pearson5, {0, 3, 4}, 6, "1./GammaDist(3., 0.25)"},
    {kOptima, dist::Chisquared, {0, 4}, 6, "GammaDist(2., 2.)"},
    {kOptima, dist::Chisquared, {0, 4}, 1, "GammaDist(2, 2.)"},
    {kOptima, dist::Geometric, {0.25}, 6, "Trunc(Ln(Between(0.,1.))/Ln(1.-0.25),0)"},
    {kOptima, dist::Logistic, {5, 2}, 6, "5.-2.*Ln(1./Between(0.,1.)-1.)"},
    {kOptima, dist::InverseWeibull, {0, 2, 0.5}, 6, "(1./0.5)*(-Ln(Between(0,1))** (-1./2.))"},
    {kOptima, dist::DiscreteUniform, {-3, 4}, 6, "-3.+Trunc(Between(0.,1.)*(4.+3.+1.))"},

    // Micro Saint.
    {kMicroSaint, dist::Exponential, {0, 2.5}, 3, "expon(2.5);"},
    {kMicroSaint, dist::Exponential, {1, 2.5}, 3, "1.+expon(2.5);"},
    {kMicroSaint, dist::Beta, {0, 1, 2, 3}, 3, "beta(0.4, 0.2);"},
    {kMicroSaint, dist::Beta, {1, 4, 2, 3}, 3, "1.+3.*beta(0.4, 0.2);"},
    {kMicroSaint, dist::Gamma, {0, 2, 3}, 3, "gamma(6., 4.24);"},
    {kMicroSaint, dist::PowerFunction, {0, 1, 2}, 3, "beta(0.667, 0.236);"},
    {kMicroSaint, dist::Uniform, {2, 6}, 3, "rect(4., 2.);"},
    {kMicroSaint, dist::Geometric, {0.25}, 3, "geometric(3.);"},
    {kMicroSaint, dist::Geometric, {0}, 3, "0"},
    {kMicroSaint, dist::Logistic, {0, 1}, 3, "logistic(0., 1.81);"},
    {kMicroSaint, dist::ExtremeValueIA, {1, 2}, 3, "extremeB(2.15, 2.57);"},
    {kMicroSaint, dist::Normal, {0.05, 2}, 3, "normal(5.e-002, 2.);"},
    // Rayleigh and Chi Squared in the forms of the package's other rows.
    {kMicroSaint, dist::Rayleigh, {0, 1}, 3, "weibull(1.41, 2.);"},
    {kMicroSaint, dist::Rayleigh, {1, 1}, 1, "1+weibull(1, 2.);"},
    {kMicroSaint, dist::Chisquared, {0, 4}, 3, "gamma(4., 2.83);"},
    {kMicroSaint, dist::Chisquared, {1, 4}, 3, "1.+gamma(4., 2.83);"},
    {kMicroSaint, dist::InverseWeibull, {0, 2, 0.5}, 3, "(1./0.5)*(-log(rect(0.5,0.)))**(-1./2.);"},
    {kMicroSaint, dist::InverseGaussian, {0, 2, 2}, 3, "invGaussian(2., 2.);"},

    // Orca/VSE.
    {kOrca, dist::Normal, {10, 2}, 3, ORCA_HEAD("Normal") "mean:10. standardDeviation:2. ];"},
    {kOrca, dist::Exponential, {0, 2.5}, 3, ORCA_HEAD("Exponential") "location:0. scale:2.5 ];"},
    {kOrca, dist::Gamma, {1, 2, 3}, 3, ORCA_HEAD("Gamma") "location:1. scale:3. shape:2. ];"},
    {kOrca, dist::Erlang, {1, 2, 3}, 3, ORCA_HEAD("Gamma") "location:1. scale:3. shape:2. ];"},
    {kOrca, dist::Rayleigh, {0, 1}, 3, ORCA_HEAD("Weibull") "location:0. scale:1.41 shape:2. ];"},
    {kOrca, dist::Chisquared, {0, 5}, 3, ORCA_HEAD("Gamma") "location:0. scale:2. shape:2.5 ];"},
    {kOrca,
     dist::JohnsonSB,
     {1, 3, 0.5, 2},
     3,
     ORCA_HEAD("JohnsonSB") "minimum:1. maximum:4. shape1:0.5 shape2:2. ];"},
    {kOrca,
     dist::PowerFunction,
     {0, 1, 2},
     3,
     ORCA_HEAD("Beta") "minimum:0. maximum:1. shape1:2. shape2:1. ];"},
    {kOrca, dist::ExtremeValueIA, {1, 2}, 3, ORCA_HEAD("ExtremeValueB") "location:1. scale:2. ];"},
    {kOrca, dist::ExtremeValueIB, {1, 2}, 3, ORCA_HEAD("ExtremeValueA") "location:1. scale:2. ];"},
    {kOrca, dist::Poisson, {4}, 3, ORCA_HEAD("Poisson") "mean:4. ];"},

    // Simple++.
    {kSimplePP, dist::Exponential, {0, 2.5}, 3, "z_negexp(1,2.5)"},
    {kSimplePP, dist::Exponential, {1, 2.5}, 3, "1.+z_negexp(1,2.5)"},
    {kSimplePP, dist::Beta, {0, 1, 2, 3}, 3, "1./(1.+z_gamma(1,3., 1.)/z_gamma(1,2., 1.))"},
    {kSimplePP, dist::Beta, {1, 4, 2, 3}, 3, "1.+3./(1.+z_gamma(1,3., 1.)/z_gamma(1,2., 1.))"},
    {kSimplePP, dist::DiscreteUniform, {1, 6}, 3, "1.+floor(z_uniform(1,0.,1.)*(6.-1.+1))"},
    {kSimplePP, dist::DiscreteUniform, {-2, 3}, 3, "-2.+floor(z_uniform(1,0.,1.)*(3.+2.+1))"},
    {kSimplePP, dist::DiscreteUniform, {0, 5}, 3, "floor(z_uniform(1,0.,1.)*(5.+1))"},
    {kSimplePP, dist::DiscreteUniform, {0, 0}, 3, "floor(z_uniform(1,0.,1.)*(+1))"},
    {kSimplePP, dist::Triangular, {1, 4, 2}, 3, "z_triangle(1,2.33, 1., 4.)"},
    {kSimplePP, dist::Chisquared, {0, 5}, 3, "z_gamma(1,2.5, 2.)"},
    {kSimplePP, dist::Rayleigh, {0, 1}, 3, "z_weibull(1,2., 1.41)"},
    {kSimplePP, dist::ExtremeValueIA, {0, 2}, 3, "-2.*log(log(1./z_uniform(1,0.,1.)))"},
    {kSimplePP, dist::ExtremeValueIA, {1, 2}, 3, "1.-2.*log(log(1./z_uniform(1,0.,1.)))"},
    {kSimplePP, dist::Logistic, {0, 1}, 3, "0.-1.*log(1./z_uniform(1,0.,1.)-1.)"},
    {kSimplePP, dist::Geometric, {0.25}, 3, "z_geom(1,0.25)"},
    {kSimplePP, dist::Geometric, {0}, 3, "0"},
    {kSimplePP, dist::PowerFunction, {0, 1, 2}, 3, "1./(1.+z_gamma(1,1., 1.)/z_gamma(1,2., 1.))"},
    {kSimplePP, dist::Erlang, {0, 4, 2}, 3, "z_erlang(1,8., 4.)"},
    {kSimplePP, dist::Pearson6, {0, 2, 3, 4}, 3, "2.*z_gamma(1,3., 2.)/z_gamma(1,4., 2.)"},

    // Strategizer.
    {kStrategizer, dist::Exponential, {0, 2.5}, 3, "Exponential(2.5)"},
    {kStrategizer, dist::Exponential, {1, 2.5}, 3, "1.+Exponential(2.5)"},
    {kStrategizer, dist::Gamma, {0, 2, 3}, 3, "Gamma(6., 4.24)"},
    {kStrategizer, dist::Chisquared, {0, 4}, 3, "Gamma(4., 2.83)"},
    {kStrategizer, dist::Beta, {0, 1, 2, 3}, 3, "1./(1.+Gamma(3., 1.73)/Gamma(2., 1.41))"},
    {kStrategizer, dist::PowerFunction, {0, 1, 2}, 3, "1./(1.+Gamma(1., 1.)/Gamma(2., 1.41))"},
    {kStrategizer, dist::Pearson5, {0, 3, 2}, 3, "1./Gamma(1.5, 0.866)"},
    {kStrategizer, dist::Binomial, {10, 0.3}, 3, "Binomial(0.3, 10.)"},
    {kStrategizer, dist::Normal, {10, 2}, 3, "Normal(10., 2., 0)"},
    {kStrategizer, dist::Triangular, {1, 4, 2}, 3, "Triangular(1., 2., 4.)"},
    {kStrategizer, dist::Geometric, {0.25}, 3, "Geometric(0.25)"},
    {kStrategizer, dist::Geometric, {0}, 3, "0"},
    {kStrategizer, dist::Pearson6, {0, 2, 3, 4}, 3, "2.*Gamma(6., 3.46)/Gamma(8., 4.)"},
    {kStrategizer, dist::Erlang, {1, 2, 3}, 3, "1.+Erlang(6., 4.24)"},

    // Workbench.
    {kWorkbench, dist::Exponential, {0, 2.5}, 3, "expo(2.5)"},
    {kWorkbench, dist::Exponential, {1, 2.5}, 3, "1.+expo(2.5)"},
    {kWorkbench, dist::Beta, {0, 1, 2, 3}, 3, "Beta(0., 1., 2., 3.)"},
    {kWorkbench, dist::PowerFunction, {0, 1, 2}, 3, "Beta(0., 1., 2., 1.)"},
    {kWorkbench, dist::Gamma, {0, 2, 3}, 3, "gamma(6., 4.24)"},
    {kWorkbench, dist::Chisquared, {0, 4}, 3, "gamma(4., 2.83)"},
    {kWorkbench, dist::Lognormal, {0, 0, 1}, 3, "Lognormal(1.65, 2.16)"},
    {kWorkbench, dist::Weibull, {0, 2, 3}, 3, "Weibull(2., 3.)"},
    {kWorkbench, dist::Rayleigh, {0, 1}, 3, "Weibull(2., 1.41)"},
    {kWorkbench, dist::Binomial, {10, 0.3}, 3, "binomial(0.3, 10.)"},
    {kWorkbench, dist::Pearson6, {0, 2, 3, 4}, 3, "Pearson6(3., 4., 2.)"},
    {kWorkbench, dist::Geometric, {0.25}, 3, "geometric(0.25)"},
    {kWorkbench, dist::Geometric, {0}, 3, "0"},
    {kWorkbench, dist::Erlang, {1, 2, 3}, 3, "1.+erlang(6., 4.24)"},

    // Quest.
    {kQuest, dist::Exponential, {0, 2.5}, 3, "EXPONENTIAL(2.5,1)"},
    {kQuest, dist::Exponential, {1, 2.5}, 3, QUEST_ADVICE "1.+EXPONENTIAL(2.5,1)"},
    {kQuest, dist::Beta, {0, 1, 2, 3}, 3, "BETA(2., 3.,1)"},
    {kQuest, dist::Beta, {1, 4, 2, 3}, 3, QUEST_ADVICE "1.+3.*BETA(2., 3.,1)"},
    {kQuest, dist::Beta, {0, 2, 2, 3}, 3, QUEST_ADVICE "2.*BETA(2., 3.,1)"},
    {kQuest, dist::Beta, {1, 2, 2, 3}, 3, QUEST_ADVICE "1.+BETA(2., 3.,1)"},
    {kQuest, dist::Erlang, {0, 3, 2}, 3, "ERLANG(6., 3.,1)"},
    {kQuest, dist::Geometric, {0.25}, 3, QUEST_ADVICE "INT(LOG(UNIFORM(0,1,1))/LOG(1.-0.25))"},
    {kQuest, dist::Geometric, {0}, 3, "0"},
    {kQuest, dist::DiscreteUniform, {1, 6}, 3, QUEST_ADVICE "1.+INT(UNIFORM(0,1,1)*(6.-1.+1.))"},
    {kQuest, dist::Weibull, {0, 2, 3}, 3, "WEIBULL(3., 2.,1)"},
    {kQuest, dist::Rayleigh, {0, 1}, 3, "WEIBULL(1.41, 2.,1)"},
    {kQuest, dist::Chisquared, {0, 5}, 3, "GAMMA(2.5, 2.,1)"},
    {kQuest, dist::Logistic, {0, 1}, 3, QUEST_ADVICE "-1.*LOG((1/UNIFORM(0,1,1))-1.)"},
    {kQuest, dist::Logistic, {2, 1}, 3, QUEST_ADVICE "2.-1.*LOG((1/UNIFORM(0,1,1))-1.)"},
    {kQuest, dist::Normal, {10, 2}, 3, "NORMAL(10., 2.,1)"},
    {kQuest, dist::PowerFunction, {0, 1, 2}, 3, "BETA(2., 1.,1)"},
    {kQuest,
     dist::InverseWeibull,
     {0, 2, 0.5},
     3,
     QUEST_ADVICE "(1./0.5)*(-LOG(UNIFORM(0,1,1)))^ (-1./2.)"},
    {kQuest, dist::ExtremeValueIB, {0, 2}, 3, QUEST_ADVICE "2.*LOG(LOG(1./(1.-UNIFORM(0.,1.,1))))"},
};

// Builds each row's distribution from its four parameters, translates it and compares the whole
// text. A wrong text is reported and the loop goes on, so one run shows the failing rows together.
TEST(TranslatorExamples, PublishedTexts) {
  // Comes first in each test here, before a distribution is made.
  OpenLibraries();
  for (const Example& e : kExamples) {
    DistPtr d = MakeDist(e.index, e.p[0], e.p[1], e.p[2], e.p[3]);
    // ASSERT rather than EXPECT: it ends the test, so a missing distribution is not used below.
    // The rows after it are then not checked.
    ASSERT_NE(d, nullptr);
    // The message prints application, index and precision, because the table has no row names to
    // search for.
    EXPECT_EQ(Translate(e.app, d.get(), e.precision, e.numeric, e.dataMin, e.dataMax), e.expected)
        << "application " << e.app << ", index " << e.index << ", precision " << e.precision;
  }
}

// Families a target cannot express give its message, whatever the values.
TEST(TranslatorExamples, RefusedFamilies) {
  // The test works in both directions: a listed family must give exactly the target's message, and
  // one not listed must give something else. A family that gains or loses support therefore fails
  // here until its list is changed.
  OpenLibraries();
  const char* const kUnsupported = "unsupported distribution";
  const char* const kCrystalUnsupported =
      "unsupported distribution, create a Custom distribution using (FILE/EXPORT/EMPIRICAL)";
  // One entry per target and message, so kGoldSim has two. The indices are plain family numbers,
  // the same ones that the loop below passes to MakeDist.
  const struct {
    int app;
    std::vector<int> indices;
    const char* message;
  } cases[] = {
      {kTrelmo, {12, 23, 24, 27, 28, 31}, kUnsupported},
      {kKestwell, {1, 8, 12, 23, 24, 27, 28, 31}, kUnsupported},
      {kManSim, {1, 2, 5, 7, 8, 9, 12, 14, 16, 17, 21, 23, 24, 26, 27, 28, 31}, kUnsupported},
      {kSiman, {1, 7, 8, 12, 23, 24, 27, 28, 31}, kUnsupported},
      {kArena, {1, 7, 8, 12, 24, 27, 28, 31}, kUnsupported},
      {kAweSim, {1, 8, 12, 23, 24, 27, 28, 31}, kUnsupported},
      {kFactorAim, {1, 8, 12, 23, 24, 27, 28, 31}, kUnsupported},
      {kGpssH, {27, 28, 31}, kUnsupported},
      {kSlx, {28}, kUnsupported},
      {kAutoMod, {1, 8, 12, 17, 23, 24, 27, 28, 31}, kUnsupported},
      {kWitness, {5, 7, 8, 9, 12, 21, 22, 23, 24, 26, 27, 28, 31}, kUnsupported},
      {kCrystalBall, {8, 10, 15, 16, 22, 23, 24, 26, 27, 31}, kCrystalUnsupported},
      {kRiskyProject,
       {1, 2, 7, 8, 9, 10, 12, 14, 15, 16, 17, 20, 21, 22, 23, 24, 26, 27, 28, 29, 31},
       kRiskyUnsupported},
      {kGoldSim, {4, 5, 8, 9, 10, 14, 15, 16, 21, 22, 23, 24, 26, 31}, kCumulativeHint},
      {kGoldSim, {7, 12, 27, 28}, kDiscreteHint},
      {kSimCad,
       {2, 5, 7, 8, 9, 10, 12, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31},
       kUnsupported},
      {kYarrin, {5, 8, 9, 10, 14, 21, 22, 23, 24, 26, 27, 28, 31}, kUnsupported},
      {kHighMast,
       {0, 2, 3, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 21, 22, 23, 24, 26, 27, 28, 29, 30},
       kUnsupported},
      {kSimio, {8, 24, 27, 28, 31}, kUnsupported},
      {kAnyLogic, {8, 23}, "Unsupported Distribution"},
      {kTaylorII, {8, 23, 24, 27, 28, 31}, kUnsupported},
      {kShowFlow, {8, 23, 24, 27, 28, 31}, kUnsupported},
      {kTaylorED, {8, 23, 24, 27, 28, 31}, kUnsupported},
      {kEnterpriseDynamics, {8, 23, 24, 27, 28, 31}, kUnsupported},
      {kFlexsim, {5, 9, 14, 21, 24, 26, 27, 28, 31}, kUnsupported},
      {kOptima, {8, 12, 23, 24, 27, 28, 31}, kUnsupported},
      {kIGrafx, {8, 12, 23, 24, 27, 28, 31}, kUnsupported},
      {kMicroSaint, {23, 24, 27, 28, 31}, kUnsupported},
      {kOrca, {26, 27, 28, 31}, kUnsupported},
      {kSimplePP, {1, 8, 12, 17, 23, 24, 27, 28, 31}, kUnsupported},
      {kStrategizer,
       {5, 8, 9, 10, 11, 12, 14, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31},
       kUnsupported},
      {kWorkbench, {5, 8, 9, 10, 14, 21, 22, 23, 24, 26, 27, 28, 31}, kUnsupported},
      {kQuest, {1, 8, 12, 23, 24, 27, 28, 31}, kUnsupported},
  };
  // Three parameter sets, to show that a refusal depends on the family and not on the values:
  // ordinary ones, a mix of negative, zero and huge ones, and four equal ones, which make a
  // minimum and a maximum coincide.
  const std::array<double, 4> values[] = {{0, 1, 2, 3}, {-7.5, 0, 1e300, -2}, {3, 3, 3, 3}};
  for (const auto& c : cases) {
    for (int index = 0; index < kDistributionCount; ++index) {
      // The lists name the families of their time; a newer one is refused
      // (TranslatorRowMeaning.EveryFamilyIsWrittenOrRefused).
      if (index > kDistCauchy) continue;
      // Searched once per family, before the parameter sets, since the answer is the same for all
      // three.
      const bool refused = std::find(c.indices.begin(), c.indices.end(), index) != c.indices.end();
      for (const auto& p : values) {
        DistPtr d = MakeDist(index, p[0], p[1], p[2], p[3]);
        // The data range -1 to 1 has a width above zero, so the range itself gives kRiskyProject
        // no cause to refuse. A supported family may still be out of range there; that text
        // differs from c.message and passes.
        const std::string text = Translate(c.app, d.get(), 6, false, -1, 1);
        if (refused) {
          EXPECT_EQ(text, c.message) << "application " << c.app << ", index " << index;
        } else {
          // Shows only that the family is not refused. Its text may be empty or another message,
          // as the extreme values can lead to; the exact texts are left to kExamples.
          EXPECT_NE(text, c.message) << "application " << c.app << ", index " << index;
        }
      }
    }
  }
}

// ManSim writes its message in exactly the rows whose function has no
// argument for the family's minimum.
TEST(TranslatorExamples, ManSimRefusesAShift) {
  OpenLibraries();
  // Family numbers expected to give the message when the minimum is not 0. None of them is in this
  // target's list in RefusedFamilies, where the plain refusal is expected instead.
  const std::vector<int> shiftless = {3, 4, 6, 10, 11, 15, 20, 25, 29};
  for (int index = 0; index < kDistributionCount; ++index) {
    // The first value is 1, so a family that starts at its minimum is shifted here.
    DistPtr d = MakeDist(index, 1, 2, 3, 4);
    const bool message = std::find(shiftless.begin(), shiftless.end(), index) != shiftless.end();
    // Compares two bools, so it fails both when a listed family lacks the message and when an
    // unlisted one gives it. There is no cut at kDistCauchy here: a newer family counts as
    // unlisted.
    EXPECT_EQ(Translate(kManSim, d.get(), 6) == kNoShift, message) << "index " << index;
    d->P1(0);
    // After the call above no family may give the message, which shows that it depends on the
    // parameters and is not a fixed refusal.
    EXPECT_NE(Translate(kManSim, d.get(), 6), kNoShift) << "index " << index;
  }
}

// The own notation is the distribution's own full name.
TEST(TranslatorExamples, OwnNotation) {
  OpenLibraries();
  DistPtr normal = MakeDist(dist::Normal, 10.5, 2.25);
  EXPECT_EQ(Translate(kOwn, normal.get(), 6), "Normal(10.5, 2.25)");
  DistPtr expo = MakeDist(dist::Exponential, 0, 3);
  EXPECT_EQ(Translate(kOwn, expo.get(), 6), "Exponential(0., 3.)");
  for (int index = 0; index < kDistributionCount; ++index) {
    // The values vary the number format: a negative one, a small one that needs an exponent, one
    // with many digits before the point and a plain fraction.
    DistPtr d = MakeDist(index, -1.25, 3.5e-7, 123456.75, 0.1);
    // From no digits at all to 15; the two texts must agree at each, whatever the digits look
    // like.
    for (int precision : {0, 3, 15}) {
      // FullName writes into the caller's buffer, so it gets the translator's own capacity. With
      // another size the two texts could be cut at different places.
      char full[ApplicationTranslator::kOutputCapacity];
      d->FullName(full, ApplicationTranslator::kOutputCapacity, precision);
      EXPECT_EQ(Translate(kOwn, d.get(), precision), full) << "index " << index;
    }
    // Once the distribution is marked as not estimated, its parameters must no longer be written,
    // so the text has to be "no fit" for each family.
    d->EstimateDone(false);
    EXPECT_EQ(Translate(kOwn, d.get(), 6), "no fit");
  }
  // No distribution at all gives an empty text, not "no fit".
  EXPECT_EQ(Translate(kOwn, nullptr, 6), "");
}

// With long values a Flexsim 2.5 sentence or an Orca/VSE statement passes
// 188 characters: the whole text is built, and Translate gives its first 188.
TEST(TranslatorExamples, LongTextsAreBuiltWhole) {
  OpenLibraries();
  // Chosen for length: with 15 digits, a sign and a three-digit exponent each number takes 22
  // characters, as in -1.23456789012346e-123. The digits beyond the fifteenth are rounded, so the
  // last 7 of the fourth value becomes an 8.
  const std::array<double, 4> p = {-1.2345678901234567e-123, -9.8765432109876543e-234,
                                   -1.1111111111111111e-111, -7.7777777777777777e-277};
  // In the Johnson SB case minimum and maximum read the same. The maximum is the sum of the first
  // two values, and the second is about 110 orders of magnitude smaller, so it does not reach the
  // 15 digits.
  const struct {
    int app;
    int index;
    const char* whole;
  } cases[] = {
      {kFlexsim, dist::JohnsonSU,
       "A Johnson Unbounded Distribution with location value of -1.23456789012346e-123, scale "
       "value of -9.87654321098765e-234, shape 1 value of -1.11111111111111e-111 and shape 2 "
       "value of -7.77777777777778e-277 using random number stream 1"},
      {kOrca, dist::JohnsonSB,
       ORCA_HEAD("JohnsonSB") "minimum:-1.23456789012346e-123 maximum:-1.23456789012346e-123 "
                              "shape1:-1.11111111111111e-111 shape2:-7.77777777777778e-277 ];"},
      {kOrca, dist::Pearson6,
       ORCA_HEAD("Pearson6") "location:-1.23456789012346e-123 scale:-9.87654321098765e-234 "
                             "shape1:-1.11111111111111e-111 shape2:-7.77777777777778e-277 ];"},
  };
  for (const auto& c : cases) {
    DistPtr d = MakeDist(c.index, p[0], p[1], p[2], p[3]);
    // The translator is made directly because the Translate helper gives only the cut text;
    // TranslateWhole returns all of it.
    TranslatorPtr t = MakeTranslator(c.app);
    ASSERT_NE(t, nullptr);
    // Has to use the same precision as the Translate call below, or the two texts would differ for
    // another reason than the cut.
    const std::string whole = t->TranslateWhole(d.get(), 15, false, 0, 1);
    EXPECT_EQ(whole, c.whole);
    // Makes sure the case is long enough to be cut. With a shorter text the comparison below would
    // pass without testing the limit.
    EXPECT_GT(whole.size(), 188u);
    // The cut is by character count alone and may fall inside a number or a word.
    EXPECT_EQ(Translate(c.app, d.get(), 15), whole.substr(0, 188));
  }
}

}  // namespace
