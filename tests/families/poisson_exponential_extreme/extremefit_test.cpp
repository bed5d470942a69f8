// Moment and maximum-likelihood estimates of the two extreme value families:
// fits of samples at scales 1, 10 and 100 and locations 0 and 10^4 against
// scipy's fits (checked by a root of the scale equation), both branches of
// the estimator, progress texts, cancel, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <boost/math/tools/roots.hpp>

#include "distributions/catalogue.h"
#include "support.h"

namespace {


struct FitCase {
  const char* name;
  bool largest;  // extreme value IA; otherwise IB
  double tau;
  double beta;
  std::vector<double> values;
};

const std::vector<FitCase>& FitCases() {
  static const std::vector<FitCase> cases = {
#include "data/extremefit_cases.inc"
  };
  return cases;
}

int FamilyOf(const FitCase& c) { return c.largest ? kDistExtremeValueIA : kDistExtremeValueIB; }

TEST(ExtremeValueMle, MatchesReferenceFits) {
  ASSERT_EQ(FitCases().size(), 24u);
  int iterated = 0;
  int searched = 0;
  for (const FitCase& c : FitCases()) {
    SCOPED_TRACE(c.name);
    DocPtr doc = NewDoc(c.values);
    DistPtr d = NewDist(FamilyOf(c));
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
    EXPECT_EQ(d->CalcError(), 0);
    EXPECT_NEAR(d->P2(), c.beta, 1e-4 * c.beta);
    EXPECT_NEAR(d->P1(), c.tau, 1e-4 * c.beta);
    // Samples of the family's own skew are fitted by the iteration, the
    // others by the root search.
    const bool ownSkew = c.largest == (doc->InputSkewness() > 0);
    (ownSkew ? iterated : searched) += 1;
  }
  EXPECT_EQ(iterated, 12);
  EXPECT_EQ(searched, 12);
}

// A data set fitted with one family and its negation fitted with the other
// give the same scale and opposite locations.
TEST(ExtremeValueMle, MirrorImages) {
  for (const FitCase& c : FitCases()) {
    if (!c.largest) continue;
    SCOPED_TRACE(c.name);
    std::vector<double> negated;
    for (double v : c.values) negated.push_back(-v);
    DocPtr doc = NewDoc(c.values);
    DocPtr mirror = NewDoc(negated);
    DistPtr ia = NewDist(kDistExtremeValueIA);
    DistPtr ib = NewDist(kDistExtremeValueIB);
    ia->Mle(doc.get());
    ib->Mle(mirror.get());
    ASSERT_TRUE(ia->EstimateDone());
    ASSERT_TRUE(ib->EstimateDone());
    EXPECT_NEAR(ib->P2(), ia->P2(), 1e-9 * ia->P2());
    EXPECT_NEAR(ib->P1(), -ia->P1(), 1e-9 * ia->P2());
  }
}

TEST(ExtremeValueMom, ClosedForm) {
  const FitCase& c = FitCases().front();
  DocPtr doc = NewDoc(c.values);
  const double beta = std::sqrt(6 * doc->InputVariance()) / kPi;
  for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
    DistPtr d = NewDist(index);
    d->Mom(doc.get());
    ASSERT_TRUE(d->EstimateDone());
    EXPECT_NEAR(d->P2(), beta, 1e-14 * beta);
    const double side = index == kDistExtremeValueIA ? -1 : 1;
    EXPECT_NEAR(d->P1(), doc->InputMean() + side * kGammaE * beta, 1e-14 * beta);
  }
}

// The root of the scale equation of the largest values (`largest`, extreme
// value IA) or the smallest over x, with its location, by the test's own
// sums in long double taken about the data minimum (maximum), the root
// bracketed over [spread / 1000, 10 spread] (TOMS 748): into *beta, *tau.
void ScaleRoot(const std::vector<double>& x, bool largest, double spread, double* beta,
               double* tau) {
  const double origin = largest ? *std::min_element(x.begin(), x.end())
                                : *std::max_element(x.begin(), x.end());
  long double total = 0.0L;
  for (double v : x) total += v;
  const long double mean = total / x.size();
  // The mean of the weights e^(-(v - origin) / b) (largest) or
  // e^((v - origin) / b), and the weighted mean of v.
  const auto weighted = [&](double b, long double* meanWeight) {
    long double w = 0.0L, wv = 0.0L;
    for (double v : x) {
      const long double y = largest ? origin - v : v - origin;
      const long double e = std::exp(y / static_cast<long double>(b));
      w += e;
      wv += e * v;
    }
    *meanWeight = w / x.size();
    return wv / w;
  };
  const auto equation = [&](double b) {
    long double unused = 0.0L;
    const long double m1 = weighted(b, &unused);
    return static_cast<double>(largest ? mean - b - m1 : m1 - b - mean);
  };
  boost::uintmax_t iterations = 100;
  const auto root = boost::math::tools::toms748_solve(
      equation, spread / 1000.0, 10.0 * spread, boost::math::tools::eps_tolerance<double>(50),
      iterations);
  *beta = 0.5 * (root.first + root.second);
  long double meanWeight = 0.0L;
  weighted(*beta, &meanWeight);
  const double term = static_cast<double>(*beta * std::log(meanWeight));
  *tau = largest ? origin - term : origin + term;
}

