// A generator that answers the given uniforms in turn and counts the draws:
// after the last one it starts from the first again, or, made with
// kThenRealDraws, answers the draws of a real generator (kind 0) on the
// stream asked for.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "random/rannum.h"
#include "tests/support/documents.h"

class ScriptedRannum : public rannum {
 public:
  enum After { kRepeat, kThenRealDraws };
  explicit ScriptedRannum(std::vector<double> values, After after = kRepeat)
      : values_(std::move(values)), real_(after == kThenRealDraws ? CreateRannum(0) : nullptr) {}
  double dRand(int stream) override {
    const auto i = static_cast<std::size_t>(draws++);
    if (i < values_.size()) return values_[i];
    if (real_ != nullptr) return real_->dRand(stream);
    return values_[i % values_.size()];
  }
  unsigned long lRand(int stream) override { return real_ != nullptr ? real_->lRand(stream) : 0; }
  int draws = 0;

 private:
  std::vector<double> values_;
  RannumPtr real_;
};
