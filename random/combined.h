// The combined generator: two multiplicative generators,
//   s1 = 40014 s1 mod 2147483563 and s2 = 40692 s2 mod 2147483399,
// whose difference is drawn through one 32-entry shuffle table, with 1000
// streams. Made only by CreateRannum(7).
//
// The table is shared by all streams and rebuilt from a stream's first
// generator whenever the stream changes, so a stream's sequence depends on the
// order in which streams are used.
#pragma once

#include <cstdint>

#include "random/rannum.h"

class CombinedMLCGrannum final : public rannum {
 public:
  static constexpr int kStreams = 1000;
  static constexpr int kTableSize = 32;

  CombinedMLCGrannum();
  ~CombinedMLCGrannum() override;

  // lRand / 2147483563, at most 0.9999999999999998.
  double dRand(int stream) override;
  // 1 to 2147483562; 0 for a stream outside 0-999.
  unsigned long lRand(int stream) override;

 private:
  struct StreamState {
    std::int32_t s1;
    std::int32_t s2;
  };

  std::int32_t Next(int stream);
  void BuildTable(int stream);

  StreamState streams_[kStreams];
  std::int32_t table_[kTableSize];
  bool tableValid_;
  std::int32_t tableStream_;
  std::int32_t last_;
};
