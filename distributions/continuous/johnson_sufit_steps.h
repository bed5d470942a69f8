// The steps of the Johnson SU fits that their files share: the percentile
// start and the ascents of the likelihood's profile over location and
// scale (johnson_sufit.cpp), the walk to the family's lognormal limit
// (johnson_sulimit.cpp), and the likelihood fit that calls them
// (johnson_sulikelihood.cpp). Each is described where it is defined.
#pragma once

#include <functional>
#include <vector>

#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "platform/api.h"

class tallyDoc;

namespace johnson_su {

inline constexpr int kLikelihoodLamdaId = 295;
inline constexpr int kLikelihoodFailedId = 292;
inline constexpr int kTooManyCyclesId = 293;
inline constexpr int kMaxCycles = 5000;
// The restart of each simplex cycle moves each coordinate by this factor.
inline constexpr double kRestartFactor = 0.995;
// The most passes of the ascent in (xi, ln lamda) (ClimbProfile).
inline constexpr int kClimbPasses = 40;
// What one law must gain over another on the thinned sample of many
// values before the search on all of them follows it: a nat there is some
// 40 on 10^5 values and 400 on 10^6; closer than that, the sample cannot
// tell the two apart (the family's one more parameter alone gains about
// half a nat on it).
inline constexpr double kSampleMargin = 1.0;

inline bool Finite(double v) { return v - v == 0.0; }

// The percentile estimates of location and scale and the transformed data's
// mean and sum of squared deviations.
struct Start {
  double xi;
  double lamda;
  johnson::Spread transformed;
};

// ---- johnson_sufit.cpp ----
johnson::Spread Transformed(tallyDoc* doc, double xi, double lamda);
Start PercentileStart(tallyDoc* doc, int lamdaId, johnson::Percentiles& percentiles,
                      bool transform = true);
bool ProfileAt(johnson::Values data, double xi, double lamda, double* value, double* gamma,
               double* delta);
bool Unbounded(double xi, double lamda, double low, double high);
double NormalLogLikelihood(johnson::Values data);
bool AscendFromMoments(likelihood::Climb<4>& climb, tallyDoc* doc, johnson::Values data,
                       double* point);
// Asked by ClimbInverted after its ascent on each sample of many values,
// with that sample, how the ascent on it ended and the log-likelihood it
// reached there: whether the ascent goes on.
using FollowSample = std::function<bool(johnson::Values, likelihood::Ascent, double)>;
bool ClimbInverted(likelihood::Climb<4>& climb, johnson::Values data, johnson::Values sorted,
                   double mean, double sd, double xi, double lamda, double stop, double* point,
                   double* reached, const std::function<void(double, double)>& onStart,
                   const FollowSample& follow = nullptr);
bool ClimbProfile(likelihood::Climb<4>& climb, johnson::Values data, double xi, double lamda,
                  double* point, const std::function<void(double, double)>& onStart);

// ---- johnson_sulimit.cpp ----
bool FitLognormalLimit(likelihood::Climb<4>& climb, johnson::Values data, double low,
                       double high, double xi, double reached, double* point);
bool LognormalLimitOf(likelihood::Climb<4>& climb, johnson::Values data, double sd,
                      double skewness, double* limit);
// The lognormal limit of the ascending values `data` fitted onwards from
// the location `end` found on a sample of `sampleSize` of them: on very
// many values on their densest sample first (where that is not the one),
// then on all of them (FitLognormalLimit); false where the last does not
// settle.
bool LognormalLimitOnward(likelihood::Climb<4>& climb, johnson::Values data, double end,
                          std::size_t sampleSize, double* limit);
// The family's log-likelihood on the ridge towards its lognormal limit,
// gamma and delta at their best, over the ascending values `sorted`, with
// its gradient and Hessian in theta = (u, v): the location a distance
// d = e^u beyond the values (below them where `below`, else above), the
// scale d sqrt(v); at v = 0 the lognormal law with its end there, mu and
// sigma at their best. False where theta has no likelihood (v < 0).
ORV_EXPORT bool LognormalRidgeTerms(johnson::Values sorted, bool below, const double* theta,
                                    likelihood::Local& at);
// Whether the lognormal limit `limit` (xi, lamda, gamma, delta; its end
// beyond the ascending values `sorted`) is the maximum of the family's
// likelihood along the ridge on which the scale grows from 0 with the end
// beyond the values, the end fitted again for each (the limit walk from
// the limit law, likelihood::LimitWalk::FromLimit, on the climb): the
// likelihood does not rise as the scale grows from the limit.
bool LimitLawIsRidgeMaximum(likelihood::Climb<4>& climb, johnson::Values sorted,
                            const double* limit);
// The lognormal limit (LognormalLimitOf) fitted to a sample of `size`
// values: whether it was, its law and its log-likelihood there.
struct SampleLimit {
  std::size_t size = 0;  // 0: none fitted yet
  bool fitted = false;
  double law[4] = {};
  double value = 0.0;
};
// The sample of the ascending values `sorted` on which a fit of many
// values checks the lognormal limit and from which the limit's fit on all
// of them starts: their thinned sample, on very many values
// (likelihood::VeryMany) their densest (johnson::DensestSorted).
std::vector<double> LimitSample(johnson::Values sorted);
// `known`, where given and fitted to a sample of LimitSample's size,
// stands for the limit's fit to it; otherwise it receives that fit.
bool LimitLikelierOnSample(likelihood::Climb<4>& climb, johnson::Values sorted, double sd,
                           double skewness, double xi, double lamda,
                           SampleLimit* known = nullptr);

}  // namespace johnson_su
