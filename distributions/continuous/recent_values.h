// The last few values of an equation a root search evaluates, kept so that
// the points it asks again (the ends of a bracket its bracket search has
// just evaluated) cost no second pass over the data.
#pragma once

#include <bit>
#include <cstdint>

namespace likelihood {

template <int Count = 4>
class RecentValues {
 public:
  // The value kept for exactly x (bit for bit) into *value; false where
  // none is.
  bool Find(double x, double* value) const {
    for (const Entry& e : entries_) {
      if (e.used && std::bit_cast<std::uint64_t>(e.x) == std::bit_cast<std::uint64_t>(x)) {
        *value = e.value;
        return true;
      }
    }
    return false;
  }
  // Keeps the value at x in place of the oldest kept.
  void Keep(double x, double value) {
    entries_[next_] = Entry{true, x, value};
    next_ = (next_ + 1) % Count;
  }

 private:
  struct Entry {
    bool used = false;
    double x = 0.0;
    double value = 0.0;
  };
  Entry entries_[Count];
  int next_ = 0;
};

}  // namespace likelihood
