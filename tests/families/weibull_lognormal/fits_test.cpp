// Likelihood fits of the four families against independent reference fits
// (data/make_references.py, data/make_maxima.py): the three-parameter fit
// must reach the profile maximum's log-likelihood, the fit above a fixed
// bound must match the direct solution of the likelihood equations.
#include <gtest/gtest.h>

#include <boost/math/distributions/inverse_gaussian.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

// The log-likelihood of the values above P1 (Boost's densities, with the
// mapping of each family's parameters written out; the inverse Weibull in
// closed form with beta a rate).
double LogLikelihood(int index, double m, double p2, double p3, const std::vector<double>& x) {
  double sum = 0.0;
  for (double v : x) {
    if (!(v > m)) continue;
    const double t = v - m;
    switch (index) {
      case kDistWeibull:
        sum += std::log(boost::math::pdf(boost::math::weibull(p2, p3), t));
        break;
      case kDistLognormal:
        sum += std::log(boost::math::pdf(boost::math::lognormal(p2, p3), t));
        break;
      case kDistInverseGaussian:  // boost: (mean, shape)
        sum += std::log(boost::math::pdf(boost::math::inverse_gaussian(p3, p2), t));
        break;
      case kDistInverseWeibull: {
        const double z = p3 * t;
        sum += std::log(p2 * p3) - (p2 + 1) * std::log(z) - std::pow(z, -p2);
        break;
      }
    }
  }
  return sum;
}

// The log-likelihood of every point: minus infinity when one lies at or
// below P1, where the density is 0.
double EveryPointLogLikelihood(int index, double m, double p2, double p3,
                               const std::vector<double>& x) {
  for (double v : x) {
    if (!(v > m)) return -HUGE_VAL;
  }
  return LogLikelihood(index, m, p2, p3, x);
}

struct Family {
  const char* name;
  int index;
};

const Family kFamilies[] = {
    {"weibull", kDistWeibull},
    {"lognormal", kDistLognormal},
    {"invgauss", kDistInverseGaussian},
    {"invweibull", kDistInverseWeibull},
};

double RelativeDifference(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

TEST(LikelihoodFits, ThreeParametersReachTheProfileMaximum) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    const std::vector<double> x = ReadNumbers(std::string(f.name) + "_sample.txt");
    ASSERT_EQ(x.size(), 300u);
    const std::vector<double> ref = ReadRows(std::string(f.name) + "_fits.txt").at(0);
    DocPtr doc = NewDoc(x, 1e-10);
    DistPtr d = NewDist(f.index);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->CalcError(), 0);
    EXPECT_LT(d->P1(), doc->InputMinimum());
    const double ll = LogLikelihood(f.index, d->P1(), d->P2(), d->P3(), x);
    const double refLl = ref[2];
    EXPECT_GE(ll, refLl - 1e-6) << d->P1() << " " << d->P2() << " " << d->P3();
    // At the maximum the parameters themselves agree closely.
    EXPECT_NEAR(d->P1(), ref[3], 1e-3 * (std::fabs(ref[3]) + 1)) << d->P1();
    EXPECT_LT(RelativeDifference(d->P2(), ref[4]), 1e-3) << d->P2();
    EXPECT_LT(RelativeDifference(d->P3(), ref[5]), 1e-3) << d->P3();
  }
}

TEST(LikelihoodFits, FixedBoundMatchesTheLikelihoodEquations) {
  for (const Family& f : kFamilies) {
    const std::vector<double> x = ReadNumbers(std::string(f.name) + "_sample.txt");
    DocPtr doc = NewDoc(x, 1e-10);
    DistPtr d = NewDist(f.index);
    const auto rows = ReadRows(std::string(f.name) + "_fits.txt");
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const std::vector<double>& ref = rows[r];
      SCOPED_TRACE(std::string(f.name) + " bound " + std::to_string(ref[1]));
      d->MleBound(doc.get(), ref[1]);
      ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
      EXPECT_EQ(d->P1(), ref[3]);
      EXPECT_LT(RelativeDifference(d->P2(), ref[4]), 1e-5) << d->P2() << " " << ref[4];
      EXPECT_LT(RelativeDifference(d->P3(), ref[5]), 1e-5) << d->P3() << " " << ref[5];
    }
  }
}

