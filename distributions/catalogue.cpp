// The catalogue of the 32 families and the factory and destroy functions.
#include "distributions/catalogue.h"

#include <cstring>
#include <new>

#include "distributions/continuous/dist_beta.h"
#include "distributions/continuous/dist_cauchy.h"
#include "distributions/continuous/dist_chisquared.h"
#include "distributions/continuous/dist_erlang.h"
#include "distributions/continuous/dist_exponential.h"
#include "distributions/continuous/dist_extremevalueia.h"
#include "distributions/continuous/dist_extremevalueib.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/dist_inversegaussian.h"
#include "distributions/continuous/dist_inverseweibull.h"
#include "distributions/continuous/dist_johnsonsb.h"
#include "distributions/continuous/dist_johnsonsu.h"
#include "distributions/continuous/dist_laplace.h"
#include "distributions/continuous/dist_logistic.h"
#include "distributions/continuous/dist_loglogistic.h"
#include "distributions/continuous/dist_lognormal.h"
#include "distributions/continuous/dist_normal.h"
#include "distributions/continuous/dist_pareto.h"
#include "distributions/continuous/dist_pearson5.h"
#include "distributions/continuous/dist_pearson6.h"
#include "distributions/continuous/dist_powerfunction.h"
#include "distributions/continuous/dist_rayleigh.h"
#include "distributions/continuous/dist_triangular.h"
#include "distributions/continuous/dist_uniform.h"
#include "distributions/continuous/dist_weibull.h"
#include "distributions/discrete/dist_binomial.h"
#include "distributions/discrete/dist_discreteuniform.h"
#include "distributions/discrete/dist_geometric.h"
#include "distributions/discrete/dist_hypergeometric.h"
#include "distributions/discrete/dist_logarithmic.h"
#include "distributions/discrete/dist_negativebinomial.h"
#include "distributions/discrete/dist_poisson.h"
#include "distributions/distlist.h"
#include "distributions/internal.h"

