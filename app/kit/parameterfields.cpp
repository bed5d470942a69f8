/*
 * Turns a family's parameter kinds into field texts, range checks and calls on a distribution, and
 * wraps library objects in owning pointers. The kind from the catalogue decides throughout whether
 * a parameter travels as an int or a double.
 */
#include "app/kit/parameterfields.h"

#include <climits>
#include <cmath>

#include "app/kit/fieldexchange.h"
#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "platform/realtext.h"
#include "random/rannum.h"

bool ParameterShown(int type) { return type != kParameterNone && type != -1; }

bool IntegerParameter(int type) { return type == kParameterInteger || type == kParameterPositiveInteger; }

std::string ParameterFieldText(int index, int k) {
  const int type = DistributionParameterType(index, k);
  if (!ParameterShown(type)) return std::string();
  const double sample = DistributionParameterSampleValue(index, k);
  // Truncation goes toward zero: 2.9 shows "2" and -2.9 shows "-2".
  if (IntegerParameter(type)) return std::to_string(static_cast<long long>(std::trunc(sample)));
  return RealText(sample, 2);
}

bool ExchangeParameter(FieldExchange& exchange, int field, int type, const std::string& text, double& real,
                       int& integer) {
  constexpr double kLargest = 1.7976931348623157e308;
  constexpr double kSmallest = 2.2250738585072014e-308;
  switch (type) {
    case kParameterReal: return exchange.Real(field, text, real, -kLargest, kLargest);
    case kParameterPositiveReal: return exchange.Real(field, text, real, kSmallest, kLargest);
    // Passing the full int range makes an overflowing text fail with the range prompt, not the
    // plain integer one.
    case kParameterInteger: return exchange.Integer(field, text, integer, INT_MIN, INT_MAX);
    case kParameterPositiveInteger: return exchange.Integer(field, text, integer, 1, INT_MAX);
    case kParameterProbability: return exchange.Real(field, text, real, kSmallest, 0.9999999999999998);
    // Reads nothing, but still answers false after an earlier failure, so a chain of calls stops.
    default: return !exchange.Failed();
  }
}

void SetParameters(Distribution& d, int index, const double real[4], const int integer[4]) {
  double value[4];
  for (int k = 0; k < 4; ++k) {
    // k counts from 0 here, the catalogue from 1.
    value[k] = IntegerParameter(DistributionParameterType(index, k + 1)) ? static_cast<double>(integer[k]) : real[k];
  }
  d.P1(value[0]);
  d.P2(value[1]);
  d.P3(value[2]);
  d.P4(value[3]);
}

void DistributionDeleter::operator()(Distribution* d) const { DestroyDistribution(d); }
void RannumDeleter::operator()(rannum* r) const { DestroyRannum(r); }

// Reduces the caller's own stream variable for kind 0: 250 becomes 50 and 100 becomes 0.
OwnedRannum CreateChosenGenerator(int position, int& stream) {
  if (position == 1) return OwnedRannum(CreateRannum(7));
  while (stream > 99) stream -= 100;
  return OwnedRannum(CreateRannum(0));
}
