// Fits of families that hold another law as a special case or a limit, on
// samples whose likelihood rises towards that law (data/limit_laws.txt,
// made by data/make_limit_laws.py): 10^6 plus standard normal values for
// gamma and Erlang (the normal law), uniform values for beta (the uniform
// law) and right tails heavier than the gamma law's (the gamma law), and
// lognormal values with 1% far in the right tail for Johnson SU (the
// lognormal law). Each fit reaches the reference (the best of scipy's fits
// and the limit law's own) within 1e-6 relative, or is higher, or refuses
// with the family's own message where its rules give one: gamma and Erlang
// on data whose skewness is not positive, Johnson SU where nothing inside
// the family is more likely than its lognormal limit. Fits at both
// accuracies, the default and 1e-12; the 10^5-point samples at the default
// in the Release build only, as are the 10^6-value samples drawn here,
// held to the limit law's fit in closed form, and the heavy right tails of
// 10^5 and 10^6 values drawn here, held to the limit family's own fit
// (beta to the gamma law's, Johnson SU to the lognormal law's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

struct LimitCase {
  std::string family;
  std::string sample;
  double reference = 0.0;  // the most likely fit found for the family
  double limit = 0.0;      // the limit law's own fit
  double accuracy = 0.0;   // the document's fit accuracy; 0 the default
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.family << " on " << c.sample << " at accuracy " << c.accuracy;
}

// The samples of 10^5 values.
bool LargeLimitSample(const std::string& sample) {
  return sample.find("100000") != std::string::npos || sample == "shifted_normal_1" ||
         sample == "shifted_normal_2";
}

std::vector<LimitCase> LimitLawCases() {
  std::vector<LimitCase> cases;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/limit_laws.txt");
  EXPECT_TRUE(in.good()) << "missing table limit_laws.txt";
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    LimitCase c;
    fields >> c.family >> c.sample >> c.reference >> c.limit;
    if (!fields) continue;
    if (LargeLimitSample(c.sample)) {
#ifdef NDEBUG
      cases.push_back(c);
#endif
      continue;
    }
    cases.push_back(c);
    c.accuracy = 1e-12;
    cases.push_back(c);
  }
  return cases;
}

std::string LimitLawCaseName(const ::testing::TestParamInfo<LimitCase>& info) {
  return info.param.family + "_" + info.param.sample +
         (info.param.accuracy > 0 ? "_fine" : "_default");
}

// The family's own refusal of the data, where its rules give one.
bool RefusalAllowed(const LimitCase& c, int error, tallyDoc* doc) {
  const double tolerance = 1e-6 * std::fabs(c.reference);
  if (c.family == "gamma") return error == 237 && !(doc->InputSkewness() > 0.0);
  if (c.family == "erlang") return error == 242 && !(doc->InputSkewness() > 0.0);
  // No finite maximum: nothing inside the family above its lognormal limit.
  if (c.family == "johnsonsu") return error == 295 && !(c.reference > c.limit + tolerance);
  return false;
}

class LimitLaw : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitLaw, ReachesTheReferenceOrRefusesByItsRules) {
  const LimitCase& c = GetParam();
  const std::vector<double>& x = Sample("limit_" + c.sample);
  ASSERT_FALSE(x.empty());
  const int family = FamilyIndex(c.family);
  ASSERT_GE(family, 0);
  DocPtr doc = NewDoc(x, c.accuracy);
  DistPtr dist(CreateDistribution(family));
  dist->Mle(doc.get());
  if (!dist->EstimateDone()) {
    EXPECT_TRUE(RefusalAllowed(c, dist->CalcError(), doc.get()))
        << "refused with " << dist->CalcError() << "; reference " << c.reference;
    return;
  }
  const double reached =
      LogLikelihood(family, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, x);
  EXPECT_GE(reached, c.reference - 1e-6 * std::fabs(c.reference))
      << "parameters " << dist->P1() << " " << dist->P2() << " " << dist->P3() << " "
      << dist->P4() << "; the limit law " << c.limit;
}

INSTANTIATE_TEST_SUITE_P(Samples, LimitLaw, ::testing::ValuesIn(LimitLawCases()),
                         LimitLawCaseName);

#ifdef NDEBUG
// 10^6 values drawn here with fixed seeds, against the limit law's fit in
// closed form: gamma and Erlang on 10^6 plus standard normal values reach
// the normal law fitted to them (or refuse data whose skewness is not
// positive with their own message), beta on uniform values the uniform law
// on the smallest and largest value.
constexpr std::size_t kMillion = 1000000;

