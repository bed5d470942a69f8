// Tests of the minimisers: refusal codes, the documented stopping cases, and
// known minima of closed-form objectives (quadratic bowls whose minimum is
// found by solving a 2 by 2 linear system, the Rosenbrock valley lifted by 1).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "numerics/brcmath.h"

namespace {

// ------------------------------------------------------------ objectives

int g_calls = 0;

// (x0 - 1)^2 + (x1 - 2)^2 + g_lift
double g_lift = 0.0;
// Each evaluation is counted in g_calls, which lets a test show that a refused call never reached
// the objective. At (0, 0) the value is 1 + 4 + g_lift, so 5 without a lift and 6 with g_lift = 1;
// the minimiser stays at (1, 2) either way.
double Bowl(double* x) {
  ++g_calls;
  return (x[0] - 1) * (x[0] - 1) + (x[1] - 2) * (x[1] - 2) + g_lift;
}
void BowlGradient(double* x, double* g) {
  g[0] = 2 * (x[0] - 1);
  g[1] = 2 * (x[1] - 2);
}

// A plane falling towards negative x0.
double Plane(double* x) { return x[0]; }

// A tilted bowl 3 + (x0 - 1)^2 + 2 (x1 - 2)^2 + (x0 - 1)(x1 - 2), minimum 3 at
// (1, 2) (its Hessian [[2, 1], [1, 4]] is positive definite).
double Tilted(double* x) {
  // At (-3, 4), a start used below, u = -4 and v = 2, so the value is 3 + 16 + 8 - 8 = 19.
  ++g_calls;
  const double u = x[0] - 1;
  const double v = x[1] - 2;
  return 3 + u * u + 2 * v * v + u * v;
}
void TiltedGradient(double* x, double* g) {
  const double u = x[0] - 1;
  const double v = x[1] - 2;
  // The cross term u * v adds v to the first partial derivative and u to the second. This must
  // stay in step with Tilted, because DFPMin and the tests use the two functions as a pair.
  g[0] = 2 * u + v;
  g[1] = 4 * v + u;
}

// A bowl centred at (10, 2), minimum 1, for boxes that exclude its centre.
double FarBowl(double* x) { return (x[0] - 10) * (x[0] - 10) + (x[1] - 2) * (x[1] - 2) + 1; }
void FarBowlGradient(double* x, double* g) {
  g[0] = 2 * (x[0] - 10);
  g[1] = 2 * (x[1] - 2);
}

// Rosenbrock's valley plus 1: minimum 1 at (1, 1).
double Rosenbrock(double* x) {
  // The term a vanishes along the curve x1 = x0^2, and the factor 100 makes leaving that curve
  // costly. At the usual start (-1.2, 1) a = -0.44 and b = 2.2, so the value is 19.36 + 4.84 + 1 =
  // 25.2.
  const double a = x[1] - x[0] * x[0];
  const double b = 1 - x[0];
  return 100 * a * a + b * b + 1;
}

// Three parameters, the third to be held: minimum over (x0, x1) at (1, 2).
double Bowl3(double* x) {
  ++g_calls;
  return (x[0] - 1) * (x[0] - 1) + (x[1] - 2) * (x[1] - 2) + (x[2] - 3) * (x[2] - 3) + 1;
}
void Bowl3Gradient(double* x, double* g) {
  g[0] = 2 * (x[0] - 1);
  g[1] = 2 * (x[1] - 2);
  g[2] = 2 * (x[2] - 3);
}

// One-dimensional parabola with its minimum at 3.
double Parabola(double* x) {
  ++g_calls;
  return (x[0] - 3) * (x[0] - 3);
}
void ParabolaGradient(double* x, double* g) { g[0] = 2 * (x[0] - 3); }

class MinimizeTest : public ::testing::Test {
 protected:
  // The library's open state, g_calls and g_lift are all shared by the whole process. Resetting
  // them here keeps a test from inheriting a closed library or the lift of 1 that another test
  // set.
  void SetUp() override {
    ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
    g_calls = 0;
    g_lift = 0.0;
  }
};

// A simplex held in rows, with y filled by f.
struct Simplex {
  std::vector<std::vector<double>> rows;
  // These point into the buffers of rows, so the minimiser's writes show up in rows. Resizing a
  // row would leave its pointer dangling, and a copied Simplex would still point at the rows of
  // its source.
  std::vector<double*> pointers;
  std::vector<double> y;

