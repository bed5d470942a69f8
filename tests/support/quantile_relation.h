// The relations between a quantile and the other functions of the same
// distribution, checked through the public operations only: the point x
// that ProbToPoint(p, kind) answered lies in the support, the distribution
// function reaches p at x and stays below it just before x (within 1e-6;
// a discrete family's point may stand one step below), and x lies within
// the bounds that the mean and standard deviation set on every quantile
// (Cantelli's inequality: F(mean + k sd) >= k^2 / (1 + k^2)).
#pragma once

#include <string>

class Distribution;

// The distance by which a distribution function may miss p at its own
// quantile.
inline constexpr double kQuantileSlack = 1e-6;

// The relations of one distribution's quantiles, with the ends of its
// support and its moments found once (d's parameters must not change
// while it lives).
class QuantileRelations {
 public:
  explicit QuantileRelations(Distribution& d);
  // Empty when x keeps the relations; otherwise the one it breaks, as a
  // text for a test's message. Calls PointToProb of d (its CalcError is
  // left as that leaves it).
  std::string Contradiction(double p, int kind, double x);

 private:
  Distribution& d_;
  double lower_;
  double upper_;
  bool moments_ = false;  // the mean and standard deviation exist
  double mean_ = 0.0;
  double sd_ = 0.0;
};

// The same for a single point.
std::string QuantileContradiction(Distribution& d, double p, int kind, double x);
