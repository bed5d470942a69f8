// The same sample moved by 10^6, and scaled by 10^-6 and 10^6, gives the
// same fit moved: the likelihood fits of gamma, Erlang, beta and Johnson SU
// reach on the moved values the log-likelihood they reach on the values
// themselves (less n ln c for a scale c), within 1e-6 relative, or refuse
// both alike. Committed samples of 500 and 5,000 values (and 10^5 in the
// Release build).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

struct LimitMove {
  const char* name;
  double shift;
  double scale;
};

struct LimitMoveCase {
  int family;
  std::string sample;
  LimitMove move;
};

void PrintTo(const LimitMoveCase& c, std::ostream* out) {
  *out << "family " << c.family << " on " << c.sample << " " << c.move.name;
}

std::vector<LimitMoveCase> LimitMoveCases() {
  const LimitMove moves[] = {{"shifted", 1e6, 1.0}, {"shrunk", 0.0, 1e-6}, {"stretched", 0.0, 1e6}};
  const char* samples[] = {"gamma", "lognormal", "weibull", "normal", "limit_shifted_normal_3",
#ifdef NDEBUG
                           "big_gamma", "big_normal",
#endif
                           "limit_invgauss_5000"};
  std::vector<LimitMoveCase> cases;
  for (const int family : {kDistGamma, kDistErlang, kDistBeta, kDistJohnsonSU}) {
    for (const char* sample : samples) {
      for (const LimitMove& move : moves) cases.push_back({family, sample, move});
    }
  }
  return cases;
}

std::string LimitMoveName(const ::testing::TestParamInfo<LimitMoveCase>& info) {
  return std::to_string(info.param.family) + "_" + info.param.sample + "_" + info.param.move.name;
}

// The fit's log-likelihood on x, NaN where it refused (its id in *error).
double LimitLawFittedMoved(int family, const std::vector<double>& x, int* error) {
  DocPtr doc = NewDoc(x);
  DistPtr dist(CreateDistribution(family));
  dist->Mle(doc.get());
  *error = dist->CalcError();
  if (!dist->EstimateDone()) return std::nan("");
  return LogLikelihood(family, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, x);
}

class MovedLimitLawSample : public ::testing::TestWithParam<LimitMoveCase> {};

TEST_P(MovedLimitLawSample, FitsTheSameLawMoved) {
  const LimitMoveCase& c = GetParam();
  const std::vector<double>& x = Sample(c.sample);
  ASSERT_FALSE(x.empty());
  std::vector<double> moved(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) moved[i] = c.move.shift + c.move.scale * x[i];
  int error = 0;
  int movedError = 0;
  const double own = LimitLawFittedMoved(c.family, x, &error);
  const double there = LimitLawFittedMoved(c.family, moved, &movedError);
  if (std::isnan(own) || std::isnan(there)) {
    EXPECT_EQ(std::isnan(own), std::isnan(there)) << error << " " << movedError;
    EXPECT_EQ(error, movedError);
    return;
  }
  if (std::isinf(own) || std::isinf(there)) {
    EXPECT_EQ(own, there);
    return;
  }
  // The density of the moved values is that of the values over the scale.
  const double expected = own - static_cast<double>(x.size()) * std::log(c.move.scale);
  EXPECT_NEAR(there, expected, 1e-6 * std::fabs(expected));
}

INSTANTIATE_TEST_SUITE_P(Samples, MovedLimitLawSample, ::testing::ValuesIn(LimitMoveCases()),
                         LimitMoveName);

}  // namespace
