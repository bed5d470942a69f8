// The hostile parameter sets of every family, made when the tests run: the
// catalogue's sample values with one parameter (or all of them, or two)
// replaced by an extreme value, and the parameter sets seen failing in the
// field. Shared by the sweeps over every family (one source each, so that
// none of them takes long to compile).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/documents.h"

namespace hostile {

inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kTiny = std::numeric_limits<double>::denorm_min();
inline constexpr double kTwo31 = 2147483648.0;
// CalcError before a call: still there afterwards means the parameter test
// refused the call without running it.
inline constexpr int kUntouched = -424242;

using Params = std::array<double, 4>;

// A number with all its digits.
std::string Text(double v);
// "Name(p1, p2, ...)" with the family's parameters.
std::string Describe(int index, const Params& p);
// A new object of family `index` with the parameters p, marked estimated.
DistPtr Make(int index, const Params& p);
bool Discrete(int index);

// The parameter sets of a family: the sample values; each parameter in
// turn replaced by every extreme value (0, -1, the smallest subnormal, the
// smallest normal double, the largest double and its negative, 2^31, 1e15,
// -1e15, NaN and both infinities); every parameter at once set to one of
// them; the sets seen failing in the field; and, `withPairs`, every two
// parameters set together to the smallest normal double, the largest
// double, 2^31 or 1e15.
std::vector<Params> ParameterSets(int index, bool withPairs = false);

// Checks the outcome of one guarded call: a failure carries an id with a
// text. Answers true when the call succeeded (CalcError 0); a call refused
// by the parameter test (CalcError still kUntouched) answers false.
bool Succeeded(Distribution* d, const std::string& where);

// Every catalogue index, and the test names by index.
std::vector<int> AllFamilies();
std::string FamilyName(const ::testing::TestParamInfo<int>& info);

}  // namespace hostile
