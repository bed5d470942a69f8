// The automatic ranking: every tested distribution scored by its p-values
// relative to the best ones, and two checks of how far the empirical
// distribution of the data can be trusted.
#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;

namespace {

bool KsValid(const Distribution& e) { return e.EstimateDone() && !e.Kserr(); }
bool AdValid(const Distribution& e) { return e.EstimateDone() && !e.Aderr(); }
bool ChiValid(const Distribution& e) { return e.EstimateDone() && !e.Chierr(); }

// Continuous distributions: ranked by the product of their Kolmogorov-Smirnov
// and Anderson-Darling p-values, each relative to the best one.
void RankContinuous(DistributionList& list) {
  double bestKs = 0.0;
  double bestAd = 0.0;
  for (Distribution* e = list.Next(nullptr); e != nullptr; e = list.Next(e)) {
    if (!KsValid(*e) || !AdValid(*e)) continue;
    if (e->Kspvalue() > bestKs) bestKs = e->Kspvalue();
    if (e->Adpvalue() > bestAd) bestAd = e->Adpvalue();
  }
  for (Distribution* e = list.Next(nullptr); e != nullptr; e = list.Next(e)) {
    if (bestKs > 0.0 && bestAd > 0.0) {
      if (KsValid(*e) && AdValid(*e)) {
        e->Rank(100.0 * (e->Adpvalue() / bestAd) * (e->Kspvalue() / bestKs));
      } else {
        e->Rank(-1.0);
      }
    } else {
      e->Rank(0.0);
    }
  }
}

// Discrete distributions: ranked by the chi-squared and Kolmogorov-Smirnov
// p-values, or by the Kolmogorov-Smirnov p-value alone once any entry's
// chi-squared test could not be made.
void RankDiscrete(DistributionList& list) {
  double bestKs = 0.0;
  double bestChi = 0.0;
  bool ksOnly = false;
  for (Distribution* e = list.Next(nullptr); e != nullptr; e = list.Next(e)) {
    if (KsValid(*e) && ChiValid(*e)) {
      if (e->Kspvalue() > bestKs) bestKs = e->Kspvalue();
      if (e->Chipvalue() > bestChi) bestChi = e->Chipvalue();
    } else if (KsValid(*e) && e->Chierr()) {
      if (e->Kspvalue() > bestKs) bestKs = e->Kspvalue();
      ksOnly = true;
    }
  }
  for (Distribution* e = list.Next(nullptr); e != nullptr; e = list.Next(e)) {
    if (bestKs > 0.0 && bestChi > 0.0 && !ksOnly) {
      if (KsValid(*e) && ChiValid(*e)) {
        e->Rank(100.0 * (e->Chipvalue() / bestChi) * (e->Kspvalue() / bestKs));
      } else {
        e->Rank(-1.0);
      }
    } else if (bestKs > 0.0 && ksOnly) {
      e->Rank(KsValid(*e) ? 100.0 * (e->Kspvalue() / bestKs) : -1.0);
    } else {
      e->Rank(0.0);
    }
  }
}

// Moment estimates of a Gumbel distribution: the scale from the variance of
// the sample (divisor count - 1), pi^2 / 6 = 1.64493.
struct GumbelMoments {
  double mean = 0.0;
  double scale = 0.0;
};

GumbelMoments FitGumbel(const std::vector<double>& sample) {
  const double count = static_cast<double>(sample.size());
  double sum = 0.0;
  for (double x : sample) sum += x;
  GumbelMoments g;
  g.mean = sum / count;
  double squares = 0.0;
  for (double x : sample) squares += (x - g.mean) * (x - g.mean);
  g.scale = mx::sqrt(squares / (count - 1.0) / 1.64493);
  return g;
}

}  // namespace

void tallyDoc::CalculateRankwise() {
  int needs = kStateBaseStatistics | kStateHistograms | kStateMoments | kStateGof;
  if (mleEstimatesUsed) needs |= kStateMle;
  if (!IsState(needs)) return;
  ClearState(kStateRankwise);
  const bool ok = Guarded([&] {
    if (continuousDistributions) {
      RankContinuous(*gofList);
    } else {
      RankDiscrete(*gofList);
    }

    const int n = Size();
    const double dn = static_cast<double>(n);

    // Probability that new values fall outside the observed range, from
    // Gumbel fits to the extremes of groups of 5 consecutive values.
    const int groups = n / 5;
    if (groups < 5) {
      emppexceed = 0.75;
    } else {
      std::vector<double> maxima(static_cast<std::size_t>(groups));
      std::vector<double> minima(static_cast<std::size_t>(groups));
      for (int g = 0; g < groups; ++g) {
        const auto begin = values.begin() + 5 * g;
        const auto [lo, hi] = std::minmax_element(begin, begin + 5);
        minima[static_cast<std::size_t>(g)] = *lo;
        maxima[static_cast<std::size_t>(g)] = *hi;
      }
      const GumbelMoments top = FitGumbel(maxima);
      const GumbelMoments bottom = FitGumbel(minima);
      const double amax = top.mean - 0.57722 * top.scale;
      const double amin = bottom.mean + 0.57722 * bottom.scale;
      double p = 1.0;
      // A new group's minimum above the data minimum, and its maximum below
      // the data maximum.
      if (bottom.scale != 0.0) p = mx::exp(-mx::exp((InputMinimum() - amin) / bottom.scale));
      if (top.scale != 0.0) p *= mx::exp(-mx::exp(-(InputMaximum() - amax) / top.scale));
      emppexceed = 1.0 - p;
      if (emppexceed < 0.0) emppexceed = 0.0;
    }

    // Kolmogorov-Smirnov distance between the data and their empirical
    // distribution function; its p-value from the two-sided distribution.
    const std::vector<double>& sorted = SortedValues();
    double above = 0.0;
    double below = 0.0;
    // The values ascend: each one's interval of the empirical histogram is
    // searched from the one before's.
    std::size_t interval = 0;
    for (int a = 0; a < n;) {
      const double x = sorted[static_cast<std::size_t>(a)];
      int b = a;
      while (b + 1 < n && sorted[static_cast<std::size_t>(b + 1)] == x) ++b;
      const double f = EmpiricalFrom(x, &interval);
      if ((b + 1) / dn - f > above) above = (b + 1) / dn - f;
      if (continuousDistributions) {
        if (f - a / dn > below) below = f - a / dn;
      } else if (a > 0) {
        const double left = emppoint(x - 1.0);
        if (left - a / dn > below) below = left - a / dn;
      }
      a = b + 1;
    }
    const double d = above > below ? above : below;
    empkspvalue = 1.0 - ksstat2inv(d * mx::sqrt(dn), n);
  });
  if (ok) SetState(kStateRankwise);
}
