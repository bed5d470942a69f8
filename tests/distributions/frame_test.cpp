// The continuous frame: ends of the support, refusals, the graph grid with
// the inserted end point, pole and moment markers, and the viewer protocol.
// The probe family is the uniform law on [P1, P2], whose values are closed
// forms.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <vector>

#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "support.h"

namespace {

constexpr double kOpen = DBL_MAX;

// The buffer is two longer than n and filled with a marker value, so a write just past the last
// point shows up in x[n]. The result is cut to the returned count, which lets one vector
// comparison check both the count and the values.
std::vector<double> GridOf(int n, double lo, double hi, int kind, double lower, double upper) {
  std::vector<double> x(n + 2, -12345.0);
  int written = Probe::Grid(n, x.data(), lo, hi, kind, lower, upper);
  EXPECT_EQ(x[n], -12345.0) << "wrote past n";
  x.resize(written);
  return x;
}

// An inserted end takes one of the n points. For "two ends, upper tail" hi drops from 6 to 4, four
// even points -2, 0, 2, 4 are laid out, and the lower end 0 goes in beside the 0 already there. A
// density has both limits clipped and nothing inserted, so all five points stay evenly spaced.
TEST(Grid, ClipsAndInsertsTheEndPoint) {
  const struct {
    const char* what;
    int n;
    double lo, hi;
    int kind;
    double lower, upper;
    std::vector<double> x;
  } cases[] = {
      {"open support", 5, -2, 2, 1, -kOpen, kOpen, {-2, -1, 0, 1, 2}},
      {"density raised to the lower end", 5, -2, 6, 0, 2, kOpen, {2, 3, 4, 5, 6}},
      {"cdf raised to the lower end", 3, -2, 6, 1, 2, kOpen, {2, 4, 6}},
      {"upper tail keeps lo, inserts the lower end", 5, -2, 4, 2, 1, kOpen, {-2, 0, 1, 2, 4}},
      {"lower end on a grid value", 5, -3, 3, 2, -1, kOpen, {-3, -1, -1, 1, 3}},
      {"lower end at lo: no insertion", 4, 0, 3, 2, 0, kOpen, {0, 1, 2, 3}},
      {"lower end beyond hi: no insertion", 3, 0, 2, 2, 5, kOpen, {0, 1, 2}},
      {"two ends, cdf", 5, -2, 6, 1, 0, 4, {0, 2, 4, 4, 6}},
      {"two ends, density", 5, -2, 6, 0, 0, 4, {0, 1, 2, 3, 4}},
      {"two ends, upper tail", 5, -2, 6, 2, 0, 4, {-2, 0, 0, 2, 4}},
      {"one point", 1, -2, 6, 0, 0, 4, {0}},
      {"two points, no room to insert", 2, -2, 6, 2, 0, kOpen, {-2, 6}},
      {"none", 0, 0, 1, 0, -kOpen, kOpen, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridOf(c.n, c.lo, c.hi, c.kind, c.lower, c.upper), c.x) << c.what;
  }
}

// The loop starts at 3 because a grid of two points has no room for an insertion. Neighbours may
// be equal, since the inserted end can fall on a grid value, so the order is checked with "less or
// equal". The tail grid inserts the lower end, the cdf grid the upper one.
TEST(Grid, AlwaysWritesExactlyNPoints) {
  for (int n = 3; n <= 40; ++n) {
    for (double end : {-0.999, -0.5, 0.0, 0.3333, 0.999}) {
      std::vector<double> tail = GridOf(n, -1, 1, 2, end, kOpen);
      ASSERT_EQ(static_cast<int>(tail.size()), n);
      std::vector<double> cdf = GridOf(n, -1, 1, 1, -kOpen, end);
      ASSERT_EQ(static_cast<int>(cdf.size()), n);
      for (int i = 1; i < n; ++i) {
        ASSERT_LE(tail[i - 1], tail[i]);
        ASSERT_LE(cdf[i - 1], cdf[i]);
      }
    }
  }
}

// On [0, 4] the density is 1/4 everywhere and the cdf at 2 is 0.5. The repeated point gets the
// same value twice: 1 and 1 at x = 4 for the cdf, 1 and 1 at x = 0 for the upper tail.
TEST(PointGenerator, TheUniformExample) {
  Probe u;
  u.P1(0);
  u.P2(4);
  std::vector<double> x(5), y(5);
  ASSERT_EQ(u.PointGenerator(5, x.data(), y.data(), -2, 6, 1), 0);
  EXPECT_EQ(x, (std::vector<double>{0, 2, 4, 4, 6}));
  EXPECT_EQ(y, (std::vector<double>{0, 0.5, 1, 1, 1}));
  ASSERT_EQ(u.PointGenerator(5, x.data(), y.data(), -2, 6, 0), 0);
  EXPECT_EQ(x, (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(y, (std::vector<double>(5, 0.25)));
  ASSERT_EQ(u.PointGenerator(5, x.data(), y.data(), -2, 6, 2), 0);
  EXPECT_EQ(x, (std::vector<double>{-2, 0, 0, 2, 4}));
  EXPECT_EQ(y, (std::vector<double>{1, 1, 1, 0.5, 0}));
}

TEST(PointGenerator, RefusalsAndFaults) {
  Probe u;
  u.P1(0);
  u.P2(4);
  struct sigaction before;
  // With no new action given, sigaction only reads the handler in force, here for the comparison
  // after the refusals.
  sigaction(SIGFPE, nullptr, &before);
  std::vector<double> x(4, 9), y(4, 9);
  // A known id is planted so that the check further down can tell a kept CalcError from a cleared
  // one.
  u.CalcError(241);
  EXPECT_EQ(u.PointGenerator(4, x.data(), y.data(), 0, 1, 5), -1);
  // Asking for no points is not a refusal: it answers 0, while an unknown kind or a missing buffer
  // answers -1.
  EXPECT_EQ(u.PointGenerator(0, x.data(), y.data(), 0, 1, 0), 0);
  EXPECT_EQ(u.PointGenerator(4, nullptr, y.data(), 0, 1, 0), -1);
  EXPECT_EQ(x, std::vector<double>(4, 9));
  // The signal handling in force before the call is back after a refusal.
  struct sigaction now;
  sigaction(SIGFPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, before.sa_handler);

  // Not admissible: -1, nothing written, CalcError kept.
  u.P2(-1);
  EXPECT_EQ(u.PointGenerator(4, x.data(), y.data(), 0, 1, 0), -1);
  EXPECT_EQ(x, std::vector<double>(4, 9));
  EXPECT_EQ(u.CalcError(), 241);

  // A fault part-way: -1 with CalcError 36.
  u.P2(4);
  int calls = 0;
  // The volatile keeps the argument a run-time value, so the fault happens during the call.
  volatile double minusOne = -1;
  u.work = [&](Probe&) {
    if (++calls == 2) mx::sqrt(minusOne);
  };
  EXPECT_EQ(u.PointGenerator(4, x.data(), y.data(), 0, 4, 0), -1);
  EXPECT_EQ(u.CalcError(), 36);
  // The first point was evaluated before the second one failed, and its 1/(4 - 0) stays in the
  // buffer. The grid does not undo its output after a fault, unlike Variates, which zeroes it.
  EXPECT_EQ(y[0], 0.25);
}

// Kind 2 takes an upper tail probability: 0.25 becomes 0.75 from below, and 1 + 0.75 * 2 = 2.5.
// Probabilities 0 and 1 give the ends of the support, swapped between the two kinds, and the
// unknown kind 5 gives 0. CalcError is set to 36 before each call to show that an admissible call
// clears it.
TEST(ProbToPoint, EndsKindsAndRefusals) {
  Probe u;
  u.P1(1);
  u.P2(3);
  const struct {
    double p;
    int kind;
    double x;
  } cases[] = {
      {0, 1, 1}, {1, 1, 3}, {0.25, 1, 1.5}, {0.25, 2, 2.5}, {1, 2, 1}, {0, 2, 3}, {0.5, 5, 0},
  };
  for (const auto& c : cases) {
    u.CalcError(36);
    EXPECT_EQ(u.ProbToPoint(c.p, c.kind), c.x) << c.p << " " << c.kind;
    EXPECT_EQ(u.CalcError(), 0);
  }
  u.P2(1);  // not admissible: the refusal value, CalcError kept
  u.CalcError(201);
  EXPECT_EQ(u.ProbToPoint(0.5, kFunctionCumulative), -1.0);
  EXPECT_EQ(u.PointToProb(0.5, kFunctionCumulative), -1.0);
  EXPECT_EQ(u.CalcError(), 201);
}

// Below the support the upper tail is 1 and the other kinds are 0; above it the cdf is 1 and the
// others are 0. Minus infinity counts as below, and the unknown kind 7 gives 0 even inside.
TEST(PointToProb, OutsideTheSupportAndThePoleMarker) {
  Probe u;
  u.P1(1);
  u.P2(3);
  const struct {
    double x;
    int kind;
    double value;
  } cases[] = {
      {0, 0, 0},   {0, 1, 0},   {0, 2, 1},   {4, 0, 0}, {4, 1, 1},         {4, 2, 0},
      {2, 0, 0.5}, {2, 1, 0.5}, {2, 2, 0.5}, {2, 7, 0}, {-INFINITY, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(u.PointToProb(c.x, c.kind), c.value) << c.x << " " << c.kind;
  }
  // A density pole at the lower end is written as the largest double.
  u.densityAtLower = DBL_MAX;
  EXPECT_EQ(u.PointToProb(1, kFunctionDensity), 1.7976931348623157e308);
  std::vector<double> x(3), y(3);
  // The grid asks for 0 to 3, but a density starts at the lower end 1, so the first point falls
  // exactly on the pole.
  ASSERT_EQ(u.PointGenerator(3, x.data(), y.data(), 0, 3, 0), 0);
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(y[0], DBL_MAX);
}

TEST(Moments, MarkersAndTheViewerProtocol) {
  EXPECT_EQ(Probe::kNoMoments, 1.7976931348623157e308);
  EXPECT_EQ(Probe::kMissingMomentLarge, 1.7976931348623157e308);
  EXPECT_EQ(Probe::kMissingMomentSmall, 2.2250738585072014e-308);

  Probe u;
  u.P1(0);
  u.P2(6);
  double m = 0, s = 0, g = 0, k = 0;
  ASSERT_EQ(u.CalculateMoments(&m, &s, &g, &k), 1);
  EXPECT_EQ(m, 3);
  EXPECT_DOUBLE_EQ(s, std::sqrt(3.0));
  EXPECT_EQ(k, -1.2);

  // A caught fault: all four moments DBL_MAX, 0, CalcError 35.
  u.work = [](Probe&) { std::raise(SIGFPE); };
  // The probe stores its mean before work runs, so the marker also has to replace an output that
  // was already written.
  EXPECT_EQ(u.CalculateMoments(&m, &s, &g, &k), 0);
  for (double v : {m, s, g, k}) EXPECT_EQ(v, DBL_MAX);
  EXPECT_EQ(u.CalcError(), 35);
  u.work = nullptr;

  // CalculateParameters: a solution is kept; no solution or a fault
  // restores P1 to P4 exactly.
  u.P3(0.125);
  u.P4(-7);
  // The half width is sd * sqrt(3) = 3, which puts the ends at 5 - 3 and 5 + 3.
  ASSERT_EQ(u.CalculateParameters(5, std::sqrt(3.0), 0, -1.2, 1, false), 1);
  EXPECT_DOUBLE_EQ(u.P1(), 2);
  EXPECT_DOUBLE_EQ(u.P2(), 8);
  u.P1(0);
  u.P2(6);
  // With a negative sd the step stores new ends before it answers false, so the old 0 and 6
  // survive only if they are put back.
  EXPECT_EQ(u.CalculateParameters(5, -1, 0, -1.2, 2, false), 0);
  volatile double minusOne = -1;
  EXPECT_EQ(u.SolveParameters([&](Probe& p) {
    p.P1(100);
    p.P3(100);
    mx::log(minusOne);
    return true;
  }),
            0);
  EXPECT_EQ(u.CalcError(), 36);
  EXPECT_EQ(u.P1(), 0);
  EXPECT_EQ(u.P2(), 6);
  EXPECT_EQ(u.P3(), 0.125);
  EXPECT_EQ(u.P4(), -7);
}

// A generator of no kind the library makes: it serves the streams 0-999.
class HalfGenerator : public rannum {
 public:
  double dRand(int) override { return 0.5; }
  unsigned long lRand(int) override { return 1; }
};

TEST(Variates, AFaultPartWayLeavesEveryOutputZero) {
  HalfGenerator gen;
  Probe u;
  u.P1(0);
  u.P2(1);
  u.CalcError(229);
  std::vector<double> out(6, 9);
  ASSERT_EQ(u.Variates(out.data(), 6, &gen, 0), 1);
  EXPECT_DOUBLE_EQ(out[0], 1.0 / 12);
  // Work runs once, after out[3] of six is written, so both the values already stored and those
  // not yet reached have to end as zero.
  u.work = [](Probe&) { throw MathException(MathErrorRecord{1, "log", -1, 0, 0}); };
  EXPECT_EQ(u.Variates(out.data(), 6, &gen, 0), 3);
  EXPECT_EQ(out, std::vector<double>(6, 0.0));
  EXPECT_EQ(u.CalcError(), 229);
  // A value that is not a finite number fails the same way.
  u.work = [](Probe& p) { p.P2(HUGE_VAL); };
  // P2 becomes infinite after out[3], so the values from out[4] on are infinite although the
  // parameters were admissible at the start.
  EXPECT_EQ(u.Variates(out.data(), 6, &gen, 0), 3);
  EXPECT_EQ(out, std::vector<double>(6, 0.0));
  u.work = nullptr;
  u.P2(1);
  // Not admissible, no generator, or a stream no generator has: 3 and
  // nothing written.
  std::vector<double> untouched(3, 9);
  // These are the nearest numbers outside the streams 0 to 999.
  for (int stream : {-1, 1000}) {
    EXPECT_EQ(u.Variates(untouched.data(), 3, &gen, stream), 3) << stream;
  }
  EXPECT_EQ(u.Variates(untouched.data(), 3, nullptr, 0), 3);
  u.P2(-1);
  EXPECT_EQ(u.Variates(untouched.data(), 3, &gen, 0), 3);
  EXPECT_EQ(untouched, std::vector<double>(3, 9));
}

}  // namespace
