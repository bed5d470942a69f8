// The sums of the models' passes (fit_models.h): each term added into a
// block of its own and the blocks' sums added together, so that a sum over
// ten million values loses no more digits than one over a few thousand.
#pragma once

namespace fitframe {

class BlockSum {
 public:
  void Add(double v) {
    block_ += v;
    if (++count_ == kBlock) {
      total_ += block_;
      block_ = 0.0;
      count_ = 0;
    }
  }
  double Value() const { return total_ + block_; }

 private:
  static constexpr int kBlock = 2048;
  double total_ = 0.0;
  double block_ = 0.0;
  int count_ = 0;
};

}  // namespace fitframe
