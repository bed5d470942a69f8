// The minimisers on an exhausted heap: each allocation of a run fails in
// turn, and every routine answers -1 without throwing; a std::bad_alloc
// thrown by the caller's objective still passes through unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

#include "numerics/brcmath.h"
#include "tests/support/failing_heap.h"

namespace {

// A bowl with its minimum 1 at (1, 2).
double PlainBowl(double* x) { return (x[0] - 1) * (x[0] - 1) + (x[1] - 2) * (x[1] - 2) + 1; }
void PlainBowlGradient(double* x, double* g) {
  g[0] = 2 * (x[0] - 1);
  g[1] = 2 * (x[1] - 2);
}

// Number of ThrowsBadAlloc calls that may still succeed. It is lowered before the comparison, so 0
// throws at the first call and 2 at the third. It is shared state and must be set again before
// each run.
int g_gradientsBeforeThrow = 0;
double ThrowsBadAlloc(double* x) {
  if (--g_gradientsBeforeThrow < 0) throw std::bad_alloc();
  return PlainBowl(x);
}

// Pairs a label for failure messages with a complete run that takes the objective as a plain
// function pointer, so the same setup serves PlainBowl and ThrowsBadAlloc.
struct Routine {
  const char* name;
  std::function<int(double (*)(double*))> run;
};

// Each lambda builds its arrays afresh on the stack, so repeated runs start from the same state,
// and allocation number k falls at the same place in each of them.
std::vector<Routine> Routines() {
  return {
      {"NelderMeade",
       [](double (*f)(double*)) {
         double r0[2] = {0, 0}, r1[2] = {3, 0}, r2[2] = {0, 3};
         double* rows[3] = {r0, r1, r2};
         // The starting values come from PlainBowl and not from f, so a throwing objective first
         // throws inside the routine and not during this setup.
         double y[3] = {PlainBowl(r0), PlainBowl(r1), PlainBowl(r2)};
         return NelderMeade(f, rows, y, 2, 2, nullptr, 0);
       }},
      {"NelderMeadeInteger",
       [](double (*f)(double*)) {
         double r0[2] = {0, 0}, r1[2] = {3, 0}, r2[2] = {0, 3};
         double* rows[3] = {r0, r1, r2};
         double y[3] = {PlainBowl(r0), PlainBowl(r1), PlainBowl(r2)};
         int integers[1] = {0};
         return NelderMeadeInteger(f, rows, y, 2, 2, nullptr, 1, integers);
       }},
      {"MBrack",
       [](double (*f)(double*)) {
         double xi[2] = {1, 0}, a[2] = {-4, 2}, b[2] = {-3, 2}, c[2] = {0, 0};
         return MBrack(f, xi, a, b, c, nullptr, nullptr, nullptr, 2);
       }},
      {"BrentMin",
       [](double (*f)(double*)) {
         // The three points bracket the minimum along xi: the bowl is 26 at a, 2 at b and 17 at c.
         double xi[2] = {1, 0}, a[2] = {-4, 2}, b[2] = {0, 2}, c[2] = {5, 2}, x[2];
         return BrentMin(f, xi, a, b, c, x, nullptr, 2, 0);
       }},
      {"DBrentMin",
       [](double (*f)(double*)) {
         double xi[2] = {1, 0}, a[2] = {-4, 2}, b[2] = {0, 2}, c[2] = {5, 2}, x[2];
         // The gradient stays the plain one, so exceptions enter through the objective alone.
         return DBrentMin(f, PlainBowlGradient, xi, a, b, c, x, nullptr, 2, 0);
       }},
      {"DFPMin",
       [](double (*f)(double*)) {
         double start[2] = {-3, 4}, x[2], lower[2] = {-5, -5}, upper[2] = {5, 5};
         return DFPMin(f, PlainBowlGradient, start, x, lower, upper, nullptr, 2, 0, false);
       }},
      {"DFPMin without derivative",
       [](double (*f)(double*)) {
         double start[2] = {-3, 4}, x[2], lower[2] = {-5, -5}, upper[2] = {5, 5};
         return DFPMin(f, PlainBowlGradient, start, x, lower, upper, nullptr, 2, 0, true);
       }},
      {"PowellMin",
       [](double (*f)(double*)) {
         double start[2] = {-3, 4}, x[2], lower[2] = {-5, -5}, upper[2] = {5, 5};
         return PowellMin(f, start, x, lower, upper, nullptr, 2, 0);
       }},
  };
}

class MinimizeMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1); }
  // Restores the heap even when an assertion has left a test early, so later tests do not meet
  // failing allocations.
  void TearDown() override { failing_heap::Disarm(); }
};

TEST_F(MinimizeMemoryTest, EachFailingAllocationEndsTheRoutineWithMinusOne) {
  for (const Routine& routine : Routines()) {
    SCOPED_TRACE(routine.name);
    failing_heap::Disarm();
    const int clean = routine.run(PlainBowl);
    const long allocations = failing_heap::Count();
    ASSERT_GE(clean, 0);
    // With no allocations the loop below would have no rounds, and the routine would pass without
    // being tried.
    ASSERT_GT(allocations, 0);
    for (long k = 1; k <= allocations; ++k) {
      // Starts at a value other than -1, so a run that throws before assigning fails the second
      // expectation too.
      int result = 0;
      bool threw = false;
      {
        // The inner block ends the failing scope before the expectations, whose messages may need
        // memory themselves.
        failing_heap::Scope fail(k);
        try {
          result = routine.run(PlainBowl);
        } catch (...) {
          threw = true;
        }
      }
      EXPECT_FALSE(threw) << "allocation " << k;
      EXPECT_EQ(result, -1) << "allocation " << k;
    }
  }
}

TEST_F(MinimizeMemoryTest, TheObjectivesBadAllocPassesThrough) {
  for (const Routine& routine : Routines()) {
    SCOPED_TRACE(routine.name);
    // Throws at the first evaluation or at the third. The exception has the same type as a failed
    // allocation, so a routine that turned each std::bad_alloc into -1 would fail here.
    for (int after : {0, 2}) {
      g_gradientsBeforeThrow = after;
      EXPECT_THROW(routine.run(ThrowsBadAlloc), std::bad_alloc) << "after " << after;
    }
  }
}

}  // namespace
