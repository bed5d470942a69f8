#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "numerics/brcmath.h"

namespace {

// Roots known in closed form or as published constants.
constexpr double kSqrt2 = 1.4142135623730950488;
constexpr double kDottie = 0.73908513321516064166;  // cos x = x
constexpr double kOmega = 0.56714329040978387300;   // x exp(x) = 1
constexpr double kWallis = 2.0945514815423265915;   // x^3 - 2x - 5 = 0

double SquareMinus2(double x) { return x * x - 2.0; }
double DSquareMinus2(double x) { return 2.0 * x; }
double CosMinusX(double x) { return std::cos(x) - x; }
double DCosMinusX(double x) { return -std::sin(x) - 1.0; }
double ExpMinusX(double x) { return std::exp(-x) - x; }
double DExpMinusX(double x) { return -std::exp(-x) - 1.0; }
double Wallis(double x) { return (x * x - 2.0) * x - 5.0; }
double DWallis(double x) { return 3.0 * x * x - 2.0; }
double CubeMinus8(double x) { return x * x * x - 8.0; }
double DCubeMinus8(double x) { return 3.0 * x * x; }
// A sign change at 0 with no zero of the function anywhere.
double Sign(double x) { return x >= 0.0 ? 1.0 : -1.0; }
double TinySlope(double) { return 1e-300; }

struct Equation {
  const char* name;
  double (*f)(double);
  double (*df)(double);
  double a, b;
  double root;
};

const Equation kEquations[] = {
    {"x^2 - 2", SquareMinus2, DSquareMinus2, 0.0, 2.0, kSqrt2},
    {"x^2 - 2, bracket reversed", SquareMinus2, DSquareMinus2, 2.0, 0.0, kSqrt2},
    {"cos x - x", CosMinusX, DCosMinusX, 0.0, 1.0, kDottie},
    {"exp(-x) - x", ExpMinusX, DExpMinusX, 0.0, 1.0, kOmega},
    {"x^3 - 2x - 5", Wallis, DWallis, 2.0, 3.0, kWallis},
    {"x^3 - 8", CubeMinus8, DCubeMinus8, 0.0, 5.0, 2.0},
};

TEST(BrentRoot, FindsKnownRootsWithinItsTolerance) {
  for (const Equation& e : kEquations) {
    for (double tol : {1e-10, 1e-4}) {
      SCOPED_TRACE(testing::Message() << e.name << " tol " << tol);
      double root = -99.0;
      const int code = BrentRoot(e.f, e.a, e.b, &root, tol);
      EXPECT_GE(code, 1);
      EXPECT_LE(code, 100);
      // Convergence leaves the root inside a bracket of half-width
      // 6e-8 |root| + tol / 2 around the estimate.
      EXPECT_NEAR(root, e.root, 2.0 * (6e-8 * std::fabs(e.root) + 0.5 * tol));
    }
  }
}

TEST(BrentRoot, RefusesWithoutABracketAndLeavesRootUntouched) {
  double root = 123.0;
  EXPECT_EQ(BrentRoot(SquareMinus2, 2.0, 3.0, &root, 1e-10), -1);
  EXPECT_EQ(root, 123.0);
  EXPECT_EQ(BrentRoot(SquareMinus2, 1.0, 1.0, &root, 1e-10), -1);  // a equals b
  EXPECT_EQ(root, 123.0);
}

double NanBelowZero(double x) { return x < 0.0 ? NAN : x - 0.5; }

TEST(BrentRoot, AnUndefinedEndIsNoBracket) {
  double root = 123.0;
  EXPECT_EQ(BrentRoot(NanBelowZero, -1.0, 1.0, &root, 1e-10), -1);
  EXPECT_EQ(NewtonRaphson(NanBelowZero, NanBelowZero, -1.0, 1.0, &root, 1e-10), -1);
  EXPECT_EQ(root, 123.0);
}

TEST(BrentRoot, ZeroAtAnEndIsFoundInTheFirstIteration) {
  double root = 123.0;
  // Exact zero at a with f(b) non-zero: the first rotation makes a the
  // estimate.
  EXPECT_EQ(BrentRoot(CubeMinus8, 2.0, 5.0, &root, 1e-10), 1);
  EXPECT_EQ(root, 2.0);
  EXPECT_EQ(BrentRoot(CubeMinus8, 0.0, 2.0, &root, 1e-10), 1);
  EXPECT_EQ(root, 2.0);
}

TEST(BrentRoot, GivesUpAfterAHundredIterationsWithTheLastEstimate) {
  // The sign changes at 0 but the function is never 0 and the relative test
  // cannot be met at a root of 0 with no absolute tolerance.
  double root = 123.0;
  EXPECT_EQ(BrentRoot(Sign, -1.0, 1.0, &root, 0.0), -2);
  EXPECT_NE(root, 123.0);
  EXPECT_LT(std::fabs(root), 1e-20);
}

TEST(NewtonRaphson, FindsKnownRootsWithinItsTolerance) {
  for (const Equation& e : kEquations) {
    for (double tol : {0.0, 1e-12, 1e-6}) {
      SCOPED_TRACE(testing::Message() << e.name << " tol " << tol);
      double root = -99.0;
      const int code = NewtonRaphson(e.f, e.df, e.a, e.b, &root, tol);
      EXPECT_GE(code, 0);
      EXPECT_LE(code, 99);
      EXPECT_NEAR(root, e.root, tol > 0.0 ? tol : 3e-9);
    }
  }
}

TEST(NewtonRaphson, RefusesWithoutABracketAndLeavesRootUntouched) {
  double root = 123.0;
  EXPECT_EQ(NewtonRaphson(SquareMinus2, DSquareMinus2, 2.0, 3.0, &root, 0.0), -1);
  EXPECT_EQ(NewtonRaphson(SquareMinus2, DSquareMinus2, 1.5, 1.5, &root, 0.0), -1);
  EXPECT_EQ(root, 123.0);
}

TEST(NewtonRaphson, GivesUpAfterAHundredIterationsWithTheLastEstimate) {
  // A useless derivative forces bisection, which cannot halve [-1, 1] down to
  // 1e-300 in 100 steps.
  double root = 123.0;
  EXPECT_EQ(NewtonRaphson(Sign, TinySlope, -1.0, 1.0, &root, 1e-300), -2);
  EXPECT_LT(std::fabs(root), 1e-25);
}

// --- Systems -----------------------------------------------------------------

int g_calls = 0;
int g_throwAt = 0;

void CountCall() {
  ++g_calls;
  if (g_throwAt != 0 && g_calls == g_throwAt) throw std::runtime_error("equation failed");
}

void Linear(int, double* x, double* fx) {
  CountCall();
  fx[0] = x[0] + x[1] - 3.0;
  fx[1] = x[0] - x[1] - 1.0;
}

// x^2 + y^2 = 4, x y = 1: x^2 = 2 + sqrt 3, y = 1 / x.
void Circle(int, double* x, double* fx) {
  CountCall();
  fx[0] = x[0] * x[0] + x[1] * x[1] - 4.0;
  fx[1] = x[0] * x[1] - 1.0;
}

// Sum 6, product 6, sum of squares 14: a permutation of (1, 2, 3).
void Symmetric3(int, double* x, double* fx) {
  CountCall();
  fx[0] = x[0] + x[1] + x[2] - 6.0;
  fx[1] = x[0] * x[1] * x[2] - 6.0;
  fx[2] = x[0] * x[0] + x[1] * x[1] + x[2] * x[2] - 14.0;
}

void Constant(int n, double*, double* fx) {
  CountCall();
  for (int i = 0; i < n; ++i) fx[i] = 1.0;
}

// No root: x^2 + 1 is smallest, and its square's gradient vanishes, at 0.
void NoRealRoot(int, double* x, double* fx) {
  CountCall();
  fx[0] = x[0] * x[0] + 1.0;
}

// No root: 1 + 1/x falls towards 1 for ever as x grows, so every Newton step
// is accepted and none converges.
void Receding(int, double* x, double* fx) {
  CountCall();
  fx[0] = 1.0 + 1.0 / x[0];
}

class BackNewtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = 0;
    g_throwAt = 0;
  }
};

