// Moment and likelihood fits of the gamma distribution: closed forms, the
// committed scipy references, the local optimum of the free fit, the pinned
// location and the exponential fallback, progress reports and cancel.
#include <gtest/gtest.h>

#include <boost/math/special_functions/digamma.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_frame.h"
#include "support.h"
#include "tests/support/recorders.h"

namespace {

// The negative log-likelihood of the three-parameter gamma distribution.
double GammaNll(const std::vector<double>& x, double m, double alpha, double beta) {
  double s = 0.0;
  for (double v : x) {
    if (!(v > m)) return INFINITY;
    s += (alpha - 1.0) * std::log(v - m) - (v - m) / beta;
  }
  const double n = static_cast<double>(x.size());
  return -(s - n * alpha * std::log(beta) - n * std::lgamma(alpha));
}

// The root of psi(a) - ln a + c = 0 by bisection on Boost's digamma.
double FixedLocationShape(double c) {
  double lo = 1e-8;
  double hi = 1e8;
  for (int i = 0; i < 200; ++i) {
    const double mid = std::sqrt(lo * hi);
    if (boost::math::digamma(mid) - std::log(mid) + c < 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return std::sqrt(lo * hi);
}

TEST(GammaMoments, ClosedForm) {
  for (const char* name : {"gamma_a3", "gamma_a08", "gamma_a12"}) {
    SCOPED_TRACE(name);
    const std::vector<double> x = ReadSample(name);
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistGamma, {});
    d->Mom(doc.get());
    ASSERT_TRUE(d->EstimateDone());
    const double g1 = Skewness(x);
    const double alpha = 4.0 / (g1 * g1);
    const double beta = StandardDeviation(x) / std::sqrt(alpha);
    EXPECT_NEAR(d->P2(), alpha, 1e-10 * alpha);
    EXPECT_NEAR(d->P3(), beta, 1e-10 * beta);
    // The location never lies above the smallest value.
    const double m = std::min(Mean(x) - alpha * beta, Minimum(x));
    EXPECT_NEAR(d->P1(), m, 1e-10 * std::fabs(Mean(x)));
  }
}

TEST(GammaMoments, LocationNeverAboveTheSmallestValue) {
  DocPtr doc = NewDoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  doc->InputMean();
  doc->InputSkewness(20.0);  // a shape of 0.01 puts the moment location at 5.2
  DistPtr d = NewDist(kDistGamma, {});
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P2(), 0.01);
}

TEST(GammaMoments, Refusals) {
  DocPtr symmetric = NewDoc({1, 2, 3, 4, 5});
  DistPtr d = NewDist(kDistGamma, {});
  d->Mom(symmetric.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 205);
  d->Mle(symmetric.get());
  EXPECT_EQ(d->CalcError(), 237);
  d->MleBound(symmetric.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 237);

  const std::vector<double> x = ReadSample("gamma_a3");
  DocPtr doc = NewDoc(x);
  const double x1 = Minimum(x);
  d->MomBound(doc.get(), x1);
  ASSERT_TRUE(d->EstimateDone());
  const double spread = Mean(x) - x1;
  const double alpha = spread * spread / (StandardDeviation(x) * StandardDeviation(x));
  EXPECT_EQ(d->P1(), x1);
  EXPECT_NEAR(d->P2(), alpha, 1e-10 * alpha);
  EXPECT_NEAR(d->P3(), spread / alpha, 1e-10 * spread);
  d->MomBound(doc.get(), x1 + 1e-9);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 201);
}

// With the location held, the fit matches scipy's gamma.fit(x, floc=bound).
TEST(GammaLikelihood, FixedLocationMatchesScipy) {
  for (const auto& row : ReadFields("gamma_mlebound.txt")) {
    ASSERT_EQ(row.size(), 4u);
    SCOPED_TRACE(row[0] + " bound " + row[1]);
    DocPtr doc = NewDoc(ReadSample(row[0]));
    doc->FitAccuracy(1e-10);
    DistPtr d = NewDist(kDistGamma, {});
    d->MleBound(doc.get(), Number(row[1]));
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), Number(row[1]));
    EXPECT_NEAR(d->P2(), Number(row[2]), 1e-6 * Number(row[2]));
    EXPECT_NEAR(d->P3(), Number(row[3]), 1e-6 * Number(row[3]));
  }
}

