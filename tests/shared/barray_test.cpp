/*
 * Checks a bit set that keeps a running count of its set bits, through its size rules, its bounds,
 * repeated changes and copying. Bit numbers run from 0 to Size() inclusive, so a set of size n
 * holds n + 1 bits. Each test builds its own sets and compares Test() and Count() after every
 * group of changes, since the bits and the count must agree.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "shared/barray.h"

namespace {

// Every bit from 0 to Size() inclusive can be stored: the word array always
// has room for bit number Size() (run under AddressSanitizer to see it).
TEST(BArray, SizeRulesAndTopBit) {
  struct Case {
    int requested;
    int size;
  };
  // Requests of 0 and -5 give size 32. At sizes 32 and 64 the top bit is the 33rd or 65th, so room
  // for exactly Size() bits would be too little.
  const Case cases[] = {{0, 32}, {-5, 32}, {1, 1}, {31, 31}, {32, 32}, {48, 48}, {64, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    BArray bits(c.requested);
    EXPECT_EQ(bits.Size(), c.size);
    EXPECT_EQ(bits.Count(), 0);
    for (int i = 0; i <= bits.Size(); ++i) EXPECT_FALSE(bits.Test(i));
    bits.Set(bits.Size(), true);
    EXPECT_TRUE(bits.Test(bits.Size()));
    EXPECT_EQ(bits.Count(), 1);
    bits.Set(bits.Size() + 1, true);
    EXPECT_FALSE(bits.Test(bits.Size() + 1));
    EXPECT_EQ(bits.Count(), 1);
  }
}

TEST(BArray, OutOfRangeBitsAreIgnored) {
  BArray bits(48);
  bits.Set(48, true);
  bits.Set(49, true);
  bits.Set(-1, true);
  bits.Set(1 << 30, true);
  EXPECT_EQ(bits.Count(), 1);
  EXPECT_TRUE(bits.Test(48));
  EXPECT_FALSE(bits.Test(49));
  EXPECT_FALSE(bits.Test(-1));
  // Clearing a bit outside the range must not lower the count either.
  bits.Set(49, false);
  bits.Set(-1, false);
  EXPECT_EQ(bits.Count(), 1);
}

TEST(BArray, RepeatedSetAndClearKeepTheCount) {
  BArray bits(48);
  bits.Set(5, true);
  bits.Set(5, true);
  EXPECT_EQ(bits.Count(), 1);
  bits.Set(5, false);
  EXPECT_EQ(bits.Count(), 0);
  bits.Set(5, false);
  EXPECT_EQ(bits.Count(), 0);
  EXPECT_FALSE(bits.Test(5));
}

// A long random sequence of sets and clears, checked against a plain vector.
TEST(BArray, MatchesAReferenceSetUnderRandomUse) {
  const int size = 100;
  BArray bits(size);
  std::vector<bool> reference(size + 1, false);
  std::mt19937 engine(7);
  // Picks run from -3 to 103, so some fall outside 0 to 100; the reference skips those.
  std::uniform_int_distribution<int> pick(-3, size + 3);
  for (int step = 0; step < 5000; ++step) {
    int bit = pick(engine);
    bool on = (engine() & 1) != 0;
    bits.Set(bit, on);
    if (bit >= 0 && bit <= size) reference[bit] = on;
  }
  int expected = 0;
  for (int i = 0; i <= size; ++i) {
    EXPECT_EQ(bits.Test(i), static_cast<bool>(reference[i])) << i;
    expected += reference[i] ? 1 : 0;
  }
  EXPECT_EQ(bits.Count(), expected);

  bits.ClearAll();
  EXPECT_EQ(bits.Count(), 0);
  for (int i = -1; i <= size + 1; ++i) EXPECT_FALSE(bits.Test(i));
}

TEST(BArray, CopiesAreIndependent) {
  BArray source(48);
  source.Set(0, true);
  source.Set(33, true);
  source.Set(48, true);

  BArray copy(source);
  EXPECT_EQ(copy.Size(), 48);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_TRUE(copy.Test(0) && copy.Test(33) && copy.Test(48));
  // One bit cleared and one set leave the copy's count at 3 too, so only the bit checks on the
  // source can reveal shared storage.
  copy.Set(33, false);
  copy.Set(7, true);
  EXPECT_TRUE(source.Test(33));
  EXPECT_FALSE(source.Test(7));
  EXPECT_EQ(source.Count(), 3);

  // Assignment takes the other's size, bits and count, also from a smaller
  // or larger set.
  BArray small(10);
  small.Set(10, true);
  BArray target(200);
  target.Set(150, true);
  target = small;
  EXPECT_EQ(target.Size(), 10);
  EXPECT_EQ(target.Count(), 1);
  EXPECT_TRUE(target.Test(10));
  EXPECT_FALSE(target.Test(150));
  small = source;
  EXPECT_EQ(small.Size(), 48);
  EXPECT_TRUE(small.Test(48));
  EXPECT_EQ(small.Count(), 3);
}

TEST(BArray, SelfAssignmentThroughTheVirtualOperatorChangesNothing) {
  BArray bits(40);
  bits.Set(39, true);
  BArray& alias = bits;
  // Both sides are one object: freeing the storage before copying would lose bit 39.
  bits = alias;
  EXPECT_EQ(bits.Size(), 40);
  EXPECT_EQ(bits.Count(), 1);
  EXPECT_TRUE(bits.Test(39));
}

}  // namespace
