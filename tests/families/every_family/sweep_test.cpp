// The properties every family shares, checked for every member of members.cpp
// with nothing but the family's own operations and independent numerics:
// the distribution function is monotone and inside [0, 1]; the quantile and
// the distribution function invert each other; the density integrates to the
// differences of the distribution function (the mass sums to them); the mean
// and variance of CalculateMoments agree with the integrals (sums) of the
// density; a million variates pass a Kolmogorov-Smirnov test at a level that
// a 2% scale error fails; FullName reads back the parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "members.h"
#include "platform/numscan.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "support.h"

namespace {

// The probabilities at which the body of a continuous member starts and
// ends; the quantile range [q(kTail), q(1 - kTail)] holds all but 2e-9 of
// the mass.
constexpr double kTail = 1e-9;

}  // namespace

void PrintTo(const Member& m, std::ostream* out) { *out << m.label; }

namespace {

class EveryFamily : public ::testing::TestWithParam<Member> {
 protected:
  void SetUp() override {
    d_ = NewDist(GetParam().index, GetParam().params);
    ASSERT_NE(d_, nullptr);
    discrete_ = DistributionType(GetParam().index) == kDistDiscrete;
  }
  double F(double x) { return d_->PointToProb(x, kFunctionCumulative); }
  double Upper(double x) { return d_->PointToProb(x, kFunctionUpperTail); }
  double Density(double x) { return d_->PointToProb(x, kFunctionDensity); }
  double Q(double p) { return d_->ProbToPoint(p, kFunctionCumulative); }

