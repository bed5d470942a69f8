// PointsToProbs: a batch of points gives, bit for bit, the values and the
// error state of the single PointToProb calls, for every family of the
// catalogue and through a fault met part-way.
#include <gtest/gtest.h>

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
  for (int index = 0; index < 32; ++index) {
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