namespace {

constexpr int kFamilies = 32;

// Parameter name ids of the string table.
enum : unsigned {
  kNameMinimum = 135,
  kNameMaximum = 136,
  kNameMean = 137,
  kNameAlpha = 138,
  kNameBeta = 139,
  kNameN = 140,
  kNameP = 141,
  kNameLamda = 142,
  kNameM = 143,
  kNameK = 144,
  kNameMode = 145,
  kNameBigN = 146,
  kNameSample = 147,
  kNameTau = 148,
  kNameQ = 149,
  kNameMu = 150,
  kNameSigma = 151,
  kNameXi = 155,
  kNameDelta = 156,
  kNameGamma = 157,
  kNameTheta = 158,
  kNamePhi = 159,
  kNameNu = 160,
};

struct ParameterEntry {
  unsigned name;
  int type;
  double sample;
};

struct FamilyEntry {
  unsigned name;  // display name id
  int type;       // DistType
  int bounds;     // the catalogue's bound kind
  int count;      // number of parameters
  ParameterEntry parameters[4];
};

constexpr int R = kParameterReal;
constexpr int PR = kParameterPositiveReal;
constexpr int I = kParameterInteger;
constexpr int PI = kParameterPositiveInteger;
constexpr int PB = kParameterProbability;

// clang-format off
constexpr FamilyEntry kCatalogue[kFamilies] = {
    {3, 1, 2, 4, {{kNameMinimum, R, 0}, {kNameMaximum, R, 1}, {kNameP, PR, 1.5}, {kNameQ, PR, 3}}},
    {4, 2, 2, 2, {{kNameN, PI, 5}, {kNameP, PB, 0.5}}},
    {5, 2, 2, 2, {{kNameMinimum, I, 1}, {kNameMaximum, I, 6}}},
    {6, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameM, PI, 2}, {kNameBeta, PR, 5}}},
    {7, 1, 1, 2, {{kNameMinimum, R, 0}, {kNameBeta, PR, 1}}},
    {23, 1, 0, 2, {{kNameTau, R, 0}, {kNameBeta, PR, 1}}},
    {8, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 2}, {kNameBeta, PR, 1}}},
    {9, 2, 1, 1, {{kNameP, PB, 0.5}}},
    {10, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 1}, {kNameBeta, PR, 1}}},
    {11, 1, 0, 2, {{kNameAlpha, R, 0}, {kNameBeta, PR, 1}}},
    {22, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameP, PR, 2}, {kNameBeta, PR, 1}}},
    {12, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameMu, R, 0}, {kNameSigma, PR, 0.5}}},
    {13, 2, 2, 2, {{kNameK, PI, 3}, {kNameP, PB, 0.5}}},
    {14, 1, 0, 2, {{kNameMean, R, 0}, {kNameSigma, PR, 1}}},
    {15, 1, 1, 2, {{kNameMinimum, PR, 1}, {kNameAlpha, PR, 1}}},
    {16, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 4}, {kNameBeta, PR, 1}}},
    {17, 1, 1, 4, {{kNameMinimum, R, 0}, {kNameBeta, PR, 1}, {kNameP, PR, 6}, {kNameQ, PR, 9}}},
    {18, 2, 1, 1, {{kNameLamda, PR, 1}}},
    {19, 1, 2, 3, {{kNameMinimum, R, 1}, {kNameMaximum, R, 7}, {kNameMode, R, 3}}},
    {20, 1, 2, 2, {{kNameMinimum, R, 0}, {kNameMaximum, R, 1}}},
    {21, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 2}, {kNameBeta, PR, 1}}},
    {24, 1, 0, 2, {{kNameTau, R, 0}, {kNameBeta, PR, 1}}},
    {25, 1, 2, 4, {{kNameMinimum, R, 0}, {kNameLamda, PR, 1}, {kNameGamma, R, 1}, {kNameDelta, PR, 1}}},
    {26, 1, 0, 4, {{kNameXi, R, 0}, {kNameLamda, PR, 1}, {kNameGamma, R, 1}, {kNameDelta, PR, 2}}},
    {27, 1, 0, 2, {{kNameTheta, R, 0}, {kNamePhi, PR, 1}}},
    {28, 1, 1, 2, {{kNameMinimum, R, 0}, {kNameSigma, PR, 1}}},
    {29, 1, 1, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 2}, {kNameBeta, PR, 2}}},
    {30, 2, 1, 1, {{kNameTheta, PB, 0.5}}},
    {31, 2, 1, 3, {{kNameSample, PI, 10}, {kNameM, PI, 50}, {kNameBigN, PI, 100}}},
    {32, 1, 1, 2, {{kNameMinimum, R, 0}, {kNameNu, PR, 4}}},
    {33, 1, 2, 3, {{kNameMinimum, R, 0}, {kNameMaximum, R, 1}, {kNameAlpha, PR, 1.5}}},
    {34, 1, 0, 2, {{kNameTheta, R, 0}, {kNameLamda, PR, 1}}},
};
// clang-format on

bool InCatalogue(int index) { return index >= 0 && index < kFamilies; }

const ParameterEntry* FindParameter(int index, int k) {
  if (!InCatalogue(index)) return nullptr;
  const FamilyEntry& family = kCatalogue[index];
  if (k < 1 || k > family.count) return nullptr;
  return &family.parameters[k - 1];
}

template <class T>
Distribution* Make() {
  return new (std::nothrow) T();
}

}  // namespace

