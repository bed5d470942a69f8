// The combined generator with its shuffle table.
//
// Initial states of the streams: stream 0 starts at s1 = 2043293483,
// s2 = 1772212344. Each further stream's s2 is its predecessor's advanced by
// 10^8 draws of the second generator; each further stream's s1 is its
// predecessor's advanced by 100,000,032 steps of the first generator (10^8
// draws plus the 32 steps of one table build). Both rules are evaluated at
// compile time by modular exponentiation; the first generator's multiplier is
// a primitive root of its modulus, so the 1000 s1 values are distinct.
#include "random/combined.h"

#include <array>
#include <cstdint>

#include "random/modular.h"

namespace {

constexpr std::int64_t kM1 = 2147483563;
constexpr std::int64_t kA1 = 40014;
constexpr std::int64_t kQ1 = 53668;  // kM1 div kA1
constexpr std::int64_t kR1 = 12211;  // kM1 mod kA1
constexpr std::int64_t kM2 = 2147483399;
constexpr std::int64_t kA2 = 40692;
constexpr std::int64_t kQ2 = 52774;
constexpr std::int64_t kR2 = 3791;
constexpr std::int64_t kRange = kM1 - 1;       // outputs are 1 .. kRange
constexpr std::int64_t kDivisor = 67108862;    // 1 + kRange / 32: table index of an output
constexpr double kScale = 4.656613057391769e-10;  // 1 / kM1
constexpr double kBelowOne = 0.9999999999999998;

constexpr std::uint64_t kJump1 = 100000032;
constexpr std::uint64_t kJump2 = 100000000;

struct Seeds {
  std::array<std::int32_t, CombinedMLCGrannum::kStreams> s1{};
  std::array<std::int32_t, CombinedMLCGrannum::kStreams> s2{};
};

constexpr Seeds MakeSeeds() {
  Seeds seeds;
  const std::uint64_t jump1 = rannum_detail::PowMod(kA1, kJump1, kM1);
  const std::uint64_t jump2 = rannum_detail::PowMod(kA2, kJump2, kM2);
  std::uint64_t s1 = 2043293483;
  std::uint64_t s2 = 1772212344;
  for (int i = 0; i < CombinedMLCGrannum::kStreams; ++i) {
    seeds.s1[i] = static_cast<std::int32_t>(s1);
    seeds.s2[i] = static_cast<std::int32_t>(s2);
    s1 = rannum_detail::MulMod(s1, jump1, kM1);
    s2 = rannum_detail::MulMod(s2, jump2, kM2);
  }
  return seeds;
}

constexpr Seeds kSeeds = MakeSeeds();

static_assert(kSeeds.s1[1] == 1102959803 && kSeeds.s1[2] == 245148057);
static_assert(kSeeds.s2[1] == 1014881936 && kSeeds.s2[2] == 1860115009);

// s1 of stream i is s1 of stream 0 times jump1^i: the values are distinct when
// no power jump1^k with 0 < k < 1000 is 1.
constexpr bool FirstSeedsDistinct() {
  const std::uint64_t jump1 = rannum_detail::PowMod(kA1, kJump1, kM1);
  std::uint64_t power = 1;
  for (int k = 1; k < CombinedMLCGrannum::kStreams; ++k) {
    power = rannum_detail::MulMod(power, jump1, kM1);
    if (power == 1) return false;
  }
  return true;
}
static_assert(FirstSeedsDistinct());

// Schrage's form of s = a s mod m without overflow.
inline std::int32_t StepFirst(std::int32_t s) {
  std::int64_t t = kA1 * (s % kQ1) - kR1 * (s / kQ1);
  if (t < 0) t += kM1;
  return static_cast<std::int32_t>(t);
}

inline std::int32_t StepSecond(std::int32_t s) {
  std::int64_t t = kA2 * (s % kQ2) - kR2 * (s / kQ2);
  if (t < 0) t += kM2;
  return static_cast<std::int32_t>(t);
}

}  // namespace

CombinedMLCGrannum::CombinedMLCGrannum() : table_{}, tableValid_(false), tableStream_(-1), last_(0) {
  for (int i = 0; i < kStreams; ++i) {
    streams_[i].s1 = kSeeds.s1[i];
    streams_[i].s2 = kSeeds.s2[i];
  }
}

CombinedMLCGrannum::~CombinedMLCGrannum() = default;

void CombinedMLCGrannum::BuildTable(int stream) {
  std::int32_t s1 = streams_[stream].s1;
  for (int k = kTableSize - 1; k >= 0; --k) {
    s1 = StepFirst(s1);
    table_[k] = s1;
  }
  streams_[stream].s1 = s1;
  last_ = table_[0];
  tableStream_ = stream;
  tableValid_ = true;
}

inline std::int32_t CombinedMLCGrannum::Next(int stream) {
  if (!tableValid_ || stream != tableStream_) BuildTable(stream);
  StreamState& st = streams_[stream];
  st.s1 = StepFirst(st.s1);
  st.s2 = StepSecond(st.s2);
  const int j = static_cast<int>(last_ / kDivisor);
  std::int32_t out = table_[j] - st.s2;
  if (out <= 0) out += static_cast<std::int32_t>(kRange);
  table_[j] = st.s1;
  last_ = out;
  return out;
}

unsigned long CombinedMLCGrannum::lRand(int stream) {
  if (static_cast<unsigned>(stream) >= static_cast<unsigned>(kStreams)) return 0;
  return static_cast<unsigned long>(Next(stream));
}

double CombinedMLCGrannum::dRand(int stream) {
  if (static_cast<unsigned>(stream) >= static_cast<unsigned>(kStreams)) return 0.0;
  const double u = static_cast<double>(Next(stream)) * kScale;
  return u < kBelowOne ? u : kBelowOne;
}
