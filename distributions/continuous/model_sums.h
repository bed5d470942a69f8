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

// x - m as the double d nearest to it and the remainder e, so that x - m =
// d + e exactly (Knuth's two-sum): a lower end far below the values (a
// law next to its normal limit) rounds each value's distance from it by up
// to half a unit in the last place of that distance, some 1e-8 of the
// values' spread at a distance of 1e8 spreads; the remainder gives it back.
struct Distance {
  double d;
  double e;
};
inline Distance ExactDifference(double x, double m) {
  const double d = x - m;
  const double back = d - x;  // -m as the sum rounded it
  return {d, (x - (d - back)) + (-m - back)};
}

}  // namespace fitframe
