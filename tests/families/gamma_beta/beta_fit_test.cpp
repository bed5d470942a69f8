// Fits and moments of the beta distribution: the moment fits reproduce the
// sample's moments, the two-pass likelihood fit holds an end on the data in
// its first pass and frees it in the second, and the refusals and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/passes.h"
#include "support.h"

namespace {

double Maximum(const std::vector<double>& x) { return *std::max_element(x.begin(), x.end()); }

// The negative log-likelihood of the four-parameter beta distribution over
// the points strictly inside (min, max).
double BetaNll(const std::vector<double>& x, double min, double max, double p, double q) {
  double s = 0.0;
  int m = 0;
  for (double v : x) {
    if (v > min && v < max) {
      s += (p - 1) * std::log(v - min) + (q - 1) * std::log(max - v);
      ++m;
    }
  }
  const double lbeta = std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q);
  return -(s - m * lbeta - m * (p + q - 1) * std::log(max - min));
}

// The Beta log-likelihood of (min, max, p, q) over x (every value inside),
// in long double, from the logarithms of the distances to the ends taken
// relative to the values' mean c: ln(x - min) = ln(c - min) + ln(1 + (x -
// c) / (c - min)), and so for max - x. The sum keeps its digits where the
// shapes are large (10^8), where the terms of p ln(x - min) and of ln B(p,
// q) are large and cancel.
long double CentredBetaLogLikelihood(const std::vector<double>& x, long double min,
                                     long double max, long double p, long double q) {
  const long double n = x.size();
  long double c = 0.0L;
  for (const double v : x) c += v;
  c /= n;
  long double sum = 0.0L;
  for (const double v : x) {
    sum += (p - 1) * std::log1p((v - c) / (c - min)) + (q - 1) * std::log1p((c - v) / (max - c));
  }
  return sum + n * ((p - 1) * std::log(c - min) + (q - 1) * std::log(max - c) - std::lgamma(p) -
                    std::lgamma(q) + std::lgamma(p + q) - (p + q - 1) * std::log(max - min));
}

struct Moments {
  double mean, sd, skewness, kurtosis;
};

Moments Of(Distribution& d) {
  Moments m{};
  EXPECT_EQ(d.CalculateMoments(&m.mean, &m.sd, &m.skewness, &m.kurtosis), 1);
  return m;
}

TEST(BetaMoments, OfTheSampleValues) {
  DistPtr d = NewDist(kDistBeta, {0, 1, 1.5, 3});
  const Moments m = Of(*d);
  EXPECT_NEAR(m.mean, 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(m.sd, 0.201008, 1e-6);
  EXPECT_NEAR(m.skewness, 0.510250, 1e-6);
  EXPECT_NEAR(m.kurtosis, -0.461538, 1e-6);
  DistPtr mirrored = NewDist(kDistBeta, {0, 1, 3, 1.5});
  EXPECT_NEAR(Of(*mirrored).skewness, -0.510250, 1e-6);
}

// The four-moment fit gives a distribution with the sample's four moments;
// with too heavy tails for that (r < 0) the data extremes are the ends and
// the mean and variance are matched.
TEST(BetaMoments, FitsReproduceTheSampleMoments) {
  const std::vector<double> x = ReadSample("beta_23");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistBeta, {});
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  Moments m = Of(*d);
  EXPECT_NEAR(m.mean, doc->InputMean(), 1e-10);
  EXPECT_NEAR(m.sd, doc->InputStandardDeviation(), 1e-10);
  EXPECT_NEAR(m.skewness, doc->InputSkewness(), 1e-9);
  EXPECT_NEAR(m.kurtosis, doc->InputKurtosis(), 1e-9);

  const std::vector<double> peaked = {0, 0.9, 1, 1, 1, 1, 1, 1, 1.1, 2.1};
  DocPtr heavy = NewDoc(peaked);
  d->Mom(heavy.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_EQ(d->P2(), 2.1);
  m = Of(*d);
  EXPECT_NEAR(m.mean, heavy->InputMean(), 1e-12);
  EXPECT_NEAR(m.sd, heavy->InputStandardDeviation(), 1e-12);

  // The bound fixes the minimum and is not compared with the data.
  d->MomBound(doc.get(), Minimum(x) + 0.1);
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), Minimum(x) + 0.1);
  d->MomBound(heavy.get(), 0.5);
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P2(), 2.1);
  EXPECT_NEAR(Of(*d).mean, heavy->InputMean(), 1e-12);
  d->MomBound(heavy.get(), 2.1);
  EXPECT_EQ(d->CalcError(), 200);
  d->MleBound(doc.get(), Minimum(x) + 0.1);
  EXPECT_EQ(d->CalcError(), 255);
}