// The fits follow a shift of the data: the minimum moves with it, the other
// parameters stay.
TEST(LikelihoodFits, FollowAShiftOfTheData) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    const std::vector<double> x = ReadNumbers(std::string(f.name) + "_sample.txt");
    const double location = ReadRows(std::string(f.name) + "_fits.txt").at(0).at(3);
    for (double shift : {-location, 1000.0}) {
      std::vector<double> moved(x);
      for (double& v : moved) v += shift;
      DocPtr doc = NewDoc(moved, 1e-10);
      DistPtr d = NewDist(f.index);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << "shift " << shift << ": " << d->CalcError();
      const auto ref = ReadRows(std::string(f.name) + "_fits.txt").at(0);
      EXPECT_NEAR(d->P1(), ref[3] + shift, 1e-3 * (std::fabs(ref[3]) + 1)) << shift;
      EXPECT_LT(RelativeDifference(d->P2(), ref[4]), 1e-3) << shift;
      EXPECT_LT(RelativeDifference(d->P3(), ref[5]), 1e-3) << shift;
    }
  }
}

// The samples of make_maxima.py, in the order of its table's sample
// column, and the families in the order of its family column.
const char* const kMaximaSamples[] = {"weibull", "lognormal", "invgauss", "invweibull",
                                      "heavy",   "longtail",  "ties",     "wholes"};
const int kMaximaFamilies[] = {kDistWeibull, kDistLognormal, kDistInverseGaussian,
                               kDistInverseWeibull};

// Every family on samples of its own and on four right-skewed samples
// (four decades, a long tail over mostly small values, ties, whole numbers
// over five decades), at a tight
// and at the default fit accuracy: a three-parameter fit reaches the
// likelihood's maximum, every point counted; where the likelihood has no
// finite maximum the fit fails or answers finite admissible parameters; the
// fit above a bound below the data reaches its own maximum.
TEST(LikelihoodFits, ReachTheMaximumOnSkewedSamples) {
  std::vector<std::vector<double>> samples;
  for (const char* name : kMaximaSamples) {
    samples.push_back(ReadNumbers(std::string("maxima_") + name + ".txt"));
  }
  ASSERT_EQ(samples[5].size(), 3000u);
  const auto rows = ReadRows("maxima.txt");
  ASSERT_EQ(rows.size(), 64u);
  struct Setting {
    double accuracy;
    double relative;
  };
  for (const Setting setting : {Setting{1e-10, 1e-6}, Setting{0.0, 1e-4}}) {
    for (const std::vector<double>& row : rows) {
      const int index = kMaximaFamilies[static_cast<int>(row[0])];
      const std::vector<double>& x = samples.at(static_cast<std::size_t>(row[1]));
      const int kind = static_cast<int>(row[2]);
      SCOPED_TRACE(testing::Message()
                   << "family " << index << ", sample " << kMaximaSamples[static_cast<int>(row[1])]
                   << ", kind " << kind << ", accuracy " << setting.accuracy);
      DocPtr doc = NewDoc(x, setting.accuracy);
      DistPtr d = NewDist(index);
      const double reference = row[4];
      if (kind == 1) {
        d->MleBound(doc.get(), row[3]);
      } else {
        d->Mle(doc.get());
      }
      if (kind == 2 && !d->EstimateDone()) {
        EXPECT_NE(d->CalcError(), 0);
        continue;
      }
      if (!d->EstimateDone()) {
        ADD_FAILURE() << "failed with " << d->CalcError();
        continue;
      }
      EXPECT_EQ(d->CalcError(), 0);
      EXPECT_TRUE(std::isfinite(d->P1()) && std::isfinite(d->P2()) && d->P3() > 0 &&
                  d->P3() < DBL_MAX)
          << d->P1() << " " << d->P2() << " " << d->P3();
      if (index != kDistLognormal) {
        EXPECT_GT(d->P2(), 0);
      }
      if (kind == 2) continue;
      const double ll = EveryPointLogLikelihood(index, d->P1(), d->P2(), d->P3(), x);
      EXPECT_GE(ll, reference - setting.relative * std::fabs(reference))
          << d->P1() << " " << d->P2() << " " << d->P3();
    }
  }
}

// The inverse Weibull likelihood of data skewed less than the family's
// limit grows towards a location at minus infinity (the largest-extreme-
// value law): the fit fails, whatever the accuracy.
TEST(LikelihoodFits, InverseWeibullOnARidgeFails) {
  const std::vector<double> x = ReadNumbers("maxima_weibull.txt");
  for (double accuracy : {0.0, 1e-6, 1e-12}) {
    DocPtr doc = NewDoc(x, accuracy);
    DistPtr d = NewDist(kDistInverseWeibull);
    d->Mle(doc.get());
    EXPECT_FALSE(d->EstimateDone()) << accuracy;
    EXPECT_EQ(d->CalcError(), 264) << accuracy;
  }
}

}  // namespace
