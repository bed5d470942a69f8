// A heap that a test can make fail. A test program that links
// failing_heap.cpp replaces the global allocation functions of the whole
// process (the libraries' allocations included); while a failure is armed,
// the chosen allocations report an exhausted heap: the throwing forms throw
// std::bad_alloc, the nothrow forms answer null.
#pragma once

#include <cstddef>

namespace failing_heap {

// The allocation numbered `n` from now on (1 for the next one) fails, and
// with `andLater` every one after it too.
void FailAt(long n, bool andLater = false);
// Ends the failure.
void Disarm();
// Allocations asked for since the last FailAt or Disarm.
long Count();
// The largest block asked for since the last FailAt or Disarm, in bytes.
std::size_t Largest();

// Arms a failure for its lifetime.
class Scope {
 public:
  explicit Scope(long n, bool andLater = false) { FailAt(n, andLater); }
  ~Scope() { Disarm(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

}  // namespace failing_heap
