// The Johnson SB likelihood fit of 10^7 values of a skewed law with a lower
// end (gamma of shape 3 from 1, and the lognormal law of sigma 0.5): the
// fit's ends must be the maximum of the likelihood profiled over them. A
// sample of every k-th sorted value thins the values at the ends, on which
// the ends' likelihood hangs: its maximum lies far out (the upper end some
// twice as far from the largest value), and an ascent on all the values
// that stops short of theirs leaves the ends there. Here the profile (the
// shapes at their optimum for the ends: delta = 1 / sd(w), gamma = -delta
// mean(w), w = ln((x - xi) / (u - x))) is summed by the test's own code,
// and the fit must be at least as likely as the profile at its ends moved
// by a twentieth of their distance from the data either way. The samples
// run in the Release build only.
//
// And a pile of equal values at the upper end (zoo samples), where the
// ascent hands over to the simplex search: every evaluation of the
// search's likelihood is a pass, counted for the fit and bounded by its
// budget, and a search stalled against the pile ends refused as not
// converging before that budget ends; with its ends asked for far beyond
// the data, it ends as the family's own outcome, never a math error. On
// 10^5 values the search explores a thinned sample of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"
#include "tests/support/law_zoo.h"
#include "zoo_check.h"

#ifdef NDEBUG
namespace {

// The shapes (gamma, delta) at their optimum for the ends xi and u:
// population moments of w, summed in long double.
std::array<double, 4> ProfileLaw(const std::vector<double>& x, double xi, double u) {
  long double sum = 0.0L, squares = 0.0L;
  for (const double v : x) {
    const long double w = std::log((v - xi) / (u - v));
    sum += w;
    squares += w * w;
  }
  const long double n = static_cast<long double>(x.size());
  const long double mean = sum / n;
  const long double variance = squares / n - mean * mean;
  const double delta = static_cast<double>(1.0L / std::sqrt(variance));
  return {xi, u - xi, static_cast<double>(-delta * mean), delta};
}

}  // namespace

TEST(JohnsonSBEnds, ManyValuesEndAtTheProfileMaximum) {
  const int index = FamilyIndex("johnsonsb");
  ASSERT_GE(index, 0);
  for (const bool gamma : {true, false}) {
    SCOPED_TRACE(gamma ? "gamma shape 3 from 1" : "lognormal sigma 0.5");
    std::mt19937_64 gen(gamma ? 20261217u : 20261218u);
    std::vector<double> x(10000000);
    std::gamma_distribution<double> g(3.0, 1.0);
    std::lognormal_distribution<double> l(0.0, 0.5);
    for (double& v : x) v = gamma ? 1.0 + g(gen) : l(gen);
    const auto [least, most] = std::minmax_element(x.begin(), x.end());
    const double smallest = *least, largest = *most;
    DistPtr fit = FitLikelihood(index, x, 0.0);
    ASSERT_TRUE(fit);
    ASSERT_TRUE(fit->EstimateDone()) << "error " << fit->CalcError();
    const double xi = fit->P1();
    const double u = fit->P1() + fit->P2();
    ASSERT_LT(xi, smallest);
    ASSERT_GT(u, largest);
    const double loglik = LogLikelihood(index, {xi, fit->P2(), fit->P3(), fit->P4()}, x);
    const double below = smallest - xi;
    const double above = u - largest;
    for (const double lower : {0.95, 1.0, 1.05}) {
      for (const double upper : {0.95, 1.0, 1.05}) {
        if (lower == 1.0 && upper == 1.0) continue;
        const std::array<double, 4> moved =
            ProfileLaw(x, smallest - lower * below, largest + upper * above);
        EXPECT_GE(loglik, LogLikelihood(index, moved, x) - 1e-12 * std::fabs(loglik))
            << "ends moved by " << lower << " and " << upper;
      }
    }
  }
}
#endif

namespace {

struct PileCase {
  std::uint64_t seed;  // a zoo sample of kind pile-at-top
  bool refused;        // its simplex search stalls against the pile
};

// Pile-at-top samples of 2000 values on which the ascent ends neither at a
// maximum nor on a ridge, so that the simplex cycles run.
const PileCase kPileCases[] = {
    {8, false},   // j-shaped: the cycles settle
    {10, true},   // rising to the end
    {12, true},   // right tail
};

// More than the passes the fit makes beside its simplex search: the ascent
// that hands over to the search and the one that closes after it stop
// within their own limits (40 passes each on these samples). A fit that
// spends more has counted the search's evaluations, hundreds on these piles.
constexpr long kPassesBesideTheSimplex = 200;

}  // namespace