  // Filling y evaluates f once per vertex. A test that counts calls or watches flags set by the
  // objective therefore has to reset them after the simplex is built.
  Simplex(std::vector<std::vector<double>> r, double (*f)(double*)) : rows(std::move(r)) {
    for (auto& row : rows) pointers.push_back(row.data());
    for (auto& row : rows) y.push_back(f(row.data()));
  }
  // The strict comparison keeps the smallest index when values tie, which the test of equal values
  // relies on.
  int Lowest() const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(y.size()); ++i) {
      if (y[i] < y[best]) best = i;
    }
    return best;
  }
};

// ------------------------------------------------------------ handshake

TEST_F(MinimizeTest, EveryRoutineIsNeutralBeforeTheHandshake) {
  const GUID wrong = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  // SetUp has just opened the library, so the refused identifier has to close it again before the
  // calls below can show the closed state.
  ASSERT_EQ(OpenBrcmathInterface(wrong), 0);
  Simplex s({{0, 0}, {1, 0}, {0, 1}}, Bowl);
  int integers[1] = {0};
  double xi[1] = {1}, a[1] = {0}, b[1] = {1}, c[1] = {10}, xmin[1] = {-7};
  double start[2] = {0, 0}, x[2] = {-7, -7}, lo[2] = {-5, -5}, hi[2] = {5, 5};
  // Building the simplex has already called Bowl three times.
  g_calls = 0;
  EXPECT_EQ(NelderMeade(Bowl, s.pointers.data(), s.y.data(), 2, 2, nullptr, 0), -1);
  EXPECT_EQ(NelderMeadeInteger(Bowl, s.pointers.data(), s.y.data(), 2, 2, nullptr, 1, integers), -1);
  EXPECT_EQ(MBrack(Parabola, xi, a, b, c, nullptr, nullptr, nullptr, 1), -1);
  EXPECT_EQ(BrentMin(Parabola, xi, a, b, c, xmin, nullptr, 1, 0), -1);
  EXPECT_EQ(DBrentMin(Parabola, ParabolaGradient, xi, a, b, c, xmin, nullptr, 1, 0), -1);
  EXPECT_EQ(DFPMin(Tilted, TiltedGradient, start, x, lo, hi, nullptr, 2, 0, false), -1);
  EXPECT_EQ(PowellMin(Tilted, start, x, lo, hi, nullptr, 2, 0), -1);
  EXPECT_EQ(g_calls, 0);
  // The value -7 was put there beforehand and is no possible answer inside the box or the bracket,
  // so finding it again shows that nothing was written.
  EXPECT_EQ(xmin[0], -7);
  EXPECT_EQ(x[0], -7);
  EXPECT_EQ(s.rows[1][0], 1);
  // Reopened here so that code running after this test does not meet a closed library.
  ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
}

// ------------------------------------------------------------ simplex

TEST_F(MinimizeTest, NelderMeadeFindsTheBowlMinimum) {
  // The lift has to be set before the simplex is built, since the constructor stores the
  // objective's values in y.
  g_lift = 1.0;
  Simplex exact({{0, 0}, {0.5, 0}, {0, 0.3}}, Bowl);
  const int full = NelderMeade(Bowl, exact.pointers.data(), exact.y.data(), 2, 2, nullptr, 0);
  EXPECT_GE(full, 10);
  EXPECT_LE(full, 100);
  const auto& best = exact.rows[exact.Lowest()];
  EXPECT_NEAR(best[0], 1, 1e-4);
  EXPECT_NEAR(best[1], 2, 1e-4);
  EXPECT_LT(exact.y[exact.Lowest()] - 1, 1e-6);

  Simplex rough({{0, 0}, {0.5, 0}, {0, 0.3}}, Bowl);
  // A final argument of 1e-4 instead of 0 ends the search sooner. Near the minimum the bowl rises
  // by the squared distance, so a value error of 1e-4 matches a position error of about 1e-2, the
  // margin allowed below.
  const int fewer = NelderMeade(Bowl, rough.pointers.data(), rough.y.data(), 2, 2, nullptr, 1e-4);
  EXPECT_GE(fewer, 0);
  EXPECT_LT(fewer, full);
  EXPECT_NEAR(rough.rows[rough.Lowest()][0], 1, 1e-2);
  EXPECT_NEAR(rough.rows[rough.Lowest()][1], 2, 1e-2);
}

