// The catalogue of the families and the factory and destroy functions.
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
#include "distributions/family_table.h"
#include "distributions/internal.h"

namespace {

// Display name ids of the string table.
enum : unsigned {
  // The title ids do not run in the order of the distribution indices: Loglogistic is index 10
  // with title 22, Lognormal index 11 with title 12. An id therefore has to be read from the
  // family's catalogue row and cannot be computed from the index.
  kTitleBeta = 3,
  kTitleBinomial = 4,
  kTitleDiscreteUniform = 5,
  kTitleErlang = 6,
  kTitleExponential = 7,
  kTitleExtremeValueIA = 23,
  kTitleGamma = 8,
  kTitleGeometric = 9,
  kTitleInverseGaussian = 10,
  kTitleLogistic = 11,
  kTitleLoglogistic = 22,
  kTitleLognormal = 12,
  kTitleNegativeBinomial = 13,
  kTitleNormal = 14,
  kTitlePareto = 15,
  kTitlePearson5 = 16,
  kTitlePearson6 = 17,
  kTitlePoisson = 18,
  kTitleTriangular = 19,
  kTitleUniform = 20,
  kTitleWeibull = 21,
  kTitleExtremeValueIB = 24,
  kTitleJohnsonSB = 25,
  kTitleJohnsonSU = 26,
  kTitleLaplace = 27,
  kTitleRayleigh = 28,
  kTitleInverseWeibull = 29,
  kTitleLogarithmic = 30,
  kTitleHypergeometric = 31,
  kTitleChisquared = 32,
  kTitlePowerFunction = 33,
  kTitleCauchy = 34,
};

// Parameter name ids of the string table.
enum : unsigned {
  // One id serves every family that shows the same parameter name: kNameMinimum stands in the
  // Beta, Gamma and Uniform rows alike. Changing the text behind an id thus renames that parameter
  // in all of them.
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

// One parameter as the catalogue lists it; `type` holds a ParameterType value. An entry left out
// of a row is zero-filled, and its type 0 equals kParameterReal, so an unused entry cannot be told
// from a real one by its contents, just by the family's count.
struct ParameterEntry {
  unsigned name;
  int type;
  double sample;
};

// The rows of kCatalogue are aggregates, so the order of these fields is the order of the values
// in each row; moving a field means rewriting all the rows.
struct FamilyEntry {
  unsigned name;  // display name id
  DistType type;
  BoundType bounds;  // the catalogue's bound kind
  // Written by hand beside the parameter list and must equal its length. A larger number would let
  // FindParameter hand out zero-filled entries, a smaller one would hide the last parameters.
  int count;         // number of parameters
  // Room for four parameters, the number Beta, Pearson 6 and the two Johnson families need. A
  // family with a fifth needs a larger array here.
  ParameterEntry parameters[4];
};

// Short names that keep each catalogue row on one line. In this file PI is the positive-integer
// kind, not the circle constant.
constexpr int R = kParameterReal;
constexpr int PR = kParameterPositiveReal;
constexpr int I = kParameterInteger;
constexpr int PI = kParameterPositiveInteger;
constexpr int PB = kParameterProbability;

// clang-format off
constexpr brcdist::FamilyTable<FamilyEntry> kCatalogue = brcdist::ByFamily<FamilyEntry>({
    {kDistBeta, {kTitleBeta, kDistContinuous, kBoundBoth, 4, {{kNameMinimum, R, 0}, {kNameMaximum, R, 1}, {kNameP, PR, 1.5}, {kNameQ, PR, 3}}}},
    {kDistBinomial, {kTitleBinomial, kDistDiscrete, kBoundBoth, 2, {{kNameN, PI, 5}, {kNameP, PB, 0.5}}}},
    {kDistDiscreteUniform, {kTitleDiscreteUniform, kDistDiscrete, kBoundBoth, 2, {{kNameMinimum, I, 1}, {kNameMaximum, I, 6}}}},
    {kDistErlang, {kTitleErlang, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameM, PI, 2}, {kNameBeta, PR, 5}}}},
    {kDistExponential, {kTitleExponential, kDistContinuous, kBoundLower, 2, {{kNameMinimum, R, 0}, {kNameBeta, PR, 1}}}},
    {kDistExtremeValueIA, {kTitleExtremeValueIA, kDistContinuous, kBoundNone, 2, {{kNameTau, R, 0}, {kNameBeta, PR, 1}}}},
    {kDistGamma, {kTitleGamma, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 2}, {kNameBeta, PR, 1}}}},
    {kDistGeometric, {kTitleGeometric, kDistDiscrete, kBoundLower, 1, {{kNameP, PB, 0.5}}}},
    {kDistInverseGaussian, {kTitleInverseGaussian, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 1}, {kNameBeta, PR, 1}}}},
    {kDistLogistic, {kTitleLogistic, kDistContinuous, kBoundNone, 2, {{kNameAlpha, R, 0}, {kNameBeta, PR, 1}}}},
    {kDistLoglogistic, {kTitleLoglogistic, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameP, PR, 2}, {kNameBeta, PR, 1}}}},
    {kDistLognormal, {kTitleLognormal, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameMu, R, 0}, {kNameSigma, PR, 0.5}}}},
    {kDistNegativeBinomial, {kTitleNegativeBinomial, kDistDiscrete, kBoundBoth, 2, {{kNameK, PI, 3}, {kNameP, PB, 0.5}}}},
    {kDistNormal, {kTitleNormal, kDistContinuous, kBoundNone, 2, {{kNameMean, R, 0}, {kNameSigma, PR, 1}}}},
    {kDistPareto, {kTitlePareto, kDistContinuous, kBoundLower, 2, {{kNameMinimum, PR, 1}, {kNameAlpha, PR, 1}}}},
    {kDistPearson5, {kTitlePearson5, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 4}, {kNameBeta, PR, 1}}}},
    {kDistPearson6, {kTitlePearson6, kDistContinuous, kBoundLower, 4, {{kNameMinimum, R, 0}, {kNameBeta, PR, 1}, {kNameP, PR, 6}, {kNameQ, PR, 9}}}},
    {kDistPoisson, {kTitlePoisson, kDistDiscrete, kBoundLower, 1, {{kNameLamda, PR, 1}}}},
    {kDistTriangular, {kTitleTriangular, kDistContinuous, kBoundBoth, 3, {{kNameMinimum, R, 1}, {kNameMaximum, R, 7}, {kNameMode, R, 3}}}},
    {kDistUniform, {kTitleUniform, kDistContinuous, kBoundBoth, 2, {{kNameMinimum, R, 0}, {kNameMaximum, R, 1}}}},
    {kDistWeibull, {kTitleWeibull, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 2}, {kNameBeta, PR, 1}}}},
    {kDistExtremeValueIB, {kTitleExtremeValueIB, kDistContinuous, kBoundNone, 2, {{kNameTau, R, 0}, {kNameBeta, PR, 1}}}},
    {kDistJohnsonSB, {kTitleJohnsonSB, kDistContinuous, kBoundBoth, 4, {{kNameMinimum, R, 0}, {kNameLamda, PR, 1}, {kNameGamma, R, 1}, {kNameDelta, PR, 1}}}},
    {kDistJohnsonSU, {kTitleJohnsonSU, kDistContinuous, kBoundNone, 4, {{kNameXi, R, 0}, {kNameLamda, PR, 1}, {kNameGamma, R, 1}, {kNameDelta, PR, 2}}}},
    {kDistLaplace, {kTitleLaplace, kDistContinuous, kBoundNone, 2, {{kNameTheta, R, 0}, {kNamePhi, PR, 1}}}},
    {kDistRayleigh, {kTitleRayleigh, kDistContinuous, kBoundLower, 2, {{kNameMinimum, R, 0}, {kNameSigma, PR, 1}}}},
    {kDistInverseWeibull, {kTitleInverseWeibull, kDistContinuous, kBoundLower, 3, {{kNameMinimum, R, 0}, {kNameAlpha, PR, 2}, {kNameBeta, PR, 2}}}},
    {kDistLogarithmic, {kTitleLogarithmic, kDistDiscrete, kBoundLower, 1, {{kNameTheta, PB, 0.5}}}},
    {kDistHypergeometric, {kTitleHypergeometric, kDistDiscrete, kBoundLower, 3, {{kNameSample, PI, 10}, {kNameM, PI, 50}, {kNameBigN, PI, 100}}}},
    {kDistChisquared, {kTitleChisquared, kDistContinuous, kBoundLower, 2, {{kNameMinimum, R, 0}, {kNameNu, PR, 4}}}},
    {kDistPowerFunction, {kTitlePowerFunction, kDistContinuous, kBoundBoth, 3, {{kNameMinimum, R, 0}, {kNameMaximum, R, 1}, {kNameAlpha, PR, 1.5}}}},
    {kDistCauchy, {kTitleCauchy, kDistContinuous, kBoundNone, 2, {{kNameTheta, R, 0}, {kNameLamda, PR, 1}}}},
});
// clang-format on

