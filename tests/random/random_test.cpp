// Tests of the random number library: handshake and factory, stream seeds,
// exact sequences against an independent big-integer reference
// (data/make_reference.py), out-of-range streams, and uniformity.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "random/rannum.h"

namespace {
#include "data/reference_values.inc"

// The modulus and multiplier are kept as 64-bit values because a state below 2^31 times the
// multiplier, itself below 2^30, can reach nearly 2^61.
constexpr std::int64_t kPmmlcgModulus = 2147483647;
constexpr std::int64_t kPmmlcgMultiplier = 630360016;

class RandomTest : public ::testing::Test {
 protected:
  // CreateRannum gives nothing until the handshake has succeeded. A failed ASSERT here also keeps
  // the test body from running.
  void SetUp() override { ASSERT_EQ(OpenBrcrannumInterface(kBrcrannumInterfaceId), 1); }
};

// Hands the generator back through DestroyRannum instead of delete. That call does nothing while
// the interface is closed, so a GeneratorPtr has to go out of scope while it is open.
struct GeneratorDeleter {
  void operator()(rannum* g) const { DestroyRannum(g); }
};
using GeneratorPtr = std::unique_ptr<rannum, GeneratorDeleter>;

// The pointer is null for a kind the factory refuses, and unique_ptr does not call its deleter for
// null.
GeneratorPtr Make(int kind) { return GeneratorPtr(CreateRannum(kind)); }

TEST_F(RandomTest, HandshakeGatesFactoryAndDestroy) {
  // A raw pointer, since the test itself calls DestroyRannum twice: once while closed, once after
  // reopening.
  rannum* made = CreateRannum(0);
  ASSERT_NE(made, nullptr);

  // A failed handshake also closes the interface that SetUp opened, so even the valid kinds 0 and
  // 7 are refused next.
  const GUID wrong = {0x6f72766e, 0x0004, 0x5261, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(OpenBrcrannumInterface(wrong), 0);
  EXPECT_EQ(CreateRannum(0), nullptr);
  EXPECT_EQ(CreateRannum(7), nullptr);
  DestroyRannum(made);  // does nothing while closed: the generator still works
  EXPECT_EQ(made->lRand(0), static_cast<unsigned long>(kPmmlcgStream0[0]));

  // Opening again is needed for the next call to release the generator.
  EXPECT_EQ(OpenBrcrannumInterface(kBrcrannumInterfaceId), 1);
  DestroyRannum(made);
}

TEST_F(RandomTest, FactoryKinds) {
  struct Case {
    int kind;
    bool made;
  };
  // Kinds 0 and 7 exist; 1, 6 and 8 are their neighbours, and the negatives check the lower side.
  for (const Case& c : {Case{0, true}, Case{7, true}, Case{1, false}, Case{-1, false}, Case{6, false},
                        Case{8, false}, Case{INT_MIN, false}}) {
    GeneratorPtr g = Make(c.kind);
    EXPECT_EQ(g != nullptr, c.made) << "kind " << c.kind;
  }
  DestroyRannum(nullptr);
}

TEST_F(RandomTest, MultiplicativeStreamSeeds) {
  ASSERT_EQ(PMMLCGrannum::streamInitialSeed.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(static_cast<std::uint32_t>(PMMLCGrannum::streamInitialSeed[i]), kPmmlcgSeeds[i]) << "stream " << i;
  }
  EXPECT_EQ(PMMLCGrannum::streamInitialSeed[1], 1582434362);
  EXPECT_EQ(PMMLCGrannum::streamInitialSeed[2], 771602866);

  // The first draw of stream 0 is the product modulo 2^31 - 1.
  PMMLCGrannum g;
  // The product is about 1.29e18 before the reduction, which fits in 64 bits but not in 32.
  const std::int64_t expected = 2043293483LL * kPmmlcgMultiplier % kPmmlcgModulus;
  EXPECT_EQ(expected, 1416355177);
  EXPECT_EQ(g.lRand(0), static_cast<unsigned long>(expected));
}

TEST_F(RandomTest, MultiplicativeSequences) {
  struct Case {
    int stream;
    const std::uint32_t* values;
  };
  GeneratorPtr g = Make(0);
  ASSERT_NE(g, nullptr);
  for (const Case& c : {Case{0, kPmmlcgStream0}, Case{1, kPmmlcgStream1}, Case{2, kPmmlcgStream2},
                        Case{57, kPmmlcgStream57}, Case{99, kPmmlcgStream99}}) {
    // One generator serves all five streams, so draws from one must not move the start of another.
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(g->lRand(c.stream), static_cast<unsigned long>(c.values[k])) << "stream " << c.stream;
    }
  }
  // dRand keeps the top 24 bits of the next value with the lowest set.
  GeneratorPtr h = Make(0);
  for (int k = 0; k < 5; ++k) {
    // Shifting a 31-bit value right by 7 leaves 24 bits, and setting the lowest keeps the result
    // above 0. For example 1416355177 becomes 11065274, then 11065275, and gives about 0.65954.
    // Dividing by 2^24 is exact, hence EXPECT_EQ.
    const double expected = static_cast<double>((kPmmlcgStream1[k] >> 7) | 1u) / 16777216.0;
    EXPECT_EQ(h->dRand(1), expected);
  }
}

TEST_F(RandomTest, MultiplicativeCopyKeepsStates) {
  PMMLCGrannum a;
  a.lRand(3);
  a.lRand(3);
  PMMLCGrannum b(a);
  PMMLCGrannum c;
  c = a;
  // Drawn from the original after both copies were made. If the copies shared its state, b would
  // return the fourth value of the stream instead of the third.
  const unsigned long next = a.lRand(3);
  EXPECT_EQ(b.lRand(3), next);
  EXPECT_EQ(c.lRand(3), next);
  EXPECT_EQ(b.lRand(0), static_cast<unsigned long>(kPmmlcgStream0[0]));
}

TEST_F(RandomTest, CombinedSequences) {
  struct Case {
    int stream;
    const std::uint32_t* values;
  };
  for (const Case& c : {Case{0, kCombinedStream0}, Case{1, kCombinedStream1}, Case{2, kCombinedStream2},
                        Case{5, kCombinedStream5}, Case{999, kCombinedStream999}}) {
    // A new generator for each stream, so that no earlier stream's draws have touched the table.
    GeneratorPtr g = Make(7);
    ASSERT_NE(g, nullptr);
    for (int k = 0; k < 40; ++k) {
      ASSERT_EQ(g->lRand(c.stream), static_cast<unsigned long>(c.values[k]))
          << "stream " << c.stream << " draw " << k;
    }
  }
}

TEST_F(RandomTest, CombinedTableFollowsTheStreamInUse) {
  GeneratorPtr g = Make(7);
  std::vector<unsigned long> alternating;
  // Streams 0 and 1 take turns, so element 2 is the second draw of stream 0, the one compared with
  // kCombinedStream0[1] below.
  for (int i = 0; i < 8; ++i) alternating.push_back(g->lRand(i % 2));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(alternating[i], kCombinedAlternating01[i]) << i;
  // Alternating streams rebuilds the table each time: stream 0's values differ
  // from those of stream 0 drawn alone.
  EXPECT_NE(alternating[2], kCombinedStream0[1]);

  // dRand is lRand / 2147483563.
  GeneratorPtr h = Make(7);
  for (int k = 0; k < 5; ++k) {
    // Here the divisor is not a power of two, so the quotient is rounded and a few units in the
    // last place are allowed.
    EXPECT_DOUBLE_EQ(h->dRand(5), static_cast<double>(kCombinedStream5[k]) / 2147483563.0);
  }
}

TEST_F(RandomTest, StreamsOutsideTheRangeChangeNothing) {
  GeneratorPtr p = Make(0);
  GeneratorPtr q = Make(7);
  EXPECT_EQ(p->lRand(0), kPmmlcgStream0[0]);
  EXPECT_EQ(q->lRand(0), kCombinedStream0[0]);
  // Kind 0 has streams 0 to 99, so 100 is the first one past its end. The combined generator also
  // has stream 999, which is why its list below starts at 1000.
  for (int stream : {100, 1000, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(p->lRand(stream), 0ul) << stream;
    // The value 0 goes through the same formula as a real draw: (0 >> 7) | 1 is 1, divided by
    // 2^24.
    EXPECT_EQ(p->dRand(stream), 1.0 / 16777216.0) << stream;
  }
  for (int stream : {1000, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(q->lRand(stream), 0ul) << stream;
    EXPECT_EQ(q->dRand(stream), 0.0) << stream;
  }
  // The streams (and the combined generator's table) carry on undisturbed.
  EXPECT_EQ(p->lRand(0), kPmmlcgStream0[1]);
  EXPECT_EQ(q->lRand(0), kCombinedStream0[1]);
  // The last valid stream still yields its first value, so the request for stream 100 was not
  // served from stream 99.
  EXPECT_EQ(p->lRand(99), kPmmlcgStream99[0]);
}

TEST_F(RandomTest, TwoGeneratorsGiveTheSameSequences) {
  for (int kind : {0, 7}) {
    GeneratorPtr a = Make(kind);
    GeneratorPtr b = Make(kind);
    for (int stream : {5, 42, 99}) {
      // The draws alternate between a and b, so state shared by the two generators would make them
      // differ.
      for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(a->dRand(stream), b->dRand(stream)) << "kind " << kind << " stream " << stream;
      }
    }
  }
}

TEST_F(RandomTest, UniformNeverZeroOrOne) {
  for (int kind : {0, 7}) {
    GeneratorPtr g = Make(kind);
    // The extremes start at the opposite ends of the interval and are checked once after the loop,
    // which spares ten million assertions.
    double lo = 1.0;
    double hi = 0.0;
    for (int k = 0; k < 10000000; ++k) {
      const double u = g->dRand(3);
      if (u < lo) lo = u;
      if (u > hi) hi = u;
    }
    EXPECT_GT(lo, 0.0) << "kind " << kind;
    EXPECT_LT(hi, 1.0) << "kind " << kind;
  }
}

TEST_F(RandomTest, ChiSquaredUniformity) {
  constexpr int kBins = 100;
  constexpr int kDraws = 1000000;
  // With 99 degrees of freedom the 0.999 quantile is about 148. The streams have fixed seeds, so
  // the outcome is the same on every run.
  const double threshold =
      boost::math::quantile(boost::math::chi_squared_distribution<double>(kBins - 1), 0.999);
  for (int kind : {0, 7}) {
    for (int stream : {0, 77}) {
      GeneratorPtr g = Make(kind);
      std::vector<int> counts(kBins, 0);
      // Truncation maps a draw to bins 0 to 99, 0.6595 to bin 65 for instance. The index stays in
      // bounds because draws are below 1.
      for (int k = 0; k < kDraws; ++k) ++counts[static_cast<int>(g->dRand(stream) * kBins)];
      const double expected = static_cast<double>(kDraws) / kBins;
      double chi2 = 0.0;
      // With 10000 draws expected in a bin, a count of 10200 adds 200 * 200 / 10000 = 4.
      for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
      EXPECT_LT(chi2, threshold) << "kind " << kind << " stream " << stream;
    }
  }
}

}  // namespace
