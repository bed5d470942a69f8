// The parameter fields of the dialogs that let the user pick a distribution
// and type its parameters (Input Generate, the utilities): what a field
// shows for a family's sample value, and its exchange on OK by the kind of
// the parameter (ParameterType of distributions/catalogue.h).
#pragma once

#include <memory>
#include <string>

class Distribution;
class FieldExchange;
class rannum;

// The texts of such a dialog's fields when OK is pressed.
struct DistributionFields {
  std::string name, stream, points;
  std::string parameters[4];
  int generator = -1;           // the generator list's position
  int types[4] = {6, 6, 6, 6};  // the parameters' kinds; 6 none
};

// Whether a parameter of this kind exists (6 and -1 name none).
bool ParameterShown(int type);

// Whether a parameter of this kind holds a whole number.
bool IntegerParameter(int type);

// The text of parameter k (1-4) of distribution `index` in a new field: the
// sample value, truncated to an integer for the integer kinds, otherwise
// with 2 significant digits; empty when the family has no such parameter.
std::string ParameterFieldText(int index, int k);

// Reads one parameter field by its kind: a real into `real`, from the
// largest negative to the largest positive double (kind 0), from the
// smallest normalised double (kind 1), or strictly inside (0, 1) as the
// doubles allow (kind 4); an integer into `integer`, any int (kind 2) or
// from 1 (kind 3). Nothing for a missing parameter. False once the
// exchange has failed.
bool ExchangeParameter(FieldExchange& exchange, int field, int type, const std::string& text, double& real,
                       int& integer);

// Sets P1-P4 of `d`, a member of family `index`: the integer value for the
// integer kinds, the real value otherwise (also for missing parameters).
void SetParameters(Distribution& d, int index, const double real[4], const int integer[4]);

// Owning pointers of a distribution and a generator made by the libraries.
struct DistributionDeleter {
  void operator()(Distribution* d) const;
};
struct RannumDeleter {
  void operator()(rannum* r) const;
};
using OwnedDistribution = std::unique_ptr<Distribution, DistributionDeleter>;
using OwnedRannum = std::unique_ptr<rannum, RannumDeleter>;

// The generator at `position` of a generator list: 1 the shuffled generator
// (kind 7, streams 0-999 as given); any other position the PMM LCG (kind
// 0), whose 100 streams take `stream` less 100 as often as it exceeds 99.
// Null when it cannot be made.
OwnedRannum CreateChosenGenerator(int position, int& stream);