TEST(JohnsonSBEnds, SimplexOnAPileAtTheTopCountsItsPassesWithinTheBudget) {
  for (const PileCase& c : kPileCases) {
    const zoo::Sample sample = zoo::Draw(c.seed, 2000);
    SCOPED_TRACE(sample.name);
    ASSERT_EQ(zoo::ChangeName(sample.change), std::string("pile-at-top"));
    const zoocheck::ZooFit fit = zoocheck::FitOnZoo(kDistJohnsonSB, sample.values, &LogLikelihood);
    EXPECT_GT(fit.passes, kPassesBesideTheSimplex);
    EXPECT_LE(fit.passes, zoocheck::PassLimit(kDistJohnsonSB));
    if (c.refused) {
      // Not converging (300), as at the minimiser's own limit; a search the
      // budget ended would have answered with its last point shown.
      EXPECT_FALSE(fit.done);
      EXPECT_EQ(fit.error, 300);
    } else {
      EXPECT_TRUE(fit.done) << "error " << fit.error;
      EXPECT_TRUE(fit.finite);
    }
  }
}

#ifdef NDEBUG
// The same piles in 10^5 values: the simplex cycles explore a thinned
// sample of them, whose evaluations count their share of a pass, and the
// closing ascent runs on all of them. The fit then costs about as many
// passes over all the values as beside the simplex above (a search on all
// of them took some 500 to 1,000), and keeps its outcome: the cycles
// settle on the j-shaped pile, and stall against the pile of the law that
// rises to its end.
TEST(JohnsonSBEnds, SimplexOnManyValuesExploresAThinnedSample) {
  for (const PileCase& c : kPileCases) {
    const zoo::Sample sample = zoo::Draw(c.seed, 100000);
    SCOPED_TRACE(sample.name);
    const zoocheck::ZooFit fit = zoocheck::FitOnZoo(kDistJohnsonSB, sample.values, &LogLikelihood);
    EXPECT_LE(fit.passes, kPassesBesideTheSimplex + 50);
    if (c.seed == 8) {
      EXPECT_TRUE(fit.done) << "error " << fit.error;
      EXPECT_TRUE(fit.Certified()) << zoocheck::ZooFailure(kDistJohnsonSB, fit);
    } else if (c.seed == 10) {
      EXPECT_FALSE(fit.done);
      EXPECT_EQ(fit.error, 300);
    } else if (fit.done) {
      EXPECT_TRUE(fit.Certified()) << zoocheck::ZooFailure(kDistJohnsonSB, fit);
    } else {
      EXPECT_TRUE(zoocheck::OwnRefusal(kDistJohnsonSB, fit.error)) << "error " << fit.error;
    }
  }
}
#endif

// A pile at the top of a two-sided tail (the zoo's sample 293). Of 10^4
// values: the profile over the ends' inverse gaps is asked for an upper
// end 10^16 ranges and more beyond the data, where 1 + (u - v) / v, the
// ratio of the ends' factors, rounded to 0 and its logarithm ended the fit
// as a math error (36) instead of the search's own outcome. Of 200 values:
// the fit's upper end (its lower end plus its span), just above the pile
// on the standardised values, was carried back onto the pile itself, where
// the law has no density. Each fit ends as a law under which every value
// has a density (a finite log-likelihood), or as one of the family's own
// refusals.
TEST(JohnsonSBEnds, EndsFarBeyondAPileAtTheTopEndAsTheFamilysOwnOutcome) {
  for (int n : {200, 10000}) {
    const zoo::Sample sample = zoo::Draw(293, n);
    SCOPED_TRACE(sample.name);
    ASSERT_EQ(zoo::ChangeName(sample.change), std::string("pile-at-top"));
    const zoocheck::ZooFit fit = zoocheck::FitOnZoo(kDistJohnsonSB, sample.values, &LogLikelihood);
    if (fit.done) {
      EXPECT_TRUE(fit.finite);
      EXPECT_TRUE(std::isfinite(fit.logLik)) << "log-likelihood " << fit.logLik;
    } else {
      EXPECT_TRUE(zoocheck::OwnRefusal(kDistJohnsonSB, fit.error)) << "error " << fit.error;
    }
  }
}