bool InCatalogue(int index) { return index >= 0 && index < kDistributionCount; }

// Checks k against the family's own count, not the array's size of 4. For Poisson (index 17, count
// 1), k = 1 gives parameters[0] and k = 2 gives null although the array has room. The result
// points into the constant table, so callers must not free it, and they have to test it for null.
const ParameterEntry* FindParameter(int index, int k) {
  if (!InCatalogue(index)) return nullptr;
  const FamilyEntry& family = kCatalogue[index];
  if (k < 1 || k > family.count) return nullptr;
  return &family.parameters[k - 1];
}

// Wraps a constructor, whose address cannot be taken, in a plain function. Every instantiation has
// the same signature, so all the families fit one table of pointers.
template <class T>
Distribution* Make() {
  // The nothrow form turns a failed allocation of the object itself into null; an exception thrown
  // by the family's constructor still passes through and is caught in NewDistribution.
  return new (std::nothrow) T();
}

// A new object of each family (null when memory runs out).
using Maker = Distribution* (*)();
// Keyed by the same distribution numbers as kCatalogue. A new family needs a row in both tables,
// or its description and its object would not go together.
constexpr brcdist::FamilyTable<Maker> kFactory = brcdist::ByFamily<Maker>({
    {kDistBeta, Make<DistBeta>},
    {kDistBinomial, Make<DistBinomial>},
    {kDistDiscreteUniform, Make<DistDiscreteUniform>},
    {kDistErlang, Make<DistErlang>},
    {kDistExponential, Make<DistExponential>},
    {kDistExtremeValueIA, Make<DistExtremeValueIA>},
    {kDistGamma, Make<DistGamma>},
    {kDistGeometric, Make<DistGeometric>},
    {kDistInverseGaussian, Make<DistInverseGaussian>},
    {kDistLogistic, Make<DistLogistic>},
    {kDistLoglogistic, Make<DistLoglogistic>},
    {kDistLognormal, Make<DistLognormal>},
    {kDistNegativeBinomial, Make<DistNegativeBinomial>},
    {kDistNormal, Make<DistNormal>},
    {kDistPareto, Make<DistPareto>},
    {kDistPearson5, Make<DistPearson5>},
    {kDistPearson6, Make<DistPearson6>},
    {kDistPoisson, Make<DistPoisson>},
    {kDistTriangular, Make<DistTriangular>},
    {kDistUniform, Make<DistUniform>},
    {kDistWeibull, Make<DistWeibull>},
    {kDistExtremeValueIB, Make<DistExtremeValueIB>},
    {kDistJohnsonSB, Make<DistJohnsonSB>},
    {kDistJohnsonSU, Make<DistJohnsonSU>},
    {kDistLaplace, Make<DistLaplace>},
    {kDistRayleigh, Make<DistRayleigh>},
    {kDistInverseWeibull, Make<DistInverseWeibull>},
    {kDistLogarithmic, Make<DistLogarithmic>},
    {kDistHypergeometric, Make<DistHypergeometric>},
    {kDistChisquared, Make<DistChisquared>},
    {kDistPowerFunction, Make<DistPowerFunction>},
    {kDistCauchy, Make<DistCauchy>},
});

}  // namespace

