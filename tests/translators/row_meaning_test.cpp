// Every translator row against its meaning: for every application and every
// family it writes, the text at one parameter set whose values all differ
// (so that a swapped argument shows), stated from what the row means. Where
// the package's function is a standard law, the numbers are read back from
// the text and the package's parameterisation of that law must give the
// fitted distribution's mean and variance (Boost.Math and closed forms).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/rayleigh.hpp>
#include <boost/math/distributions/triangular.hpp>
#include <boost/math/distributions/uniform.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "row_meaning_table.h"
#include "support.h"

using namespace transl_test;
using namespace transl_test::rows;

namespace {

// The fitted distribution's mean and variance, from its parameters.
struct Moments {
  double mean;
  double variance;
};

template <class Law>
Moments Shifted(const Law& law, double shift, double factor = 1) {
  return {shift + factor * boost::math::mean(law), factor * factor * boost::math::variance(law)};
}

std::optional<Moments> FamilyMoments(int index, const Params& p) {
  namespace bm = boost::math;
  switch (index) {
    case dist::Beta:
      return Shifted(bm::beta_distribution<>(p[2], p[3]), p[0], p[1] - p[0]);
    case dist::Erlang:
    case dist::Gamma:
      return Shifted(bm::gamma_distribution<>(p[1], p[2]), p[0]);
    case dist::Exponential:
      return Shifted(bm::exponential_distribution<>(1 / p[1]), p[0]);
    case dist::Lognormal:
      return Shifted(bm::lognormal_distribution<>(p[1], p[2]), p[0]);
    case dist::Normal:
      return Shifted(bm::normal_distribution<>(p[0], p[1]), 0);
    case dist::Triangular:
      return Shifted(bm::triangular_distribution<>(p[0], p[2], p[1]), 0);
    case dist::Uniform:
      return Shifted(bm::uniform_distribution<>(p[0], p[1]), 0);
    case dist::Weibull:
      return Shifted(bm::weibull_distribution<>(p[1], p[2]), p[0]);
    case dist::Rayleigh:
      return Shifted(bm::rayleigh_distribution<>(p[1]), p[0]);
    case dist::Chisquared:
      return Shifted(bm::chi_squared_distribution<>(p[1]), p[0]);
    case dist::PowerFunction:
      return Shifted(bm::beta_distribution<>(p[2], 1), p[0], p[1] - p[0]);
    default:
      return std::nullopt;
  }
}

// Mean and variance of a Weibull of shape a and scale b.
Moments Weibull(double a, double b) {
  return Shifted(boost::math::weibull_distribution<>(a, b), 0);
}

// Mean and variance of a beta of shapes p and q on [0, 1].
Moments Beta(double p, double q) { return Shifted(boost::math::beta_distribution<>(p, q), 0); }

// Mean and variance of a triangle from minimum a, mode c, maximum b.
Moments Triangle(double a, double c, double b) {
  return Shifted(boost::math::triangular_distribution<>(a, c, b), 0);
}

// The package's law of the row, read from the arguments x (in the order the
// row writes them): its mean and variance before the location and factor.
Moments LawMoments(Law law, const std::vector<double>& x) {
  switch (law) {
    case Law::GammaShapeScale:
      return {x[0] * x[1], x[0] * x[1] * x[1]};
    case Law::GammaScaleShape:
      return {x[1] * x[0], x[1] * x[0] * x[0]};
    case Law::GammaMeanShape:
      return {x[0], x[0] * x[0] / x[1]};
    case Law::GammaShapeMean:
      return {x[1], x[1] * x[1] / x[0]};
    case Law::GammaMeanSd:
      return {x[0], x[1] * x[1]};
    case Law::WeibullShapeScale:
      return Weibull(x[0], x[1]);
    case Law::WeibullScaleShape:
      return Weibull(x[1], x[0]);
    case Law::WeibullPowScaleShape:  // scale^shape, shape
      return Weibull(x[1], std::pow(x[0], 1 / x[1]));
    case Law::WeibullRateShape:  // (1 / scale)^shape, shape
      return Weibull(x[1], 1 / std::pow(x[0], 1 / x[1]));
    case Law::WeibullMeanShape:
      return Weibull(x[1], x[0] / std::tgamma(1 + 1 / x[1]));
    case Law::WeibullShapeMean:
      return Weibull(x[0], x[1] / std::tgamma(1 + 1 / x[0]));
    case Law::LognormalMeanSd:
      return {x[0], x[1] * x[1]};
    case Law::LognormalMeanVariance:
      return {x[0], x[1]};
    case Law::LognormalMuSigma:
      return Shifted(boost::math::lognormal_distribution<>(x[0], x[1]), 0);
    case Law::LognormalSigmaMu:
      return Shifted(boost::math::lognormal_distribution<>(x[1], x[0]), 0);
    case Law::BetaShapes:
      return Beta(x[0], x[1]);
    case Law::BetaShapesMinMax: {
      const Moments m = Beta(x[0], x[1]);
      return {x[2] + (x[3] - x[2]) * m.mean, (x[3] - x[2]) * (x[3] - x[2]) * m.variance};
    }
    case Law::BetaMinMaxShapes: {
      const Moments m = Beta(x[2], x[3]);
      return {x[0] + (x[1] - x[0]) * m.mean, (x[1] - x[0]) * (x[1] - x[0]) * m.variance};
    }
    case Law::BetaMeanSd:
      return {x[0], x[1] * x[1]};
    case Law::BetaMeanSdMinMax:
      return {x[0], x[1] * x[1]};
    case Law::BetaMeanAboveShapes: {  // mean above the minimum, p, q
      const Moments m = Beta(x[1], x[2]);
      const double range = x[0] / m.mean;
      return {x[0], range * range * m.variance};
    }
    case Law::NormalMeanSd:
      return {x[0], x[1] * x[1]};
    case Law::NormalSdMean:
      return {x[1], x[0] * x[0]};
    case Law::TriangularMinModeMax:
      return Triangle(x[0], x[1], x[2]);
    case Law::TriangularMinMaxMode:
      return Triangle(x[0], x[2], x[1]);
    case Law::TriangularModeMinMax:
      return Triangle(x[1], x[0], x[2]);
    case Law::TriangularMeanMinMax:
      return Triangle(x[1], 3 * x[0] - x[1] - x[2], x[2]);
    case Law::TriangularMinMaxMean:
      return Triangle(x[0], 3 * x[2] - x[0] - x[1], x[1]);
    case Law::TriangularMinMaxPosition: {  // the mean's distance from the maximum
      const double mean = x[1] - x[2] * (x[1] - x[0]);
      return Triangle(x[0], 3 * mean - x[0] - x[1], x[1]);
    }
    case Law::UniformMinMax:
      return {(x[0] + x[1]) / 2, (x[1] - x[0]) * (x[1] - x[0]) / 12};
    case Law::UniformMidHalf:
      return {x[0], x[1] * x[1] / 3};
    case Law::UniformMidMin:
      return {x[0], (x[0] - x[1]) * (x[0] - x[1]) / 3};
    case Law::ExponentialMean:
      return {x[0], x[0] * x[0]};
    case Law::ExponentialRate:
      return {1 / x[0], 1 / (x[0] * x[0])};
    case Law::None:
      break;
  }
  return {std::nan(""), std::nan("")};
}

std::string Label(int app, const Row& row) {
  return "application " + std::to_string(app) + ", index " + std::to_string(row.index);
}

DistPtr RowDistribution(const Row& row) {
  const Params p = row.p.value_or(StandardParams(row.index));
  return MakeDist(row.index, p[0], p[1], p[2], p[3]);
}

TEST(TranslatorRowMeaning, EveryRowWritesWhatItMeans) {
  OpenLibraries();
  for (const Row& row : kRows) {
    DistPtr d = RowDistribution(row);
    ASSERT_NE(d, nullptr);
    for (int app : row.apps) {
      EXPECT_EQ(Translate(app, d.get(), 6, false, row.dataMin, row.dataMax), row.text)
          << Label(app, row);
    }
  }
}

// Each application has one row for each family it writes; every other
// family gets the application's refusal.
TEST(TranslatorRowMeaning, EveryFamilyIsWrittenOrRefused) {
  OpenLibraries();
  const std::vector<std::string> refusals = {
      "unsupported distribution",
      "Unsupported Distribution",
      "unsupported distribution, create a Custom distribution using (FILE/EXPORT/EMPIRICAL)",
      "unsupported distribution, use a cumulative distribution (FILE/EXPORT/EMPIRICAL)",
      "unsupported distribution, use a discrete distribution (FILE/EXPORT/EMPIRICAL)",
      "Unsupported distribution, RiskyProject supports Beta, Erlang, Exponential, Gamma, "
      "Lognormal, Normal, Triangular, Uniform, Extreme Value IA, Rayleigh, Power Function",
  };
  for (int app = 1; app < 39; ++app) {
    for (int index = 0; index < kDistributionCount; ++index) {
      int found = 0;
      for (const Row& row : kRows) {
        if (row.index != index) continue;
        for (int a : row.apps) found += a == app ? 1 : 0;
      }
      EXPECT_LE(found, 1) << "application " << app << ", index " << index;
      if (found == 0) {
        const Params p = StandardParams(index);
        DistPtr d = MakeDist(index, p[0], p[1], p[2], p[3]);
        const std::string text = Translate(app, d.get(), 6);
        EXPECT_NE(std::find(refusals.begin(), refusals.end(), text), refusals.end())
            << "application " << app << ", index " << index << ": " << text;
      }
    }
  }
}

TEST(TranslatorRowMeaning, PackageLawsGiveTheFittedMoments) {
  OpenLibraries();
  int checked = 0;
  for (const Row& row : kRows) {
    if (row.law.law == Law::None) continue;
    const Params p = row.p.value_or(StandardParams(row.index));
    const std::optional<Moments> fitted = FamilyMoments(row.index, p);
    ASSERT_TRUE(fitted.has_value()) << "index " << row.index;
    DistPtr d = RowDistribution(row);
    for (int app : row.apps) {
      const std::string text = Translate(app, d.get(), 15, false, row.dataMin, row.dataMax);
      const std::vector<double> v = Numbers(text);
      std::vector<double> x;
      for (int k : row.law.args) {
        ASSERT_LT(static_cast<std::size_t>(k), v.size()) << Label(app, row) << ": " << text;
        x.push_back(v[static_cast<std::size_t>(k)]);
      }
      const double location = row.law.location < 0 ? 0 : v.at(row.law.location);
      const double factor = row.law.factor < 0 ? 1 : v.at(row.law.factor);
      const Moments law = LawMoments(row.law.law, x);
      const double mean = location + factor * law.mean;
      const double variance = factor * factor * law.variance;
      // The logarithm of the gamma function behind the Weibull means is
      // good to about 1e-10.
      EXPECT_NEAR(mean, fitted->mean, 1e-8 * std::fabs(fitted->mean))
          << Label(app, row) << ": " << text;
      EXPECT_NEAR(variance, fitted->variance, 1e-8 * fitted->variance)
          << Label(app, row) << ": " << text;
      ++checked;
    }
  }
  EXPECT_GT(checked, 300);
}

}  // namespace
