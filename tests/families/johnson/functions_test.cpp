// Density, distribution function, inverse, graph points, display range and
// variates of the Johnson SB and SU families.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/likelihood_newton.h"
#include "support.h"

namespace {

constexpr double kPhiOne = 0.8413447460685429;  // standard normal at 1

// scipy's pdf, cdf and ppf. The distribution function rests on the library's
// erfc (absolute error about 3e-7), the inverse on its normal quantile
// (about 2e-8 in z, so 1e-7 / pdf in x).
TEST(JohnsonFunctions, MatchReferenceTable) {
  for (const DataRow& row : ReadNamedRows("functions.txt")) {
    const std::vector<double>& v = row.values;
    ASSERT_EQ(v.size(), 9u);
    DistPtr d = NewDist(row.name == "sb" ? kSB : kSU, v[0], v[1], v[2], v[3]);
    const double x = v[4], pdf = v[5], cdf = v[6], p = v[7], ppf = v[8];
    EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), pdf, 1e-11 * pdf) << row.name << " " << x;
    EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), cdf, 5e-7) << row.name << " " << x;
    EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), 1.0 - cdf, 5e-7) << row.name << " " << x;
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative), ppf, 1e-7 / pdf) << row.name << " " << p;
    EXPECT_NEAR(d->ProbToPoint(1.0 - p, kFunctionUpperTail), ppf, 1e-7 / pdf)
        << row.name << " " << p;
    EXPECT_EQ(d->CalcError(), 0);
  }
}

TEST(JohnsonSBFunctions, EndsAndCentre) {
  DistPtr d = NewDist(kSB, 0.0, 1.0, 0.0, 1.0);
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.5);
  EXPECT_EQ(d->PointToProb(0.5, kFunctionCumulative), 0.5);

  DistPtr e = NewDist(kSB, 2.0, 3.0, 0.7, 0.9);
  struct Case {
    double x;
    int kind;
    double expected;
  };
  const Case cases[] = {{5.5, kFunctionCumulative, 1.0},
                        {5.5, kFunctionUpperTail, 0.0},
                        {5.5, kFunctionDensity, 0.0},
                        {1.0, kFunctionUpperTail, 1.0},
                        {1.0, kFunctionCumulative, 0.0},
                        {1.0, kFunctionDensity, 0.0},
                        {2.0, kFunctionDensity, 0.0},
                        {2.0, kFunctionCumulative, 0.0},
                        {2.0, kFunctionUpperTail, 1.0},
                        {5.0, kFunctionDensity, 0.0},
                        {5.0, kFunctionCumulative, 1.0},
                        {5.0, kFunctionUpperTail, 0.0},
                        {3.0, 7, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(e->PointToProb(c.x, c.kind), c.expected) << c.x << " " << c.kind;
  }
  EXPECT_EQ(e->ProbToPoint(0.0, kFunctionCumulative), 2.0);
  EXPECT_EQ(e->ProbToPoint(1.0, kFunctionCumulative), 5.0);
  EXPECT_EQ(e->ProbToPoint(1.0, kFunctionUpperTail), 2.0);
  EXPECT_EQ(e->ProbToPoint(0.0, kFunctionUpperTail), 5.0);
  EXPECT_EQ(e->ProbToPoint(0.3, 5), 0.0);
  // Far tails stay inside the support; a small delta reaches its ends.
  DistPtr narrow = NewDist(kSB, 2.0, 3.0, 0.0, 0.001);
  EXPECT_EQ(narrow->ProbToPoint(1e-6, kFunctionCumulative), 2.0);
  EXPECT_EQ(narrow->ProbToPoint(1.0 - 1e-6, kFunctionCumulative), 5.0);
  EXPECT_EQ(narrow->CalcError(), 0);
}