TEST_F(MinimizeTest, NelderMeadeStopsWhenAllValuesAreEqual) {
  // Three iterations lead to three vertices of value 0.5; the first of them,
  // (1.5, 1.5), counts as the lowest.
  Simplex s({{0, 0}, {1, 0}, {0, 1}}, Bowl);
  // The start values are 5, 4 and 2. Reflecting (0, 0) gives (1, 1) and expanding gives (1.5, 1.5)
  // with value 0.5; reflecting (1, 0) gives (0.5, 2.5), again 0.5; contracting (0, 1) towards (1,
  // 2) gives (0.5, 1.5), also 0.5. These coordinates and values are exact in binary, which is why
  // the checks below use equality.
  EXPECT_EQ(NelderMeade(Bowl, s.pointers.data(), s.y.data(), 2, 2, nullptr, 0), 3);
  EXPECT_EQ(s.y[0], 0.5);
  EXPECT_EQ(s.y[1], 0.5);
  EXPECT_EQ(s.y[2], 0.5);
  EXPECT_EQ(s.Lowest(), 0);
  EXPECT_EQ(s.rows[0][0], 1.5);
  EXPECT_EQ(s.rows[0][1], 1.5);
}

TEST_F(MinimizeTest, NelderMeadeSolvesTheLiftedRosenbrockValley) {
  Simplex s({{-1.2, 1}, {-1.0, 1}, {-1.2, 1.2}}, Rosenbrock);
  const int k = NelderMeade(Rosenbrock, s.pointers.data(), s.y.data(), 2, 2, nullptr, 0);
  EXPECT_GT(k, 0);
  EXPECT_LT(s.y[s.Lowest()] - 1, 1e-6);
  EXPECT_NEAR(s.rows[s.Lowest()][0], 1, 1e-3);
  EXPECT_NEAR(s.rows[s.Lowest()][1], 1, 1e-3);
}

TEST_F(MinimizeTest, NelderMeadeKeepsHeldParameters) {
  // Two free parameters need three vertices, yet each vertex carries all three coordinates. With
  // x2 held at 5 the smallest value within reach is 4 + 1 = 5, not the unrestricted minimum of 1.
  Simplex s({{0, 0, 5}, {0.5, 0, 5}, {0, 0.3, 5}}, Bowl3);
  int held[1] = {2};
  EXPECT_GT(NelderMeade(Bowl3, s.pointers.data(), s.y.data(), 3, 2, held, 0), 0);
  for (const auto& row : s.rows) EXPECT_EQ(row[2], 5);
  EXPECT_NEAR(s.rows[s.Lowest()][0], 1, 1e-4);
  EXPECT_NEAR(s.rows[s.Lowest()][1], 2, 1e-4);
}

TEST_F(MinimizeTest, SimplexRefusals) {
  struct Case {
    const char* what;
    int n;
    int nfree;
    bool heldArray;
    int heldIndex;
    bool nullF;
    bool nullY;
    bool disagree;
    int expected;
  };
  // Each row pairs a bad argument with its own code. The first row has an nfree of 1 as well,
  // which alone would give -3, so its -1 shows that n is judged before nfree. For n = 3 the valid
  // held indices run from 0 to 2, hence the tries with 3 and -1.
  const Case cases[] = {
      {"n of 1", 1, 1, false, 0, false, false, false, -1},
      {"nfree of 1", 3, 1, true, 2, false, false, false, -3},
      {"nfree above n", 2, 3, false, 0, false, false, false, -3},
      {"null objective", 3, 3, false, 0, true, false, false, -5},
      {"null values", 3, 3, false, 0, false, true, false, -5},
      {"held missing", 3, 2, false, 0, false, false, false, -5},
      {"held index 3", 3, 2, true, 3, false, false, false, -4},
      {"held index -1", 3, 2, true, -1, false, false, false, -4},
      {"held values differ", 3, 2, true, 2, false, false, true, -6},
  };
  for (const Case& c : cases) {
    // Four vertices are supplied because a search over three free parameters needs nfree + 1 = 4
    // of them. With disagree set, the third vertex has 6 where the others have 5 in the held
    // coordinate.
    Simplex s({{0, 0, 5}, {1, 0, 5}, {0, 1, c.disagree ? 6.0 : 5.0}, {1, 1, 5}}, Bowl3);
    int held[1] = {c.heldIndex};
    // This drops the four evaluations made while building the simplex, so that the zero checked
    // below speaks for the refused call alone.
    g_calls = 0;
    EXPECT_EQ(NelderMeade(c.nullF ? nullptr : Bowl3, s.pointers.data(), c.nullY ? nullptr : s.y.data(), c.n, c.nfree,
                          c.heldArray ? held : nullptr, 0),
              c.expected)
        << c.what;
    EXPECT_EQ(g_calls, 0) << c.what;
  }
}