// A sample of 1,300,000 values of the law of the largest values (location
// 10, scale 2), which the fits climb on a sparse sample that keeps the end
// where the weights grow, then a denser one, first: both families (the
// largest values' of the sample's own skew, by the iteration; the
// smallest values' of the opposite skew, from the sampled steps) end at
// the root of the scale equation and its location by the test's own sums.
TEST(ExtremeValueMle, ManyValuesEndAtTheRoot) {
  const int n = 1300000;
  std::mt19937_64 gen(0x5eed00e1u);
  std::extreme_value_distribution<double> draw(10.0, 2.0);
  std::vector<double> x(n);
  for (double& v : x) v = draw(gen);
  DocPtr doc = NewDoc(x);
  for (const bool largest : {true, false}) {
    SCOPED_TRACE(largest ? "largest values" : "smallest values");
    DistPtr d = NewDist(largest ? kDistExtremeValueIA : kDistExtremeValueIB);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
    double beta = 0.0;
    double tau = 0.0;
    ScaleRoot(x, largest, std::sqrt(doc->InputVariance()), &beta, &tau);
    EXPECT_NEAR(d->P2(), beta, 1e-6 * beta);
    EXPECT_NEAR(d->P1(), tau, 1e-6 * beta);
  }
}

// A positive fit accuracy of the document replaces the default tolerance of
// the iteration: a coarse one stops it after its first step.
TEST(ExtremeValueMle, DocumentAccuracyIsTheTolerance) {
  const FitCase& c = FitCases().front();
  DocPtr doc = NewDoc(c.values);
  DistPtr fine = NewDist(FamilyOf(c));
  fine->Mle(doc.get());
  doc->FitAccuracy(10.0);
  DistPtr coarse = NewDist(FamilyOf(c));
  coarse->Mle(doc.get());
  ASSERT_TRUE(fine->EstimateDone());
  ASSERT_TRUE(coarse->EstimateDone());
  EXPECT_NE(coarse->P2(), fine->P2());
  EXPECT_NEAR(coarse->P2(), c.beta, 0.1 * c.beta);
  EXPECT_NEAR(fine->P2(), c.beta, 1e-6 * c.beta);
}

// ---------------------------------------------------------------------------
// Progress texts and cancel

struct StatusLog {
  std::vector<std::string> texts;
  Distribution* cancelTarget = nullptr;
  std::size_t cancelAt = 0;  // cancel during this call (1-based), 0 never
};
StatusLog g_status;

void RecordStatus(char* text) {
  g_status.texts.push_back(text == nullptr ? "" : text);
  if (g_status.cancelTarget != nullptr && g_status.texts.size() == g_status.cancelAt) {
    g_status.cancelTarget->UserCancel(true);
  }
}

// The first sample of each family's own skew and of the opposite skew.
const FitCase& FirstCase(bool largest, bool own) {
  for (const FitCase& c : FitCases()) {
    const std::string name = c.name;
    if (c.largest == largest && (name.find("_own_") != std::string::npos) == own) return c;
  }
  return FitCases().front();
}

TEST(ExtremeValueMle, ProgressTextsStartWithTheMomentEstimates) {
  for (bool largest : {true, false}) {
    for (bool own : {true, false}) {
      const FitCase& c = FirstCase(largest, own);
      SCOPED_TRACE(c.name);
      DocPtr doc = NewDoc(c.values);
      DistPtr mom = NewDist(FamilyOf(c));
      mom->Mom(doc.get());
      char expected[131];
      mom->FullName(expected, 130, 3);
      DistPtr d = NewDist(FamilyOf(c));
      g_status = StatusLog{};
      d->GetStatus(&RecordStatus);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone());
      ASSERT_FALSE(g_status.texts.empty());
      EXPECT_EQ(g_status.texts.front(), expected);
      // The root search reports once; the iteration at passes 0, 7, 14, ...
      if (!own) {
        EXPECT_EQ(g_status.texts.size(), 1u);
      }
    }
  }
  g_status = StatusLog{};
}

