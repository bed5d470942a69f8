// Every continuous family's likelihood fit of a zoo sample moved (c x + d
// for c from 10^-150 to 10^150 and d of 0, 10^3 and 10^9 spreads) is the
// fit of the sample, moved: the same outcome (success or the same
// message, whether the base fit succeeds or not), and on success the
// parameters mapped by their roles in the family's frame (an end or a
// location c p + d, a scale c p, a rate p / c, a log-scale p + ln c, a
// shape p) and the moved fit at least as likely on the moved data, per
// value, as the base fit moved, and no more likely than it by more than
// the same tolerance.
//
// The tolerance comes from the data's own rounding: each moved value is
// rounded once, by half a unit in its last place, which in spreads of the
// base sample is u = 2^-53 (|d| / (c s) + max |x| / s). The frame fits
// standardised data (moved by powers of two), so both fits run on the same
// values but for that rounding, and stop by the same rules: their
// log-likelihoods per value differ by at most a few units of u times the
// largest slope of a value's log-density, plus the default accuracy's own
// stop (1e-7 per value of the log-likelihood's size). That slope is taken
// as 10^3 per spread, or the largest the base fit's log-density has at a
// value where that is steeper (measured across 10^-7 spreads, and across
// a unit in the last place of the largest value). Where u
// times the slope passes 10^-3, the moved values lost digits the base fit
// lives on (an end held at a pole beside a value, a law narrower than the
// rounding): the moved sample is another sample to the fit, whose outcome
// need only be a finite fit or one of the family's own refusals. Parameters agree within 10^-4 (the default accuracy's
// stop: ends and locations in spreads of the sample, scales and shapes
// relatively, log-scales absolutely) plus 10^3 u, except where the
// likelihood does not hold them: along a ridge to a limit law (the base
// fit as likely as one of the family's limit laws), where only the
// log-likelihoods are compared, and on a flat top, where the law halfway
// between the two fits is as likely as both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_frame.h"
#include "logdensity.h"
#include "support.h"
#include "tests/support/law_zoo.h"
#include "zoo_check.h"

