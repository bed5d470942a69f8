// The minimisers' callable versions: an objective with its own data (a
// capturing lambda) reaches the same point through the same iterations as
// a plain function of the same objective; the iteration check may be a
// lambda too, and an empty reference is refused as a null function is.
#include <gtest/gtest.h>

#include <vector>

#include "numerics/brcmath.h"

namespace callable_minimize {

// (x0 - 1)^2 + (x1 - 2)^2 + x0 x1 / 2 + 3.
double Tilted(double* x) {
  // The product term couples the two coordinates, so the minimum moves from (1, 2) to (8/15,
  // 28/15) and a search cannot settle them independently.
  return (x[0] - 1) * (x[0] - 1) + (x[1] - 2) * (x[1] - 2) + x[0] * x[1] / 2 + 3;
}
// Must stay the exact derivative of Tilted, and must match the capturing gradient in the first
// test operation for operation, or the runs would differ in their last bits.
void TiltedGradient(double* x, double* g) {
  g[0] = 2 * (x[0] - 1) + x[1] / 2;
  g[1] = 2 * (x[1] - 2) + x[0] / 2;
}

class CallableMinimize : public ::testing::Test {
 protected:
  // The interface has to be opened before a minimiser is called; a fatal failure here keeps the
  // test body from running.
  void SetUp() override { ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1); }
};

TEST_F(CallableMinimize, ALambdaMatchesThePlainFunctionBitForBit) {
  // Multiplying by 0.5 and dividing by 2 give the same double, so the lambda and Tilted can agree
  // bit for bit. A factor such as 0.1 against a division by 10 would not.
  const double half = 0.5;
  int calls = 0;
  auto f = [&](double* x) {
    ++calls;
    return (x[0] - 1) * (x[0] - 1) + (x[1] - 2) * (x[1] - 2) + x[0] * x[1] * half + 3;
  };
  auto grad = [half](double* x, double* g) {
    g[0] = 2 * (x[0] - 1) + x[1] * half;
    g[1] = 2 * (x[1] - 2) + x[0] * half;
  };
  double lower[2] = {-5, -5};
  double upper[2] = {5, 5};
  // Methods 0 and 1 run DFPMin with its last flag false and true, and method 2 runs PowellMin.
  for (int method = 0; method < 3; ++method) {
    SCOPED_TRACE(method);
    double start[2] = {-3, 4};
    double xc[2] = {0, 0};
    double xp[2] = {0, 0};
    bool hold[2] = {false, false};
    int kc;
    int kp;
    if (method == 2) {
      kc = PowellMin(f, start, xc, lower, upper, hold, 2, 0);
      kp = PowellMin(Tilted, start, xp, lower, upper, hold, 2, 0);
    } else {
      kc = DFPMin(f, grad, start, xc, lower, upper, hold, 2, 0, method == 1);
      kp = DFPMin(Tilted, TiltedGradient, start, xp, lower, upper, hold, 2, 0, method == 1);
    }
    // Without this check, two runs that failed with the same error code would count as agreement.
    EXPECT_GE(kc, 0);
    EXPECT_EQ(kc, kp);
    EXPECT_EQ(xc[0], xp[0]);
    EXPECT_EQ(xc[1], xp[1]);
  }
  EXPECT_GT(calls, 0);

  std::vector<std::vector<double>> rows = {{0, 0}, {1, 0}, {0, 1}};
  // NelderMeade works on the simplex and its values in place, so each run needs its own rows and
  // its own y, filled alike.
  std::vector<std::vector<double>> copy = rows;
  double* pc[3] = {rows[0].data(), rows[1].data(), rows[2].data()};
  double* pp[3] = {copy[0].data(), copy[1].data(), copy[2].data()};
  double yc[3];
  double yp[3];
  for (int i = 0; i < 3; ++i) yc[i] = yp[i] = Tilted(pc[i]);
  EXPECT_EQ(NelderMeade(f, pc, yc, 2, 2, nullptr, 0), NelderMeade(Tilted, pp, yp, 2, 2, nullptr, 0));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(yc[i], yp[i]);
    EXPECT_EQ(rows[i], copy[i]);
  }
}

TEST_F(CallableMinimize, ALambdaIterationCheckEndsTheSearch) {
  int iterations = 0;
  // Answers true at the first call and false at the second (2 < 2 fails). The count of 2
  // afterwards shows that the search asked no more once told to stop.
  auto stopAtSecond = [&](double*) { return ++iterations < 2; };
  double lower[2] = {-5, -5};
  double upper[2] = {5, 5};
  double start[2] = {-3, 4};
  double x[2] = {0, 0};
  bool hold[2] = {false, false};
  EXPECT_EQ(PowellMin(Tilted, start, x, lower, upper, hold, 2, 1e-14, stopAtSecond), -8);
  EXPECT_EQ(iterations, 2);
}

TEST_F(CallableMinimize, EmptyReferencesAreRefusedAsNullFunctions) {
  double start[2] = {0, 0};
  double x[2] = {0, 0};
  double xi[2] = {1, 0};
  double a[2] = {0, 0};
  double b[2] = {1, 0};
  double c[2] = {2, 0};
  double xmin[2] = {0, 0};
  // Points and directions are real arrays here, so the -5 answers the empty reference and not a
  // missing point.
  EXPECT_EQ(DFPMin(MinObjective(), MinGradient(), start, x, nullptr, nullptr, nullptr, 2, 0, false), -5);
  EXPECT_EQ(PowellMin(MinObjective(), start, x, nullptr, nullptr, nullptr, 2, 0), -5);
  EXPECT_EQ(MBrack(MinObjective(), xi, a, b, c, nullptr, nullptr, nullptr, 2), -5);
  EXPECT_EQ(BrentMin(MinObjective(), xi, a, b, c, xmin, nullptr, 2, 0), -5);
}

}  // namespace callable_minimize
