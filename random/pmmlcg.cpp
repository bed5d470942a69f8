// The prime-modulus multiplicative generator z = 630360016 z mod (2^31 - 1).
#include <array>
#include <cstdint>

#include "random/modular.h"
#include "random/rannum.h"

namespace {

constexpr std::int64_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int64_t kMultiplier = 630360016;
constexpr std::int64_t kMultiplier1 = 24112;  // 24112 * 26143 = 630360016
constexpr std::int64_t kMultiplier2 = 26143;

// The first seed of each block of ten streams.
constexpr std::int32_t kBlockSeeds[10] = {2043293483, 802016898,  2091757732, 179001134,
                                          454658876,  1238865274, 1663576632, 621474115,
                                          1006545945, 643413165};
// Distance between neighbouring streams of a block, in draws.
constexpr std::uint64_t kStreamSpacing = 1000000;

constexpr std::array<std::int32_t, PMMLCGrannum::kStreams> MakeSeeds() {
  std::array<std::int32_t, PMMLCGrannum::kStreams> seeds{};
  const std::uint64_t jump = rannum_detail::PowMod(kMultiplier, kStreamSpacing, kModulus);
  for (int block = 0; block < 10; ++block) {
    std::uint64_t z = static_cast<std::uint64_t>(kBlockSeeds[block]);
    for (int k = 0; k < 10; ++k) {
      seeds[block * 10 + k] = static_cast<std::int32_t>(z);
      z = rannum_detail::MulMod(z, jump, kModulus);
    }
  }
  return seeds;
}

constexpr std::array<std::int32_t, PMMLCGrannum::kStreams> kSeeds = MakeSeeds();
static_assert(kSeeds[1] == 1582434362 && kSeeds[2] == 771602866);

// One multiplication of the state by m < 2^15 modulo 2^31 - 1 on 16-bit
// halves, without a product wider than 31 bits.
inline std::int64_t MultiplyHalves(std::int64_t z, std::int64_t m) {
  const std::int64_t lowprd = (z & 65535) * m;
  const std::int64_t hi31 = (z >> 16) * m + (lowprd >> 16);
  z = ((lowprd & 65535) - kModulus) + ((hi31 & 32767) << 16) + (hi31 >> 15);
  if (z < 0) z += kModulus;
  return z;
}

inline std::int32_t Step(std::int32_t& state) {
  std::int64_t z = MultiplyHalves(state, kMultiplier1);
  z = MultiplyHalves(z, kMultiplier2);
  state = static_cast<std::int32_t>(z);
  return state;
}

}  // namespace

const std::array<std::int32_t, PMMLCGrannum::kStreams> PMMLCGrannum::streamInitialSeed = kSeeds;

PMMLCGrannum::PMMLCGrannum() {
  for (int i = 0; i < kStreams; ++i) state_[i] = streamInitialSeed[i];
}

PMMLCGrannum::PMMLCGrannum(const PMMLCGrannum& other) : rannum(other) {
  for (int i = 0; i < kStreams; ++i) state_[i] = other.state_[i];
}

PMMLCGrannum& PMMLCGrannum::operator=(const PMMLCGrannum& other) {
  for (int i = 0; i < kStreams; ++i) state_[i] = other.state_[i];
  return *this;
}

PMMLCGrannum::~PMMLCGrannum() = default;

unsigned long PMMLCGrannum::lRand(int stream) {
  if (static_cast<unsigned>(stream) >= static_cast<unsigned>(kStreams)) return 0;
  return static_cast<unsigned long>(Step(state_[stream]));
}

double PMMLCGrannum::dRand(int stream) {
  std::int32_t z = 0;
  if (static_cast<unsigned>(stream) < static_cast<unsigned>(kStreams)) z = Step(state_[stream]);
  // The top 24 of the 31 bits with the lowest of them set: never 0, never 1.
  return static_cast<double>((z >> 7) | 1) / 16777216.0;
}