TEST(BetaMoments, Viewer) {
  DistPtr d = NewDist(kDistBeta, {0, 1, 1.5, 3});
  // All four from the moments of another beta distribution.
  DistPtr source = NewDist(kDistBeta, {2, 7, 2.5, 4});
  const Moments m = Of(*source);
  ASSERT_EQ(d->CalculateParameters(m.mean, m.sd, m.skewness, m.kurtosis, 3, false), 1);
  EXPECT_NEAR(d->P1(), 2, 1e-9);
  EXPECT_NEAR(d->P2(), 7, 1e-9);
  EXPECT_NEAR(d->P3(), 2.5, 1e-9);
  EXPECT_NEAR(d->P4(), 4, 1e-9);
  // The ends kept: a mean outside them is refused and changes nothing.
  EXPECT_EQ(d->CalculateParameters(8.0, 1.0, 0, 0, 1, true), 0);
  EXPECT_NEAR(d->P3(), 2.5, 1e-9);
  // Kurtosis too heavy for the skewness (r <= 0) is refused.
  EXPECT_EQ(d->CalculateParameters(4.0, 1.0, 0.0, 3.0, 4, false), 0);
  EXPECT_NEAR(d->P1(), 2, 1e-9);
  // Without fixed ends the update writes nothing.
  Moments u{1, 2, 3, 4};
  EXPECT_EQ(d->UpdateMoments(&u.mean, &u.sd, &u.skewness, &u.kurtosis, 3, false), 1);
  EXPECT_EQ(u.skewness, 3.0);
  EXPECT_EQ(u.kurtosis, 4.0);
  EXPECT_EQ(d->UpdateMoments(&u.mean, &u.sd, &u.skewness, &u.kurtosis, 3, true), 1);
  EXPECT_NEAR(u.skewness, m.skewness, 1e-9);
  EXPECT_EQ(u.mean, 1.0);
}

// A start minimum within the relative fit accuracy of the smallest value is
// reported first and then moves with the other parameters. The sample's
// four-moment minimum lies 1e-4 below its smallest value (not on a data
// value), so the fitted minimum leaves it.
TEST(BetaLikelihood, StartNearAnEndIsFreed) {
  const std::vector<double> x = ReadSample("beta_hold");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistBeta, {});
  Distribution* target = d.get();
  static std::vector<std::vector<double>> reports;
  reports.clear();
  // A status repeated while trials are made shows the same point again:
  // only the points reported are kept, each once.
  StatusRecorder status(d.get(), [target](int) {
    const std::vector<double> p = {target->P1(), target->P2(), target->P3(), target->P4()};
    if (reports.empty() || reports.back() != p) reports.push_back(p);
  });
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const double dmin = Minimum(x);
  ASSERT_GE(reports.size(), 3u);
  const double start = reports[0][0];
  EXPECT_LT(start, dmin);
  EXPECT_GT(start, dmin - 2e-4);
  EXPECT_NE(reports[1][2], reports[0][2]);
  EXPECT_NE(d->P1(), start);
  EXPECT_LE(d->P1(), dmin);
  EXPECT_GE(d->P2(), Maximum(x));
}

// The fit ends on a local optimum of its likelihood within its bounds.
TEST(BetaLikelihood, EndsOnALocalOptimum) {
  const std::vector<double> x = ReadSample("beta_23");
  DocPtr doc = NewDoc(x);
  doc->FitAccuracy(1e-10);
  DistPtr d = NewDist(kDistBeta, {});
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const double v[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
  // The ends stay outside the data or on its extremes (where the points on
  // them leave the likelihood).
  ASSERT_LE(v[0], Minimum(x));
  ASSERT_GE(v[1], Maximum(x));
  const double best = BetaNll(x, v[0], v[1], v[2], v[3]);
  const double range = Maximum(x) - Minimum(x);
  for (int k = 0; k < 4; ++k) {
    for (int sign : {-1, 1}) {
      double w[4] = {v[0], v[1], v[2], v[3]};
      w[k] += sign * 1e-4 * (k < 2 ? range : w[k]);
      if (w[0] > Minimum(x) || w[1] < Maximum(x)) continue;
      EXPECT_GE(BetaNll(x, w[0], w[1], w[2], w[3]), best) << k << " " << sign;
    }
  }

  // With the minimum held at the smallest value, the points on it are left
  // out and the rest of the fit goes on.
  d->MleBound(doc.get(), Minimum(x));
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), Minimum(x));
  EXPECT_GE(d->P2(), Maximum(x));
  EXPECT_GT(d->P3(), 0.0);
}

