// The Johnson SU fit of many values where its steps once went the long
// way: a gamma sample of shape 0.4 (10^5 values), whose ascent from the
// data's mean runs out of passes on the thinned sample far below the
// lognormal limit (the ascent on all the values then spent its passes on
// rejected steps before the limit took over), and a two-normal mixture of
// 10^6 values, whose ascents from beside the limit climbed again on all
// the values to the maximum the fit had already settled on. Both end at
// least as likely as the lognormal law with a threshold (the family's
// limit) fitted by the Lognormal family, its likelihood in closed form
// here, within a bound on the counted passes (64 and 77 before, 51 and 58
// now). The
// samples are bench_grid's (gamma/k0.4/seed1, mixture/m10_m18/seed1); they
// run in the Release build only.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/passes.h"
#include "support.h"

namespace {

// The log-likelihood of x under the lognormal law of threshold `low`, log
// mean mu and log standard deviation sigma.
double LognormalLogLikelihood(const std::vector<double>& x, double low, double mu,
                              double sigma) {
  const long double halfLogTwoPi = 0.91893853320467274178L;
  long double sum = 0.0L;
  for (double v : x) {
    const long double y = std::log(static_cast<long double>(v) - low);
    const long double u = (y - mu) / sigma;
    sum += -y - std::log(static_cast<long double>(sigma)) - halfLogTwoPi - u * u / 2.0L;
  }
  return static_cast<double>(sum);
}

struct PassesCase {
  const char* name;
  std::vector<double> x;
  long fewerThan;  // counted passes
};

}  // namespace

#ifdef NDEBUG
TEST(JohnsonSUPasses, LongWaysEndAtOrAboveTheLognormalLimit) {
  // bench_grid's draws: the generator seeded with 0x5eed0000 + 7919 seed
  // + the law's number (gamma 0, mixture 9).
  std::mt19937_64 gammaGen(0x5eed0000u + 7919u * 1u + 0u);
  std::gamma_distribution<double> gamma(0.4, 3.0);
  std::vector<double> gammaSample(100000);
  for (double& v : gammaSample) v = gamma(gammaGen);
  std::mt19937_64 mixtureGen(0x5eed0000u + 7919u * 1u + 9u);
  std::normal_distribution<double> first(10.0, 2.0);
  std::normal_distribution<double> second(18.0, 3.0);
  std::bernoulli_distribution pick(0.6);
  std::vector<double> mixtureSample(1000000);
  for (double& v : mixtureSample) v = pick(mixtureGen) ? first(mixtureGen) : second(mixtureGen);
  const PassesCase cases[] = {{"gamma k0.4", gammaSample, 58},
                              {"mixture m10 m18", mixtureSample, 68}};
  for (const PassesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CountedFit fit = FitCountingPasses(kSU, c.x);
    const DistPtr& su = fit.dist;
    const DocPtr& doc = fit.doc;
    const long passes = fit.passes;
    ASSERT_TRUE(su->EstimateDone()) << "error " << su->CalcError();
    DistPtr lognormal = NewDist(kDistLognormal);
    lognormal->Mle(doc.get());
    ASSERT_TRUE(lognormal->EstimateDone()) << "error " << lognormal->CalcError();
    const double limit =
        LognormalLogLikelihood(c.x, lognormal->P1(), lognormal->P2(), lognormal->P3());
    const double loglik = LogLikelihood(*su, doc.get());
    EXPECT_GE(loglik, limit - 1e-9 * std::fabs(limit));
    EXPECT_LT(passes, c.fewerThan);
  }
}

// Very many values: a lognormal sample of 10^7 (bench_grid's
// lognormal/s0.5/seed2), whose fit settles inside the family just above
// the lognormal limit. The thinned sample of so many values holds too few
// of those at the lower end to tell the fit from the limit, and once sent
// the fit through the limit's fit and the ascents from beside it over all
// the values for nothing (57 counted passes); the densest sample, which
// stands for as few values each as the thinned one does on 10^6 values,
// tells them apart. The fit ends at least as likely as the lognormal law
// with a threshold fitted by the Lognormal family.
TEST(JohnsonSUPasses, VeryManyLognormalValuesSettleAboveTheLimitInFewPasses) {
  std::mt19937_64 gen(0x5eed0000u + 7919u * 2u + 2u);
  std::lognormal_distribution<double> law(1.0, 0.5);
  std::vector<double> x(10000000);
  for (double& v : x) v = law(gen);
  const CountedFit fit = FitCountingPasses(kSU, x);
  ASSERT_TRUE(fit.dist->EstimateDone()) << "error " << fit.dist->CalcError();
  DistPtr lognormal = NewDist(kDistLognormal);
  lognormal->Mle(fit.doc.get());
  ASSERT_TRUE(lognormal->EstimateDone()) << "error " << lognormal->CalcError();
  const double limit = LognormalLogLikelihood(x, lognormal->P1(), lognormal->P2(), lognormal->P3());
  const double loglik = LogLikelihood(*fit.dist, fit.doc.get());
  EXPECT_GE(loglik, limit - 1e-9 * std::fabs(limit));
  EXPECT_LT(fit.passes, 40);
}
#endif