namespace brcdist {

// The functions of this namespace do not test the handshake flag. The exported functions below
// test it first and then call these or read the tables themselves.
int ParameterCount(int index) { return InCatalogue(index) ? kCatalogue[index].count : 0; }

// A bad index and a bad k get the same answer, since FindParameter returns null for both.
int ParameterType(int index, int k) {
  const ParameterEntry* parameter = FindParameter(index, k);
  return parameter != nullptr ? parameter->type : kParameterNone;
}

// Null can mean an index out of range, no memory or a constructor that threw; the caller cannot
// tell which. The index is checked first because it selects the function pointer to call.
Distribution* NewDistribution(int index) {
  if (!InCatalogue(index)) return nullptr;
  try {
    return kFactory[index]();
  } catch (...) {
    // Catches whatever a constructor throws, so that creating an object fails by a null result and
    // not by an exception in the caller.
    return nullptr;
  }
}

// 0 is free to mean "no such family", as the title ids start at 3.
unsigned DisplayNameId(int index) { return InCatalogue(index) ? kCatalogue[index].name : 0; }

// Keeps the delete in the same library as the new in Make, so the memory returns to the heap it
// came from.
void DeleteDistribution(Distribution* d) { delete d; }

}  // namespace brcdist

// With the flag clear the answer 0 makes a caller's loop over the indices run no turns.
int MaxDistributionNumber() { return brcdist::InterfaceOpen() ? kDistributionCount : 0; }

