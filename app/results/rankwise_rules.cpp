/*
 * Holds the decisions behind automatic fitting, free of any window. Before fitting, the user's
 * answers and the data's properties select the candidates and adjust the fit settings. Afterwards
 * each candidate is classified by its estimate and tests, and that kind gates both the range value
 * and the verdict. The range value must be computed first, as the verdict takes it as input.
 * Ordering is separate and works on plain numbers.
 */
#include "app/results/rankwise_rules.h"

#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distribution.h"

namespace {

constexpr int kContinuousType = 1;
constexpr double kRankwiseAccuracy = 0.0003;

// Negatively skewed data with a lower bound.
constexpr int kSkewedBounded[] = {kDistWeibull,    kDistBeta,       kDistTriangular,
                                  kDistPearson5,   kDistLognormal,  kDistUniform,
                                  kDistJohnsonSB,  kDistPowerFunction, kDistRayleigh,
                                  kDistLoglogistic};
// Negatively skewed data without a bound.
constexpr int kSkewedUnbounded[] = {
    kDistWeibull,  kDistBeta,           kDistTriangular, kDistPearson5,  kDistLognormal,
    kDistUniform,  kDistJohnsonSB,      kDistPowerFunction, kDistRayleigh, kDistNormal,
    kDistExtremeValueIB, kDistLogistic, kDistCauchy,     kDistJohnsonSU, kDistLaplace,
    kDistLoglogistic};

}  // namespace

std::vector<int> RankwiseCandidates(int kind, int boundMode, const RankwiseData& data) {
  std::vector<int> chosen;
  if (kind == kRankDiscrete) {
    chosen.push_back(kDistDiscreteUniform);
    if (data.minimum >= 0.0) {
      chosen.push_back(kDistGeometric);
      chosen.push_back(kDistPoisson);
      // Equal variance and mean add neither group. Minimum 1, mean 4 and variance 2 give Discrete
      // Uniform, Geometric, Poisson, Binomial, Hypergeometric and Logarithmic.
      if (data.variance < data.mean) {
        chosen.push_back(kDistBinomial);
        chosen.push_back(kDistHypergeometric);
      } else if (data.mean < data.variance) {
        chosen.push_back(kDistNegativeBinomial);
      }
      if (data.minimum >= 1.0) chosen.push_back(kDistLogarithmic);
    }
    return chosen;
  }
  // Zero skewness falls through to the catalogue scan below. Lower bound and assigned bound share
  // the shorter list.
  if (data.skewness < 0.0) {
    if (boundMode == kRankUnbounded) return {std::begin(kSkewedUnbounded), std::end(kSkewedUnbounded)};
    return {std::begin(kSkewedBounded), std::end(kSkewedBounded)};
  }
  const int count = MaxDistributionNumber();
  for (int i = 0; i < count; ++i) {
    if (DistributionType(i) != kContinuousType) continue;
    if (boundMode != kRankUnbounded && DistributionBounds(i) <= 0) continue;
    chosen.push_back(i);
  }
  return chosen;
}

void ApplyRankwiseBound(FitSet& f, int boundMode, double lowest, double reference) {
  if (boundMode == kRankAssignedBound) {
    f.m_nFixedBound = 1;
    f.m_dBound = lowest;
    // When the two are equal the flag keeps its earlier value; it is not cleared.
    if (f.m_dBound != reference) f.m_bUserSetBound = true;
  } else {
    f.m_nFixedBound = 0;
    f.m_bUserSetBound = false;
  }
}

void ForceRankwiseSettings(FitSet& f, bool continuous) {
  f.m_nInitialization = 1;
  // Only tightens: 0.001 becomes 0.0003, while 0.0001 stays.
  if (f.m_dAccuracy > kRankwiseAccuracy) f.m_dAccuracy = kRankwiseAccuracy;
  f.m_bKsTest = true;
  f.m_bAdTest = continuous;
  f.m_bChi2Test = !continuous;
}

RankRowKind RankwiseRowKind(const Distribution& d) {
  if (!d.EstimateDone()) return RankRowKind::kNoFit;
  // An Anderson-Darling error counts for continuous candidates only, matching the tests
  // ForceRankwiseSettings turns on.
  if (d.Kserr() || (d.Type() == kContinuousType && d.Aderr())) return RankRowKind::kBadTest;
  return RankRowKind::kFitted;
}

double RankwiseRangeValue(Distribution& d, double minimum, double maximum) {
  if (RankwiseRowKind(d) != RankRowKind::kFitted) return 1.0;
  // The share of the distribution lying between the data's extremes. A share of 0.9 gives 1 -
  // 0.59049 = 0.40951; the nearer it is to 1, the nearer the result is to 0.
  const double covered = d.PointToProb(maximum, 1) - d.PointToProb(minimum, 1);
  const double square = covered * covered;
  return 1.0 - square * square * covered;
}

bool RankwiseAccepted(const Distribution& d, double rangeValue, double empiricalPValue,
                      double exceedance) {
  if (RankwiseRowKind(d) != RankRowKind::kFitted || !d.Ksresult()) return false;
  // Either condition suffices. With a range value of 0.40951, an exceedance of 0.25 accepts even a
  // low p-value (0.5 is larger), but 0.2 does not.
  return d.Kspvalue() >= empiricalPValue || 2.0 * exceedance > rangeValue;
}

std::vector<int> RankOrder(const std::vector<double>& ranks) {
  const int n = static_cast<int>(ranks.size());
  std::vector<int> order(ranks.size());
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  if (n < 2) return order;
  // Looks through `order` as it stands now, so it sees the shifts already made.
  auto rank = [&](int k) { return ranks[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]; };
  // Eight ranks keep gap 1, nine start at 4 and forty at 13; dividing by 3 then steps back 13, 4,
  // 1 and ends at 0.
  int gap = 1;
  while (gap <= n / 9) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3) {
    for (int i = gap; i < n; ++i) {
      const int moving = order[static_cast<std::size_t>(i)];
      const double value = ranks[static_cast<std::size_t>(moving)];
      int j = i;
      // The strict comparison stops at an equal rank, so a pass with gap 1 never swaps ties. Ranks
      // 2, 9, 5 come out as positions 1, 2, 0.
      while (j >= gap && rank(j - gap) < value) {
        order[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j - gap)];
        j -= gap;
      }
      order[static_cast<std::size_t>(j)] = moving;
    }
  }
  return order;
}