std::vector<double> ShiftedNormal(std::uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> z;
  std::vector<double> x(kMillion);
  for (double& v : x) v = 1e6 + z(gen);
  return x;
}

double NormalLawLogLikelihood(const std::vector<double>& x) {
  long double mean = 0.0L;
  for (const double v : x) mean += v;
  mean /= static_cast<long double>(x.size());
  long double squares = 0.0L;
  for (const double v : x) squares += (v - mean) * (v - mean);
  const double n = static_cast<double>(x.size());
  return -n / 2.0 * (std::log(2.0 * 3.141592653589793 * static_cast<double>(squares) / n) + 1.0);
}

// The fit's log-likelihood; NaN where it refused.
double FittedLogLikelihood(int family, const std::vector<double>& x, int* error,
                           double* skewness) {
  DocPtr doc = NewDoc(x);
  DistPtr dist(CreateDistribution(family));
  dist->Mle(doc.get());
  *error = dist->CalcError();
  *skewness = doc->InputSkewness();
  if (!dist->EstimateDone()) return std::nan("");
  return LogLikelihood(family, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, x);
}

TEST(LimitLawMillion, GammaAndErlangReachTheNormalLaw) {
  const struct {
    int family;
    int refusal;
  } families[] = {{kDistGamma, 237}, {kDistErlang, 242}};
  for (const std::uint64_t seed : {14u, 17u}) {
    const std::vector<double> x = ShiftedNormal(seed);
    const double limit = NormalLawLogLikelihood(x);
    for (const auto& f : families) {
      int error = 0;
      double skewness = 0.0;
      const double reached = FittedLogLikelihood(f.family, x, &error, &skewness);
      if (std::isnan(reached)) {
        EXPECT_EQ(error, f.refusal) << f.family << " seed " << seed;
        EXPECT_FALSE(skewness > 0.0) << f.family << " seed " << seed;
        continue;
      }
      EXPECT_GE(reached, limit - 1e-6 * std::fabs(limit)) << f.family << " seed " << seed;
    }
  }
}

TEST(LimitLawMillion, BetaReachesTheUniformLaw) {
  std::mt19937_64 gen(13);
  std::uniform_real_distribution<double> u(2.0, 7.0);
  std::vector<double> x(kMillion);
  for (double& v : x) v = u(gen);
  const auto [low, high] = std::minmax_element(x.begin(), x.end());
  const double limit = -static_cast<double>(x.size()) * std::log(*high - *low);
  int error = 0;
  double skewness = 0.0;
  const double reached = FittedLogLikelihood(kDistBeta, x, &error, &skewness);
  ASSERT_FALSE(std::isnan(reached)) << error;
  EXPECT_GE(reached, limit - 1e-6 * std::fabs(limit));
}

// Samples of 10^5 and 10^6 values of laws at a limit of beta (right tails
// heavier than the gamma law's, shapes below 1) and of Johnson SU (right
// tails of shapes below 1), drawn here with fixed seeds: each family's
// fit reaches the fit of its limit law (the gamma law with a location,
// the lognormal law with a location), within 1e-6 relative, or is higher.
// A fit with a lower end counts the values above it, as the estimators do
// (a gamma or beta law whose end sits on the smallest value with a shape
// below 1 leaves the values there out).
struct HeavyTailCase {
  const char* law;
  double shape;
  std::size_t n;
  int family;
  int limitFamily;
  bool rounded = false;  // the values kept to 6 significant digits
};

void PrintTo(const HeavyTailCase& c, std::ostream* out) {
  *out << c.law << " " << c.shape << " " << c.n << (c.rounded ? " rounded" : "") << " family "
       << c.family << " against " << c.limitFamily;
}

