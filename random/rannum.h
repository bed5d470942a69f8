// The random number library: reproducible uniform random numbers in
// independent streams.
//
// A generator is made by CreateRannum and freed by DestroyRannum:
//   kind 0  PMMLCGrannum, the prime-modulus multiplicative generator
//           z = 630360016 z mod (2^31 - 1), streams 0-99;
//   kind 7  the combined generator (two multiplicative generators and a
//           32-entry shuffle table), streams 0-999.
// Both the factory and the destroy function do nothing while the library's
// handshake has not succeeded.
//
// lRand(stream) gives the next raw value of a stream; dRand(stream) the next
// uniform value, strictly between 0 and 1 for every stream in range. A stream
// outside the range (negative streams included) leaves the generator
// untouched: lRand gives 0 and dRand the value its formula gives for 0
// (2^-24 for kind 0, 0 for kind 7). Callers validate the stream.
#pragma once

#include <array>
#include <cstdint>

#include "platform/api.h"

inline constexpr GUID kBrcrannumInterfaceId = {
    0x6f72766e, 0x0004, 0x5261, {0x6e, 0x42, 0x72, 0x63, 0x72, 0x6e, 0x75, 0x6d}};

// Handshake: 1 when `id` is the library's identifier, 0 otherwise. The answer
// is kept for the whole process and gates CreateRannum and DestroyRannum.
ORV_EXPORT int OpenBrcrannumInterface(const GUID& id);

// The abstract generator. Its virtual operations, in slot order: destructor,
// dRand, lRand.
class ORV_EXPORT rannum {
 public:
  rannum() = default;
  rannum(const rannum&) {}
  rannum& operator=(const rannum&) { return *this; }
  virtual ~rannum();
  virtual double dRand(int stream) = 0;
  virtual unsigned long lRand(int stream) = 0;
};

// The prime-modulus multiplicative generator with 100 streams. Stream seeds
// lie 1,000,000 draws apart within each block of ten streams.
class ORV_EXPORT PMMLCGrannum : public rannum {
 public:
  static constexpr int kStreams = 100;

  PMMLCGrannum();
  PMMLCGrannum(const PMMLCGrannum& other);
  PMMLCGrannum& operator=(const PMMLCGrannum& other);
  ~PMMLCGrannum() override;

  // An odd multiple of 2^-24 between 2^-24 and 1 - 2^-24.
  double dRand(int stream) override;
  // 1 to 2^31 - 2; 0 for a stream outside 0-99.
  unsigned long lRand(int stream) override;

  // The initial state of each stream, copied by the constructor.
  static const std::array<std::int32_t, kStreams> streamInitialSeed;

 private:
  std::int32_t state_[kStreams];
};

// kind 0: PMMLCGrannum; kind 7: the combined generator; any other kind, an
// exhausted heap or a closed handshake: null.
ORV_EXPORT rannum* CreateRannum(int kind);
// Deletes a generator made by CreateRannum; nothing for null or while the
// handshake is closed.
ORV_EXPORT void DestroyRannum(rannum* generator);
