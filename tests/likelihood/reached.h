// What a likelihood fit reached before the estimators were made fast
// (data/reached_before.txt, see reached_test.cpp).
#pragma once

#include <string>

struct Reached {
  bool succeeded;
  int error;      // the failure's id
  double loglik;  // of a success, every point counted
};

// The row of `family` on `sample` (MleBound when `bounded`) at `accuracy`
// (0: the default); null when the table has none.
const Reached* ReachedBefore(const std::string& family, const std::string& sample, bool bounded,
                             double accuracy);
