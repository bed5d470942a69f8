// Helpers of the translator tests: the handshakes, fitted distributions made
// by the distributions library, and one translation into a buffer of
// exactly the export capacity.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "translators/brcapp.h"

namespace transl_test {

// Distribution indices.
namespace dist {
enum Index : int {
  Beta = 0,
  Binomial = 1,
  DiscreteUniform = 2,
  Erlang = 3,
  Exponential = 4,
  ExtremeValueIA = 5,
  Gamma = 6,
  Geometric = 7,
  InverseGaussian = 8,
  Logistic = 9,
  Loglogistic = 10,
  Lognormal = 11,
  NegativeBinomial = 12,
  Normal = 13,
  Pareto = 14,
  Pearson5 = 15,
  Pearson6 = 16,
  Poisson = 17,
  Triangular = 18,
  Uniform = 19,
  Weibull = 20,
  ExtremeValueIB = 21,
  JohnsonSB = 22,
  JohnsonSU = 23,
  Laplace = 24,
  Rayleigh = 25,
  InverseWeibull = 26,
  Logarithmic = 27,
  Hypergeometric = 28,
  Chisquared = 29,
  PowerFunction = 30,
  Cauchy = 31,
};
}  // namespace dist

// Opens the translator, distributions and numerical libraries.
void OpenLibraries();

struct DistDeleter {
  void operator()(Distribution* d) const { DestroyDistribution(d); }
};
using DistPtr = std::unique_ptr<Distribution, DistDeleter>;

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

}  // namespace transl_test
