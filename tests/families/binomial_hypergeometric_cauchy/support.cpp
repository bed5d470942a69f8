/*
 * Registers the group's environment through a namespace-scope initialiser and scans table fields
 * into doubles, recording a test failure for unreadable text.
 */
#include "support.h"

#include <gtest/gtest.h>

#include "platform/numscan.h"

namespace {

const auto* const g_environment =
    AddLibraryEnvironment("binomial_hypergeometric_cauchy", CalculatingHandshakes());

}  // namespace

double ToNumber(const std::string& field) {
  double v = 0.0;
  const char* end = nullptr;
  EXPECT_TRUE(ScanReal(field.c_str(), &v, &end)) << field;
  return v;
}