// A bound on the smallest value leaves that point out of the likelihood
// (its density there is 0 or infinite but at shape 1): the fit is the
// maximum over the points above the bound, which leaves the point out of
// both means; a bound above it would leave data outside the fitted support
// and is refused.
TEST(GammaLikelihood, FixedLocationOnTheSmallestPoint) {
  const std::vector<double> x = ReadSample("gamma_a3");
  std::vector<double> sorted = x;
  std::sort(sorted.begin(), sorted.end());
  const double bound = sorted[0];
  std::vector<double> above;
  double logSum = 0.0;
  for (double v : x) {
    if (v > bound) {
      above.push_back(v);
      logSum += std::log(v - bound);
    }
  }
  const double spread = Mean(above) - bound;
  const double alpha = FixedLocationShape(std::log(spread) - logSum / above.size());
  DocPtr doc = NewDoc(x);
  doc->FitAccuracy(1e-10);
  DistPtr d = NewDist(kDistGamma, {});
  d->MleBound(doc.get(), bound);
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), bound);
  EXPECT_NEAR(d->P2(), alpha, 1e-6 * alpha);
  EXPECT_NEAR(d->P3(), spread / alpha, 1e-6 * spread / alpha);
  // No nearby shape or scale is more likely for the points it counts.
  const double at = GammaNll(above, bound, d->P2(), d->P3());
  for (const double step : {-1e-4, 1e-4}) {
    EXPECT_GT(GammaNll(above, bound, d->P2() * (1.0 + step), d->P3()), at);
    EXPECT_GT(GammaNll(above, bound, d->P2(), d->P3() * (1.0 + step)), at);
  }
  d->MleBound(doc.get(), sorted[5]);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 255);

  // The points above the bound all equal: the shape equation has no root,
  // and the fit is the exponential distribution of their mean.
  DocPtr heap = NewDoc({0, 0, 0, 10});
  d->MleBound(heap.get(), 0.0);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_EQ(d->P2(), 1.0);
  EXPECT_EQ(d->P3(), 10.0);
}

// The free fit ends on a local optimum of the likelihood, no worse than
// scipy's three-parameter fit.
TEST(GammaLikelihood, FreeLocationIsALocalOptimum) {
  for (const auto& row : ReadFields("gamma_mle.txt")) {
    if (row[0] != "gamma_a3") continue;
    const std::vector<double> x = ReadSample(row[0]);
    DocPtr doc = NewDoc(x);
    doc->FitAccuracy(1e-10);
    DistPtr d = NewDist(kDistGamma, {});
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    const double m = d->P1();
    const double alpha = d->P2();
    const double beta = d->P3();
    const double best = GammaNll(x, m, alpha, beta);
    EXPECT_LE(best, Number(row[4]) + 1e-7 * std::fabs(Number(row[4])));
    const double range = *std::max_element(x.begin(), x.end()) - Minimum(x);
    for (int sign : {-1, 1}) {
      EXPECT_GE(GammaNll(x, m + sign * 1e-4 * range, alpha, beta), best);
      EXPECT_GE(GammaNll(x, m, alpha * (1 + sign * 1e-4), beta), best);
      EXPECT_GE(GammaNll(x, m, alpha, beta * (1 + sign * 1e-4)), best);
    }
  }
}

// A sample whose shape stays below 1 once the location sits at the smallest
// value converges there; the progress is reported in iterations 0, 3, 6, ...
TEST(GammaLikelihood, PinnedLocationAndProgressEveryThirdIteration) {
  for (const auto& row : ReadFields("gamma_pinned.txt")) {
    SCOPED_TRACE("accuracy " + row[1]);
    const std::vector<double> x = ReadSample(row[0]);
    DocPtr doc = NewDoc(x);
    doc->FitAccuracy(Number(row[1]));
    DistPtr d = NewDist(kDistGamma, {});
    StatusRecorder status(d.get());
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_TRUE(ReportsThenRepeats(status.Texts(), static_cast<std::size_t>(Number(row[3]))));
    EXPECT_EQ(d->P1(), Minimum(x));
    EXPECT_NEAR(d->P2(), Number(row[4]), 1e-6 * Number(row[4]));
    EXPECT_NEAR(d->P3(), Number(row[5]), 1e-6 * Number(row[5]));
  }
}

