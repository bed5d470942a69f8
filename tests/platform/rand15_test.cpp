/*
 * Holds Rand15 to its first five draws from seed 1, and a default-made generator to the same
 * sequence within 0 to kMax.
 */
#include <gtest/gtest.h>

#include "platform/rand15.h"

// The reproducible shuffles depend on this exact sequence.
TEST(Rand15, SeedOneGivesTheKnownSequence) {
  Rand15 r(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(r.Next(), e);
}

TEST(Rand15, DefaultSeedIsOneAndDrawsStayInRange) {
  Rand15 a, b(1);
  for (int i = 0; i < 1000; ++i) {
    int x = a.Next();
    EXPECT_EQ(x, b.Next());
    ASSERT_GE(x, 0);
    ASSERT_LE(x, Rand15::kMax);
  }
}
