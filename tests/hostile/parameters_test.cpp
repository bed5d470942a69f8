// Hostile parameters seen in the field: densities at the smallest double,
// a viewer edit that leaves no member of the family. The sweeps over every
// family and every hostile parameter set are in the family_*_test sources.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "distributions/brcdist.h"
#include "tests/hostile/parameter_sets.h"

namespace {

using namespace hostile;

TEST(HostileParameters, DensitiesAtTheSmallestDouble) {
  // The catalogue's Inverse Gaussian (0, 1, 1) at the smallest double, and a
  // Normal with the smallest double as its deviation.
  DistPtr ig = Make(kDistInverseGaussian, {0, 1, 1, 0});
  ig->CalcError(kUntouched);
  const double f = ig->PointToProb(kTiny, kFunctionDensity);
  EXPECT_EQ(ig->CalcError(), 0);
  EXPECT_EQ(f, 0.0);
  DistPtr normal = Make(kDistNormal, {0, kTiny, 0, 0});
  for (double x : {0.0, kTiny, 1.0}) {
    normal->CalcError(kUntouched);
    const double v = normal->PointToProb(x, kFunctionDensity);
    EXPECT_TRUE(std::isfinite(v) || normal->CalcError() > 0) << x << ": " << v;
    EXPECT_FALSE(std::isnan(v)) << x;
  }
  // Far from the mean the density is 0.
  normal->CalcError(kUntouched);
  EXPECT_EQ(normal->PointToProb(1.0, kFunctionDensity), 0.0);
}

TEST(HostileParameters, ViewerEditThatLeavesNoMemberIsRefused) {
  DistPtr d = Make(kDistExponential, {0, 1, 0, 0});
  EXPECT_EQ(d->CalculateParameters(0, 0, 0, 0, 1, false), 0);
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_EQ(d->P2(), 1.0);
}

}  // namespace