TEST(GammaLikelihood, ExponentialFallback) {
  const std::vector<double> x = ReadSample("expo_fallback");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistGamma, {});
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), Minimum(x));
  EXPECT_EQ(d->P2(), 1.0);
  EXPECT_NEAR(d->P3(), Mean(x) - Minimum(x), 1e-12 * Mean(x));
}

// A cancel requested from the first progress report ends the fit there, with
// the start values reported: made on the values standardised (moved by
// their mean where that is exact, divided by a power of two near their
// spread) and carried back
// to the data's units.
TEST(GammaLikelihood, CancelFromTheProgressReport) {
  const std::vector<double> data = ReadSample("gamma_a3");
  DocPtr doc = NewDoc(data);
  const fitframe::Move move = fitframe::MoveFor(*doc, fitframe::FrameOf(kDistGamma), nullptr);
  std::vector<double> x(data.size());
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = move.Forward(data[i]);
  DistPtr d = NewDist(kDistGamma, {});
  Distribution* target = d.get();
  StatusRecorder status(d.get(), [target](int) { target->UserCancel(true); });
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_EQ(status.Texts().size(), 1u);
  const double g1 = Skewness(x);
  const double s = StandardDeviation(x);
  const double x1 = Minimum(x);
  const double start = std::min(Mean(x) - 2 * s / g1, x1 - std::fabs(x1) / (3 * std::log(400.0)));
  EXPECT_NEAR(d->P1(), move.Back(start), 1e-12 * std::max(std::fabs(move.Back(start)), move.scale));
  EXPECT_NEAR(d->P2(), 4 / (g1 * g1), 1e-12 * 4 / (g1 * g1));
  EXPECT_NEAR(d->P3(), move.scale * g1 * s / 2, 1e-12 * move.scale * g1 * s);

  d->UserCancel(false);
  status.Clear();
  d->MleBound(doc.get(), 9.0);
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_EQ(status.Texts().size(), 1u);
  EXPECT_EQ(d->P1(), 9.0);
}

TEST(GammaViewer, MomentsAndParameters) {
  DistPtr d = NewDist(kDistGamma, {1.0, 2.0, 3.0});
  double mean = 0, sd = 0, skewness = 0, kurtosis = 0;
  EXPECT_EQ(d->CalculateMoments(&mean, &sd, &skewness, &kurtosis), 1);
  EXPECT_DOUBLE_EQ(mean, 7.0);
  EXPECT_DOUBLE_EQ(sd, 3.0 * std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(skewness, std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(kurtosis, 3.0);
  // Back from the moments, and with the minimum kept.
  EXPECT_EQ(d->CalculateParameters(7.0, 3.0 * std::sqrt(2.0), std::sqrt(2.0), 3.0, 3, false), 1);
  EXPECT_NEAR(d->P1(), 1.0, 1e-12);
  EXPECT_NEAR(d->P2(), 2.0, 1e-12);
  EXPECT_NEAR(d->P3(), 3.0, 1e-12);
  d->P1(1.0);
  EXPECT_EQ(d->CalculateParameters(9.0, 4.0, 0, 0, 1, true), 1);
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P3(), 2.0);  // sd^2 / (mean - minimum)
  EXPECT_DOUBLE_EQ(d->P2(), 4.0);
  // A mean below the kept minimum admits no gamma distribution.
  EXPECT_EQ(d->CalculateParameters(0.0, 4.0, 0, 0, 1, true), 0);
  EXPECT_DOUBLE_EQ(d->P2(), 4.0);
  double lo = 0, hi = 0;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 1.0);
  EXPECT_DOUBLE_EQ(hi, 1.0 + 5 * 4.0 * 2.0);
  // The update writes the skewness only with the minimum fixed.
  skewness = kurtosis = -1;
  EXPECT_EQ(d->UpdateMoments(&mean, &sd, &skewness, &kurtosis, 2, false), 1);
  EXPECT_EQ(skewness, -1.0);
  EXPECT_DOUBLE_EQ(kurtosis, 1.5);
  EXPECT_EQ(d->UpdateMoments(&mean, &sd, &skewness, &kurtosis, 2, true), 1);
  EXPECT_DOUBLE_EQ(skewness, 1.0);
  // A shape of 0 has no shape moments; a negative one is a fault.
  DistPtr fresh = NewDist(kDistGamma, {});
  EXPECT_EQ(fresh->CalculateMoments(&mean, &sd, &skewness, &kurtosis), 1);
  EXPECT_EQ(mean, 0.0);
  EXPECT_EQ(skewness, DBL_MAX);
  EXPECT_EQ(kurtosis, DBL_MAX);
  DistPtr negative = NewDist(kDistGamma, {0.0, -1.0, 1.0});
  EXPECT_EQ(negative->CalculateMoments(&mean, &sd, &skewness, &kurtosis), 0);
  EXPECT_EQ(negative->CalcError(), 36);
  EXPECT_EQ(mean, DBL_MAX);
  EXPECT_EQ(sd, DBL_MAX);
}

