// Hostile parameters, the quantiles: ProbToPoint of both kinds over p in
// and out of [0, 1]. A success is a number, monotone in p, and keeps the
// relations with the same distribution's own functions: its distribution
// function reaches p there (or jumps past it there), and the point lies
// within the bounds the mean and standard deviation set; a failure carries
// a message id with a text.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "distributions/brcdist.h"
#include "tests/hostile/parameter_sets.h"
#include "tests/support/quantile_relation.h"

namespace {

using namespace hostile;

class FamilyQuantiles : public ::testing::TestWithParam<int> {};

TEST_P(FamilyQuantiles, QuantilesAreMonotoneAndKeepTheRelations) {
  const int index = GetParam();
  const double inside[] = {0.0,  1e-300, 1e-10, 0.01, 0.25,     0.5,
                           0.75, 0.99,   1.0 - 1e-10, 1.0 - DBL_EPSILON / 2, 1.0};
  const double outside[] = {kNan, -1.0, 2.0, -kInf, kInf};
  for (const Params& p : ParameterSets(index, true)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    QuantileRelations relations(*d);
    for (int kind = 1; kind <= 2; ++kind) {
      double last = kind == 1 ? -DBL_MAX : DBL_MAX;
      double lastP = 0.0;
      for (double prob : inside) {
        const std::string at = where + " kind " + std::to_string(kind) + " p " + Text(prob);
        d->CalcError(kUntouched);
        const double x = d->ProbToPoint(prob, kind);
        EXPECT_TRUE(std::isfinite(x)) << at << " point " << x;
        if (!Succeeded(d.get(), at) || !std::isfinite(x)) continue;
        if (kind == 1) {
          EXPECT_GE(x, last) << at << ": quantile falls from " << last << " at p " << Text(lastP);
        } else {
          EXPECT_LE(x, last) << at << ": upper quantile rises from " << last << " at p "
                             << Text(lastP);
        }
        last = x;
        lastP = prob;
        if (prob > 0.0 && prob < 1.0) {
          const std::string broken = relations.Contradiction(prob, kind, x);
          EXPECT_TRUE(broken.empty()) << at << ": " << broken;
        }
      }
      for (double prob : outside) {
        const std::string at = where + " kind " + std::to_string(kind) + " p " + Text(prob);
        d->CalcError(kUntouched);
        const double x = d->ProbToPoint(prob, kind);
        Succeeded(d.get(), at);
        EXPECT_TRUE(std::isfinite(x)) << at << " point " << x;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyQuantiles, ::testing::ValuesIn(AllFamilies()),
                         FamilyName);

}  // namespace
