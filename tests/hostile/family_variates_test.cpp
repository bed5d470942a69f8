// Hostile parameters, the variates and the full name: every draw ends with
// numbers or the family's refusal, a stream the generator does not have is
// refused, and the full name stays inside its buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "random/rannum.h"
#include "tests/hostile/parameter_sets.h"

namespace {

using namespace hostile;

// Draws 16 variates per parameter set from two generators, on stream numbers inside and outside
// their ranges, then writes the full name with three digit settings. Both generators are created
// once and serve every set.
class FamilyVariates : public ::testing::TestWithParam<int> {};

TEST_P(FamilyVariates, VariatesAndNames) {
  const int index = GetParam();
  RannumPtr modular(CreateRannum(0));
  RannumPtr combined(CreateRannum(7));
  ASSERT_NE(modular, nullptr);
  ASSERT_NE(combined, nullptr);
  struct Stream {
    rannum* gen;
    int stream;
    bool valid;
  };
  // The pairs straddle each upper bound: 99 is accepted and 100 refused for the first generator,
  // 999 and 1000 for the second.
  const Stream streams[] = {{modular.get(), 0, true},    {modular.get(), 99, true},
                            {modular.get(), 100, false}, {modular.get(), -1, false},
                            {modular.get(), 1 << 30, false}, {combined.get(), 999, true},
                            {combined.get(), 1000, false}, {combined.get(), -5, false}};
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    for (const Stream& s : streams) {
      const std::string at = where + " stream " + std::to_string(s.stream);
      constexpr int kCount = 16;
      double out[kCount];
      // The finiteness check below also runs after a refusal, so the array must hold finite values
      // even if the call writes nothing.
      std::fill(out, out + kCount, 0.0);
      const int r = d->Variates(out, kCount, s.gen, s.stream);
      // A valid stream may still answer 3, as the family can refuse the parameters; an invalid one
      // must.
      EXPECT_TRUE(r == 1 || r == 3) << at << " answered " << r;
      if (!s.valid) {
        EXPECT_EQ(r, 3) << at << ": a stream the generator does not have";
      }
      for (double v : out) EXPECT_TRUE(std::isfinite(v)) << at << " variate " << v;
    }
    for (int digits : {0, 3, 17}) {
      // Larger than the 130 passed as capacity, so a modest overrun stays in owned memory and
      // shows up as a missing terminator in the first 130 bytes.
      std::vector<char> buf(1024, 'x');
      d->FullName(buf.data(), 130, digits);
      EXPECT_NE(std::memchr(buf.data(), '\0', 130), nullptr) << where << " full name";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyVariates, ::testing::ValuesIn(AllFamilies()),
                         FamilyName);

}  // namespace