// Records whether every point the lattice search evaluates is integral on
// parameter 1 (the shape) and keeps parameter 0 (the location) at 0.5.
bool g_integral = true;
bool g_locationKept = true;
// The flags are only ever cleared here, so a single stray point stays on record until a test sets
// them again.
double Lattice(double* x) {
  if (x[1] != std::floor(x[1])) g_integral = false;
  if (x[0] != 0.5) g_locationKept = false;
  return (x[1] - 6.3) * (x[1] - 6.3) + (x[2] - 1.7) * (x[2] - 1.7) + 2;
}

TEST_F(MinimizeTest, NelderMeadeIntegerStaysOnTheLattice) {
  // The caller's start vertex need not be integral; every new point is.
  Simplex s({{0.5, 2.5, 1.0}, {0.5, 7, 1.0}, {0.5, 2, 0.9}}, Lattice);
  // The flags are set after the simplex is built, because evaluating the start vertex with shape
  // 2.5 clears g_integral.
  g_integral = true;
  g_locationKept = true;
  int held[1] = {0};
  int integers[1] = {1};
  const int k = NelderMeadeInteger(Lattice, s.pointers.data(), s.y.data(), 3, 2, held, 1, integers);
  EXPECT_GT(k, 0);
  EXPECT_TRUE(g_integral);
  EXPECT_TRUE(g_locationKept);
  const auto& best = s.rows[s.Lowest()];
  // The unrestricted best shape is 6.3. Of its integral neighbours, 6 costs 0.3^2 = 0.09 and 7
  // costs 0.7^2 = 0.49, so 6 wins and the minimum becomes 2.09.
  EXPECT_EQ(best[1], 6);
  EXPECT_NEAR(best[2], 1.7, 1e-3);
  EXPECT_NEAR(s.y[s.Lowest()], 0.3 * 0.3 + 2, 1e-6);
}

TEST_F(MinimizeTest, NelderMeadeIntegerRefusals) {
  struct Case {
    const char* what;
    int nint;
    int index;
    bool nullIntegers;
    double secondShape;
    int expected;
  };
  // Vertex 0 has the shape 2.5 in each row, so the -9 in the last row is due to vertex 1 alone,
  // whose shape changes from 7 to 7.5. The count nint is measured against n = 3, and an index has
  // to lie between 0 and 2.
  const Case cases[] = {
      {"nint negative", -1, 1, false, 7, -7},
      {"nint above n", 4, 1, false, 7, -7},
      {"integers missing", 1, 1, true, 7, -5},
      {"index 3", 1, 3, false, 7, -8},
      {"index -1", 1, -1, false, 7, -8},
      {"vertex 1 not integral", 1, 1, false, 7.5, -9},
  };
  for (const Case& c : cases) {
    Simplex s({{0.5, 2.5, 1.0}, {0.5, c.secondShape, 1.0}, {0.5, 2, 0.9}}, Lattice);
    int held[1] = {0};
    int integers[1] = {c.index};
    EXPECT_EQ(NelderMeadeInteger(Lattice, s.pointers.data(), s.y.data(), 3, 2, held, c.nint,
                                 c.nullIntegers ? nullptr : integers),
              c.expected)
        << c.what;
  }
}

// ------------------------------------------------------------ line searches

