// PointsToProbs: a batch of points gives, bit for bit, the values and the
// error state of the single PointToProb calls, for every family of the
// catalogue, for the continuous families at members across the regions of
// their special functions (also with single calls of another member in
// between), and through a fault met part-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support.h"

namespace {

std::uint64_t Bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Points across the family's display range and far beyond it on both sides,
// the ends of the range and of the support, and the infinities.
std::vector<double> PointsAround(Distribution& d) {
  double lo = 0.0;
  double hi = 0.0;
  d.DisplayLimits(&lo, &hi);
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) {
    lo = -10.0;
    hi = 10.0;
  }
  const double width = hi - lo;
  std::vector<double> x;
  for (int i = 0; i <= 120; ++i) x.push_back(lo - width + i * (3.0 * width / 120.0));
  const double special[] = {lo,    hi,     d.P1(),    d.P2(), std::floor(lo),
                            -1e300, 1e300, -INFINITY, INFINITY};
  for (double t : special) {
    x.push_back(t);
  }
  return x;
}

// The single calls and the batch from the same starting error state.
void ExpectBatchEqualsSingles(Distribution& d, const std::vector<double>& x, const char* what) {
  const int n = static_cast<int>(x.size());
  for (int kind : {0, 1, 2, 5}) {
    d.CalcError(241);
    std::vector<double> single(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) single[i] = d.PointToProb(x[i], kind);
    const int singleError = d.CalcError();
    d.CalcError(241);
    std::vector<double> batch(x.size(), -7.0);
    d.PointsToProbs(x.data(), n, batch.data(), kind);
    EXPECT_EQ(d.CalcError(), singleError) << what << " kind " << kind;
    for (std::size_t i = 0; i < x.size(); ++i) {
      EXPECT_EQ(Bits(batch[i]), Bits(single[i]))
          << what << " kind " << kind << " x " << x[i] << ": " << batch[i] << " vs " << single[i];
    }
  }
}

TEST(PointsToProbs, EveryFamilyGivesTheSingleValues) {
  ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
  for (int index = 0; index < kDistributionCount; ++index) {
    DistPtr d(CreateDistribution(index));
    ASSERT_NE(d, nullptr) << index;
    char name[64];
    d->Name(name, sizeof name);
    // The catalogue's example values (0 beyond the family's parameters).
    d->P1(DistributionParameterSampleValue(index, 1));
    d->P2(DistributionParameterSampleValue(index, 2));
    d->P3(DistributionParameterSampleValue(index, 3));
    d->P4(DistributionParameterSampleValue(index, 4));
    const std::vector<double> x = PointsAround(*d);
    ExpectBatchEqualsSingles(*d, x, name);
    // Parameters the family refuses: its refusal value, the error state as
    // the single calls leave it.
    d->P1(0.0);
    d->P2(0.0);
    d->P3(0.0);
    d->P4(0.0);
    ExpectBatchEqualsSingles(*d, x, name);
  }
}

// Continuous members away from the catalogue's samples: poles at an end,
// tiny and huge shapes (the series, continued fractions and large-shape
// expansions of the incomplete gamma and beta functions), far tails.
struct Member {
  int index;
  std::vector<double> params;
};

const Member kMembers[] = {
    {kDistBeta, {-1, 2, 0.5, 4}},          {kDistBeta, {2, 5, 5, 0.8}},
    {kDistBeta, {0, 1, 4000, 6000}},       {kDistBeta, {0, 1, 30, 45}},
    {kDistBeta, {0, 1, 0.002, 3}},          {kDistGamma, {1, 0.5, 2}},
    {kDistGamma, {-2, 20, 0.3}},           {kDistGamma, {0, 800, 0.01}},
    {kDistGamma, {0, 1e-4, 3}},            {kDistErlang, {-2, 7, 0.5}},
    {kDistErlang, {0, 60, 1}},             {kDistChisquared, {1, 1}},
    {kDistChisquared, {0, 15}},            {kDistChisquared, {0, 300}},
    {kDistPearson5, {1, 1.5, 3}},          {kDistPearson5, {0, 90, 2}},
    {kDistPearson6, {0.5, 2, 0.7, 4.5}},   {kDistPearson6, {0, 1, 40, 55}},
    {kDistInverseGaussian, {2, 0.4, 3}},   {kDistInverseGaussian, {0, 80, 0.5}},
    {kDistNormal, {10, 2.5}},              {kDistNormal, {-1e6, 1e-3}},
    {kDistLognormal, {1, 1, 1.1}},         {kDistLognormal, {0, -3, 0.05}},
    {kDistJohnsonSB, {-1, 3, -0.5, 0.6}},  {kDistJohnsonSB, {0, 1, 2, 4}},
    {kDistJohnsonSU, {5, 2, -1.5, 0.9}},   {kDistJohnsonSU, {0, 1, 3, 0.3}},
    {kDistWeibull, {1, 0.7, 2}},           {kDistWeibull, {0, 5, 3}},
    {kDistInverseWeibull, {1, 4.5, 0.5}},  {kDistLoglogistic, {1, 5, 2}},
    {kDistLoglogistic, {0, 0.4, 3}},       {kDistExponential, {3, 0.2}},
    {kDistExtremeValueIA, {5, 3}},         {kDistExtremeValueIB, {-2, 4}},
    {kDistLogistic, {-3, 0.5}},            {kDistLaplace, {2, 0.3}},
    {kDistRayleigh, {3, 0.2}},             {kDistPareto, {2, 4.5}},
    {kDistPowerFunction, {2, 5, 0.6}},     {kDistTriangular, {0, 1, 0}},
    {kDistTriangular, {-2, 2, 2}},         {kDistUniform, {-5, 3}},
    {kDistCauchy, {-1, 3}},
};