namespace brcdist {

int ParameterCount(int index) { return InCatalogue(index) ? kCatalogue[index].count : 0; }

Distribution* NewDistribution(int index) {
  try {
    // clang-format off
    switch (index) {
      case kDistBeta: return Make<DistBeta>();
      case kDistBinomial: return Make<DistBinomial>();
      case kDistDiscreteUniform: return Make<DistDiscreteUniform>();
      case kDistErlang: return Make<DistErlang>();
      case kDistExponential: return Make<DistExponential>();
      case kDistExtremeValueIA: return Make<DistExtremeValueIA>();
      case kDistGamma: return Make<DistGamma>();
      case kDistGeometric: return Make<DistGeometric>();
      case kDistInverseGaussian: return Make<DistInverseGaussian>();
      case kDistLogistic: return Make<DistLogistic>();
      case kDistLoglogistic: return Make<DistLoglogistic>();
      case kDistLognormal: return Make<DistLognormal>();
      case kDistNegativeBinomial: return Make<DistNegativeBinomial>();
      case kDistNormal: return Make<DistNormal>();
      case kDistPareto: return Make<DistPareto>();
      case kDistPearson5: return Make<DistPearson5>();
      case kDistPearson6: return Make<DistPearson6>();
      case kDistPoisson: return Make<DistPoisson>();
      case kDistTriangular: return Make<DistTriangular>();
      case kDistUniform: return Make<DistUniform>();
      case kDistWeibull: return Make<DistWeibull>();
      case kDistExtremeValueIB: return Make<DistExtremeValueIB>();
      case kDistJohnsonSB: return Make<DistJohnsonSB>();
      case kDistJohnsonSU: return Make<DistJohnsonSU>();
      case kDistLaplace: return Make<DistLaplace>();
      case kDistRayleigh: return Make<DistRayleigh>();
      case kDistInverseWeibull: return Make<DistInverseWeibull>();
      case kDistLogarithmic: return Make<DistLogarithmic>();
      case kDistHypergeometric: return Make<DistHypergeometric>();
      case kDistChisquared: return Make<DistChisquared>();
      case kDistPowerFunction: return Make<DistPowerFunction>();
      case kDistCauchy: return Make<DistCauchy>();
      default: return nullptr;
    }
    // clang-format on
  } catch (...) {
    return nullptr;
  }
}

void DeleteDistribution(Distribution* d) { delete d; }

}  // namespace brcdist

int MaxDistributionNumber() { return brcdist::InterfaceOpen() ? kFamilies : 0; }

Distribution* CreateDistribution(int index) {
  if (!brcdist::InterfaceOpen()) return nullptr;
  return brcdist::NewDistribution(index);
}

void DestroyDistribution(Distribution* d) {
  if (!brcdist::InterfaceOpen()) return;
  brcdist::DeleteDistribution(d);
}

char* DistributionName(char* buf, int index, int size) {
  if (!brcdist::InterfaceOpen()) return buf;
  if (!InCatalogue(index)) return nullptr;
  return brcdist::LoadText(kCatalogue[index].name, buf, size);
}

int DistributionIndex(const char* name) {
  if (!brcdist::InterfaceOpen() || name == nullptr) return -1;
  for (int i = 0; i < kFamilies; ++i) {
    char scratch[32] = {0};
    brcdist::LoadText(kCatalogue[i].name, scratch, 31);
    if (std::strcmp(scratch, name) == 0) return i;
  }
  return -1;
}

int DistributionParameterNumber(int index) {
  if (!brcdist::InterfaceOpen()) return 0;
  return brcdist::ParameterCount(index);
}

char* DistributionParameterName(int index, int k, char* buf, int size) {
  if (!brcdist::InterfaceOpen() || index == -1) return nullptr;
  if (buf == nullptr) return buf;
  if (size > 0) buf[0] = '\0';
  const ParameterEntry* parameter = FindParameter(index, k);
  if (parameter != nullptr) brcdist::LoadText(parameter->name, buf, size);
  return buf;
}

int DistributionParameterType(int index, int k) {
  if (!brcdist::InterfaceOpen()) return -1;
  const ParameterEntry* parameter = FindParameter(index, k);
  return parameter != nullptr ? parameter->type : kParameterNone;
}

double DistributionParameterSampleValue(int index, int k) {
  if (!brcdist::InterfaceOpen()) return 0.0;
  const ParameterEntry* parameter = FindParameter(index, k);
  return parameter != nullptr ? parameter->sample : 0.0;
}

int DistributionType(int index) {
  if (!brcdist::InterfaceOpen()) return -1;
  if (index == -1) return kDistContinuous;
  if (!InCatalogue(index)) return -1;
  return kCatalogue[index].type;
}

int DistributionBounds(int index) {
  if (!brcdist::InterfaceOpen() || !InCatalogue(index)) return 0;
  return kCatalogue[index].bounds;
}

DistributionList* CreateDistributionList() {
  if (!brcdist::InterfaceOpen()) return nullptr;
  try {
    return new (std::nothrow) DistributionList();
  } catch (...) {
    return nullptr;
  }
}

void DestroyDistributionList(DistributionList* list) {
  if (!brcdist::InterfaceOpen()) return;
  delete list;
}
