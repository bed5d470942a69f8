// The extreme value families at extreme parameters and small tail
// probabilities: the quantile of a small upper tail comes from the family's
// upper-tail form with the caller's p itself, not from 1 - p.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"
#include "tests/support/function_shape.h"

namespace {

TEST(ExtremeParameters, SmallTailsUseTheirOwnForms) {
  DistPtr ib = NewDist(kDistExtremeValueIB, 0, 1);
  DistPtr ia = NewDist(kDistExtremeValueIA, 0, 1);
  for (double p : {1e-17, 1e-20, 1e-100, 1e-300}) {
    const double w = std::log(-std::log(p));  // ln ln(1 / p)
    // Extreme value IB: upper tail exp(-exp(z)), so tau + beta ln ln(1 / p).
    EXPECT_NEAR(ib->ProbToPoint(p, kFunctionUpperTail), w, 1e-14 * std::fabs(w)) << p;
    // Extreme value IA: distribution function exp(-exp(-z)), so its lower
    // tail p is at -ln ln(1 / p), and its upper tail p at -ln(-ln(1 - p)),
    // about -ln p.
    EXPECT_NEAR(ia->ProbToPoint(p, kFunctionCumulative), -w, 1e-14 * std::fabs(w)) << p;
    EXPECT_NEAR(ia->ProbToPoint(p, kFunctionUpperTail), -std::log(p), 1e-14 * -std::log(p)) << p;
    EXPECT_NEAR(ib->ProbToPoint(p, kFunctionCumulative), std::log(p), 1e-14 * -std::log(p)) << p;
  }
  EXPECT_NEAR(ib->ProbToPoint(1e-20, kFunctionUpperTail), 3.829764718801947, 1e-14);
  EXPECT_EQ(ib->CalcError(), 0);
  EXPECT_EQ(ia->CalcError(), 0);
}

TEST(ExtremeParameters, ExtremeValueFunctionsKeepTheirShape) {
  const std::vector<double> points = {-1e300, -1e15, -10.0, -1.0, 0.0, 5e-12, 1.0, 3.0, 10.0,
                                      1e15, 1e300};
  for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
    for (double v : ExtremeParameterValues()) {
      for (const std::vector<double>& params :
           std::vector<std::vector<double>>{{0, v}, {v, 1}, {-v, 2}}) {
        DistPtr d = NewDist(index, params[0], params[1]);
        ExpectProbabilityShape(d.get(), points,
                               ParameterLabel(index == kDistExtremeValueIA ? "Extreme value IA"
                                                                           : "Extreme value IB",
                                              params));
      }
    }
  }
}

}  // namespace