TEST(BetaLikelihood, CancelFromTheFirstReport) {
  const std::vector<double> x = ReadSample("beta_23");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistBeta, {});
  Distribution* target = d.get();
  StatusRecorder status(d.get(), [target](int) { target->UserCancel(true); });
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_EQ(status.Texts().size(), 1u);
  // The start values stay: the smallest value and an upper end at or above
  // the largest one, with the moment shapes.
  EXPECT_LT(d->P1(), Minimum(x));
  EXPECT_GE(d->P2(), Maximum(x));
  EXPECT_GT(d->P3(), 0.0);
  EXPECT_GT(d->P4(), 0.0);
  d->UserCancel(false);
  d->MleBound(doc.get(), 0.5);
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_EQ(d->P1(), 0.5);
}

}  // namespace

// On normal-like samples the Beta likelihood rises with both shapes towards
// the normal law (or the gamma law between them), which the family comes
// arbitrarily close to: the fit ends at least as likely as the normal law's
// own maximum (make_normal_like.py), less the digits the sums carry.
TEST(BetaLikelihood, NormalLikeSamplesReachTheNormalMaximum) {
  for (const std::vector<std::string>& row : ReadFields("normal_like_maxima.txt")) {
    ASSERT_EQ(row.size(), 2u);
    const std::vector<double> x = ReadSample("normal_like_" + row[0]);
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistBeta, {});
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << row[0] << ": " << d->CalcError();
    ASSERT_LT(d->P1(), Minimum(x)) << row[0];
    ASSERT_GT(d->P2(), Maximum(x)) << row[0];
    const long double reached = CentredBetaLogLikelihood(x, d->P1(), d->P2(), d->P3(), d->P4());
    EXPECT_GE(static_cast<double>(reached), Number(row[1]) - 1e-2) << row[0];
  }
}

#ifdef NDEBUG
// The same on normal samples large enough for the fit to take its first
// steps on a thinned sample, where the shapes of the fit reach 10^8 (its
// likelihood then needs every digit): the normal law's maximum in closed
// form from the sample's mean and variance, the fit's log-likelihood in long
// double (CentredBetaLogLikelihood). Normal values by Box-Muller from a fixed 64-bit Mersenne twister
// (release build only: a million values). The fit once ended 14 and 118
// below the normal law's maximum on the last two.
TEST(BetaLikelihood, LargeNormalSamplesReachTheNormalMaximum) {
  struct Sample {
    int n;
    std::uint64_t seed;
  };
  for (const Sample sample : {Sample{200000, 20261215u + 200000u},
                              Sample{1000000, 20261215u + 1000000u}, Sample{100000, 4u},
                              Sample{1000000, 6u}}) {
    const int n = sample.n;
    std::mt19937_64 gen(sample.seed);
    const auto uniform = [&gen] { return (static_cast<double>(gen() >> 11) + 0.5) * 0x1p-53; };
    std::vector<double> x(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < x.size(); i += 2) {
      const double radius = std::sqrt(-2.0 * std::log(uniform()));
      const double angle = 2.0 * M_PI * uniform();
      x[i] = 10.0 + 2.0 * radius * std::cos(angle);
      if (i + 1 < x.size()) x[i + 1] = 10.0 + 2.0 * radius * std::sin(angle);
    }
    long double mean = 0.0L;
    for (const double v : x) mean += v;
    mean /= n;
    long double variance = 0.0L;
    for (const double v : x) variance += (v - mean) * (v - mean);
    variance /= n;
    const long double normal =
        -0.5L * n * (std::log(2.0L * 3.14159265358979323846264L * variance) + 1.0L);
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistBeta, {});
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << sample.seed << ": " << d->CalcError();
    ASSERT_LT(d->P1(), Minimum(x)) << sample.seed;
    ASSERT_GT(d->P2(), Maximum(x)) << sample.seed;
    const long double reached = CentredBetaLogLikelihood(x, d->P1(), d->P2(), d->P3(), d->P4());
    EXPECT_GE(static_cast<double>(reached), static_cast<double>(normal) - 2e-2) << sample.seed;
  }
}
#endif

#ifdef NDEBUG
namespace {

// The beta log-likelihood of x for the ends min and max and the shapes p
// and q, each distance from an end taken in long double (exact for the
// doubles next to the values).
long double EndsBetaLogLikelihood(const std::vector<double>& x, double min, double max,
                                  long double p, long double q) {
  const long double range = static_cast<long double>(max) - min;
  long double sum = 0.0L;
  for (const double v : x) {
    sum += (p - 1) * std::log(static_cast<long double>(v) - min) +
           (q - 1) * std::log(static_cast<long double>(max) - v);
  }
  const long double n = x.size();
  return sum - n * (std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q) +
                    (p + q - 1) * std::log(range));
}

}  // namespace

