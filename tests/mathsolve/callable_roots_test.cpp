// The root finders' callable versions: a capturing lambda reaches the same
// root in the same iterations as a plain function of the same equation, and
// a solve may run inside another one's equation (each equation carries its
// own data), which the plain versions could not offer.
#include <gtest/gtest.h>

#include <cmath>

#include "numerics/brcmath.h"

namespace callable_roots {

constexpr double kSqrt2 = 1.4142135623730950488;
constexpr double kCbrt3 = 1.4422495703074083823;

double SquareMinus2(double x) { return x * x - 2.0; }
double DSquareMinus2(double x) { return 2.0 * x; }

// x0^2 + x1^2 = 4 and x0 = x1: (sqrt 2, sqrt 2).
void CircleAndDiagonal(int, double* x, double* fx) {
  fx[0] = x[0] * x[0] + x[1] * x[1] - 4.0;
  fx[1] = x[0] - x[1];
}

class CallableRoots : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1); }
};

TEST_F(CallableRoots, ALambdaMatchesThePlainFunctionBitForBit) {
  const double target = 2.0;
  int calls = 0;
  auto f = [&](double x) {
    ++calls;
    return x * x - target;
  };
  auto df = [&](double x) { return 2.0 * x; };
  double plain = 0.0;
  double callable = 0.0;
  EXPECT_EQ(BrentRoot(f, 0.0, 2.0, &callable, 1e-12), BrentRoot(SquareMinus2, 0.0, 2.0, &plain, 1e-12));
  EXPECT_EQ(callable, plain);
  EXPECT_NEAR(callable, kSqrt2, 1e-11);
  EXPECT_GT(calls, 2);
  EXPECT_EQ(NewtonRaphson(f, df, 0.0, 2.0, &callable, 1e-12),
            NewtonRaphson(SquareMinus2, DSquareMinus2, 0.0, 2.0, &plain, 1e-12));
  EXPECT_EQ(callable, plain);

  const double four = 4.0;
  auto system = [four](int, double* x, double* fx) {
    fx[0] = x[0] * x[0] + x[1] * x[1] - four;
    fx[1] = x[0] - x[1];
  };
  double xs[2] = {1.0, 0.5};
  double xp[2] = {1.0, 0.5};
  int checkCallable = 99;
  int checkPlain = 99;
  BackNewton(xs, 2, &checkCallable, system);
  BackNewton(xp, 2, &checkPlain, CircleAndDiagonal);
  EXPECT_EQ(checkCallable, checkPlain);
  EXPECT_EQ(checkCallable, 0);
  EXPECT_EQ(xs[0], xp[0]);
  EXPECT_EQ(xs[1], xp[1]);
  EXPECT_NEAR(xs[0], kSqrt2, 1e-6);
}

TEST_F(CallableRoots, ASolveRunsInsideAnotherSolvesEquation) {
  // The outer equation c(t)^3 - 3 where c(t) is the root of x - t (found by
  // an inner solve): the outer root is the cube root of 3.
  int inner = 0;
  auto outer = [&](double t) {
    double c = 0.0;
    auto shifted = [t](double x) { return x - t; };
    EXPECT_GE(BrentRoot(shifted, t - 1.0, t + 1.0, &c, 1e-14), 0);
    ++inner;
    return c * c * c - 3.0;
  };
  double root = 0.0;
  EXPECT_GE(BrentRoot(outer, 1.0, 2.0, &root, 1e-12), 0);
  EXPECT_NEAR(root, kCbrt3, 1e-7);  // the finder's own relative 6e-8
  EXPECT_GT(inner, 2);
}

TEST_F(CallableRoots, AnEmptyReferenceIsNoEquation) {
  const RootEquation none;
  EXPECT_FALSE(none);
  const RootEquation plain(&SquareMinus2);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain(3.0), 7.0);
  const RootEquation null(static_cast<double (*)(double)>(nullptr));
  EXPECT_FALSE(null);
}

}  // namespace callable_roots
