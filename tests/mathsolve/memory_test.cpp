// The Newton method for systems on an exhausted heap: a work array that
// cannot be had ends the solve with check -1 and without an exception, while a
// std::bad_alloc thrown by the caller's equations passes through unchanged.
#include <gtest/gtest.h>

#include <new>

#include "numerics/brcmath.h"
#include "tests/support/failing_heap.h"

namespace {

int g_callsBeforeThrow = -1;  // negative: never throws

// x0 + x1 = 3, x0 - x1 = 1: the solution (2, 1).
void Lines(int, double* x, double* fx) {
  if (g_callsBeforeThrow >= 0 && g_callsBeforeThrow-- == 0) throw std::bad_alloc();
  fx[0] = x[0] + x[1] - 3;
  fx[1] = x[0] - x[1] - 1;
}

class BackNewtonMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
    g_callsBeforeThrow = -1;
  }
  void TearDown() override { failing_heap::Disarm(); }
};

TEST_F(BackNewtonMemoryTest, EachFailingAllocationEndsTheSolveWithMinusOne) {
  double x[2] = {0, 0};
  int check = 5;
  failing_heap::Disarm();
  BackNewton(x, 2, &check, Lines);
  const long allocations = failing_heap::Count();
  ASSERT_EQ(check, 0);
  EXPECT_NEAR(x[0], 2, 1e-9);
  EXPECT_NEAR(x[1], 1, 1e-9);
  ASSERT_GT(allocations, 0);
  for (long k = 1; k <= allocations; ++k) {
    double y[2] = {0, 0};
    check = 5;
    bool threw = false;
    {
      failing_heap::Scope fail(k);
      try {
        BackNewton(y, 2, &check, Lines);
      } catch (...) {
        threw = true;
      }
    }
    EXPECT_FALSE(threw) << "allocation " << k;
    EXPECT_EQ(check, -1) << "allocation " << k;
    EXPECT_EQ(y[0], 0) << "allocation " << k;
  }
}

TEST_F(BackNewtonMemoryTest, TheEquationsBadAllocPassesThrough) {
  for (int after : {0, 1, 3}) {
    double x[2] = {0, 0};
    int check = 5;
    g_callsBeforeThrow = after;
    EXPECT_THROW(BackNewton(x, 2, &check, Lines), std::bad_alloc) << "after " << after;
  }
}

}  // namespace
