/*
 * Checks that the root finders and quantile functions stay neutral while the library is closed.
 * AllNeutral folds every probe into one bool and is handed to g_mathHandshake, which the two tests
 * then ask about the state before the handshake and about closing and reopening.
 */
#include <gtest/gtest.h>

#include "numerics/brcmath.h"
#include "tests/support/math_handshake.h"

namespace {

int g_handshakeCalls = 0;
double Line(double x) {
  ++g_handshakeCalls;
  return x - 1.0;
}
double Slope(double) {
  ++g_handshakeCalls;
  return 1.0;
}
void Pair(int, double* x, double* fx) {
  ++g_handshakeCalls;
  fx[0] = x[0] - 1.0;
  fx[1] = x[1] - 2.0;
}

// Calls every root finder and quantile export and tells whether each gave its
// neutral value without calling the caller's functions or writing results.
bool AllNeutral() {
  g_handshakeCalls = 0;
  bool ok = true;
  double root = 7.0;
  // The 7.0 must survive the call. Once ok is false, the && skips the later solver calls.
  ok = ok && BrentRoot(Line, 0.0, 3.0, &root, 1e-10) == -1 && root == 7.0;
  ok = ok && NewtonRaphson(Line, Slope, 0.0, 3.0, &root, 1e-10) == -1 && root == 7.0;
  double x[2] = {5.0, 5.0};
  int check = 7;
  BackNewton(x, 2, &check, Pair);
  ok = ok && check == 7 && x[0] == 5.0 && x[1] == 5.0;
  ok = ok && g_handshakeCalls == 0;

  // Many of these are plainly nonzero when the library is open, such as gauinv(0.975), about 1.96,
  // so a 0 reveals the closed state.
  const double reals[] = {gauinv(0.975),
                          chi2inv(0.95, 10.0),
                          betainv(0.3, 2.0, 3.0),
                          tdist(1.0, 5.0),
                          tdistinv(0.975, 10.0),
                          tdistinv(1.0, 10.0),
                          inversegaussiancdf(1.0, 1.0, 1.0),
                          igdfi(1.0, 2.0, 1.0),
                          igdfib(1.0),
                          iginvi(1.0, 0.5, 1.0, 1.0),
                          iginvib(1.0),
                          iginv(0.5, 1.0, 1.0),
                          iginv(1.0, 1.0, 1.0)};
  for (double r : reals) ok = ok && r == 0.0;
  return ok;
}

const MathHandshake g_mathHandshake(AllNeutral);

TEST(SolverHandshake, NeutralBeforeTheHandshake) { EXPECT_TRUE(g_mathHandshake.NeutralBefore()); }

TEST(SolverHandshake, WrongIdentifierClosesTheLibraryAndTheRightOneReopensIt) {
  g_mathHandshake.ExpectWrongIdentifierClosesAndRightOneReopens();
}

}  // namespace
