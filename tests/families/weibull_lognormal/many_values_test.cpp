// The Weibull and inverse Weibull likelihood fits of 2 * 10^6 values, where
// the steps on location and shape run on a second, denser thinned sample
// between the first one and all the values: each fit ends at least as
// likely as the law the values were drawn from (its log-likelihood summed
// here in long double from the closed-form density), with its shape within
// a few standard errors of the drawn one, in at most the counted passes of
// its row (those of both samples included: 21, 18, 13 and 15 when written,
// 11, 15, 10 and 10 on one sample, whose passes each cost a hundredth or
// less of one over all the values). The samples run in the Release build
// only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

struct ManyCase {
  const char* name;
  bool inverse;  // an inverse Weibull law, else a Weibull law
  double location, shape, scale;
  std::uint64_t seed;
  long most;  // counted passes
};

// The log-likelihood of the Weibull (or inverse Weibull) law with the
// location, shape k and scale b: ln(k / b) + (+-k - 1) ln z - z^(+-k),
// z = (x - location) / b.
double LawLogLikelihood(const std::vector<double>& x, bool inverse, double location, double k,
                        double b) {
  const long double power = inverse ? -static_cast<long double>(k) : k;
  long double sum = 0.0L;
  for (const double v : x) {
    const long double z = (static_cast<long double>(v) - location) / b;
    sum += std::log(static_cast<long double>(k) / b) + (power - 1.0L) * std::log(z) -
           std::pow(z, power);
  }
  return static_cast<double>(sum);
}

std::vector<double> Draw(const ManyCase& c, int n) {
  std::mt19937_64 gen(c.seed);
  std::vector<double> x(static_cast<std::size_t>(n));
  if (c.inverse) {
    // 1 / W of a Weibull W of scale 1 / b is an inverse Weibull of scale b.
    std::weibull_distribution<double> w(c.shape, 1.0 / c.scale);
    for (double& v : x) v = c.location + 1.0 / w(gen);
  } else {
    std::weibull_distribution<double> w(c.shape, c.scale);
    for (double& v : x) v = c.location + w(gen);
  }
  return x;
}

}  // namespace

#ifdef NDEBUG
TEST(ManyValues, FitsOnTwoThinnedSamples) {
  constexpr int kValues = 2000000;
  const ManyCase cases[] = {
      {"weibull k2", false, 1.0, 2.0, 1.5, 11, 25},
      {"weibull k1.3", false, -3.0, 1.3, 0.5, 12, 22},
      {"inverse weibull k4", true, 0.0, 4.0, 2.0, 13, 16},
      {"inverse weibull k6", true, 5.0, 6.0, 1.0, 14, 18},
  };
  for (const ManyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> x = Draw(c, kValues);
    const CountedFit fit = FitCountingPasses(c.inverse ? kDistInverseWeibull : kDistWeibull, x);
    ASSERT_TRUE(fit.dist);
    ASSERT_TRUE(fit.dist->EstimateDone()) << "error " << fit.dist->CalcError();
    const double location = fit.dist->P1(), shape = fit.dist->P2();
    const double scale = c.inverse ? 1.0 / fit.dist->P3() : fit.dist->P3();
    const double loglik = LawLogLikelihood(x, c.inverse, location, shape, scale);
    const double law = LawLogLikelihood(x, c.inverse, c.location, c.shape, c.scale);
    EXPECT_GE(loglik, law - 1e-12 * std::fabs(law));
    // The shape's standard error is of the order of shape / sqrt(n) (some
    // ten times that with the location fitted too).
    EXPECT_NEAR(shape, c.shape, 20.0 * c.shape / std::sqrt(static_cast<double>(kValues)));
    EXPECT_LE(fit.passes, c.most);
    RecordProperty(c.name, static_cast<int>(fit.passes));
  }
}
#endif