TEST_F(MinimizeTest, MBrackRefusals) {
  struct Case {
    const char* what;
    double (*f)(double*);
    std::vector<double> xi, a, b;
    bool holdFirst;
    double lowerBound;
    int expected;
  };
  // Equal values count like equal points: Bowl is 1 at both (0, 2) and (2, 2), giving -2. In the
  // -3 row the unit direction moves the second coordinate while a and b agree on it. The last row
  // lowers the bound to -1.7e308 so that both points lie inside the box and the -1 can only come
  // from the size of the coordinates.
  const Case cases[] = {
      {"a equals b", Bowl, {1, 0}, {1, 1}, {1, 1}, false, -1e300, -2},
      {"equal values", Bowl, {1, 0}, {0, 2}, {2, 2}, false, -1e300, -2},
      {"direction of length 0.5", Bowl, {0.5, 0}, {0, 2}, {1, 2}, false, -1e300, -4},
      {"zero direction", Bowl, {0, 0}, {0, 2}, {1, 2}, false, -1e300, -4},
      {"held parameter moved", Bowl, {1, 0}, {0, 2}, {1, 2}, true, -1e300, -5},
      {"moving coordinate fixed", Bowl, {0.6, 0.8}, {0, 0}, {1, 0}, false, -1e300, -3},
      {"huge coordinate", Plane, {-1, 0}, {-1e307, 2}, {-2e307, 2}, false, -1.7e308, -1},
  };
  for (const Case& c : cases) {
    // The table is const while MBrack takes writable pointers and moves a, b and c, so each case
    // works on copies.
    std::vector<double> xi = c.xi, a = c.a, b = c.b, cc(2);
    double lower[2] = {c.lowerBound, c.lowerBound}, upper[2] = {1e300, 1e300};
    bool hold[2] = {c.holdFirst, false};
    EXPECT_EQ(MBrack(c.f, xi.data(), a.data(), b.data(), cc.data(), lower, upper, hold, 2), c.expected) << c.what;
  }
}

TEST_F(MinimizeTest, MBrackStepOnAParabola) {
  // From a = 0, b = 0.1 on (x - 3)^2: c = b + 1.618034 (b - a); the parabola
  // through the three points has its vertex at 3, between c and the step
  // limit, and lower than f(c), so the bracket moves on to (c, 3, 3 +
  // 1.618034 (3 - c)). The next call finds f(3) below both ends: no step.
  double xi[1] = {1}, a[1] = {0}, b[1] = {0.1}, c[1] = {0};
  // Here c only receives a result. The first trial point is 0.1 + 0.1618034 = 0.2618034, and after
  // the step the bracket is about (0.2618, 3, 7.4305).
  EXPECT_EQ(MBrack(Parabola, xi, a, b, c, nullptr, nullptr, nullptr, 1), 1);
  const double c0 = 0.1 + 1.618034 * 0.1;
  EXPECT_NEAR(a[0], c0, 1e-12);
  EXPECT_NEAR(b[0], 3, 1e-12);
  EXPECT_NEAR(c[0], 3 + 1.618034 * (3 - c0), 1e-12);
  // The values are now about 7.50, 0 and 19.63, so the middle point is already the lowest.
  EXPECT_EQ(MBrack(Parabola, xi, a, b, c, nullptr, nullptr, nullptr, 1), 0);

  // Uphill from a to b the two are swapped first, so the step runs towards 3
  // all the same.
  double a2[1] = {0.1}, b2[1] = {0}, c2[1] = {0};
  // Since f(0.1) = 8.41 is below f(0) = 9, going from a2 to b2 climbs.
  EXPECT_EQ(MBrack(Parabola, xi, a2, b2, c2, nullptr, nullptr, nullptr, 1), 1);
  EXPECT_NEAR(b2[0], 3, 1e-12);
}

