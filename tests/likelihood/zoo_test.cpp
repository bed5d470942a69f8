// Every continuous family's likelihood fit over the law zoo
// (tests/support/law_zoo.h): a few hundred seeded samples of 200 to 10^4
// values of every kind the zoo draws (bounded laws of every shape, heavy
// tails, piles, rounding, mixtures, skewed laws), half of them moved far
// (scaled by 10^-150 to 10^150, shifted by up to 10^9 spreads); in the
// Release build a few of 10^5 values as well, in the sanitizer build fewer
// and smaller ones. A fit that succeeds has finite parameters, gives every
// value of an unmoved sample a density (none 0), is certified
// where the family has a likelihood model (fitframe::Certify judging its
// answer where it stands: a top, at least as likely as each limit law), and
// spends no more passes than its budgets (search and closing, each with the
// pass that ends it); the passes of the family's limit-law fits are not
// counted: they are made first on the same standardised copy and kept there
// (zoo_check.h). A fit that fails does so with one of its family's own
// messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"
#include "tests/support/law_zoo.h"
#include "zoo_check.h"

namespace {

// The families the zoo checks: every continuous family.
const int kZooFamilies[] = {
    kDistBeta,
    kDistCauchy,
    kDistErlang,
    kDistExponential,
    kDistExtremeValueIA,
    kDistExtremeValueIB,
    kDistGamma,
    kDistInverseGaussian,
    kDistInverseWeibull,
    kDistJohnsonSB,
    kDistJohnsonSU,
    kDistChisquared,
    kDistLaplace,
    kDistLogistic,
    kDistLoglogistic,
    kDistLognormal,
    kDistNormal,
    kDistPareto,
    kDistPearson5,
    kDistPearson6,
    kDistPowerFunction,
    kDistRayleigh,
    kDistTriangular,
    kDistUniform,
    kDistWeibull,
};

struct ZooCase {
  int family;
  std::uint64_t seed;
  int n;
  bool moved;  // by the move the seed picks
};

// Every shape and change comes once in each run of 40 seeds (law_zoo.h);
// the sizes go round by runs, every third sample is moved.
std::vector<ZooCase> ZooCases() {
#ifdef NDEBUG
  constexpr int kSeeds = 320;
  const int sizes[] = {200, 1000, 3000, 10000};
#else
  constexpr int kSeeds = 80;
  const int sizes[] = {200, 1000};
#endif
  std::vector<ZooCase> cases;
  for (int family : kZooFamilies) {
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
      const int n = sizes[(seed / (zoo::kShapes * zoo::kChanges)) % std::size(sizes)];
      cases.push_back({family, seed, n, seed % 3 == 0});
    }
#ifdef NDEBUG
    // One sample of 10^5 values of each shape, each of its own change.
    for (std::uint64_t seed = 1000; seed < 1000 + zoo::kShapes; ++seed) cases.push_back({family, seed, 100000, seed % 2 == 0});
#endif
  }
  return cases;
}

zoo::Sample DrawCase(const ZooCase& c) { return c.moved ? zoo::DrawMoved(c.seed, c.n) : zoo::Draw(c.seed, c.n); }

std::string ZooCaseName(const ::testing::TestParamInfo<ZooCase>& info) {
  const ZooCase& c = info.param;
  std::string name = zoocheck::FamilyName(c.family) + "_" + zoo::ShapeName(zoo::Draw(c.seed, 1).shape) + "_" +
                     zoo::ChangeName(zoo::Draw(c.seed, 1).change) + "_" + std::to_string(c.seed) + "_" +
                     std::to_string(c.n) + (c.moved ? "_moved" : "");
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
}

class Zoo : public ::testing::TestWithParam<ZooCase> {};

TEST_P(Zoo, FitIsFiniteCertifiedAndWithinItsBudget) {
  const ZooCase& c = GetParam();
  const zoo::Sample sample = DrawCase(c);
  SCOPED_TRACE(sample.name);
  const zoocheck::ZooFit fit = zoocheck::FitOnZoo(c.family, sample.values, &LogLikelihood);
  SCOPED_TRACE("error " + std::to_string(fit.error) + ", passes " + std::to_string(fit.passes) + " (limit laws " +
               std::to_string(fit.limitPasses) + ")");
  // In the test report (XML), for the tables of how the families fare.
  RecordProperty("passes", std::to_string(fit.passes));
  RecordProperty("limit_passes", std::to_string(fit.limitPasses));
  RecordProperty("fit_seconds", std::to_string(fit.seconds));
  RecordProperty("outcome", fit.done ? "done" : "refused " + std::to_string(fit.error));
  if (fit.done) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", fit.logLik);
    RecordProperty("log_likelihood", digits);
  }
  if (!fit.done) {
    EXPECT_TRUE(zoocheck::OwnRefusal(c.family, fit.error)) << "failed with " << fit.error;
  } else {
    EXPECT_TRUE(fit.finite) << "a parameter is not finite";
    // Every value has a density under the law (the log-densities of the
    // test read the values unmoved; a pole's infinite density counts).
    if (!c.moved) {
      EXPECT_GT(fit.logLik, -HUGE_VAL) << "a value has density 0";
    }
    EXPECT_TRUE(fit.Certified()) << zoocheck::ZooFailure(c.family, fit);
  }
  EXPECT_LE(fit.passes, zoocheck::PassLimit(c.family));
}

INSTANTIATE_TEST_SUITE_P(Likelihood, Zoo, ::testing::ValuesIn(ZooCases()), ZooCaseName);

// No fit of any continuous family ends as the user's cancel where nobody
// cancelled: a search that spends its budget (its own, or that of the fit
// it runs inside) ends with an answer or with its family's own refusal.
// Each shape and change once, at 200 and 1000 values, every third moved.
std::vector<ZooCase> EveryFamilysCases() {
  std::vector<ZooCase> cases;
  for (int family : zoocheck::ContinuousFamilies()) {
    for (std::uint64_t seed = 0; seed < zoo::kShapes * zoo::kChanges; ++seed) {
      cases.push_back({family, seed, seed % 2 == 0 ? 200 : 1000, seed % 3 == 0});
    }
  }
  return cases;
}

class ZooEveryFamily : public ::testing::TestWithParam<ZooCase> {};

TEST_P(ZooEveryFamily, NoFitEndsAsACancelNobodyAsked) {
  const ZooCase& c = GetParam();
  const zoo::Sample sample = DrawCase(c);
  const zoocheck::ZooFit fit = zoocheck::FitOnZoo(c.family, sample.values, &LogLikelihood);
  EXPECT_NE(fit.error, 232) << sample.name << ": passes " << fit.passes;
  if (fit.done) {
    EXPECT_TRUE(fit.finite) << sample.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Likelihood, ZooEveryFamily, ::testing::ValuesIn(EveryFamilysCases()), ZooCaseName);

}  // namespace
