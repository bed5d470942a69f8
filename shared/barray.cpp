/*
 * Keeps the bits in 32-bit words that each object owns and copies in full, with a count that Set
 * adjusts only when a bit really changes.
 */
#include "shared/barray.h"

#include <cstring>

namespace {

std::uint32_t* NewWords(int n) {
  std::uint32_t* words = new std::uint32_t[static_cast<std::size_t>(n)];
  std::memset(words, 0, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
  return words;
}

// Bit 37 is bit 5 of word 1: 37 % 32 = 5 and 37 / 32 = 1.
std::uint32_t Mask(int bit) { return std::uint32_t{1} << (bit % 32); }

}  // namespace

BArray::BArray(int size) : count_(0), words_(nullptr), size_(size <= 0 ? 32 : size) {
  words_ = NewWords(WordsFor(size_));
}

BArray::BArray(const BArray& other) : count_(other.count_), words_(nullptr), size_(other.size_) {
  int n = WordsFor(size_);
  words_ = NewWords(n);
  std::memcpy(words_, other.words_, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
}

BArray& BArray::operator=(const BArray& other) {
  if (this == &other) return *this;
  int n = WordsFor(other.size_);
  // The new words are allocated before the old ones are freed, so a throwing new leaves this set
  // unchanged.
  std::uint32_t* words = NewWords(n);
  std::memcpy(words, other.words_, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
  delete[] words_;
  words_ = words;
  count_ = other.count_;
  size_ = other.size_;
  return *this;
}

BArray::~BArray() { delete[] words_; }

void BArray::Set(int bit, bool on) {
  if (!InRange(bit)) return;
  std::uint32_t& word = words_[bit / 32];
  bool was = (word & Mask(bit)) != 0;
  if (on && !was) {
    word |= Mask(bit);
    ++count_;
  } else if (!on && was) {
    word &= ~Mask(bit);
    --count_;
  }
}

bool BArray::Test(int bit) const { return InRange(bit) && (words_[bit / 32] & Mask(bit)) != 0; }

void BArray::ClearAll() {
  // For size 32 this clears two words, since bit 32 can be stored too.
  std::memset(words_, 0, sizeof(std::uint32_t) * static_cast<std::size_t>(WordsFor(size_)));
  count_ = 0;
}