TEST_F(MinimizeTest, MBrackBracketsTheMinimum) {
  // Repeated steps from a short downhill start end with a bracket around 3.
  double xi[1] = {1}, a[1] = {0}, b[1] = {0.1}, c[1] = {0};
  int result = 1;
  int steps = 0;
  // The limit of 50 turns a search that never brackets into a failed assertion instead of an
  // endless loop.
  while (result == 1 && steps < 50) {
    result = MBrack(Parabola, xi, a, b, c, nullptr, nullptr, nullptr, 1);
    ++steps;
  }
  ASSERT_EQ(result, 0);
  EXPECT_LT(a[0], 3);
  EXPECT_GT(c[0], 3);
  // A usable bracket needs a middle point no higher than either end, besides ends that lie on both
  // sides of 3.
  EXPECT_LE(Parabola(b), Parabola(a));
  EXPECT_LE(Parabola(b), Parabola(c));

  // With the minimum beyond the upper bound the step stops at the bound.
  double xj[1] = {1}, d[1] = {0}, e[1] = {0.5}, f[1] = {0};
  double lower[1] = {-10}, upper[1] = {2};
  int code = 1;
  // On the box [-10, 2] the parabola still falls at x = 2, so no interior bracket exists. The code
  // -6 reports this, and the middle point and the far end both sit exactly on the bound.
  for (int i = 0; i < 50 && code == 1; ++i) code = MBrack(Parabola, xj, d, e, f, lower, upper, nullptr, 1);
  EXPECT_EQ(code, -6);
  EXPECT_EQ(e[0], 2);
  EXPECT_EQ(f[0], 2);
}

TEST_F(MinimizeTest, BrentMinimisesAlongALine) {
  struct Case {
    const char* what;
    std::vector<double> xi, a, b, c, expected;
  };
  // The bowl along the unit direction (0.6, 0.8) from the origin is smallest
  // at t = 0.6 * 1 + 0.8 * 2 = 2.2.
  const Case cases[] = {
      {"one dimension", {1}, {0}, {1}, {10}, {3}},
      {"ends reversed", {1}, {10}, {1}, {0}, {3}},
      {"negative direction", {-1}, {10}, {4}, {0}, {3}},
      {"diagonal", {0.6, 0.8}, {0, 0}, {0.6, 0.8}, {6, 8}, {1.32, 1.76}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.xi.size());
    auto f = n == 1 ? Parabola : Bowl;
    // The -99 in xmin lies far from the expected answers, so a search that wrote nothing would
    // fail the checks.
    std::vector<double> xi = c.xi, a = c.a, b = c.b, cc = c.c, xmin(n, -99);
    const int k = BrentMin(f, xi.data(), a.data(), b.data(), cc.data(), xmin.data(), nullptr, n, 0);
    EXPECT_GT(k, 0) << c.what;
    for (int i = 0; i < n; ++i) EXPECT_NEAR(xmin[i], c.expected[i], 1e-4) << c.what;
    std::vector<double> expected = c.expected;
    EXPECT_LT(f(xmin.data()) - f(expected.data()), 1e-6) << c.what;

    std::vector<double> dmin(n, -99);
    // The derivative version gets the same vectors without a refill, so this also depends on
    // BrentMin having left the line and the bracket unchanged.
    const int kd = DBrentMin(f, n == 1 ? ParabolaGradient : BowlGradient, xi.data(), a.data(), b.data(), cc.data(),
                             dmin.data(), nullptr, n, 0);
    EXPECT_GT(kd, 0) << c.what;
    for (int i = 0; i < n; ++i) EXPECT_NEAR(dmin[i], c.expected[i], 1e-4) << c.what;
  }
}

TEST_F(MinimizeTest, LineRefusals) {
  struct Case {
    const char* what;
    std::vector<double> xi, a, c;
    bool holdFirst;
    int expected;
  };
  // The codes are not those of MBrack: equal ends give -1 here and -2 there, a zero direction -3
  // here and -4 there. In the -4 row only the second coordinate moves along the direction, and
  // both ends have 2 in it.
  const Case cases[] = {
      {"a equals c", {1, 0}, {1, 1}, {1, 1}, false, -1},
      {"zero direction", {0, 0}, {0, 0}, {1, 1}, false, -3},
      {"ends equal on the moving coordinate", {0, 1}, {0, 2}, {1, 2}, false, -4},
      {"held parameter moved", {1, 0}, {0, 0}, {1, 0}, true, -5},
  };
  for (const Case& c : cases) {
    // The middle point is the same for each row, because the refusals under test concern only the
    // direction, the ends and the held parameter.
    std::vector<double> xi = c.xi, a = c.a, cc = c.c, b = {0.5, 0.5}, xmin = {-99, -99};
    bool hold[2] = {c.holdFirst, false};
    EXPECT_EQ(BrentMin(Bowl, xi.data(), a.data(), b.data(), cc.data(), xmin.data(), hold, 2, 0), c.expected)
        << c.what;
    EXPECT_EQ(DBrentMin(Bowl, BowlGradient, xi.data(), a.data(), b.data(), cc.data(), xmin.data(), hold, 2, 0),
              c.expected)
        << c.what;
    EXPECT_EQ(xmin[0], -99) << c.what;
  }
}

