// The catalogue of the distribution families (kDistributionCount of them, 32
// today), answered by index, and the
// factory and destroy functions of the library's objects. Every function
// answers its neutral value while the library's handshake flag is clear.
#pragma once

#include "platform/api.h"

class Distribution;
class DistributionList;

// Distribution indices (the same in every deliverable).
enum DistributionNumber : int {
  kDistBeta = 0,
  kDistBinomial = 1,
  kDistDiscreteUniform = 2,
  kDistErlang = 3,
  kDistExponential = 4,
  kDistExtremeValueIA = 5,
  kDistGamma = 6,
  kDistGeometric = 7,
  kDistInverseGaussian = 8,
  kDistLogistic = 9,
  kDistLoglogistic = 10,
  kDistLognormal = 11,
  kDistNegativeBinomial = 12,
  kDistNormal = 13,
  kDistPareto = 14,
  kDistPearson5 = 15,
  kDistPearson6 = 16,
  kDistPoisson = 17,
  kDistTriangular = 18,
  kDistUniform = 19,
  kDistWeibull = 20,
  kDistExtremeValueIB = 21,
  kDistJohnsonSB = 22,
  kDistJohnsonSU = 23,
  kDistLaplace = 24,
  kDistRayleigh = 25,
  kDistInverseWeibull = 26,
  kDistLogarithmic = 27,
  kDistHypergeometric = 28,
  kDistChisquared = 29,
  kDistPowerFunction = 30,
  kDistCauchy = 31,
  // The number of families: a new family takes the index before this one.
  kDistributionCount
};

// The kind of value a parameter takes (DistributionParameterType).
enum ParameterType : int {
  kParameterReal = 0,
  kParameterPositiveReal = 1,
  kParameterInteger = 2,
  kParameterPositiveInteger = 3,
  kParameterProbability = 4,
  kParameterNone = 6,
};

// 32 (0 while the flag is clear).
ORV_EXPORT int MaxDistributionNumber();
// A new object of the family of `index`; null outside 0-31 or when memory
// runs out.
ORV_EXPORT Distribution* CreateDistribution(int index);
// Deletes d through its virtual destructor; nothing for null.
ORV_EXPORT void DestroyDistribution(Distribution* d);
// Loads the display name of `index` into buf (capacity size) and returns
// buf; null for an index outside 0-31 (buf untouched).
ORV_EXPORT char* DistributionName(char* buf, int index, int size);
// The index whose display name equals `name` exactly; -1 when none.
ORV_EXPORT int DistributionIndex(const char* name);
// Number of parameters (1-4); 0 outside 0-31.
ORV_EXPORT int DistributionParameterNumber(int index);
// The name of parameter k (1-based) into buf (empty text for an index or k
// outside the catalogue); null for index -1.
ORV_EXPORT char* DistributionParameterName(int index, int k, char* buf, int size);
// ParameterType of parameter k; 6 for no such parameter.
ORV_EXPORT int DistributionParameterType(int index, int k);
// The example value of parameter k; 0.0 for anything else.
ORV_EXPORT double DistributionParameterSampleValue(int index, int k);
// 2 for the discrete indices, 1 for every other index from -1 to 31; -1
// outside -1..31.
ORV_EXPORT int DistributionType(int index);
// The catalogue's bound kind (differs from the object's Bound() for
// Binomial, Negative Binomial and Hypergeometric); 0 outside 0-31.
ORV_EXPORT int DistributionBounds(int index);
// A new empty list; null when memory runs out.
ORV_EXPORT DistributionList* CreateDistributionList();
// Deletes the list and every member; nothing for null.
ORV_EXPORT void DestroyDistributionList(DistributionList* list);