TEST(JohnsonSUFunctions, CentreAndOpenEnds) {
  DistPtr d = NewDist(kSU, 0.0, 1.0, 0.0, 1.0);
  EXPECT_EQ(d->PointToProb(0.0, kFunctionCumulative), 0.5);
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
  DistPtr e = NewDist(kSU, 3.0, 2.0, 1.0, 1.5);
  EXPECT_NEAR(e->PointToProb(3.0, kFunctionCumulative), kPhiOne, 5e-7);
  EXPECT_NEAR(e->ProbToPoint(0.5, kFunctionCumulative), 3.0 - 2.0 * std::sinh(1.0 / 1.5), 1e-14);
  EXPECT_EQ(e->ProbToPoint(0.0, kFunctionCumulative), -DBL_MAX);
  EXPECT_EQ(e->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(e->ProbToPoint(1.0, kFunctionUpperTail), -DBL_MAX);
  EXPECT_EQ(e->PointToProb(1.0, 9), 0.0);
  // Far below the centre the transformation keeps its digits: no failed
  // logarithm, and the lower tail is tiny but not negative.
  for (double x : {-1e9, -1e12, -1e200}) {
    const double f = d->PointToProb(x, kFunctionCumulative);
    EXPECT_GE(f, 0.0) << x;
    EXPECT_LT(f, 1e-9) << x;
    EXPECT_GE(d->PointToProb(x, kFunctionDensity), 0.0) << x;
    EXPECT_EQ(d->CalcError(), 0) << x;
  }
  // A tiny delta sends the inverse to the open ends.
  DistPtr heavy = NewDist(kSU, 0.0, 1.0, 0.0, 0.001);
  EXPECT_EQ(heavy->ProbToPoint(0.01, kFunctionCumulative), -DBL_MAX);
  EXPECT_EQ(heavy->ProbToPoint(0.99, kFunctionCumulative), DBL_MAX);
}

TEST(JohnsonFunctions, InadmissibleParametersAreRefused) {
  struct Case {
    int index;
    double lamda, delta;
  };
  const Case cases[] = {{kSB, 0.0, 1.0}, {kSB, 1.0, 0.0}, {kSB, -1.0, 1.0},
                        {kSU, 0.0, 1.0}, {kSU, 1.0, 0.0}, {kSU, 1.0, NAN}};
  for (const Case& c : cases) {
    DistPtr d = NewDist(c.index, 0.0, c.lamda, 0.0, c.delta);
    d->CalcError(77);
    EXPECT_EQ(d->ProbToPoint(0.3, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(0.3, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(0.3, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->CalcError(), 77);
    double out[3] = {5, 5, 5};
    ScriptedRannum gen({0.3, 0.6});
    EXPECT_EQ(d->Variates(out, 3, &gen, 0), 3);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(gen.draws, 0);
    double x[4] = {9, 9, 9, 9};
    double y[4] = {9, 9, 9, 9};
    // The bounded family refuses its graph points with 3, the unbounded with -1.
    EXPECT_EQ(d->PointGenerator(4, x, y, 0.0, 1.0, kFunctionDensity), c.index == kSB ? 3 : -1);
    EXPECT_EQ(x[0], 9.0);
    EXPECT_EQ(d->CalcError(), 77);
  }
}

TEST(JohnsonSBFunctions, GraphPointsClipAndInsertTheEnds) {
  DistPtr d = NewDist(kSB, 1.0, 2.0, 0.3, 0.8);
  const int n = 11;
  double x[n];
  double y[n];
  // The distribution function over a range wider than the support: the
  // lower end is raised to the minimum, the upper end inserted as a point.
  ASSERT_EQ(d->PointGenerator(n, x, y, 0.0, 4.2, kFunctionCumulative), 0);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(y[0], 0.0);
  int ends = 0;
  for (int i = 0; i < n; ++i) {
    if (x[i] == 3.0) {
      ++ends;
      EXPECT_EQ(y[i], 1.0);
    }
    if (i > 0) {
      EXPECT_GT(x[i], x[i - 1]);
    }
    EXPECT_EQ(y[i], d->PointToProb(x[i], kFunctionCumulative)) << x[i];
  }
  EXPECT_EQ(ends, 1);
  // The upper tail: the minimum inserted with 1.0, the range cut at the top.
  ASSERT_EQ(d->PointGenerator(n, x, y, -0.1, 4.0, kFunctionUpperTail), 0);
  EXPECT_EQ(x[n - 1], 3.0);
  EXPECT_EQ(y[n - 1], 0.0);
  ends = 0;
  for (int i = 0; i < n; ++i) {
    if (x[i] <= 1.0) {
      EXPECT_EQ(y[i], 1.0);
    }
    if (x[i] == 1.0) ++ends;
  }
  EXPECT_EQ(ends, 1);
  // The density: both ends clipped, 0 at the ends.
  ASSERT_EQ(d->PointGenerator(n, x, y, -5.0, 9.0, kFunctionDensity), 0);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(x[n - 1], 3.0);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_EQ(y[n - 1], 0.0);
  EXPECT_GT(y[n / 2], 0.0);
  EXPECT_EQ(d->PointGenerator(n, x, y, 0.0, 4.0, 5), -1);
}

TEST(JohnsonFunctions, DisplayLimits) {
  double lo = 0, hi = 0;
  NewDist(kSB, 2.0, 4.0, 0.5, 1.0)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 8.0);
  NewDist(kSB, 2.0, 4.0, 0.5, 4.0)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 2.0);
  EXPECT_EQ(hi, 6.0);
  NewDist(kSU, 1.0, 2.0, 0.5, 0.5)->DisplayLimits(&lo, &hi);
  EXPECT_NEAR(lo, 1.0 - 24.0 * std::exp(1.0), 1e-12);
  EXPECT_NEAR(hi, 1.0 + 24.0 * std::exp(-1.0), 1e-12);
  // Beyond the double range: the open ends, and no failure escapes.
  NewDist(kSU, 0.0, 1.0, 800.0, 1.0)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, -DBL_MAX);
  EXPECT_EQ(hi, 0.0);
  NewDist(kSU, 0.0, 1.0, 1.0, 0.0)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, -DBL_MAX);
}