// ------------------------------------------------------------ box searches

TEST_F(MinimizeTest, BoxSearchesFindTheTiltedBowlMinimum) {
  double lower[2] = {-5, -5}, upper[2] = {5, 5};
  struct Start {
    double x0, x1;
  };
  // The last start is the minimum itself, where a search may finish without an iteration; hence
  // the count is only required not to be negative.
  for (const Start& s : {Start{-3, 4}, Start{4.5, -4.5}, Start{0.2, 0.1}, Start{1, 2}}) {
    // Methods 0 and 1 are DFPMin with its flag off and on, and method 2 is PowellMin. The later
    // box tests use the same numbering.
    for (int method = 0; method < 3; ++method) {
      double start[2] = {s.x0, s.x1}, x[2] = {0, 0};
      bool hold[2] = {false, false};
      int k;
      if (method == 2) {
        k = PowellMin(Tilted, start, x, lower, upper, hold, 2, 0);
      } else {
        k = DFPMin(Tilted, TiltedGradient, start, x, lower, upper, hold, 2, 0, method == 1);
      }
      SCOPED_TRACE(testing::Message() << "method " << method << " from (" << s.x0 << ", " << s.x1 << ")");
      EXPECT_GE(k, 0);
      EXPECT_LT(Tilted(x) - 3, 1e-6);
      EXPECT_NEAR(x[0], 1, 1e-3);
      EXPECT_NEAR(x[1], 2, 1e-3);
    }
  }
}

TEST_F(MinimizeTest, BoxSearchesKeepHeldParameters) {
  double lower[3] = {-5, -5, -5}, upper[3] = {5, 5, 5};
  for (int method = 0; method < 3; ++method) {
    double start[3] = {-2, 4, 0.5}, x[3] = {0, 0, 0};
    bool hold[3] = {false, false, true};
    const int k = method == 2 ? PowellMin(Bowl3, start, x, lower, upper, hold, 3, 0)
                              : DFPMin(Bowl3, Bowl3Gradient, start, x, lower, upper, hold, 3, 0, method == 1);
    SCOPED_TRACE(method);
    EXPECT_GE(k, 0);
    // The held coordinate has to come back in x with its start value, not the 0 that x contained.
    // Equality is right because no arithmetic may touch it. The minimum within reach is then 2.5^2
    // + 1 = 7.25.
    EXPECT_EQ(x[2], 0.5);
    EXPECT_NEAR(x[0], 1, 1e-3);
    EXPECT_NEAR(x[1], 2, 1e-3);
  }
}

TEST_F(MinimizeTest, BoxSearchesEndOnTheBoundary) {
  // The bowl's centre (10, 2) lies beyond x0 <= 3: the minimum over the box
  // is (3, 2) with value 50.
  double lower[2] = {-5, -5}, upper[2] = {3, 5};
  for (int method = 0; method < 3; ++method) {
    double start[2] = {0, 0}, x[2] = {0, 0};
    const int k = method == 2 ? PowellMin(FarBowl, start, x, lower, upper, nullptr, 2, 0)
                              : DFPMin(FarBowl, FarBowlGradient, start, x, lower, upper, nullptr, 2, 0, method == 1);
    SCOPED_TRACE(method);
    EXPECT_GE(k, 0);
    // Equality demands that the search lands on the bound itself. The slope there is 2 * (3 - 10)
    // = -14, so a search that waited for a vanishing gradient in both coordinates would not
    // recognise this point as the minimum.
    EXPECT_EQ(x[0], 3);
    EXPECT_NEAR(x[1], 2, 1e-3);
    EXPECT_LT(FarBowl(x) - 50, 1e-6);
  }
}

TEST_F(MinimizeTest, PowellSolvesTheLiftedRosenbrockValley) {
  double lower[2] = {-5, -5}, upper[2] = {5, 5};
  double start[2] = {-1.2, 1}, x[2] = {0, 0};
  EXPECT_GE(PowellMin(Rosenbrock, start, x, lower, upper, nullptr, 2, 0), 0);
  EXPECT_LT(Rosenbrock(x) - 1, 1e-6);
  EXPECT_NEAR(x[0], 1, 1e-3);
  EXPECT_NEAR(x[1], 1, 1e-3);
}

