// Every continuous family's likelihood fit of its own sample moved: shifted
// by 10^6 and scaled by 10^-6 and 10^6. The fit of the moved sample is the
// fit of the sample, moved: its log-likelihood is the sample's less n ln
// (scale) within 1e-8 relative, and its parameters moved back are the
// sample's (ends and centres by the shift and the scale, scales by the
// scale, rates by its inverse, shapes unmoved) within 1e-4 (relative, or of
// the sample's standard deviation for ends and centres). At fit accuracy
// 1e-10. Each family is checked under the moves its table row names: the
// chi-squared law has no scale (shifted only), the Pareto law no location
// (scaled only).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

// How a parameter moves with the data x -> shift + scale x.
enum class Moves {
  kNone,      // unused
  kWith,      // an end or a centre: shift + scale p
  kScale,     // a scale: scale p
  kRate,      // a rate: p / scale
  kLogScale,  // the logarithm of a scale: p + ln scale
  kShape,     // unmoved
};

struct MovedFamily {
  const char* family;
  std::array<Moves, 4> moves;
  bool shifted;  // checked on the shifted sample
  bool scaled;   // and on the scaled ones
};

using M = Moves;
const MovedFamily kMovedFamilies[] = {
    {"beta", {M::kWith, M::kWith, M::kShape, M::kShape}, true, true},
    {"erlang", {M::kWith, M::kShape, M::kScale, M::kNone}, true, true},
    {"exponential", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
    {"extremevalueia", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
    {"extremevalueib", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
    {"gamma", {M::kWith, M::kShape, M::kScale, M::kNone}, true, true},
    {"chisquared", {M::kWith, M::kShape, M::kNone, M::kNone}, true, false},
    {"inversegaussian", {M::kWith, M::kScale, M::kScale, M::kNone}, true, true},
    {"inverseweibull", {M::kWith, M::kShape, M::kRate, M::kNone}, true, true},
    {"logistic", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
    {"loglogistic", {M::kWith, M::kShape, M::kScale, M::kNone}, true, true},
    {"lognormal", {M::kWith, M::kLogScale, M::kShape, M::kNone}, true, true},
    {"normal", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
    {"pareto", {M::kScale, M::kShape, M::kNone, M::kNone}, false, true},
    {"pearson5", {M::kWith, M::kShape, M::kScale, M::kNone}, true, true},
    {"pearson6", {M::kWith, M::kScale, M::kShape, M::kShape}, true, true},
    {"triangular", {M::kWith, M::kWith, M::kWith, M::kNone}, true, true},
    {"uniform", {M::kWith, M::kWith, M::kNone, M::kNone}, true, true},
    {"weibull", {M::kWith, M::kShape, M::kScale, M::kNone}, true, true},
    {"johnsonsb", {M::kWith, M::kScale, M::kShape, M::kShape}, true, true},
    {"johnsonsu", {M::kWith, M::kScale, M::kShape, M::kShape}, true, true},
    {"laplace", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
    {"rayleigh", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
    {"powerfunction", {M::kWith, M::kWith, M::kShape, M::kNone}, true, true},
    {"cauchy", {M::kWith, M::kScale, M::kNone, M::kNone}, true, true},
};

struct Move {
  const char* name;
  double shift;
  double scale;
};
const Move kMoves[] = {{"shifted", 1e6, 1.0}, {"shrunk", 0.0, 1e-6}, {"grown", 0.0, 1e6}};

// The parameter p of a fit of the moved sample, moved back.
double MovedBack(Moves moves, double p, const Move& move) {
  switch (moves) {
    case Moves::kWith:
      return (p - move.shift) / move.scale;
    case Moves::kScale:
      return p / move.scale;
    case Moves::kRate:
      return p * move.scale;
    case Moves::kLogScale:
      return p - std::log(move.scale);
    default:
      return p;
  }
}

struct MovedFit {
  bool done;
  std::array<double, 4> p;
  double loglik;
};

MovedFit MleAtFineAccuracy(int index, const std::vector<double>& data) {
  const DistPtr dist = FitLikelihood(index, data, 1e-10);
  if (!dist) return {false, {}, 0.0};
  const std::array<double, 4> p = {dist->P1(), dist->P2(), dist->P3(), dist->P4()};
  return {dist->EstimateDone(), p, dist->EstimateDone() ? LogLikelihood(index, p, data) : 0.0};
}

double SpreadOf(const std::vector<double>& x) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  double s = 0.0;
  for (double v : x) s += (v - mean) * (v - mean);
  return std::sqrt(s / static_cast<double>(x.size()));
}

// Every family under every move its row names.
std::vector<std::tuple<MovedFamily, Move>> MovedCases() {
  std::vector<std::tuple<MovedFamily, Move>> cases;
  for (const MovedFamily& family : kMovedFamilies) {
    for (const Move& move : kMoves) {
      if (move.shift != 0.0 ? family.shifted : family.scaled) cases.emplace_back(family, move);
    }
  }
  return cases;
}

class MovedSample : public ::testing::TestWithParam<std::tuple<MovedFamily, Move>> {};

TEST_P(MovedSample, FitsTheSameLawMoved) {
  const MovedFamily& family = std::get<0>(GetParam());
  const Move& move = std::get<1>(GetParam());
  const int index = FamilyIndex(family.family);
  ASSERT_GE(index, 0);
  const std::vector<double>& data = Sample(family.family);
  ASSERT_FALSE(data.empty());
  std::vector<double> moved;
  for (double x : data) moved.push_back(move.shift + move.scale * x);

  const MovedFit own = MleAtFineAccuracy(index, data);
  ASSERT_TRUE(own.done);
  const MovedFit other = MleAtFineAccuracy(index, moved);
  ASSERT_TRUE(other.done);
  const double n = static_cast<double>(data.size());
  const double back = other.loglik + n * std::log(move.scale);
  EXPECT_NEAR(back, own.loglik, 1e-8 * std::fabs(own.loglik));
  const double sd = SpreadOf(data);
  for (int k = 0; k < 4; ++k) {
    const Moves moves = family.moves[k];
    if (moves == Moves::kNone) continue;
    const double expected = own.p[k];
    const double slack = moves == Moves::kWith ? 1e-4 * sd : 1e-4 * std::fabs(expected);
    EXPECT_NEAR(MovedBack(moves, other.p[k], move), expected, slack) << "parameter " << k + 1;
  }
}

std::string MovedName(const ::testing::TestParamInfo<MovedSample::ParamType>& info) {
  return std::string(std::get<0>(info.param).family) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Likelihood, MovedSample,
                         ::testing::ValuesIn(MovedCases()), MovedName);

}  // namespace
