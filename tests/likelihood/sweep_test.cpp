// Every continuous family's likelihood fits (Mle, and MleBound at a bound 1%
// of the data range below the minimum) over committed samples: the fitted
// object's own log-likelihood, every point counted, reaches the independent
// maximum of data/maxima.txt within 1e-6 relative at fit accuracy 1e-10 and
// within 1e-4 relative at the default accuracy. Where the likelihood has no
// finite maximum the fit fails cleanly or answers a finite admissible point.
// The 10^5-point samples run in the Release build only, at the default
// accuracy, within 1e-4 relative or one unit. Every fit also reaches what it
// reached before the estimators were made fast (reached.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_frame.h"
#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "logdensity.h"
#include "reached.h"
#include "shared/calcexcept.h"
#include "support.h"

namespace {

struct Case {
  const Maximum* maximum;
  double accuracy;  // the document's fit accuracy; 0 the default
};

bool Large(const Maximum& m) { return m.sample.rfind("big_", 0) == 0; }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Maximum& m : Maxima()) {
    if (Large(m)) {
#ifdef NDEBUG
      cases.push_back({&m, 0.0});
#endif
      continue;
    }
    cases.push_back({&m, 0.0});
    cases.push_back({&m, 1e-10});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Maximum& m = *info.param.maximum;
  return m.family + "_" + m.sample + (m.bounded ? "_bound" : "") +
         (info.param.accuracy > 0 ? "_fine" : "_default");
}

class Sweep : public ::testing::TestWithParam<Case> {};

// What a recorded log-likelihood may be off by: it was summed from the
// family's density written term by term, and for Pearson 5 at shapes above
// 10^3 (on the ridge towards the normal law) those terms, a ln(b / z) and
// ln Gamma(a), are far larger than their sum: their rounding stays in it.
// For the lognormal law at shapes below 10^-6 (next to the normal law, its
// lower end a million spreads and more below the values) ln z - mu is of
// the size of the shape, and the rounding of z and of ln z (half a unit in
// the last place of each), divided by the shape, moves each value's u by
// that much: its square's half by u times it.
double RecordedRounding(int index, const std::array<double, 4>& p, const std::vector<double>& data) {
  if (index == kDistLognormal && p[2] < 1e-6) {
    double size = 0.0;
    for (double x : data) {
      const double z = x - p[0];
      const double u = (std::log(z) - p[1]) / p[2];
      size += std::fabs(u) * (1.0 + std::fabs(std::log(z))) / p[2];
    }
    return DBL_EPSILON * size;
  }
  if (index != kDistPearson5 || !(p[1] > 1e3)) return 0.0;
  double size = 0.0;
  for (double x : data) {
    const double z = x - p[0];
    size += std::fabs(p[1] * std::log(p[2] / z)) + std::fabs(std::lgamma(p[1])) + p[2] / z;
  }
  return 4.0 * DBL_EPSILON * size;
}

