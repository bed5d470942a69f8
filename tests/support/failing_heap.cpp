// The replaced allocation functions behind failing_heap.h. They are exported
// from the test program so that the libraries' allocations reach them too.
#include "failing_heap.h"

#include <atomic>
#include <cstdlib>
#include <new>

#define FAILING_HEAP_EXPORT __attribute__((visibility("default")))

namespace {

std::atomic<long> g_count{0};
std::atomic<long> g_failAt{0};  // 0: nothing fails
std::atomic<bool> g_andLater{false};
std::atomic<std::size_t> g_largest{0};

// Numbers each request, even while disarmed, so Count works without a failure armed. With
// FailAt(3), requests 1 and 2 pass, 3 fails and 4 passes; with andLater, 4 fails too.
bool Fails() {
  const long n = ++g_count;
  const long at = g_failAt.load();
  if (at <= 0) return false;
  return n == at || (g_andLater.load() && n > at);
}

void* Take(std::size_t size) {
  std::size_t seen = g_largest.load();
  // A failed exchange reloads seen, so the loop ends once this size is stored or another thread
  // has recorded one at least as large.
  while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
  }
  // malloc(0) may return null, which the callers would take for an exhausted heap.
  return std::malloc(size == 0 ? 1 : size);
}

void* TakeOrThrow(std::size_t size) {
  if (Fails()) throw std::bad_alloc();
  void* block = Take(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* TakeOrNull(std::size_t size) noexcept {
  if (Fails()) return nullptr;
  return Take(size);
}

}  // namespace

namespace failing_heap {

void FailAt(long n, bool andLater) {
  g_andLater = andLater;
  g_count = 0;
  g_largest = 0;
  // Stored last, so a disarmed heap starts failing only after the counter is back at 0 and
  // g_andLater is set.
  g_failAt = n;
}

void Disarm() {
  // Cleared first, so that restarting the count cannot bring the old failure number round again.
  g_failAt = 0;
  g_count = 0;
  g_largest = 0;
}

long Count() { return g_count.load(); }

std::size_t Largest() { return g_largest.load(); }

}  // namespace failing_heap

FAILING_HEAP_EXPORT void* operator new(std::size_t size) { return TakeOrThrow(size); }
FAILING_HEAP_EXPORT void* operator new[](std::size_t size) { return TakeOrThrow(size); }
FAILING_HEAP_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return TakeOrNull(size);
}
FAILING_HEAP_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return TakeOrNull(size);
}
// Every form of delete ends in free, because every block comes from malloc in Take; the sized
// forms ignore the size.
FAILING_HEAP_EXPORT void operator delete(void* block) noexcept { std::free(block); }
FAILING_HEAP_EXPORT void operator delete[](void* block) noexcept { std::free(block); }
FAILING_HEAP_EXPORT void operator delete(void* block, std::size_t) noexcept { std::free(block); }
FAILING_HEAP_EXPORT void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
FAILING_HEAP_EXPORT void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
FAILING_HEAP_EXPORT void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