int g_callbackCalls = 0;
// Returning false asks the search to stop, which it reports as -8.
bool StopAtOnce(double*) {
  ++g_callbackCalls;
  return false;
}
bool GoOn(double*) {
  ++g_callbackCalls;
  return true;
}

TEST_F(MinimizeTest, BoxSearchRefusalsAndCallback) {
  double lower[2] = {-5, -5}, upper[2] = {5, 5};
  bool allHeld[2] = {true, true};
  double x[2] = {0, 0};
  double inside[2] = {-3, 4};
  // The box ends at 5 and -5, so 6 is too high in the second coordinate, and the -5.5 in the next
  // array is too low in the first.
  double above[2] = {-3, 6};
  double below[2] = {-5.5, 4};

  EXPECT_EQ(DFPMin(Tilted, TiltedGradient, inside, x, lower, upper, allHeld, 2, 0, false), -7);
  EXPECT_EQ(PowellMin(Tilted, inside, x, lower, upper, allHeld, 2, 0), -7);
  EXPECT_EQ(DFPMin(Tilted, TiltedGradient, above, x, lower, upper, nullptr, 2, 0, false), -9);
  EXPECT_EQ(PowellMin(Tilted, below, x, lower, upper, nullptr, 2, 0), -9);

  for (int method = 0; method < 3; ++method) {
    g_callbackCalls = 0;
    const int k = method == 2
                      ? PowellMin(Tilted, inside, x, lower, upper, nullptr, 2, 0, StopAtOnce)
                      : DFPMin(Tilted, TiltedGradient, inside, x, lower, upper, nullptr, 2, 0, method == 1, StopAtOnce);
    EXPECT_EQ(k, -8) << method;
    EXPECT_EQ(g_callbackCalls, 1) << method;
  }

  // A callback that lets the search go on is called after every iteration
  // but the last.
  for (int method = 0; method < 3; ++method) {
    g_callbackCalls = 0;
    const int k = method == 2 ? PowellMin(Tilted, inside, x, lower, upper, nullptr, 2, 0, GoOn)
                              : DFPMin(Tilted, TiltedGradient, inside, x, lower, upper, nullptr, 2, 0, method == 1, GoOn);
    // The start (-3, 4) is away from the minimum, so at least one iteration is needed and k - 1
    // cannot be negative.
    EXPECT_GT(k, 0) << method;
    EXPECT_EQ(g_callbackCalls, k - 1) << method;
    EXPECT_NEAR(x[0], 1, 1e-3) << method;
  }
}

// An objective that fails after a number of calls, as an estimator's
// likelihood does when a calculation fault is raised inside it.
int g_callsBeforeThrow = 0;
// The counter is lowered before the test, so a start value of 3 lets three calls through and the
// fourth throws. It stays negative afterwards, so further calls throw too until it is set again.
double Failing(double* x) {
  if (--g_callsBeforeThrow < 0) throw std::runtime_error("objective failed");
  return Tilted(x);
}

TEST_F(MinimizeTest, ObjectiveExceptionsPassThrough) {
  double lower[2] = {-5, -5}, upper[2] = {5, 5};
  // With 0 the very first evaluation fails; 3 and 12 let the failure happen later, once work is
  // under way.
  for (int after : {0, 3, 12}) {
    double start[2] = {-3, 4}, x[2] = {0, 0};
    g_callsBeforeThrow = after;
    EXPECT_THROW(DFPMin(Failing, TiltedGradient, start, x, lower, upper, nullptr, 2, 0, false), std::runtime_error);
    // The previous search used up the countdown, so it is set again before each one.
    g_callsBeforeThrow = after;
    EXPECT_THROW(PowellMin(Failing, start, x, lower, upper, nullptr, 2, 0), std::runtime_error);
    g_callsBeforeThrow = after;
    // The vertices are valued with Tilted, not Failing, so that building the simplex neither uses
    // up the countdown nor throws outside EXPECT_THROW.
    Simplex s({{0, 0}, {1, 0}, {0, 1}}, Tilted);
    EXPECT_THROW(NelderMeade(Failing, s.pointers.data(), s.y.data(), 2, 2, nullptr, 0), std::runtime_error);
  }
}

}  // namespace