Distribution* CreateDistribution(int index) {
  if (!brcdist::InterfaceOpen()) return nullptr;
  return brcdist::NewDistribution(index);
}

// With the flag clear the object stays allocated and still belongs to the caller. Objects have to
// be destroyed before a handshake with another id clears the flag.
void DestroyDistribution(Distribution* d) {
  if (!brcdist::InterfaceOpen()) return;
  brcdist::DeleteDistribution(d);
}

// The two refusals differ: a clear flag returns buf as it came, a bad index returns null. A result
// that is not null is therefore no proof that a name was loaded.
char* DistributionName(char* buf, int index, int size) {
  if (!brcdist::InterfaceOpen()) return buf;
  if (!InCatalogue(index)) return nullptr;
  return brcdist::LoadText(kCatalogue[index].name, buf, size);
}

// The inverse of DistributionName: loads the titles one after another and compares each with
// `name`, case included. The lowest matching index wins. The text must be the one the string table
// holds, so an index is the steadier key to store.
int DistributionIndex(const char* name) {
  if (!brcdist::InterfaceOpen() || name == nullptr) return -1;
  for (int i = 0; i < kDistributionCount; ++i) {
    // Cleared anew on each turn, so a load that writes nothing leaves empty text and not the
    // previous family's title. The capacity passed is 31 of the 32 bytes, which keeps the last
    // byte zero and the text terminated for strcmp.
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
  // Index -1 is refused here, before buf is touched. Other indices outside the catalogue, such as
  // -2 or 32, go on and yield empty text.
  if (!brcdist::InterfaceOpen() || index == -1) return nullptr;
  if (buf == nullptr) return buf;
  // Emptied before the lookup, so that an unknown parameter (Beta with k = 5, say) leaves empty
  // text instead of the buffer's old contents. A size of 0 has no room even for the terminator.
  if (size > 0) buf[0] = '\0';
  const ParameterEntry* parameter = FindParameter(index, k);
  if (parameter != nullptr) brcdist::LoadText(parameter->name, buf, size);
  return buf;
}

// Two different refusals: -1 says that the flag is clear, kParameterNone that the index or k names
// no parameter.
int DistributionParameterType(int index, int k) {
  if (!brcdist::InterfaceOpen()) return -1;
  return brcdist::ParameterType(index, k);
}

// 0.0 is also a genuine sample value, as for Beta's minimum (index 0, k = 1). To tell it from a
// missing parameter, ask for the type or the parameter count.
double DistributionParameterSampleValue(int index, int k) {
  if (!brcdist::InterfaceOpen()) return 0.0;
  const ParameterEntry* parameter = FindParameter(index, k);
  return parameter != nullptr ? parameter->sample : 0.0;
}

int DistributionType(int index) {
  if (!brcdist::InterfaceOpen()) return -1;
  // Has to come before the catalogue check, which would turn -1 away. Here -1 is an accepted index
  // that counts as continuous, while the same number as a result means failure.
  if (index == -1) return kDistContinuous;
  if (!InCatalogue(index)) return -1;
  return kCatalogue[index].type;
}

// Answered from the table alone, without making an object of the family.
int DistributionBounds(int index) {
  if (!brcdist::InterfaceOpen() || !InCatalogue(index)) return 0;
  return kCatalogue[index].bounds;
}

// Fails the same way as NewDistribution: the nothrow new covers the list's own memory, the catch
// whatever its constructor throws.
DistributionList* CreateDistributionList() {
  if (!brcdist::InterfaceOpen()) return nullptr;
  try {
    return new (std::nothrow) DistributionList();
  } catch (...) {
    return nullptr;
  }
}

// Like DestroyDistribution, frees nothing while the flag is clear, so the list and its members
// stay allocated.
void DestroyDistributionList(DistributionList* list) {
  if (!brcdist::InterfaceOpen()) return;
  delete list;
}
