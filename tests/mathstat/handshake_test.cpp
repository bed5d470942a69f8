#include <gtest/gtest.h>

#include "numerics/brcmath.h"
#include "tests/support/math_handshake.h"

namespace {

// Calls every export of the discrete and goodness-of-fit groups (the context
// functions in both modes) and tells whether each gave its neutral value, 0.
// Apart from the set-mode calls, which answer 0 anyway, each call has a
// nonzero answer once the library is open.
bool AllNeutral() {
  const double values[] = {
      hyperg(5, 3, 10, 1),           hypercum(5, 3, 10, 1),          hyperinv(0.6, 5, 3, 10),
      cumlog(3, 0.5),                poissoninv(0.8, 1),             binomialinv(0.5, 0.5, 10),
      negbinomialinv(0.9, 0.5, 3),   logarithmicinv(0.95, 0.5),      poissoninvi(1.0, 0.5, 1.0),
      poissoninvi(1.0, 0.0, 0.0),    poissoninvib(1.0),              binomialinvi(1.0, 0.5, 0.5, 10),
      binomialinvib(1.0),            negbinomialinvi(1.0, 0.5, 0.5, 3),
      negbinomialinvib(1.0),         logarithmicinvi(2.0, 0.5, 0.5), logarithmicinvib(2.0),
      ksstatinv(1.0, 10),            ksstat(0.95, 10),               ksstat2inv(1.0, 10),
      ksstat2(0.95, 10),             ksstati(1.0, 10, 0.5),          ksstatib(1.0),
      ksstat2i(1.0, 10, 0.5),        ksstat2ib(1.0),                 AndersonDarlingPP(1.0, 20),
      AndersonDarling(1.0),          AndersonDarlingInv(0.95),       AndersonDarlingInv(1.0),
      AndersonDarlingInvi(1.0, 0.5), AndersonDarlingInvib(1.0)};
  for (double v : values) {
    if (v != 0.0) return false;
  }
  return true;
}

const MathHandshake g_mathHandshake(AllNeutral);

TEST(Handshake, EveryExportIsNeutralBeforeTheHandshake) { EXPECT_TRUE(g_mathHandshake.NeutralBefore()); }

TEST(Handshake, WrongIdentifierClosesTheLibraryAndTheRightOneReopensIt) {
  g_mathHandshake.ExpectWrongIdentifierClosesAndRightOneReopens();
  EXPECT_NEAR(hyperg(5, 3, 10, 1), 5.0 / 12.0, 1e-15);
}

}  // namespace