TEST_F(BackNewtonTest, LinearSystemInOneIteration) {
  double x[2] = {0.0, 0.0};
  int check = 99;
  BackNewton(x, 2, &check, Linear);
  EXPECT_EQ(check, 0);
  EXPECT_NEAR(x[0], 2.0, 1e-9);
  EXPECT_NEAR(x[1], 1.0, 1e-9);
  // One iteration: the start, two Jacobian columns and one full step.
  EXPECT_EQ(g_calls, 4);
}

TEST_F(BackNewtonTest, NonlinearSystemsReachTheirKnownSolutions) {
  const double x2 = std::sqrt(2.0 + std::sqrt(3.0));
  double x[2] = {2.0, 0.3};
  int check = 99;
  BackNewton(x, 2, &check, Circle);
  EXPECT_EQ(check, 0);
  EXPECT_NEAR(x[0], x2, 1e-5);
  EXPECT_NEAR(x[1], 1.0 / x2, 1e-5);

  double y[3] = {0.6, 2.4, 3.3};
  BackNewton(y, 3, &check, Symmetric3);
  EXPECT_EQ(check, 0);
  EXPECT_NEAR(y[0], 1.0, 1e-5);
  EXPECT_NEAR(y[1], 2.0, 1e-5);
  EXPECT_NEAR(y[2], 3.0, 1e-5);
}