namespace {

// Every continuous family.
const int kScaleShiftFamilies[] = {
    kDistCauchy,
    kDistChisquared,
    kDistExponential,
    kDistExtremeValueIA,
    kDistExtremeValueIB,
    kDistInverseWeibull,
    kDistLaplace,
    kDistLogistic,
    kDistLoglogistic,
    kDistLognormal,
    kDistNormal,
    kDistPareto,
    kDistPearson5,
    kDistPearson6,
    kDistRayleigh,
    kDistTriangular,
    kDistUniform,
    kDistWeibull,
    kDistBeta,
    kDistErlang,
    kDistGamma,
    kDistInverseGaussian,
    kDistJohnsonSB,
    kDistJohnsonSU,
    kDistPowerFunction,
};

// The base samples: each shape once, plain and rounded (law_zoo.h: seeds
// 0-7 and 32-39), of 1000 values.
constexpr std::uint64_t kBaseSeeds[] = {0, 1, 2, 3, 4, 5, 6, 7, 32, 33, 34, 35, 36, 37, 38, 39};
constexpr int kBaseSize = 1000;
constexpr double kScales[] = {1e-150, 1e-10, 1.0, 1e10, 1e150};
constexpr double kShiftSpreads[] = {0.0, 1e3, 1e9};

struct MoveCase {
  int family;
  std::uint64_t seed;
};

std::vector<MoveCase> MoveCases() {
  std::vector<MoveCase> cases;
  for (int family : kScaleShiftFamilies) {
    for (std::uint64_t seed : kBaseSeeds) cases.push_back({family, seed});
  }
  return cases;
}

std::string MoveCaseName(const ::testing::TestParamInfo<MoveCase>& info) {
  const zoo::Sample s = zoo::Draw(info.param.seed, 1);
  std::string name = zoocheck::FamilyName(info.param.family) + "_" + zoo::ShapeName(s.shape) + "_" +
                     zoo::ChangeName(s.change) + "_" + std::to_string(info.param.seed);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

double StandardDeviation(const std::vector<double>& x) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  double s = 0.0;
  for (double v : x) s += (v - mean) * (v - mean);
  return std::sqrt(s / static_cast<double>(x.size()));
}

// The parameter p of the base fit moved by x -> c x + d, by its role.
double MovedParameter(fitframe::Role role, double p, double c, double d) {
  switch (role) {
    case fitframe::Role::kLocation:
    case fitframe::Role::kLowerEnd:
    case fitframe::Role::kUpperEnd:
      return c * p + d;
    case fitframe::Role::kScale:
    case fitframe::Role::kSpan:
      return c * p;
    case fitframe::Role::kInverseScale:
      return p / c;
    case fitframe::Role::kLogScale:
      return p + std::log(c);
    default:
      return p;
  }
}

// How far apart the moved fit's parameter q and the base's moved m are, in
// the units the tolerance is in (spreads of the moved sample for ends and
// locations, relative for scales and shapes, absolute for log-scales).
double ParameterGap(fitframe::Role role, double q, double m, double movedSpread) {
  switch (role) {
    case fitframe::Role::kLocation:
    case fitframe::Role::kLowerEnd:
    case fitframe::Role::kUpperEnd:
      return std::fabs(q - m) / movedSpread;
    case fitframe::Role::kLogScale:
      return std::fabs(q - m);
    default:
      return std::fabs(q - m) / std::max(std::fabs(m), 1e-300);
  }
}

// The largest slope of a value's log-density under the fit p, per spread
// of the sample, measured `step` spreads to either side of each value, or
// to its inner side alone where the value lies on an end of the law;
// infinite where neither side has a finite log-density.
double LargestSlope(int family, const std::array<double, 4>& p, const std::vector<double>& x, double spread,
                    double step) {
  double largest = 0.0;
  for (double v : x) {
    const double at = LogDensity(family, p, v);
    const double below = LogDensity(family, p, v - step * spread);
    const double above = LogDensity(family, p, v + step * spread);
    double slope = std::fabs(above - below) / (2.0 * step);
    if (!std::isfinite(slope)) slope = std::isfinite(below) ? std::fabs(at - below) / step : std::fabs(above - at) / step;
    if (!std::isfinite(slope)) return std::numeric_limits<double>::infinity();
    largest = std::max(largest, slope);
  }
  return largest;
}

// Log-likelihoods alike: equal (both infinite alike) or within `tolerance`
// per value (NaN never).
bool LikelihoodsAlike(double a, double b, int n, double tolerance) {
  if (a == b) return true;
  return std::fabs(a - b) / n <= tolerance;
}

class ScaleShift : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ScaleShift, FitOfTheMovedSampleIsTheFitMoved) {
  const int family = GetParam().family;
  const zoo::Sample base = zoo::Draw(GetParam().seed, kBaseSize);
  const zoocheck::ZooFit fit = zoocheck::FitOnZoo(family, base.values, &LogLikelihood);
  ASSERT_TRUE(fit.finite || !fit.done);
  const fitframe::FamilyFrame& frame = fitframe::FrameOf(family);
  const double spread = StandardDeviation(base.values);
  double largest = 0.0;
  for (double v : base.values) largest = std::max(largest, std::fabs(v));
  // Along a ridge to a limit law the parameters are not held.
  const bool held = !(fit.modelled && fit.certificate.asLikelyAsALaw);
  const int n = static_cast<int>(base.values.size());
  // Measured across the coarsest rounding of the moves and across the
  // finest (a unit in the last place of the largest value): a pole beside
  // a value shows in the second.
  const double slope = fit.done ? std::max({1e3, LargestSlope(family, fit.p, base.values, spread, 1e-7),
                                            LargestSlope(family, fit.p, base.values, spread,
                                                         0x1.0p-52 * largest / spread)})
                                : 1e3;

