/*
 * Builds the parameter sets that the hostile sweeps run over and judges how each guarded call on
 * them ended. ParameterSets starts from the catalogue's sample values and varies them, Make turns
 * one set into a distribution object, and Describe and Text word that set for failure messages.
 * Succeeded reads the error id the call left behind, so a caller first stores kUntouched with
 * CalcError. AllFamilies and FamilyName feed the test instantiation.
 */
#include "tests/hostile/parameter_sets.h"

#include <cfloat>
#include <cstring>
#include <iterator>
#include <sstream>

#include "distributions/brcdist.h"

namespace hostile {

std::string Text(double v) {
  std::ostringstream s;
  // 17 significant digits tell any two different finite doubles apart, so a failing value can be
  // typed back exactly.
  s.precision(17);
  s << v;
  return s.str();
}

std::string Describe(int index, const Params& p) {
  char name[64] = {0};
  DistributionName(name, index, sizeof name);
  std::string text = std::string(name) + "(";
  const int n = DistributionParameterNumber(index);
  for (int k = 0; k < n; ++k) text += (k > 0 ? ", " : "") + Text(p[static_cast<std::size_t>(k)]);
  return text + ")";
}

DistPtr Make(int index, const Params& p) {
  DistPtr d(CreateDistribution(index));
  // A family that cannot be created comes back as null. Otherwise all four slots are written,
  // whatever the family's parameter count, because the viewer test compares P1 to P4 with p byte
  // by byte.
  if (d != nullptr) {
    d->P1(p[0]);
    d->P2(p[1]);
    d->P3(p[2]);
    d->P4(p[3]);
    d->EstimateDone(true);
  }
  return d;
}

bool Discrete(int index) { return DistributionType(index) == kDistDiscrete; }

namespace {

const std::vector<double>& Extremes() {
  static const std::vector<double> kValues = {
      0.0, -1.0, kTiny, DBL_MIN, DBL_MAX, -DBL_MAX, kTwo31, 1e15, -1e15, kNan, kInf, -kInf};
  return kValues;
}

// Parameter sets that once answered wrong numbers as a success.
struct SeenRow {
  int index;
  Params p;
};
const SeenRow kSeen[] = {
    {kDistBeta, {0, 1, DBL_MAX, 3}},
    {kDistBeta, {-DBL_MAX, DBL_MAX, 1.5, 3}},
    {kDistGamma, {0, DBL_MIN, DBL_MAX, 0}},
    {kDistInverseGaussian, {0, DBL_MAX, 1, 0}},
    {kDistRayleigh, {0, DBL_MAX, 0, 0}},
    {kDistWeibull, {0, 2, DBL_MIN, 0}},
    {kDistChisquared, {-DBL_MAX, DBL_MAX, 0, 0}},
    {kDistLognormal, {0, 0, kTwo31, 0}},
    {kDistPowerFunction, {0.5, 1, DBL_MAX, 0}},
    {kDistTriangular, {-DBL_MAX, 7, 3, 0}},
    {kDistLogarithmic, {DBL_MIN, 0, 0, 0}},
    {kDistNormal, {kNan, 1, 0, 0}},
    {kDistNormal, {0, kNan, 0, 0}},
};

}  // namespace

std::vector<Params> ParameterSets(int index, bool withPairs) {
  const int n = DistributionParameterNumber(index);
  Params sample{0, 0, 0, 0};
  for (int k = 1; k <= n; ++k) {
    // The catalogue counts parameters from 1, the array from 0.
    sample[static_cast<std::size_t>(k - 1)] = DistributionParameterSampleValue(index, k);
  }
  std::vector<Params> sets = {sample};
  for (int k = 0; k < n; ++k) {
    for (double v : Extremes()) {
      Params p = sample;
      p[static_cast<std::size_t>(k)] = v;
      sets.push_back(p);
    }
  }
  // Slots past the family's count stay 0. With two parameters the sets so far are 1 + 2 * 12 + 7 =
  // 32; repeats are not removed.
  for (double v : {0.0, kTiny, DBL_MIN, 1.0, kTwo31, 1e15, DBL_MAX}) {
    Params p{0, 0, 0, 0};
    for (int k = 0; k < n; ++k) p[static_cast<std::size_t>(k)] = v;
    sets.push_back(p);
  }
  for (const SeenRow& row : kSeen) {
    if (row.index == index) sets.push_back(row.p);
  }
  if (withPairs) {
    const double pairValues[] = {DBL_MIN, DBL_MAX, kTwo31, 1e15};
    // k starts above j, so each pair of parameters is taken once, with 4 * 4 value combinations:
    // 16 sets for two parameters, 6 * 16 = 96 for four.
    for (int j = 0; j < n; ++j) {
      for (int k = j + 1; k < n; ++k) {
        for (double a : pairValues) {
          for (double b : pairValues) {
            Params p = sample;
            p[static_cast<std::size_t>(j)] = a;
            p[static_cast<std::size_t>(k)] = b;
            sets.push_back(p);
          }
        }
      }
    }
  }
  return sets;
}

bool Succeeded(Distribution* d, const std::string& where) {
  const int error = d->CalcError();
  if (error == 0) return true;
  // Must come before the check below: kUntouched is negative and would fail it, though a refusal
  // is an allowed outcome.
  if (error == kUntouched) return false;
  EXPECT_GT(error, 0) << where;
  char text[256] = {0};
  d->GetLastCalcError(text, sizeof text);
  EXPECT_GT(std::strlen(text), 0u) << where << ": id " << error << " has no text";
  return false;
}

std::vector<int> AllFamilies() {
  std::vector<int> all;
  for (int i = 0; i < kDistributionCount; ++i) all.push_back(i);
  return all;
}

std::string FamilyName(const ::testing::TestParamInfo<int>& info) {
  // By catalogue index: the catalogue answers only after the handshake,
  // later than the names are made.
  static const char* const kNames[] = {
      "Beta",           "Binomial",       "DiscreteUniform", "Erlang",          "Exponential",
      "ExtremeValueIA", "Gamma",          "Geometric",       "InverseGaussian", "Logistic",
      "LogLogistic",    "Lognormal",      "NegativeBinomial", "Normal",         "Pareto",
      "Pearson5",       "Pearson6",       "Poisson",         "Triangular",      "Uniform",
      "Weibull",        "ExtremeValueIB", "JohnsonSB",       "JohnsonSU",       "Laplace",
      "Rayleigh",       "InverseWeibull", "Logarithmic",     "Hypergeometric",  "Chisquared",
      "PowerFunction",  "Cauchy"};
  // Guards only the number of names; their order must be kept in step with the catalogue by hand.
  static_assert(std::size(kNames) == kDistributionCount, "a hostile tests' name for every family");
  return kNames[info.param];
}

}  // namespace hostile