TEST_F(BackNewtonTest, StartAtASolutionReturnsAtOnce) {
  double x[2] = {2.0, 1.0};
  int check = 99;
  BackNewton(x, 2, &check, Linear);
  EXPECT_EQ(check, 0);
  EXPECT_EQ(x[0], 2.0);
  EXPECT_EQ(x[1], 1.0);
  EXPECT_EQ(g_calls, 1);
}

TEST_F(BackNewtonTest, ZeroJacobianRowEndsWithCheckOne) {
  double x[2] = {0.5, -0.5};
  int check = 99;
  BackNewton(x, 2, &check, Constant);
  EXPECT_EQ(check, 1);
}

TEST_F(BackNewtonTest, StallAtAVanishingGradientEndsWithCheckOne) {
  double x[1] = {0.5};
  int check = 99;
  BackNewton(x, 1, &check, NoRealRoot);
  EXPECT_EQ(check, 1);
  EXPECT_LT(std::fabs(x[0]), 1e-3);
}

TEST_F(BackNewtonTest, NoConvergenceIn200IterationsEndsWithCheckMinusOne) {
  double x[1] = {1.0};
  int check = 99;
  BackNewton(x, 1, &check, Receding);
  EXPECT_EQ(check, -1);
  // Every iteration made its full bounded step: 200 of 100 each.
  EXPECT_GT(x[0], 1000.0);
}

void Undefined(int n, double*, double* fx) {
  CountCall();
  for (int i = 0; i < n; ++i) fx[i] = NAN;
}

TEST_F(BackNewtonTest, UndefinedEquationsAtTheStartFail) {
  double x[2] = {1.0, 2.0};
  int check = 99;
  BackNewton(x, 2, &check, Undefined);
  EXPECT_EQ(check, -1);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(x[1], 2.0);
}

TEST_F(BackNewtonTest, EmptyAndNegativeSizes) {
  int check = 99;
  BackNewton(nullptr, 0, &check, Constant);
  EXPECT_EQ(check, 0);
  BackNewton(nullptr, -2, &check, Constant);
  EXPECT_EQ(check, -1);
  EXPECT_EQ(g_calls, 0);
}

// An exception thrown by the equations passes through with its own type; the
// work arrays are released on the way (the sanitizer build reports a leak
// otherwise) and a coordinate moved for a difference quotient is restored.
TEST_F(BackNewtonTest, ExceptionFromTheEquationsPassesThrough) {
  // Calls of a first iteration: 1 the start, 2-4 the Jacobian columns, 5 on
  // the line search.
  for (int at : {1, 2, 4, 5, 9}) {
    SCOPED_TRACE(at);
    g_calls = 0;
    g_throwAt = at;
    double y[3] = {0.6, 2.4, 3.3};
    int check = 99;
    EXPECT_THROW(BackNewton(y, 3, &check, Symmetric3), std::runtime_error);
    if (at <= 4) {
      EXPECT_EQ(y[0], 0.6);
      EXPECT_EQ(y[1], 2.4);
      EXPECT_EQ(y[2], 3.3);
    }
  }
}

double Throwing(double) { throw std::runtime_error("function failed"); }
double ThrowingLater(double x) {
  CountCall();
  return std::cos(x) - x;
}

TEST_F(BackNewtonTest, ExceptionsPassThroughTheOneDimensionalFinders) {
  double root = 0.0;
  EXPECT_THROW(BrentRoot(Throwing, 0.0, 1.0, &root, 1e-10), std::runtime_error);
  EXPECT_THROW(NewtonRaphson(Throwing, Throwing, 0.0, 1.0, &root, 1e-10), std::runtime_error);
  g_throwAt = 4;
  EXPECT_THROW(BrentRoot(ThrowingLater, 0.0, 1.0, &root, 1e-10), std::runtime_error);
}

}  // namespace