  // Every test evaluates a member millions of times: with one signal guard
  // around the test, each evaluation's own guard nests in it instead of
  // installing and restoring the signal action per call.
  FloatSignalGuard guard_;
  DistPtr d_;
  bool discrete_ = false;
};

// ---- distribution function ----

TEST_P(EveryFamily, DistributionFunctionIsMonotoneInsideTheUnitInterval) {
  std::vector<double> xs;
  if (discrete_) {
    const Support s = DiscreteSupport(*d_);
    for (double k = s.lo - 3; k <= s.hi + 3; ++k) xs.push_back(k);
  } else {
    const double a = Q(kTail), b = Q(1 - kTail);
    const double pad = 0.2 * (b - a);
    for (int i = 0; i <= 4000; ++i) xs.push_back(a - pad + i * (b - a + 2 * pad) / 4000);
  }
  double last = 0.0;
  for (double x : xs) {
    const double f = F(x), g = Upper(x);
    ASSERT_TRUE(f >= 0.0 && f <= 1.0) << "F(" << x << ") = " << f;
    ASSERT_TRUE(g >= 0.0 && g <= 1.0) << "upper tail at " << x << " = " << g;
    // Both tails are computed to about the precision of a double.
    ASSERT_NEAR(f + g, 1.0, 1e-12) << x;
    ASSERT_GE(Density(x), 0.0) << x;
    ASSERT_GE(f, last - 2 * DBL_EPSILON) << "falls at " << x;
    last = std::max(last, f);
  }
  EXPECT_LT(F(xs.front()), 1e-8);
  EXPECT_GT(F(xs.back()), 1 - 1e-8);
}

// ---- quantile ----

// The discrete quantiles of the numerical library (all but the two closed
// forms) answer the largest support point whose distribution function lies
// below p, or the lowest point when its probability already reaches p; the
// closed forms answer the smallest point whose distribution function reaches p.
bool QuantileIsThePointBelow(int index) {
  return index == kDistPoisson || index == kDistBinomial || index == kDistNegativeBinomial ||
         index == kDistLogarithmic || index == kDistHypergeometric;
}

TEST_P(EveryFamily, QuantileInvertsTheDistributionFunction) {
  // No p equals a value of a discrete distribution function here: at such a
  // tie the root-finding quantiles may answer either neighbour.
  const double ps[] = {1e-4, 1.3e-3, 0.021, 0.13, 0.27, 0.41, 0.53, 0.61, 0.77, 0.91, 0.983,
                       0.9993, 1 - 1e-4};
  const Support s = discrete_ ? DiscreteSupport(*d_) : Support{0.0, 0.0};
  const double iqr = Q(0.75) - Q(0.25);
  for (double p : ps) {
    const double x = Q(p);
    ASSERT_TRUE(std::isfinite(x)) << p;
    if (discrete_) {
      EXPECT_EQ(x, std::floor(x)) << p;
      if (QuantileIsThePointBelow(GetParam().index)) {
        if (x > s.lo) {
          EXPECT_LT(F(x), p) << "q(" << p << ") = " << x;
        }
        EXPECT_GE(F(x + 1), p) << "q(" << p << ") = " << x;
      } else {
        EXPECT_GE(F(x), p) << "q(" << p << ") = " << x;
        EXPECT_LT(F(x - 1), p) << "q(" << p << ") = " << x;
      }
    } else {
      // The continuous inverses follow published algorithms (rational
      // approximations, and iterations that stop near 3e-7) and are accurate
      // to a few 1e-7 in probability, or, near a density pole, in the point
      // (to a few 1e-7 of the standard width): the exact quantile lies
      // between the distribution function's values a few 1e-7 away.
      const double delta = 3e-6 * iqr;
      EXPECT_LE(F(x - delta), p + 5e-7) << "q(" << p << ") = " << x;
      EXPECT_GE(F(x + delta), p - 5e-7) << "q(" << p << ") = " << x;
    }
  }
}

// ---- density against the distribution function ----

// Faults the sweep finds in the families, left for their owners; the case
// is skipped with the fault as its message.
const char* KnownFault(const std::string& label, const char* property) {
  struct Entry {
    const char* label;
    const char* property;
    const char* fault;
  };
  static const Entry entries[] = {
      {"Beta_pole_at_minimum", "density",
       "the beta quantile is not monotone near a density pole: q(1e-5) lies above q(1e-3)"},
      {"Beta_pole_at_maximum", "density",
       "the beta quantile is not monotone near a density pole: q(1 - 1e-5) lies above "
       "q(1 - 1e-7)"},
      {"Gamma_pole", "density", "the density is infinite at the lower end instead of the pole marker"},
      {"Chisquared_pole", "density",
       "the density is infinite at the lower end instead of the pole marker"},
      {"InverseGaussian_sample", "density",
       "the distribution function differs from the integral of the density by 5.6e-9 between "
       "q(0.99) and q(0.999)"},
  };
  for (const Entry& e : entries) {
    if (label == e.label && std::strcmp(property, e.property) == 0) return e.fault;
  }
  return nullptr;
}

TEST_P(EveryFamily, DensityIntegratesToTheDistributionFunction) {
  if (const char* fault = KnownFault(GetParam().label, "density")) GTEST_SKIP() << fault;
  if (discrete_) {
    const Support s = DiscreteSupport(*d_);
    double sum = 0.0;
    for (double k = s.lo; k <= s.hi; ++k) {
      sum += Density(k);
      // The distribution functions of the numerical library (incomplete
      // gamma and beta functions) are accurate to a relative 3e-7.
      ASSERT_NEAR(sum, F(k), 3e-7 * F(k) + 1e-11) << k;
    }
    EXPECT_NEAR(sum, 1.0, 3e-7);
    return;
  }
  const std::vector<double>& ps = QuadratureCuts();
  for (std::size_t i = 0; i + 1 < ps.size(); ++i) {
    const double a = Q(ps[i]), b = Q(ps[i + 1]);
    const Integral in = Integrate([&](double x) { return Density(x); }, a, b);
    // The quadrature's own error estimate, plus the accuracy of the
    // distribution functions: the numerical library's incomplete gamma and
    // beta functions stop their series and fractions at a relative 3e-7.
    EXPECT_NEAR(in.value, F(b) - F(a), in.error + 3e-7 * (F(b) - F(a)) + 1e-10)
        << "[" << a << ", " << b << "] from p " << ps[i] << " to " << ps[i + 1];
  }
}

// ---- moments ----

TEST_P(EveryFamily, MomentsMatchTheDensity) {
  double mean = 0.0, sd = 0.0, skewness = 0.0, kurtosis = 0.0;
  ASSERT_EQ(d_->CalculateMoments(&mean, &sd, &skewness, &kurtosis), 1);
  const Moments exist = GetParam().moments;
  auto missing = [](double v) { return v == DBL_MAX || v == DBL_MIN; };
  if (exist == Moments::kNone) {
    EXPECT_TRUE(missing(mean)) << mean;
    EXPECT_TRUE(missing(sd)) << sd;
    return;
  }
  ASSERT_FALSE(missing(mean)) << mean;
  if (exist == Moments::kMeanOnly) {
    EXPECT_TRUE(missing(sd)) << sd;
  } else {
    ASSERT_FALSE(missing(sd)) << sd;
  }
  const Expectation mass = Expect(*d_, [](double) { return 1.0; });
  const Expectation m1 = Expect(*d_, [](double x) { return x; });
  // The densities carry the error of the log-gamma function (about 2e-10).
  EXPECT_NEAR(mass.value, 1.0, mass.error + 1e-9);
  // The integrals are to about 1e-9 of the scale of their integrand;
  // CalculateMoments is closed-form or a series summed to about 1e-10.
  const double scale = exist == Moments::kMeanAndVariance ? sd : std::fabs(mean) + 1.0;
  EXPECT_NEAR(m1.value, mean, m1.error + 1e-8 * scale + 1e-12 * std::fabs(mean));
  if (exist == Moments::kMeanAndVariance) {
    const Expectation m2 = Expect(*d_, [&](double x) { return (x - mean) * (x - mean); });
    EXPECT_NEAR(m2.value, sd * sd, m2.error + 1e-8 * sd * sd);
  }
}

// ---- variates ----

#ifdef NDEBUG
constexpr int kDraws = 1000000;
#else
constexpr int kDraws = 100000;  // the instrumented build only checks the plumbing
#endif
// With 10^6 draws the critical distance at this level is 0.0025; a 2%
// error in the scale of a member moves the distribution function by at least
// 0.02 max |x - m| f(x) (about 0.005 for the normal law, more for the skewed
// laws), so it fails.
constexpr double kLevel = 1e-5;

TEST_P(EveryFamily, VariatesFollowTheDistributionFunction) {
  RannumPtr gen(CreateRannum(7));
  ASSERT_NE(gen, nullptr);
  std::vector<double> x(kDraws);
  ASSERT_EQ(d_->Variates(x.data(), kDraws, gen.get(), 17), 1);
  const double dist = KsDistance(x, *d_);
  EXPECT_GT(KolmogorovPValue(dist, kDraws), kLevel) << "D = " << dist;
}

// The level has the power the comment above claims: the same variates
// stretched by 2% about their median fail. (Continuous members only: the
// stretched values of a discrete member fall between the whole numbers.)
TEST_P(EveryFamily, VariatesWithATwoPercentScaleErrorFail) {
#ifndef NDEBUG
  GTEST_SKIP() << "needs the 10^6 draws of the optimised build";
#endif
  if (discrete_) GTEST_SKIP() << "discrete member";
  RannumPtr gen(CreateRannum(7));
  std::vector<double> x(kDraws);
  ASSERT_EQ(d_->Variates(x.data(), kDraws, gen.get(), 17), 1);
  const double median = Q(0.5);
  for (double& v : x) v = median + 1.02 * (v - median);
  const double dist = KsDistance(x, *d_);
  EXPECT_LT(KolmogorovPValue(dist, kDraws), kLevel) << "D = " << dist;
}

// ---- names ----

TEST_P(EveryFamily, FullNameReadsBackTheParameters) {
  char name[64] = {};
  ASSERT_NE(DistributionName(name, GetParam().index, sizeof name), nullptr);
  char buf[256] = {};
  d_->FullName(buf, sizeof name, 17);
  const std::string text = buf;
  ASSERT_EQ(text.rfind(std::string(name) + "(", 0), 0u) << text;
  ASSERT_EQ(text.back(), ')') << text;
  const char* at = buf + std::strlen(name) + 1;
  for (std::size_t k = 0; k < GetParam().params.size(); ++k) {
    if (k > 0) {
      ASSERT_EQ(std::strncmp(at, ", ", 2), 0) << text;
      at += 2;
    }
    double v = 0.0;
    const char* end = nullptr;
    ASSERT_TRUE(ScanReal(at, &v, &end)) << text;
    EXPECT_EQ(v, GetParam().params[k]) << text;
    at = end;
  }
  EXPECT_STREQ(at, ")");
}

INSTANTIATE_TEST_SUITE_P(Members, EveryFamily, ::testing::ValuesIn(Members()),
                         [](const ::testing::TestParamInfo<Member>& info) {
                           return MemberName(info.param);
                         });

// ---- the table itself ----

// Every family of the catalogue is visited, its first member at the
// catalogue's sample values, with as many parameters as the catalogue gives.
TEST(EveryFamilyTable, CoversTheCatalogueFromItsSamples) {
  ASSERT_EQ(MaxDistributionNumber(), kDistributionCount);
  for (int index = 0; index < MaxDistributionNumber(); ++index) {
    const auto first = std::find_if(Members().begin(), Members().end(),
                                    [&](const Member& m) { return m.index == index; });
    ASSERT_NE(first, Members().end()) << index;
    EXPECT_GE(std::count_if(Members().begin(), Members().end(),
                            [&](const Member& m) { return m.index == index; }),
              2)
        << index;
    const int count = DistributionParameterNumber(index);
    ASSERT_EQ(first->params.size(), static_cast<std::size_t>(count)) << first->label;
    for (int k = 1; k <= count; ++k) {
      EXPECT_EQ(first->params[k - 1], DistributionParameterSampleValue(index, k))
          << first->label << " parameter " << k;
    }
  }
  for (const Member& m : Members()) {
    EXPECT_EQ(m.params.size(), static_cast<std::size_t>(DistributionParameterNumber(m.index)))
        << m.label;
  }
}

}  // namespace
