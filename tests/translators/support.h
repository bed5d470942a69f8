// Helpers of the translator tests: the handshakes, fitted distributions made
// by the distributions library (through the test support library), and one
// translation into a buffer of exactly the export capacity.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "tests/support/documents.h"
#include "translators/brcapp.h"

namespace transl_test {

// Distribution indices: the catalogue's, by their short names.
namespace dist {
enum Index : int {
  Beta = kDistBeta,
  Binomial = kDistBinomial,
  DiscreteUniform = kDistDiscreteUniform,
  Erlang = kDistErlang,
  Exponential = kDistExponential,
  ExtremeValueIA = kDistExtremeValueIA,
  Gamma = kDistGamma,
  Geometric = kDistGeometric,
  InverseGaussian = kDistInverseGaussian,
  Logistic = kDistLogistic,
  Loglogistic = kDistLoglogistic,
  Lognormal = kDistLognormal,
  NegativeBinomial = kDistNegativeBinomial,
  Normal = kDistNormal,
  Pareto = kDistPareto,
  Pearson5 = kDistPearson5,
  Pearson6 = kDistPearson6,
  Poisson = kDistPoisson,
  Triangular = kDistTriangular,
  Uniform = kDistUniform,
  Weibull = kDistWeibull,
  ExtremeValueIB = kDistExtremeValueIB,
  JohnsonSB = kDistJohnsonSB,
  JohnsonSU = kDistJohnsonSU,
  Laplace = kDistLaplace,
  Rayleigh = kDistRayleigh,
  InverseWeibull = kDistInverseWeibull,
  Logarithmic = kDistLogarithmic,
  Hypergeometric = kDistHypergeometric,
  Chisquared = kDistChisquared,
  PowerFunction = kDistPowerFunction,
  Cauchy = kDistCauchy,
};
}  // namespace dist

// Opens the translator, distributions and numerical libraries.
void OpenLibraries();

using ::DistPtr;

// A distribution of `index` holding P1..P4 and the estimate flag, set
// through the setters.
DistPtr MakeDist(int index, double p1 = 0, double p2 = 0, double p3 = 0, double p4 = 0,
                 bool done = true);

struct TranslatorDeleter {
  void operator()(ApplicationTranslator* t) const { DestroyApplicationTranslator(t); }
};
using TranslatorPtr = std::unique_ptr<ApplicationTranslator, TranslatorDeleter>;

TranslatorPtr MakeTranslator(int number);

// Translate into a heap buffer of 189 characters (so that the sanitizer sees
// any write past it); fails the test when the result is not the buffer or
// not terminated inside it.
std::string Translate(int number, Distribution* d, int precision, bool numeric = false,
                      double dataMin = 0, double dataMax = 1);

// Every number written in `text`, in order, read by ScanReal (a number
// starts where the character before it is not part of a word or of another
// number).
std::vector<double> Numbers(const std::string& text);

// Every application number, 0-38.
const std::vector<int>& AllApplications();

// The non-finite inputs of the tables.
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

}  // namespace transl_test