// n values of `law` of the shape given, drawn with `seed`: "invgauss" 1 + 2
// IG(0.5, 1) (the inverse Gaussian law of mean 0.5 and shape 1, by
// Michael, Schucany and Haas's transformation), "pareto", "weibull" and
// "gamma" 1 plus twice a value of the Lomax, Weibull or gamma law of that
// shape (and scale 1); `rounded` keeps 6 significant digits (values tied
// at the smallest).
// v with 6 significant digits, as text.
std::string RoundedText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::vector<double> HeavyTail(const std::string& law, double shape, std::size_t n,
                              std::uint64_t seed, bool rounded) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::normal_distribution<double> z;
  std::weibull_distribution<double> weibull(shape, 1.0);
  std::gamma_distribution<double> gamma(shape, 1.0);
  std::vector<double> x(n);
  for (double& v : x) {
    if (law == "invgauss") {
      const double mu = 0.5, lambda = 1.0;
      const double w = z(gen);
      const double y = w * w;
      const double root = std::sqrt(4.0 * mu * lambda * y + mu * mu * y * y);
      const double first = mu + mu * mu * y / (2.0 * lambda) - mu / (2.0 * lambda) * root;
      v = 1.0 + 2.0 * (u(gen) <= mu / (mu + first) ? first : mu * mu / first);
    } else if (law == "pareto") {
      v = 1.0 + 2.0 * (std::pow(1.0 - u(gen), -1.0 / shape) - 1.0);
    } else if (law == "weibull") {
      v = 1.0 + 2.0 * weibull(gen);
    } else {
      v = 1.0 + 2.0 * gamma(gen);
    }
    if (rounded) v = std::stod(RoundedText(v));
  }
  return x;
}

// The fit's log-likelihood over the values above its lower end (P1) where
// `aboveEnd`, else over every value; NaN where it refused (`error`).
double CountedFitLogLikelihood(int family, const std::vector<double>& x, bool aboveEnd,
                               int* error) {
  DocPtr doc = NewDoc(x);
  DistPtr dist(CreateDistribution(family));
  dist->Mle(doc.get());
  *error = dist->CalcError();
  if (!dist->EstimateDone()) return std::nan("");
  std::vector<double> counted;
  for (const double v : x) {
    if (!aboveEnd || v > dist->P1()) counted.push_back(v);
  }
  return LogLikelihood(family, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, counted);
}

class HeavyTailLimit : public ::testing::TestWithParam<HeavyTailCase> {};

TEST_P(HeavyTailLimit, ReachesTheLimitLawsFit) {
  const HeavyTailCase& c = GetParam();
  const std::vector<double> x = HeavyTail(c.law, c.shape, c.n, 40 + c.n / 100000, c.rounded);
  const bool aboveEnd = c.family == kDistBeta;
  int error = 0;
  const double limit = CountedFitLogLikelihood(c.limitFamily, x, aboveEnd, &error);
  ASSERT_FALSE(std::isnan(limit)) << "the limit law's fit refused with " << error;
  const double reached = CountedFitLogLikelihood(c.family, x, aboveEnd, &error);
  ASSERT_FALSE(std::isnan(reached)) << "refused with " << error << "; the limit law " << limit;
  EXPECT_GE(reached, limit - 1e-6 * std::fabs(limit));
}

INSTANTIATE_TEST_SUITE_P(
    Drawn, HeavyTailLimit,
    ::testing::Values(HeavyTailCase{"invgauss", 0.0, 100000, kDistBeta, kDistGamma},
                      HeavyTailCase{"invgauss", 0.0, kMillion, kDistBeta, kDistGamma},
                      HeavyTailCase{"pareto", 1.5, 100000, kDistBeta, kDistGamma},
                      HeavyTailCase{"pareto", 1.5, kMillion, kDistBeta, kDistGamma},
                      HeavyTailCase{"pareto", 0.8, 100000, kDistBeta, kDistGamma},
                      HeavyTailCase{"weibull", 0.7, 100000, kDistBeta, kDistGamma},
                      HeavyTailCase{"weibull", 0.7, kMillion, kDistBeta, kDistGamma},
                      HeavyTailCase{"gamma", 0.9, 100000, kDistBeta, kDistGamma},
                      HeavyTailCase{"gamma", 0.3, 100000, kDistBeta, kDistGamma, true},
                      HeavyTailCase{"weibull", 0.7, kMillion, kDistJohnsonSU, kDistLognormal},
                      HeavyTailCase{"gamma", 0.6, 100000, kDistJohnsonSU, kDistLognormal},
                      HeavyTailCase{"pareto", 1.5, 100000, kDistJohnsonSU, kDistLognormal},
                      HeavyTailCase{"pareto", 0.8, 100000, kDistJohnsonSU, kDistLognormal}),
    [](const ::testing::TestParamInfo<HeavyTailCase>& info) {
      std::string shape = std::to_string(static_cast<int>(info.param.shape * 10.0 + 0.5));
      return std::string(info.param.family == kDistBeta ? "beta_" : "johnsonsu_") +
             info.param.law + shape + "_" + std::to_string(info.param.n) +
             (info.param.rounded ? "_rounded" : "");
    });
#endif

}  // namespace