TEST_P(Sweep, ReachesTheMaximum) {
  const Maximum& m = *GetParam().maximum;
  const double accuracy = GetParam().accuracy;
  const std::vector<double>& data = Sample(m.sample);
  ASSERT_FALSE(data.empty());
  const int index = FamilyIndex(m.family);
  ASSERT_GE(index, 0) << m.family;

  DocPtr doc = NewDoc(data);
  ASSERT_TRUE(doc);
  if (accuracy > 0) doc->FitAccuracy(accuracy);
  DistPtr dist(CreateDistribution(index));
  ASSERT_TRUE(dist);
  if (m.bounded) {
    dist->MleBound(doc.get(), m.bound);
  } else {
    dist->Mle(doc.get());
  }

  const int count = dist->ParameterNumber();
  const double p[4] = {dist->P1(), dist->P2(), dist->P3(), dist->P4()};
  std::ostringstream fitted;
  fitted.precision(10);
  fitted << "fitted";
  for (int k = 0; k < count; ++k) fitted << " " << p[k];
  fitted << ", error " << dist->CalcError();
  SCOPED_TRACE(fitted.str());

  // What the fit reached before the estimators were made fast: a success
  // then stays a success, at least as likely (less 1e-9 relative). Where
  // the likelihood has no finite maximum (the reference's kind "none") a
  // certified family's fit, whose search finds no confirmed maximum there,
  // may end with the family's own refusal instead.
  const Reached* before = ReachedBefore(m.family, m.sample, m.bounded, accuracy);
  const bool refusedWithoutMaximum = m.kind == "none" && !dist->EstimateDone() &&
                                     dist->CalcError() == fitframe::FrameOf(index).failureId;
  if (before != nullptr && before->succeeded && !refusedWithoutMaximum) {
    ASSERT_TRUE(dist->EstimateDone())
        << "failed with " << dist->CalcError() << " where it succeeded before";
  }

  if (!dist->EstimateDone()) {
    EXPECT_NE(dist->CalcError(), 0);
    if (RefusedForItsSkewness(m.family, dist->CalcError(), data)) return;
    EXPECT_EQ(m.kind, "none") << "the fit failed where the likelihood has a maximum " << m.loglik;
    return;
  }
  EXPECT_EQ(dist->CalcError(), 0);
  for (int k = 0; k < count; ++k) EXPECT_TRUE(std::isfinite(p[k])) << "parameter " << k + 1;
  if (m.bounded) {
    EXPECT_EQ(p[0], m.bound);
  }
  const std::array<double, 4> fit = {p[0], p[1], p[2], p[3]};
  const double loglik = LogLikelihood(index, fit, data);
  ASSERT_FALSE(std::isnan(loglik));
  EXPECT_GT(loglik, -INFINITY)
      << "a data point lies outside the support or on an end of zero density";
  // The family's own density agrees with the one written out here wherever
  // it does not underflow (within the rounding of log-gamma functions of
  // shapes in the millions). One signal guard around the pass: each
  // evaluation's own guard nests in it instead of installing and restoring
  // the signal action per value.
  {
    FloatSignalGuard guard;
    for (double x : data) {
      const double expected = std::exp(LogDensity(index, fit, x));
      if (!(expected > 1e-250 && expected < 1e250)) continue;
      ASSERT_NEAR(dist->PointToProb(x, kFunctionDensity), expected, 1e-6 * expected) << "at " << x;
    }
  }
  if (before != nullptr && before->succeeded) {
    if (std::isinf(before->loglik)) {
      // It ended on an end of infinite density (a shape below 1 at the data
      // minimum: no finite maximum) and keeps ending there.
      EXPECT_EQ(loglik, before->loglik);
    } else {
      EXPECT_GE(loglik, before->loglik - 1e-9 * std::fabs(before->loglik) - RecordedRounding(index, fit, data))
          << "less likely than before by " << before->loglik - loglik;
    }
  }
  if (m.kind == "none") return;

  double slack = (accuracy > 0 ? 1e-6 : 1e-4) * std::fabs(m.loglik);
  if (Large(m)) slack = std::max(slack, 1.0);
  EXPECT_GE(loglik, m.loglik - slack)
      << "short of the maximum by " << m.loglik - loglik << " (relative "
      << (m.loglik - loglik) / std::fabs(m.loglik) << ")";
}

INSTANTIATE_TEST_SUITE_P(Likelihood, Sweep, ::testing::ValuesIn(Cases()), CaseName);

// Samples whose log-logistic likelihood rises without a maximum towards the
// logistic law (the minimum running to minus infinity): the log-logistic fit
// ends next to that law, as likely as the logistic's own maximum of
// data/maxima.txt within 1e-9 relative, and no more likely (beyond rounding),
// with a shape in the millions.
TEST(LogisticLimit, LogLogisticFitEndsNextToTheLogisticMaximum) {
  for (const char* sample : {"normal", "uniform", "logistic"}) {
    SCOPED_TRACE(sample);
    const Maximum* logistic = nullptr;
    for (const Maximum& m : Maxima()) {
      if (m.family == "logistic" && m.sample == sample && !m.bounded) logistic = &m;
    }
    ASSERT_NE(logistic, nullptr);
    ASSERT_EQ(logistic->kind, "max");
    const std::vector<double>& data = Sample(sample);
    const int index = FamilyIndex("loglogistic");
    ASSERT_GE(index, 0);
    for (double accuracy : {0.0, 1e-10}) {
      const DistPtr dist = FitLikelihood(index, data, accuracy);
      ASSERT_TRUE(dist);
      ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
      EXPECT_GT(dist->P2(), 1e6);
      const double loglik = LogLikelihood(index, {dist->P1(), dist->P2(), dist->P3(), 0.0}, data);
      const double slack = 1e-9 * std::fabs(logistic->loglik);
      EXPECT_GE(loglik, logistic->loglik - slack) << logistic->loglik - loglik;
      EXPECT_LE(loglik, logistic->loglik + slack);
    }
  }
}