// Samples of 2 million values: a lognormal one (log sd 0.5) and a gamma one
// (shape 2, location 1), drawn here from a fixed 64-bit Mersenne Twister
// (Box-Muller, and -ln of two uniforms' product).
std::vector<double> ManyValues(bool lognormal) {
  constexpr int n = 2000000;
  std::mt19937_64 g(lognormal ? 17 : 29);
  const auto uniform = [&g] { return (static_cast<double>(g() >> 11) + 0.5) * 0x1.0p-53; };
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) {
    const double u = uniform(), v = uniform();
    const double z = std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    x[i] = lognormal ? std::exp(1.0 + 0.5 * z) : 1.0 - std::log(u * v);
  }
  return x;
}

// On 2 million values the climbs run on a sparse thinned sample, then on a
// denser one, then on all the values: each fit of the gamma, Erlang and
// chi-squared families ends on a maximum, no law beside it more likely
// (the location moved by 1e-4 of the spread either way, the shape and the
// scale by 1e-4 of themselves where the family frees them), in few passes.
TEST(GammaFamilyLikelihood, ManyValuesEndOnTheMaximum) {
  struct Case {
    int family;
    bool lognormal;
    long mostPasses;
  };
  // (The passes over the thinned samples are counted too.)
  const Case cases[] = {{kDistGamma, true, 25},      {kDistGamma, false, 25},
                        {kDistErlang, true, 50},     {kDistErlang, false, 50},
                        {kDistChisquared, true, 45}, {kDistChisquared, false, 45}};
  for (const bool lognormal : {true, false}) {
    const std::vector<double> x = ManyValues(lognormal);
    const double spread = Mean(x) - Minimum(x);
    for (const Case& c : cases) {
      if (c.lognormal != lognormal) continue;
      const CountedFit fit = FitCountingPasses(c.family, x);
      const DistPtr& d = fit.dist;
      ASSERT_TRUE(d->EstimateDone()) << c.family << " " << d->CalcError();
      const bool chi = c.family == kDistChisquared;
      const double m = d->P1();
      const double alpha = chi ? d->P2() / 2.0 : d->P2();
      const double beta = chi ? 2.0 : d->P3();
      const double best = GammaNll(x, m, alpha, beta);
      for (const int sign : {-1, 1}) {
        EXPECT_GE(GammaNll(x, m + sign * 1e-4 * spread, alpha, beta), best) << c.family;
        if (c.family != kDistErlang) {
          EXPECT_GE(GammaNll(x, m, alpha * (1 + sign * 1e-4), beta), best) << c.family;
        }
        if (!chi) {
          EXPECT_GE(GammaNll(x, m, alpha, beta * (1 + sign * 1e-4)), best) << c.family;
        }
      }
      EXPECT_LE(fit.passes, c.mostPasses) << c.family << " " << lognormal;
    }
  }
}

}  // namespace
