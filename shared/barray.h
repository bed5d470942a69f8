// BArray: a fixed-size set of bits that keeps an exact count of the bits set.
//
// The object layout (vtable pointer, count, word pointer, size) is shared by
// every deliverable that compiles this class: one deliverable may fill a set
// that another created, each with its own compiled copy of these operations.
#pragma once

#include <cstdint>

class BArray {
 public:
  // A set of `size` bits (32 when `size` is zero or less), all clear. Room is
  // made for size / 32 + 1 words, so bit number `size` itself can be stored.
  explicit BArray(int size);
  BArray(const BArray& other);
  virtual BArray& operator=(const BArray& other);
  virtual ~BArray();

  // Sets (on) or clears (off) one bit and keeps the count; bits below 0 or
  // above Size() are ignored. The accepted range is 0 to Size() inclusive.
  void Set(int bit, bool on);
  // The value of one bit; false below 0 or above Size().
  bool Test(int bit) const;
  // Clears every bit.
  void ClearAll();

  // The size in bits; users loop over bits 0 to Size() - 1.
  int Size() const { return size_; }
  // The number of bits set.
  int Count() const { return count_; }

 private:
  static int WordsFor(int size) { return size / 32 + 1; }
  bool InRange(int bit) const { return bit >= 0 && bit <= size_; }

  int count_;
  std::uint32_t* words_;
  int size_;
};