// Data without skewness (a sample and its mirror image): the skewness
// equation of the log-logistic start has no usable root, and the fit starts
// from the law next to the logistic one. It succeeds, at least as likely as
// the logistic law's own fit (the likelihood rises towards that law), with
// every parameter finite.
TEST(LogisticLimit, LogLogisticFitOfSymmetricDataStartsNextToTheLogisticLaw) {
  const std::vector<double>& half = Sample("normal");
  std::vector<double> data;
  for (double x : half) {
    data.push_back(x);
    data.push_back(-x);
  }
  const int index = FamilyIndex("loglogistic");
  const int logisticIndex = FamilyIndex("logistic");
  ASSERT_GE(index, 0);
  ASSERT_GE(logisticIndex, 0);
  const DistPtr logistic = FitLikelihood(logisticIndex, data, 1e-10);
  ASSERT_TRUE(logistic);
  ASSERT_TRUE(logistic->EstimateDone());
  const double logisticLoglik =
      LogLikelihood(logisticIndex, {logistic->P1(), logistic->P2(), 0.0, 0.0}, data);
  for (double accuracy : {0.0, 1e-10}) {
    const DistPtr dist = FitLikelihood(index, data, accuracy);
    ASSERT_TRUE(dist);
    ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
    for (double p : {dist->P1(), dist->P2(), dist->P3()}) EXPECT_TRUE(std::isfinite(p));
    const double loglik = LogLikelihood(index, {dist->P1(), dist->P2(), dist->P3(), 0.0}, data);
    EXPECT_GE(loglik, logisticLoglik - 1e-9 * std::fabs(logisticLoglik))
        << logisticLoglik - loglik;
  }
}

// A sample whose Johnson SB likelihood rises without a maximum towards the
// three-parameter lognormal law (the upper end running to plus infinity):
// the SB fit, with its minimum free and held at the table's bound, ends
// next to that law, as likely as the lognormal's own maximum of
// data/maxima.txt within 1e-9 relative, and no more likely (beyond
// rounding).
TEST(LognormalLimit, JohnsonSbFitEndsNextToTheLognormalMaximum) {
  const char* sample = "longtail";
  const std::vector<double>& data = Sample(sample);
  const int index = FamilyIndex("johnsonsb");
  ASSERT_GE(index, 0);
  for (bool bounded : {false, true}) {
    SCOPED_TRACE(bounded ? "bounded" : "free");
    const Maximum* lognormal = nullptr;
    for (const Maximum& m : Maxima()) {
      if (m.family == "lognormal" && m.sample == sample && m.bounded == bounded) lognormal = &m;
    }
    ASSERT_NE(lognormal, nullptr);
    ASSERT_EQ(lognormal->kind, "max");
    for (double accuracy : {0.0, 1e-10}) {
      const DistPtr dist = FitLikelihood(index, data, accuracy, bounded, lognormal->bound);
      ASSERT_TRUE(dist);
      ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
      const double loglik =
          LogLikelihood(index, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, data);
      const double slack = 1e-9 * std::fabs(lognormal->loglik);
      EXPECT_GE(loglik, lognormal->loglik - slack) << lognormal->loglik - loglik;
      EXPECT_LE(loglik, lognormal->loglik + slack);
    }
  }
}

// Samples whose Pearson 6 likelihood with the lower bound held rises without
// a maximum towards the Pearson 5 law (the first shape running to
// infinity): the fit follows that ridge in a few passes (the minimisers took
// hundreds) and ends next to the limit, with a first shape of 10^7 or more,
// as likely as the Pearson 5 law's own maximum of data/maxima.txt at that
// bound within 1e-7 relative (the law next to it lies that close) and no
// more likely beyond rounding.
TEST(Pearson5Limit, BoundedPearson6FitEndsNextToThePearson5Maximum) {
  constexpr long kMostPasses = 60;
  for (const char* sample : {"pareto", "longtail"}) {
    SCOPED_TRACE(sample);
    const Maximum* limit = nullptr;
    for (const Maximum& m : Maxima()) {
      if (m.family == "pearson5" && m.sample == sample && m.bounded) limit = &m;
    }
    ASSERT_NE(limit, nullptr);
    ASSERT_EQ(limit->kind, "max");
    const std::vector<double>& data = Sample(sample);
    const int index = FamilyIndex("pearson6");
    ASSERT_GE(index, 0);
    const long before = LikelihoodPassCount();
    const DistPtr dist = FitLikelihood(index, data, 0.0, true, limit->bound);
    EXPECT_LE(LikelihoodPassCount() - before, kMostPasses);
    ASSERT_TRUE(dist);
    ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
    EXPECT_EQ(dist->P1(), limit->bound);
    EXPECT_GE(dist->P3(), 1e7);
    const double loglik =
        LogLikelihood(index, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, data);
    EXPECT_GE(loglik, limit->loglik - 1e-7 * std::fabs(limit->loglik)) << limit->loglik - loglik;
    EXPECT_LE(loglik, limit->loglik + 1e-9 * std::fabs(limit->loglik));
  }
}

}  // namespace