TEST(JohnsonFunctions, VariatesComeInPolarPairs) {
  // Uniforms 0.75, 0.5 give (u, v) = (0.5, 0); 0.1, 0.1 (s > 1) are drawn
  // again before 0.5, 0.25 give (0, -0.5).
  const double u1 = 0.5, f1 = std::sqrt(-2.0 * std::log(0.25) / 0.25);
  const double v2 = -0.5;
  struct Case {
    int index;
    double xi, lamda, gamma, delta;
  };
  for (const Case& c : {Case{kSB, 1.0, 2.0, 0.4, 0.8}, Case{kSU, 1.0, 2.0, 0.4, 0.8}}) {
    auto transform = [&](double z) {
      const double t = (z - c.gamma) / c.delta;
      return c.index == kSB ? c.xi + c.lamda / (1.0 + std::exp(-t)) : c.xi + c.lamda * std::sinh(t);
    };
    DistPtr d = NewDist(c.index, c.xi, c.lamda, c.gamma, c.delta);
    ScriptedRannum gen({0.75, 0.5, 0.1, 0.1, 0.5, 0.25, 0.75, 0.5});
    double out[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(d->Variates(out, 5, &gen, 4), 1);
    EXPECT_EQ(gen.draws, 8);  // three pairs, one of them drawn twice
    EXPECT_NEAR(out[0], transform(u1 * f1), 1e-13);
    EXPECT_NEAR(out[1], transform(0.0), 1e-13);
    EXPECT_NEAR(out[2], transform(0.0), 1e-13);
    EXPECT_NEAR(out[3], transform(v2 * f1), 1e-13);
    EXPECT_NEAR(out[4], transform(u1 * f1), 1e-13);
    EXPECT_EQ(out[5], 9.0);  // the sixth value is dropped
    // s = 0 fails in the logarithm: every output is 0.
    ScriptedRannum zero({0.5});
    EXPECT_EQ(d->Variates(out, 4, &zero, 0), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], 0.0);
    EXPECT_EQ(d->Variates(out, 0, &gen, 0), 1);
  }
  // A small delta sends the SB values to the ends, not into a failure.
  DistPtr narrow = NewDist(kSB, 0.0, 1.0, 0.0, 0.001);
  RannumPtr gen(CreateRannum(0));
  double out[200];
  ASSERT_EQ(narrow->Variates(out, 200, gen.get(), 2), 1);
  for (double v : out) EXPECT_TRUE(v >= 0.0 && v <= 1.0) << v;
}

TEST(JohnsonFunctions, VariatesFollowTheDistributionFunction) {
  struct Case {
    int index;
    double xi, lamda, gamma, delta;
  };
  const Case cases[] = {{kSB, 0.0, 1.0, 0.5, 1.2},
                        {kSB, -5.0, 10.0, -0.7, 0.4},
                        {kSU, 0.0, 1.0, 0.0, 1.0},
                        {kSU, 5.0, 2.0, -2.0, 0.7}};
  RannumPtr gen(CreateRannum(0));
  int stream = 3;
  for (const Case& c : cases) {
    DistPtr d = NewDist(c.index, c.xi, c.lamda, c.gamma, c.delta);
    std::vector<double> sample(3001);
    ASSERT_EQ(d->Variates(sample.data(), 3001, gen.get(), stream++), 1);
    const double ks = KsDistance(sample, *d);
    EXPECT_GT(KolmogorovPValue(ks, 3001), 0.001) << c.index << " " << c.gamma << " " << ks;
  }
}

