/*
 * Checks that the math library's exports give only neutral results until the handshake is made,
 * and real ones after it. A namespace-scope object takes the probe function during static
 * initialization, ahead of the test bodies, which then query that object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numerics/brcmath.h"
#include "tests/support/math_handshake.h"

namespace {

// Calls every export of the special-function, sorting and quadrature groups
// and tells whether each gave its neutral value (0, -1, or nothing done).
bool AllNeutral() {
  bool ok = true;
  const double reals[] = {
      gammap(2.0, 1.0),       gammaser(2.0, 1.0),   gammaq(2.0, 5.0),
      gammaln(3.5),           factln(5.0),          beta(2.0, 3.0),
      betaln(2.0, 3.0),       bico(5.0, 2.0),       betai(2.0, 3.0, 0.4),
      betacf(2.0, 3.0, 0.4),  bicum(10.0, 0.5, 0.0), brcmath::erf(0.5),
      brcmath::erfc(0.5),     brcmath::erfc(0.0),   loglogisticcalc1(5.0),
      loglogisticcalc2(5.0),  psif(2.5),            psif(0.0),
      tpsif(2.5),             tpsif(-1.0)};
  // Exact comparison: a NaN fails here too, as does a computed value such as gammaln(3.5), about
  // 1.2.
  for (double r : reals) ok = ok && r == 0.0;

  std::vector<double> values = {3.0, 1.0, 2.0, 5.0, 4.0};
  const std::vector<double> original = values;
  QShellSort(values.data(), 5);
  QQSort(values.data(), 5);
  ok = ok && values == original;
  // The 2.0 in front of the ones puts the array out of order, so a sort that ran would show.
  std::vector<double> many(1 << 17, 1.0);
  many[0] = 2.0;
  const std::vector<double> manyBefore = many;
  bool asked = false;
  ok = ok && QQSortReporting(many.data(), static_cast<int>(many.size()), [&asked] { return asked = true; });
  ok = ok && !asked && many == manyBefore;
  ok = ok && MedSort(values.data(), 5, 2) == 0.0 && values == original;

  // The sevens are sentinels: a written node or weight would replace them.
  double x[4] = {7, 7, 7, 7};
  double w[4] = {7, 7, 7, 7};
  ok = ok && HermiteQuads(-1.0, 1.0, x, w, 4) == -1 && x[0] == 7 && w[3] == 7;
  ok = ok && HermiteTest(-1.0, 1.0, 4) == -1;
  return ok;
}

const MathHandshake g_mathHandshake(AllNeutral);

TEST(Handshake, NeutralBeforeTheHandshake) { EXPECT_TRUE(g_mathHandshake.NeutralBefore()); }

TEST(Handshake, WrongIdentifierClosesTheLibraryAndTheRightOneReopensIt) {
  g_mathHandshake.ExpectWrongIdentifierClosesAndRightOneReopens();
  // ln 3! is about 1.79, so a neutral 0 would fail.
  EXPECT_NEAR(gammaln(4.0), std::log(6.0), 1e-10);
}

}  // namespace