  for (double c : kScales) {
    for (double spreads : kShiftSpreads) {
      const bool scaled = c != 1.0, shifted = spreads != 0.0;
      if ((scaled && frame.moves == fitframe::Moves::kShiftOnly) ||
          (shifted && frame.moves == fitframe::Moves::kScaleOnly) || (!scaled && !shifted)) {
        continue;
      }
      const double d = spreads * spread * c;
      const zoo::Sample moved = zoo::Moved(base, c, d);
      SCOPED_TRACE(moved.name);
      const double u = 0x1.0p-53 * (std::fabs(d) / (c * spread) + largest / spread);
      const zoocheck::ZooFit other = zoocheck::FitOnZoo(family, moved.values, &LogLikelihood);
      if (u * slope > 1e-3) {
        // Another sample to the fit.
        if (other.done) EXPECT_TRUE(other.finite);
        else EXPECT_TRUE(zoocheck::OwnRefusal(family, other.error)) << "error " << other.error;
        continue;
      }
      ASSERT_EQ(other.done, fit.done) << "error " << other.error;
      ASSERT_EQ(other.error, fit.error);
      if (!fit.done) continue;
      ASSERT_TRUE(other.finite);

      std::array<double, 4> m = fit.p;
      std::ostringstream detail;
      detail.precision(10);
      detail << "base";
      for (int k = 0; k < fit.count; ++k) detail << " " << fit.p[k];
      detail << "; moved fit";
      for (int k = 0; k < fit.count; ++k) {
        m[k] = MovedParameter(frame.roles[k], fit.p[k], c, d);
        detail << " " << other.p[k];
      }
      detail << "; base moved";
      for (int k = 0; k < fit.count; ++k) detail << " " << m[k];
      SCOPED_TRACE(detail.str());

      double atMoved = other.logLik;
      double atBaseMoved = LogLikelihood(family, m, moved.values);
      // The log-densities of the test (logdensity.h) lose the far moved
      // values (a power of 10^150 overflows): there laws are judged on the
      // base sample instead, moved back.
      const bool onBase = std::isnan(atMoved) && std::isnan(atBaseMoved);
      const auto likelihoodAt = [&](const std::array<double, 4>& q) {
        if (!onBase) return LogLikelihood(family, q, moved.values);
        std::array<double, 4> back = q;
        for (int k = 0; k < fit.count; ++k) back[k] = MovedParameter(frame.roles[k], q[k], 1.0 / c, -d / c);
        return LogLikelihood(family, back, base.values);
      };
      if (onBase) {
        atMoved = likelihoodAt(other.p);
        atBaseMoved = fit.logLik;
      }
      const double likelihoodTolerance = 1e-7 * std::max(1.0, std::fabs(atBaseMoved) / n) + slope * u;
      EXPECT_TRUE(LikelihoodsAlike(atMoved, atBaseMoved, n, likelihoodTolerance))
          << "log-likelihood per value " << atMoved / n << " against the base fit moved " << atBaseMoved / n
          << " (tolerance " << likelihoodTolerance << ")";
      if (!held) continue;
      const double parameterTolerance = 1e-4 + 1e3 * u;
      bool apart = false;
      for (int k = 0; k < fit.count; ++k) {
        apart = apart || ParameterGap(frame.roles[k], other.p[k], m[k], spread * c) > parameterTolerance;
      }
      if (!apart) continue;
      // Apart, the two fits lie on one flat top: the likelihood does not
      // hold the parameters to that accuracy (halfway between them, the law
      // is as likely as both).
      std::array<double, 4> half = m;
      for (int k = 0; k < fit.count; ++k) half[k] = 0.5 * (m[k] + other.p[k]);
      const double atHalf = likelihoodAt(half);
      EXPECT_TRUE(LikelihoodsAlike(atHalf, std::max(atMoved, atBaseMoved), n, likelihoodTolerance))
          << "the fits' parameters apart, and halfway between them the log-likelihood per value " << atHalf / n
          << " (tolerance " << likelihoodTolerance << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Likelihood, ScaleShift, ::testing::ValuesIn(MoveCases()), MoveCaseName);

}  // namespace