// The SU likelihood over many values (several blocks of its pass) against
// scipy's density: each law's points of the reference table repeated, so
// that the sum is that many times the sum of their log densities.
TEST(JohnsonSULikelihood, MatchesReferenceDensities) {
  constexpr int kCopies = 100;
  std::vector<std::vector<double>> laws;
  std::vector<std::vector<double>> points;
  std::vector<double> logDensities;
  for (const DataRow& row : ReadNamedRows("functions.txt")) {
    if (row.name != "su") continue;
    const std::vector<double>& v = row.values;
    const std::vector<double> law(v.begin(), v.begin() + 4);
    if (laws.empty() || laws.back() != law) {
      laws.push_back(law);
      points.emplace_back();
      logDensities.push_back(0.0);
    }
    points.back().push_back(v[4]);
    logDensities.back() += std::log(v[5]);
  }
  ASSERT_GE(laws.size(), 3u);
  for (std::size_t k = 0; k < laws.size(); ++k) {
    std::vector<double> x;
    for (int c = 0; c < kCopies; ++c) x.insert(x.end(), points[k].begin(), points[k].end());
    DocPtr doc = NewDoc(x);
    const double expected = -kCopies * logDensities[k];
    EXPECT_NEAR(JohnsonSUNegativeLogLikelihood(doc.get(), laws[k].data()), expected,
                1e-10 * std::fabs(expected) + 1e-9)
        << "law " << k;
  }
}

// Values more than 1e150 scales from the location, whose squares would
// overflow, among ordinary ones in the same blocks: the likelihood against
// the density's closed form in long double, ln delta - ln lamda - ln(2 pi)
// / 2 - ln(1 + z^2) / 2 - (gamma + delta asinh z)^2 / 2.
TEST(JohnsonSULikelihood, ValuesFarBeyondTheScale) {
  const double law[4] = {0.0, 1e-160, 0.4, 1.3};
  std::vector<double> x;
  long double expected = 0.0L;
  for (int i = 0; i < 700; ++i) {
    const double v = i % 3 == 0 ? 1e-165 * (i + 1) : (i % 2 == 0 ? 1.0 : -1.0) * (0.5 + i);
    x.push_back(v);
    const long double z = static_cast<long double>(v) / 1e-160L;
    const long double a = std::fabs(z);
    // ln(1 + z^2) and asinh z from |z| without overflow.
    const long double logOnePlusSquare =
        a > 1.0L ? 2.0L * std::log(a) + std::log1p(1.0L / (a * a)) : std::log1p(a * a);
    const long double asinh = (z < 0 ? -1.0L : 1.0L) * std::asinh(a);
    const long double w = 0.4L + 1.3L * asinh;
    const long double logTwoPi = std::log(2.0L * 3.14159265358979323846L);
    expected += std::log(1.3L) - std::log(1e-160L) - logTwoPi / 2.0L - logOnePlusSquare / 2.0L -
                w * w / 2.0L;
  }
  DocPtr doc = NewDoc(x);
  const double value = -JohnsonSUNegativeLogLikelihood(doc.get(), law);
  const double reference = static_cast<double>(expected);
  EXPECT_NEAR(value, reference, 1e-12 * std::fabs(reference));
}

// The sum of logarithms taken through a running product (the SU likelihood's
// sum of ln(1 + z^2)): against closed forms, over enough factors that the
// product's exponent is taken out many times, up to factors of 2^996.
TEST(JohnsonLogSum, MatchesClosedForms) {
  // Powers of two: the sum is a whole multiple of ln 2.
  likelihood::LogSum powers;
  long long exponents = 0;
  for (int i = 0; i < 5000; ++i) {
    const int e = (i * 37) % 997;
    powers.Add(i, std::ldexp(1.0, e));
    exponents += e;
  }
  const double ln2 = 0.6931471805599453;
  EXPECT_NEAR(powers.Value(), static_cast<double>(exponents) * ln2, 1e-15 * exponents);
  // 1 + tan^2 t = 1 / cos^2 t: the sum is -2 sum ln cos t.
  likelihood::LogSum secants;
  long double reference = 0.0L;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const long double t = (i + 0.5L) / n * 1.5707963L;
    const double z = static_cast<double>(std::tan(t));
    secants.Add(i, 1.0 + z * z);
    reference += -2.0L * std::log(std::cos(static_cast<long double>(std::atan(z))));
  }
  EXPECT_NEAR(secants.Value(), static_cast<double>(reference), 1e-13 * n);
  likelihood::LogSum none;
  none.Add(0, 1.0);
  EXPECT_EQ(none.Value(), 0.0);
}

}  // namespace