TEST(PointsToProbs, ContinuousMembersGiveTheSingleValues) {
  ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
  for (const Member& m : kMembers) {
    DistPtr d = NewDist(m.index, m.params);
    ASSERT_NE(d, nullptr) << m.index;
    char label[128];
    d->FullName(label, sizeof label, 6);
    const std::vector<double> x = PointsAround(*d);
    // A member the family takes: its distribution function lies strictly
    // between 0 and 1 somewhere.
    EXPECT_TRUE(std::any_of(x.begin(), x.end(), [&](double t) {
      const double f = d->PointToProb(t, kFunctionCumulative);
      return f > 0.0 && f < 1.0;
    })) << label;
    ExpectBatchEqualsSingles(*d, x, label);
  }
}

// A batch keeps no state between its points that a single call of another
// member would change: single calls of two members taken in turns give the
// values of each member's batch.
TEST(PointsToProbs, SingleCallsOfTwoMembersInTurnGiveTheBatchValues) {
  ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
  const std::size_t count = sizeof kMembers / sizeof kMembers[0];
  for (std::size_t i = 0; i < count; ++i) {
    DistPtr a = NewDist(kMembers[i].index, kMembers[i].params);
    DistPtr b = NewDist(kMembers[(i + 1) % count].index, kMembers[(i + 1) % count].params);
    char label[128];
    a->FullName(label, sizeof label, 6);
    const std::vector<double> xa = PointsAround(*a);
    const std::vector<double> xb = PointsAround(*b);
    const std::size_t n = std::min(xa.size(), xb.size());
    std::vector<double> batchA(n);
    std::vector<double> batchB(n);
    a->PointsToProbs(xa.data(), static_cast<int>(n), batchA.data(), kFunctionCumulative);
    b->PointsToProbs(xb.data(), static_cast<int>(n), batchB.data(), kFunctionCumulative);
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_EQ(Bits(a->PointToProb(xa[k], kFunctionCumulative)), Bits(batchA[k]))
          << label << " x " << xa[k];
      EXPECT_EQ(Bits(b->PointToProb(xb[k], kFunctionCumulative)), Bits(batchB[k]))
          << label << " (the other) x " << xb[k];
    }
  }
}

TEST(PointsToProbs, AFaultPartWayGivesTheSingleValues) {
  Probe u;
  u.P1(0);
  u.P2(4);
  const std::vector<double> x = {-1, 0, 1, 2, 3, 5, 4};
  // After the batch CalcError is that of the last point's single call.
  const struct {
    double faultAt;
    int calcError;
  } cases[] = {{-12345, 0}, {2, 0}, {4, 36}};
  for (const auto& c : cases) {
    u.faultAt = c.faultAt;
    std::vector<double> out(x.size(), -7.0);
    u.PointsToProbs(x.data(), static_cast<int>(x.size()), out.data(), kFunctionCumulative);
    EXPECT_EQ(u.CalcError(), c.calcError) << c.faultAt;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double expected =
          x[i] == c.faultAt ? 0.0 : x[i] < 0 ? 0.0 : x[i] > 4 ? 1.0 : x[i] / 4.0;
      EXPECT_EQ(out[i], expected) << c.faultAt << " at " << x[i];
    }
    ExpectBatchEqualsSingles(u, x, "probe");
  }
}

}  // namespace