// A U-shaped sample (the beta law of shapes 0.5 and 0.5, 10^5 values, drawn
// as the grid bench's first seed of that law): the likelihood rises without
// bound as either end nears the data, and the quasi-Newton passes walked
// both ends towards them for hundreds of passes (385). The fit ends with
// its ends on the last doubles beyond the smallest and the largest value and
// both shapes below 1, at least as likely as the law the values were drawn
// from, in fewer passes than that walk took, and than the climb on all the
// values from the start that it once made (83 passes) where the one on a
// thinned sample ended U-shaped (release build only).
TEST(BetaLikelihood, UShapedSampleEndsOnTheLastDoublesBeyondTheData) {
  std::mt19937_64 gen(0x5eed0000u + 7919u + 6u);
  std::gamma_distribution<double> first(0.5, 1.0);
  std::gamma_distribution<double> second(0.5, 1.0);
  std::vector<double> x(100000);
  for (double& v : x) {
    const double y = first(gen);
    v = y / (y + second(gen));
  }
  const CountedFit fit = FitCountingPasses(kDistBeta, x);
  const DistPtr& d = fit.dist;
  const long passes = fit.passes;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), std::nextafter(Minimum(x), -DBL_MAX));
  EXPECT_EQ(d->P2(), std::nextafter(Maximum(x), DBL_MAX));
  EXPECT_LT(d->P3(), 1.0);
  EXPECT_LT(d->P4(), 1.0);
  const long double fitted = EndsBetaLogLikelihood(x, d->P1(), d->P2(), d->P3(), d->P4());
  EXPECT_GE(static_cast<double>(fitted),
            static_cast<double>(EndsBetaLogLikelihood(x, 0.0, 1.0, 0.5L, 0.5L)));
  EXPECT_LE(passes, 70);
}

// A uniform sample (10^5 values on [0, 1], drawn as the grid bench's second
// seed of that law): neither the climb from the start nor the steps near
// the normal law find a maximum on a thinned sample. Those steps went on
// over all the values, stalled there, and the climb on all the values from
// the start (41 passes, no maximum) was made a second time: 171 passes in
// all. The fit ends at least as likely as the law the values were drawn
// from (the Beta law of shapes 1 and 1 on [0, 1], log-likelihood 0), in
// fewer passes (release build only).
TEST(BetaLikelihood, UniformSampleClimbsFromTheStartOnce) {
  std::mt19937_64 gen(0x5eed0000u + 7919u * 2u + 5u);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> x(100000);
  for (double& v : x) v = unit(gen);
  const CountedFit fit = FitCountingPasses(kDistBeta, x);
  const DistPtr& d = fit.dist;
  const long passes = fit.passes;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ASSERT_LE(d->P1(), Minimum(x));
  ASSERT_GE(d->P2(), Maximum(x));
  const long double fitted = EndsBetaLogLikelihood(x, d->P1(), d->P2(), d->P3(), d->P4());
  EXPECT_GE(static_cast<double>(fitted), 0.0);
  EXPECT_LE(passes, 145);
}

// A mixture of two normal laws (0.6 N(10, 2) + 0.4 N(18, 3), 10^5 values,
// drawn as the grid bench's third seed of that law): the climb on a
// thinned sample ends at a finite maximum on the ridge towards the gamma
// law with both shapes near 6 and 110, where the ridge's steps on all the
// values ran out of their 20 passes before the steps near the normal law
// found the maximum (116 passes in all). Those go on at once now. The fit
// is at least as likely as the normal law fitted to the values (the
// family's limit) and takes fewer passes (release build only).
TEST(BetaLikelihood, MixtureNearTheNormalLawLeavesTheRidge) {
  std::mt19937_64 gen(0x5eed0000u + 7919u * 3u + 9u);
  std::normal_distribution<double> first(10.0, 2.0);
  std::normal_distribution<double> second(18.0, 3.0);
  std::bernoulli_distribution pick(0.6);
  std::vector<double> x(100000);
  for (double& v : x) v = pick(gen) ? first(gen) : second(gen);
  const CountedFit fit = FitCountingPasses(kDistBeta, x);
  const DistPtr& d = fit.dist;
  const long passes = fit.passes;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ASSERT_LT(d->P1(), Minimum(x));
  ASSERT_GT(d->P2(), Maximum(x));
  long double mean = 0.0L;
  for (const double v : x) mean += v;
  mean /= x.size();
  long double squares = 0.0L;
  for (const double v : x) squares += (v - mean) * (v - mean);
  const long double n = x.size();
  const long double normal =
      -0.5L * n * (std::log(2.0L * 3.14159265358979323846264L * squares / n) + 1.0L);
  const long double fitted = EndsBetaLogLikelihood(x, d->P1(), d->P2(), d->P3(), d->P4());
  EXPECT_GE(static_cast<double>(fitted), static_cast<double>(normal));
  EXPECT_LE(passes, 105);
}
#endif
