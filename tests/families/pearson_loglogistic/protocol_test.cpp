// Every operation of the three families ends, with a result or a failure
// id, while the numerical library answers only its neutral values (its
// handshake closed): no search may wait for a sign change that never comes.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "numerics/brcmath.h"
#include "support.h"

namespace {

class ClosedNumerics : public ::testing::Test {
 protected:
  void SetUp() override { OpenBrcmathInterface(GUID{}); }
  void TearDown() override { ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1); }
};

TEST_F(ClosedNumerics, EveryOperationEnds) {
  DocPtr doc = NewDoc({2, 3, 5, 8, 13, 21});
  const std::vector<std::vector<double>> laws = {
      {kDistPearson5, 1, 3, 2, 0}, {kDistPearson6, 1, 2, 3, 5}, {kDistLoglogistic, 1, 5, 2, 0}};
  for (const auto& law : laws) {
    const int index = static_cast<int>(law[0]);
    DistPtr d = NewDist(index);
    d->Mom(doc.get());
    EXPECT_NE(d->EstimateDone(), d->CalcError() != 0) << index;
    d->Mle(doc.get());
    EXPECT_NE(d->EstimateDone(), d->CalcError() != 0) << index;
    d->MomBound(doc.get(), 1.0);
    EXPECT_NE(d->EstimateDone(), d->CalcError() != 0) << index;
    d->MleBound(doc.get(), 1.0);
    EXPECT_NE(d->EstimateDone(), d->CalcError() != 0) << index;
    d = NewDist(index, law[1], law[2], law[3], law[4]);
    d->ProbToPoint(0.3, kFunctionCumulative);
    d->ProbToPoint(0.3, kFunctionUpperTail);
    d->PointToProb(4, kFunctionCumulative);
    double m[4];
    d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]);
    d->CalculateParameters(m[0], m[1], m[2], m[3], 3, false);
    d->CalculateParameters(m[0], m[1], m[2], m[3], 2, true);
  }
}

}  // namespace
