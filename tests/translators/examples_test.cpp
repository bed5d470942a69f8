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

enum Application : int {
  kOwn = 0,
  kTrelmo = 2,
  kKestwell = 5,
  kManSim = 8,
  kWitness = 9,
  kPalvorn = 10,
  kAweSim = 12,
  kFactorAim = 13,
  kAutoMod = 15,
  kSiman = 17,
  kArena = 18,
  kGpssH = 19,
  kSlx = 27,
  kCrystalBall = 34,
  kRiskyProject = 36,
};

struct Example {
  int app;
  int index;
  std::array<double, 4> p;
  int precision;
  const char* expected;
  bool numeric = false;
  double dataMin = 0;
  double dataMax = 1;
};

const char* const kNoShift = "ManSim does not support shift parameters. use 0 for lower bound";
const char* const kRiskyOutOfRange =
    "Parameter is out of range for Risky Project, check documenation to properly scale data";
const char* const kRiskyUnsupported =
    "Unsupported distribution, RiskyProject supports Beta, Erlang, Exponential, Gamma, "
    "Lognormal, Normal, Triangular, Uniform, Extreme Value IA, Rayleigh, Power Function";

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

const Example kExamples[] = {
    // Infinite and undefined parameters are written as the formatter writes
    // them; a value that cannot be computed (a math error) leaves no text.
    {kTrelmo, dist::Normal, {kInf, kNan}, 6, "N(inf, nan)"},
    {kTrelmo, dist::Exponential, {-kInf, 1}, 6, "-inf+E(1.)"},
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
};

TEST(TranslatorExamples, PublishedTexts) {
  OpenLibraries();
  for (const Example& e : kExamples) {
    DistPtr d = MakeDist(e.index, e.p[0], e.p[1], e.p[2], e.p[3]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Translate(e.app, d.get(), e.precision, e.numeric, e.dataMin, e.dataMax), e.expected)
        << "application " << e.app << ", index " << e.index << ", precision " << e.precision;
  }
}

// Families a target cannot express give its message, whatever the values.
TEST(TranslatorExamples, RefusedFamilies) {
  OpenLibraries();
  const char* const kUnsupported = "unsupported distribution";
  const char* const kCrystalUnsupported =
      "unsupported distribution, create a Custom distribution using (FILE/EXPORT/EMPIRICAL)";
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
  };
  const std::array<double, 4> values[] = {{0, 1, 2, 3}, {-7.5, 0, 1e300, -2}, {3, 3, 3, 3}};
  for (const auto& c : cases) {
    for (int index = 0; index < 32; ++index) {
      const bool refused = std::find(c.indices.begin(), c.indices.end(), index) != c.indices.end();
      for (const auto& p : values) {
        DistPtr d = MakeDist(index, p[0], p[1], p[2], p[3]);
        const std::string text = Translate(c.app, d.get(), 6, false, -1, 1);
        if (refused) {
          EXPECT_EQ(text, c.message) << "application " << c.app << ", index " << index;
        } else {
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
  const std::vector<int> shiftless = {3, 4, 6, 10, 11, 15, 20, 25, 29};
  for (int index = 0; index < 32; ++index) {
    DistPtr d = MakeDist(index, 1, 2, 3, 4);
    const bool message = std::find(shiftless.begin(), shiftless.end(), index) != shiftless.end();
    EXPECT_EQ(Translate(kManSim, d.get(), 6) == kNoShift, message) << "index " << index;
    d->P1(0);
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
  for (int index = 0; index < 32; ++index) {
    DistPtr d = MakeDist(index, -1.25, 3.5e-7, 123456.75, 0.1);
    for (int precision : {0, 3, 15}) {
      char full[ApplicationTranslator::kOutputCapacity];
      d->FullName(full, ApplicationTranslator::kOutputCapacity, precision);
      EXPECT_EQ(Translate(kOwn, d.get(), precision), full) << "index " << index;
    }
    d->EstimateDone(false);
    EXPECT_EQ(Translate(kOwn, d.get(), 6), "no fit");
  }
  EXPECT_EQ(Translate(kOwn, nullptr, 6), "");
}

}  // namespace