TEST(ExtremeValueMle, CancelFromTheProgressCallback) {
  for (bool largest : {true, false}) {
    for (bool own : {true, false}) {
      const FitCase& c = FirstCase(largest, own);
      SCOPED_TRACE(c.name);
      DocPtr doc = NewDoc(c.values);
      DistPtr mom = NewDist(FamilyOf(c));
      mom->Mom(doc.get());
      DistPtr d = NewDist(FamilyOf(c));
      g_status = StatusLog{};
      g_status.cancelTarget = d.get();
      g_status.cancelAt = 1;
      d->GetStatus(&RecordStatus);
      d->Mle(doc.get());
      EXPECT_FALSE(d->EstimateDone());
      EXPECT_EQ(d->CalcError(), 232);
      EXPECT_EQ(LastError(*d), "GENERAL: user cancelled the calculation");
      // The parameters are those of the last progress text.
      EXPECT_EQ(d->P1(), mom->P1());
      EXPECT_EQ(d->P2(), mom->P2());
      // A cancel flag left set stops the next estimate at once.
      g_status.cancelTarget = nullptr;
      d->Mle(doc.get());
      EXPECT_EQ(d->CalcError(), 232);
      d->UserCancel(false);
      d->Mle(doc.get());
      EXPECT_TRUE(d->EstimateDone());
    }
  }
  g_status = StatusLog{};
}

// ---------------------------------------------------------------------------
// Failures

TEST(ExtremeValueEstimates, DataWithoutSpread) {
  DocPtr doc = NewDoc({7, 7, 7, 7, 7});
  for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
    DistPtr d = NewDist(index, 1, 1);
    d->Mle(doc.get());
    EXPECT_FALSE(d->EstimateDone());
    EXPECT_EQ(d->CalcError(), 253);
    EXPECT_EQ(LastError(*d),
              "EXTREME VALUE MLE: failure to converge to root with opposite skewness");
    d->Mom(doc.get());
    EXPECT_FALSE(d->EstimateDone());
    EXPECT_NE(d->CalcError(), 0);
  }
}

// Data so spread that their variance overflows have no descriptive
// statistics: the estimate fails at once with the math error.
TEST(ExtremeValueEstimates, DataWhoseVarianceOverflows) {
  DocPtr doc = NewDoc({1e300, 2e300, 3e300, 1e300, 5e300, 7e300, 1e300, 2e300, 4e300, 8e300});
  for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
    DistPtr d = NewDist(index, 1, 1);
    d->Mle(doc.get());
    EXPECT_FALSE(d->EstimateDone()) << index;
    EXPECT_EQ(d->CalcError(), 36) << index;
  }
}

TEST(ExtremeValueEstimates, FixedBoundsAreRefused) {
  DocPtr doc = NewDoc({1, 2, 3, 4});
  for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
    for (double bound : {-5.0, 1.0, 9.0}) {
      DistPtr d = NewDist(index, 3, 3);
      d->MomBound(doc.get(), bound);
      EXPECT_EQ(d->CalcError(), 251);
      EXPECT_FALSE(d->EstimateDone());
      EXPECT_EQ(d->P1(), 0.0);
      EXPECT_EQ(d->P2(), 0.0);
      d->MleBound(doc.get(), bound);
      EXPECT_EQ(d->CalcError(), 251);
      EXPECT_EQ(LastError(*d), "GENERAL: unbounded distribution, no bound allowed");
    }
  }
}

// Data far from 0 relative to their spread, and a far outlier: the sums are
// taken about the data's own end, so nothing overflows or vanishes.
TEST(ExtremeValueEstimates, DataFarFromZero) {
  for (double loc : {-1e6, 1e6}) {
    std::vector<double> values;
    for (double v : FirstCase(true, true).values) values.push_back(loc + v);
    DocPtr doc = NewDoc(values);
    for (int index : {kDistExtremeValueIA, kDistExtremeValueIB}) {
      DistPtr d = NewDist(index);
      d->Mle(doc.get());
      EXPECT_TRUE(d->EstimateDone()) << loc << " " << index << " " << LastError(*d);
      EXPECT_GT(d->P2(), 0);
    }
  }
}

}  // namespace
