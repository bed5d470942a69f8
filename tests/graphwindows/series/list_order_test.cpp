// The order of the distribution lists: without regard to case, a new text
// after the texts equal to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphwindows/listorder.h"

namespace {

// Checks how a text finds its place in a sorted list. ListTextBefore compares two texts,
// ListInsertPosition gives the index behind the texts that are smaller or equal, and
// InsertListText keeps a list in that order one text at a time.
TEST(ListOrder, CaseIsIgnoredAndEqualTextsKeepTheirArrival) {
  std::vector<std::string> items;
  for (const char* text : {"Weibull", "beta", "Binomial [no fit]", "LogLogistic", "Lognormal",
                           "BETA", "Beta", "Extreme value IA", "Extreme Value IB", "Erlang"}) {
    InsertListText(items, text);
  }
  const std::vector<std::string> want = {"beta",      "BETA",        "Beta",
                                         "Binomial [no fit]", "Erlang", "Extreme value IA",
                                         "Extreme Value IB",  "LogLogistic", "Lognormal",
                                         "Weibull"};
  EXPECT_EQ(items, want);
}

TEST(ListOrder, ComparisonOfTwoTexts) {
  const struct {
    const char* a;
    const char* b;
    bool before;
  } cases[] = {
      {"gamma", "Gamma", false}, {"Gamma", "gamma", false}, {"Gamma", "Gamma [no fit]", true},
      {"Gamma [no fit]", "Gamma", false}, {"Pearson 5", "pearson 6", true}, {"", "a", true},
      {"Z", "a", false}, {"a", "Z", true}, {"_", "a", true},  // '_' sorts below the letters
  };
  // The order is strict: "gamma" and "Gamma" are each not before the other. '_' lies between 'Z'
  // and 'a' in ASCII, so the last case holds only if letters compare in lower case.
  for (const auto& c : cases) {
    EXPECT_EQ(ListTextBefore(c.a, c.b), c.before) << '"' << c.a << "\" \"" << c.b << '"';
  }
}

TEST(ListOrder, InsertPositionInAnEmptyAndAFullList) {
  EXPECT_EQ(ListInsertPosition({}, "Normal"), 0u);
  const std::vector<std::string> items = {"Beta", "Normal", "Weibull"};
  EXPECT_EQ(ListInsertPosition(items, "aaa"), 0u);
  // Equal to "Normal" at index 1, so it goes behind it.
  EXPECT_EQ(ListInsertPosition(items, "NORMAL"), 2u);
  EXPECT_EQ(ListInsertPosition(items, "zeta"), 3u);
}

}  // namespace
