// A generator that answers the given uniforms in turn (from the start again
// after the last) and counts the draws.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "random/rannum.h"

class ScriptedRannum : public rannum {
 public:
  explicit ScriptedRannum(std::vector<double> values) : values_(std::move(values)) {}
  double dRand(int) override { return values_[static_cast<std::size_t>(draws++) % values_.size()]; }
  unsigned long lRand(int) override { return 0; }
  int draws = 0;

 private:
  std::vector<double> values_;
};
