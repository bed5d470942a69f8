// The handshake of the numerical library as its test programs check it:
// every export a program calls gives its neutral value until the library is
// opened with its identifier, and again after a wrong identifier has closed
// it. Needs only the numerical library.
//
// A program makes one object, in the file of its handshake tests, with its
// own check of the exports (true when each gave its neutral value):
//   const MathHandshake g_mathHandshake(AllNeutral);
#pragma once

#include <gtest/gtest.h>

#include "numerics/brcmath.h"

class MathHandshake {
 public:
  // Calls `allNeutral` now, while the program's objects are initialised
  // and before any test has opened the library, and registers the
  // environment that opens the library before the first test, so that
  // every other test runs with it open.
  explicit MathHandshake(bool (*allNeutral)()) : allNeutral_(allNeutral), neutralBefore_(allNeutral()) {
    ::testing::AddGlobalTestEnvironment(new OpenLibrary);
  }

  // Whether every export was neutral before the handshake.
  bool NeutralBefore() const { return neutralBefore_; }

  // A wrong identifier answers 0 and closes the library (every export
  // neutral); the right one answers 1 and opens it again (not every export
  // neutral).
  void ExpectWrongIdentifierClosesAndRightOneReopens() const {
    EXPECT_EQ(OpenBrcmathInterface(kWrongId), 0);
    EXPECT_TRUE(allNeutral_());
    EXPECT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
    EXPECT_FALSE(allNeutral_());
  }

 private:
  class OpenLibrary : public ::testing::Environment {
   public:
    void SetUp() override { ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1); }
  };
  // The library's identifier with its last byte changed.
  static constexpr GUID kWrongId = {
      0x6f72766e, 0x0003, 0x4d61, {0x74, 0x68, 0x42, 0x72, 0x63, 0x6d, 0x74, 0x69}};

  bool (*allNeutral_)();
  bool neutralBefore_;
};
