// The library's quantiles found by root searches, called side by side: two
// threads solving the same quantile with different targets get the answers
// each gets alone, and a quantile call leaves what a caller stored in a
// context function as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "numerics/brcmath.h"

namespace {

// One quantile at two parameter sets, as functions of p.
struct SideBySideCase {
  std::string name;
  std::function<double(double)> first;
  // Takes other parameters than `first`, so the two searches aim at different targets and a mix-up
  // between them shows in the answers.
  std::function<double(double)> second;
};

// AndersonDarlingInv has no parameter besides p, so its second function asks for 1 - p instead: at
// level 0.05 one thread solves for 0.05 and the other for 0.95.
std::vector<SideBySideCase> SideBySideCases() {
  return {
      {"poisson", [](double p) { return poissoninv(p, 3.7); }, [](double p) { return poissoninv(p, 420.0); }},
      {"binomial", [](double p) { return binomialinv(p, 0.3, 40); },
       [](double p) { return binomialinv(p, 0.85, 1000); }},
      {"negative binomial", [](double p) { return negbinomialinv(p, 0.5, 3.0); },
       [](double p) { return negbinomialinv(p, 0.02, 20.0); }},
      {"logarithmic", [](double p) { return logarithmicinv(p, 0.5); },
       [](double p) { return logarithmicinv(p, 0.999); }},
      {"inverse gaussian", [](double p) { return iginv(p, 2.0, 1.0); },
       [](double p) { return iginv(p, 0.3, 50.0); }},
      {"one-sided ks", [](double p) { return ksstat(p, 7); }, [](double p) { return ksstat(p, 60); }},
      {"two-sided ks", [](double p) { return ksstat2(p, 5); }, [](double p) { return ksstat2(p, 80); }},
      {"anderson-darling", [](double p) { return AndersonDarlingInv(p); },
       [](double p) { return AndersonDarlingInv(1.0 - p); }},
  };
}

// The levels run from 0.05 to 0.95 and leave out 0 and 1, where a quantile may answer with a fixed
// end value. Each call computes the same doubles in the same order, so an index means the same
// level in Solve and in AnswersAlone.
std::vector<double> Levels() {
  std::vector<double> levels;
  for (int i = 1; i <= 19; ++i) levels.push_back(i / 20.0);
  return levels;
}

// Each level's answer, `rounds` times over; the count of answers that
// differ from `alone` lands in `*wrong`.
void Solve(const std::function<double(double)>& quantile, const std::vector<double>& alone, int rounds,
           int* wrong) {
  const std::vector<double> levels = Levels();
  for (int round = 0; round < rounds; ++round)
    for (size_t i = 0; i < levels.size(); ++i)
      if (quantile(levels[i]) != alone[i]) ++*wrong;
}

std::vector<double> AnswersAlone(const std::function<double(double)>& quantile) {
  std::vector<double> answers;
  for (double p : Levels()) answers.push_back(quantile(p));
  return answers;
}

TEST(QuantilesSideBySide, TwoThreadsGetTheAnswersEachGetsAlone) {
  for (const SideBySideCase& c : SideBySideCases()) {
    const std::vector<double> firstAlone = AnswersAlone(c.first);
    const std::vector<double> secondAlone = AnswersAlone(c.second);
    // Equal answers would hide a swap of targets between the threads. The assertion stands before
    // the thread starts, because leaving the test with an unjoined std::thread would terminate the
    // program.
    ASSERT_NE(firstAlone, secondAlone) << c.name << ": the two targets must differ";
    int firstWrong = 0;
    int secondWrong = 0;
    // Each side makes 20 * 19 = 380 solves and counts into its own int, so the counters need no
    // lock. The references stay valid because the thread is joined within the same pass of the
    // loop.
    std::thread other(Solve, std::cref(c.second), std::cref(secondAlone), 20, &secondWrong);
    Solve(c.first, firstAlone, 20, &firstWrong);
    // The join must come before `secondWrong` is read, as the other thread writes it until then.
    other.join();
    EXPECT_EQ(firstWrong, 0) << c.name;
    EXPECT_EQ(secondWrong, 0) << c.name;
  }
}

// A context function's evaluation before and after its quantile is solved
// for other parameters.
struct KeptContextCase {
  std::string name;
  // A first argument of 0 is the set mode: the call only stores the parameters that `evaluate`
  // uses later through the form ending in b.
  std::function<void()> store;
  std::function<double()> evaluate;
  std::function<double()> solveOther;
};

TEST(QuantilesSideBySide, AQuantileLeavesAStoredContextAsItWas) {
  const std::vector<KeptContextCase> cases = {
      {"poissoninvi", [] { poissoninvi(0.0, 0.5, 1.0); }, [] { return poissoninvib(1.0); },
       [] { return poissoninv(0.9, 30.0); }},
      {"binomialinvi", [] { binomialinvi(0.0, 0.25, 0.5, 4); }, [] { return binomialinvib(1.0); },
       [] { return binomialinv(0.9, 0.1, 50); }},
      {"negbinomialinvi", [] { negbinomialinvi(0.0, 0.1, 0.5, 3.0); }, [] { return negbinomialinvib(0.0); },
       [] { return negbinomialinv(0.9, 0.2, 7.0); }},
      {"logarithmicinvi", [] { logarithmicinvi(0.0, 0.5, 0.5); }, [] { return logarithmicinvib(1.0); },
       [] { return logarithmicinv(0.9, 0.9); }},
      {"iginvi", [] { iginvi(0.0, 0.3, 2.0, 1.0); }, [] { return iginvib(1.0); },
       [] { return iginv(0.9, 0.5, 4.0); }},
      {"igdfi", [] { igdfi(0.0, 2.0, 1.0); }, [] { return igdfib(1.0); }, [] { return iginv(0.9, 0.5, 4.0); }},
      {"ksstati", [] { ksstati(0.0, 7, 0.4); }, [] { return ksstatib(0.5); }, [] { return ksstat(0.9, 30); }},
      {"ksstat2i", [] { ksstat2i(0.0, 7, 0.4); }, [] { return ksstat2ib(0.8); },
       [] { return ksstat2(0.9, 30); }},
      {"AndersonDarlingInvi", [] { AndersonDarlingInvi(0.0, 0.4); }, [] { return AndersonDarlingInvib(1.0); },
       [] { return AndersonDarlingInv(0.9); }},
  };
  for (const KeptContextCase& c : cases) {
    c.store();
    const double before = c.evaluate();
    // A closed library answers 0 everywhere, and 0 before and after would pass the comparison
    // below without showing anything.
    EXPECT_TRUE(std::isfinite(before) && before != 0.0) << c.name;
    EXPECT_GT(c.solveOther(), 0.0) << c.name;
    // The quantile was solved for other parameters, so a search that wrote them into the stored
    // context would change this value.
    EXPECT_EQ(c.evaluate(), before) << c.name;
  }
}

}  // namespace
