// The estimators of the Johnson SB and SU families.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

std::vector<double> Range(int from, int to, double (*f)(double)) {
  std::vector<double> v;
  for (int k = from; k <= to; ++k) v.push_back(f(static_cast<double>(k)));
  return v;
}

// Repeats: count copies of each value.
std::vector<double> Repeated(const std::vector<std::pair<double, int>>& blocks) {
  std::vector<double> v;
  for (const auto& [value, count] : blocks)
    v.insert(v.end(), static_cast<std::size_t>(count), value);
  return v;
}

struct Outcome {
  bool done;
  int error;
  double p[4];
};

Outcome Fit(int index, const std::vector<double>& data, char method, double bound = 0.0) {
  DocPtr doc = NewDoc(data);
  DistPtr d(CreateDistribution(index));
  switch (method) {
    case 'm':
      d->Mom(doc.get());
      break;
    case 'M':
      d->MomBound(doc.get(), bound);
      break;
    case 'l':
      d->Mle(doc.get());
      break;
    default:
      d->MleBound(doc.get(), bound);
      break;
  }
  return {d->EstimateDone(), d->CalcError(), {d->P1(), d->P2(), d->P3(), d->P4()}};
}

// The start of a likelihood fit: the first progress report, left in the
// parameters when the fit is cancelled before it begins.
Outcome CancelledStart(int index, const std::vector<double>& data) {
  DocPtr doc = NewDoc(data);
  DistPtr d(CreateDistribution(index));
  d->UserCancel(true);
  d->Mle(doc.get());
  return {d->EstimateDone(), d->CalcError(), {d->P1(), d->P2(), d->P3(), d->P4()}};
}

double Cube(double k) { return k * k * k; }
double Same(double k) { return k; }

// Samples drawn from known members; the reference is scipy's maximum
// likelihood fit started from the true parameters. The fits must reach its
// log-likelihood, up to the convergence tolerance of the simplex (a relative
// 3e-5 of the objective, well below 0.1 here).
TEST(JohnsonFits, SamplesReachTheReferenceLikelihood) {
  const std::vector<DataRow> samples = ReadNamedRows("samples.txt");
  for (const DataRow& ref : ReadNamedRows("fits.txt")) {
    const std::vector<double>& v = ref.values;
    ASSERT_EQ(v.size(), 10u);
    const int index = ref.name.rfind("sb", 0) == 0 ? kSB : kSU;
    DocPtr doc = NewDoc(RowValues(samples, ref.name));
    ASSERT_EQ(doc->Size(), 600) << ref.name;

    // The likelihood itself against scipy's at the true parameters.
    DistPtr truth = NewDist(index, v[0], v[1], v[2], v[3]);
    EXPECT_NEAR(LogLikelihood(*truth, doc.get()), v[4], 1e-9 * std::fabs(v[4])) << ref.name;

    DistPtr mle(CreateDistribution(index));
    mle->Mle(doc.get());
    ASSERT_TRUE(mle->EstimateDone()) << ref.name << " " << mle->CalcError();
    const double ours = LogLikelihood(*mle, doc.get());
    EXPECT_GE(ours, v[9] - 0.1) << ref.name;
    EXPECT_GE(ours, v[4]) << ref.name;

    // The moment fit: inside the family's region of (skewness^2, kurtosis)
    // it has the four moments of the data; elsewhere it may keep its start,
    // but its skewness always has the data's sign.
    DistPtr mom(CreateDistribution(index));
    mom->Mom(doc.get());
    ASSERT_TRUE(mom->EstimateDone()) << ref.name << " " << mom->CalcError();
    double mean, sd, skew, kurt;
    ASSERT_EQ(mom->CalculateMoments(&mean, &sd, &skew, &kurt), 1) << ref.name;
    const double dataSkew = doc->InputSkewness();
    const double beta1 = dataSkew * dataSkew;
    const double beta2 = doc->InputKurtosis() + 3.0;
    const double line = SBProbe(0, 1, 0, 1).Beta1ToBeta2(beta1);
    const bool inside = index == kSB ? beta2 < line && beta2 > beta1 + 1.0 : beta2 > line;
    EXPECT_EQ(skew > 0.0, dataSkew > 0.0) << ref.name;
    if (inside) {
      EXPECT_NEAR(mean, doc->InputMean(), 1e-9 * doc->InputStandardDeviation()) << ref.name;
      EXPECT_NEAR(sd, doc->InputStandardDeviation(), 1e-9 * sd) << ref.name;
      EXPECT_NEAR(skew, dataSkew, 1e-3) << ref.name;
      EXPECT_NEAR(kurt, doc->InputKurtosis(), 1e-3 * (1.0 + std::fabs(kurt))) << ref.name;
    }
  }
}

// The percentile start on the data 1, 2, ..., 20: every value inside the
// ends, gamma 0 by symmetry.
TEST(JohnsonFits, PercentileStartOfAnEvenSpread) {
  const Outcome sb = CancelledStart(kSB, Range(1, 20, Same));
  EXPECT_EQ(sb.error, 232);
  EXPECT_FALSE(sb.done);
  EXPECT_NEAR(sb.p[0], -0.2275, 1e-4);
  EXPECT_NEAR(sb.p[1], 21.455, 1e-3);
  EXPECT_NEAR(sb.p[2], 0.0, 1e-12);
  EXPECT_NEAR(sb.p[3], 0.70146, 1e-5);
  // Its percentiles point to a bounded law: the SU estimators refuse.
  for (char method : {'m', 'l'}) {
    const Outcome su = Fit(kSU, Range(1, 20, Same), method);
    EXPECT_EQ(su.error, method == 'm' ? 296 : 295);
    EXPECT_FALSE(su.done);
    for (double p : su.p) EXPECT_EQ(p, 0.0);
  }
  // The SB fits succeed.
  EXPECT_TRUE(Fit(kSB, Range(1, 20, Same), 'm').done);
  EXPECT_TRUE(Fit(kSB, Range(1, 20, Same), 'l').done);
}

// The cubes of -10 to 10: long tails, no skewness at all.
TEST(JohnsonFits, LongTailedSymmetricData) {
  const std::vector<double> cubes = Range(-10, 10, Cube);
  for (char method : {'m', 'l'}) {
    const Outcome sb = Fit(kSB, cubes, method);
    EXPECT_EQ(sb.error, method == 'm' ? 299 : 302);
    for (double p : sb.p) EXPECT_EQ(p, 0.0);
  }
  const Outcome start = CancelledStart(kSU, cubes);
  EXPECT_NEAR(start.p[0], 0.0, 1e-9);
  EXPECT_NEAR(start.p[1], 44.58, 1e-2);
  EXPECT_NEAR(start.p[2], 0.0, 1e-12);
  // Skewness exactly 0: the moment fit starts and stays at gamma 0.
  const Outcome mom = Fit(kSU, cubes, 'm');
  ASSERT_TRUE(mom.done) << mom.error;
  EXPECT_NEAR(mom.p[0], 0.0, 1e-6 * mom.p[1]);
  EXPECT_NEAR(mom.p[2], 0.0, 1e-6);
  const Outcome mle = Fit(kSU, cubes, 'l');
  EXPECT_TRUE(mle.done) << mle.error;
}

// Repeated values that fill the span between two percentiles, integer data
// with many ties, constant data and samples too small for the percentiles
// end cleanly with the estimator's message and no parameters.
TEST(JohnsonFits, TiedAndSmallSamplesAreRefused) {
  struct Case {
    const char* name;
    std::vector<double> data;
    int sbMom, sbMle, suMom, suMle;
  };
  std::vector<double> counts;  // counts 0 to 3, most of them 1
  for (int i = 0; i < 200; ++i)
    counts.push_back(i % 10 == 0 ? 0.0 : i % 10 < 8 ? 1.0 : i % 10 == 8 ? 2.0 : 3.0);
  const Case cases[] = {
      // 40 % at the median, the rest split evenly: p = 0.
      {"median", Repeated({{1, 12}, {2, 12}, {5, 32}, {8, 12}, {9, 12}}), 308, 307, 296, 295},
      // Four percentiles equally spaced: m = q = p.
      {"even", Repeated({{1, 10}, {2, 40}, {3, 40}, {4, 10}}), 308, 307, 296, 295},
      {"counts", counts, 308, 307, 296, 295},
      {"constant", Repeated({{4.5, 30}}), 308, 307, 296, 295},
      {"seven", {1, 2, 4, 8, 16, 32, 64}, 299, 302, 296, 295},
  };
  for (const Case& c : cases) {
    const int expected[4] = {c.sbMom, c.sbMle, c.suMom, c.suMle};
    int k = 0;
    for (int index : {kSB, kSU}) {
      for (char method : {'m', 'l'}) {
        const Outcome o = Fit(index, c.data, method);
        EXPECT_FALSE(o.done) << c.name;
        EXPECT_EQ(o.error, expected[k]) << c.name << " " << index << method;
        for (double p : o.p) EXPECT_EQ(p, 0.0) << c.name;
        ++k;
      }
    }
  }
  // The bounded SB fits refuse the same data with the same messages.
  EXPECT_EQ(Fit(kSB, cases[0].data, 'M', 0.0).error, 308);
  EXPECT_EQ(Fit(kSB, cases[0].data, 'B', 0.0).error, 307);
}

// Counts with many ties (Poisson frequencies of 300 values) and data on five
// values: each fit either succeeds with an admissible law that has the data
// inside its support (the likelihood fits) or ends with one of its own
// messages.
TEST(JohnsonFits, IntegerDataFitOrFailCleanly) {
  std::vector<std::vector<double>> samples;
  for (double mu : {0.7, 2.0, 4.0, 9.0, 30.0}) {
    std::vector<double> data;
    double p = std::exp(-mu);
    for (int k = 0; k < 200 && data.size() < 300; ++k) {
      data.insert(data.end(), static_cast<std::size_t>(std::lround(300 * p)), k);
      p *= mu / (k + 1);
    }
    samples.push_back(data);
  }
  samples.push_back(Repeated({{1, 15}, {2, 15}, {5, 20}, {8, 15}, {9, 15}}));
  const std::vector<int> sbIds = {307, 308, 299, 302, 310, 311, 300, 301};
  const std::vector<int> suIds = {295, 296, 292, 293};
  for (std::size_t s = 0; s < samples.size(); ++s) {
    DocPtr doc = NewDoc(samples[s]);
    for (int index : {kSB, kSU}) {
      for (char method : {'m', 'l'}) {
        DistPtr d(CreateDistribution(index));
        if (method == 'm') {
          d->Mom(doc.get());
        } else {
          d->Mle(doc.get());
        }
        if (!d->EstimateDone()) {
          const std::vector<int>& own = index == kSB ? sbIds : suIds;
          EXPECT_NE(std::find(own.begin(), own.end(), d->CalcError()), own.end())
              << s << " " << index << method << " " << d->CalcError();
          continue;
        }
        for (double v : {d->P1(), d->P2(), d->P3(), d->P4()}) EXPECT_TRUE(std::isfinite(v)) << s;
        EXPECT_GT(d->P2(), 0.0) << s;
        EXPECT_GT(d->P4(), 0.0) << s;
        if (method == 'l') {
          EXPECT_LT(-LogLikelihood(*d, doc.get()), DBL_MAX) << s << " " << index;
        }
      }
    }
  }
}

TEST(JohnsonFits, FixedLowerBound) {
  const std::vector<DataRow> samples = ReadNamedRows("samples.txt");
  const std::vector<double> data = RowValues(samples, "sb_c");  // minimum 100 in truth
  DocPtr doc = NewDoc(data);
  const double minimum = doc->InputMinimum();

  // Above the data minimum: refused, nothing stored.
  const Outcome mom = Fit(kSB, data, 'M', minimum + 0.01);
  EXPECT_EQ(mom.error, 201);
  const Outcome mle = Fit(kSB, data, 'B', minimum + 0.01);
  EXPECT_EQ(mle.error, 255);
  for (double p : mom.p) EXPECT_EQ(p, 0.0);
  for (double p : mle.p) EXPECT_EQ(p, 0.0);

  // At the true minimum the bounded likelihood fit keeps it exactly and
  // reaches at least the likelihood of the true law.
  DistPtr fit(CreateDistribution(kSB));
  fit->MleBound(doc.get(), 100.0);
  ASSERT_TRUE(fit->EstimateDone()) << fit->CalcError();
  EXPECT_EQ(fit->P1(), 100.0);
  DistPtr truth = NewDist(kSB, 100.0, 5.0, 1.5, 0.9);
  EXPECT_GE(LogLikelihood(*fit, doc.get()), LogLikelihood(*truth, doc.get()));
  DistPtr moments(CreateDistribution(kSB));
  moments->MomBound(doc.get(), 100.0);
  ASSERT_TRUE(moments->EstimateDone()) << moments->CalcError();
  EXPECT_EQ(moments->P1(), 100.0);
  double mean, sd, skew, kurt;
  ASSERT_EQ(moments->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_NEAR(mean, doc->InputMean(), 1e-9);
  EXPECT_NEAR(skew, doc->InputSkewness(), 1e-3);

  // A bound equal to the data minimum is accepted.
  EXPECT_TRUE(Fit(kSB, data, 'M', minimum).done);
  const Outcome atMinimum = Fit(kSB, data, 'B', minimum);
  EXPECT_TRUE(atMinimum.done) << atMinimum.error;
  EXPECT_EQ(atMinimum.p[0], minimum);

  // The unbounded family refuses every bound.
  for (char method : {'M', 'B'}) {
    const Outcome su = Fit(kSU, data, method, 0.0);
    EXPECT_EQ(su.error, 251);
    EXPECT_FALSE(su.done);
    for (double p : su.p) EXPECT_EQ(p, 0.0);
  }
}

// The percentile ends of this sample leave values outside them, where the
// likelihood is 0: the likelihood fit starts from ends beyond the extremes.
TEST(JohnsonFits, LikelihoodStartCoversTheData) {
  const std::vector<double> data = RowValues(ReadNamedRows("samples.txt"), "sb_c");
  const Outcome start = CancelledStart(kSB, data);
  const double low = *std::min_element(data.begin(), data.end());
  const double high = *std::max_element(data.begin(), data.end());
  EXPECT_LT(start.p[0], low);
  EXPECT_GT(start.p[0] + start.p[1], high);
  DistPtr d = NewDist(kSB, start.p[0], start.p[1], start.p[2], start.p[3]);
  DocPtr doc = NewDoc(data);
  EXPECT_TRUE(std::isfinite(LogLikelihood(*d, doc.get())));
}

// The progress callback cancels the fit after its third report.
Distribution* g_cancelTarget = nullptr;
int g_reports = 0;
std::string g_lastReport;
void CancelAfterThree(char* text) {
  if (text == nullptr) return;
  g_lastReport = text;
  if (++g_reports == 3) g_cancelTarget->UserCancel(true);
}

TEST(JohnsonFits, CancelKeepsTheLastReportedPoint) {
  const std::vector<DataRow> samples = ReadNamedRows("samples.txt");
  for (const char* name : {"sb_a", "su_b"}) {
    DocPtr doc = NewDoc(RowValues(samples, name));
    DistPtr d(CreateDistribution(name[1] == 'b' ? kSB : kSU));
    g_cancelTarget = d.get();
    g_reports = 0;
    d->GetStatus(&CancelAfterThree);
    d->Mle(doc.get());
    EXPECT_EQ(d->CalcError(), 232) << name;
    EXPECT_FALSE(d->EstimateDone());
    EXPECT_EQ(g_reports, 3);
    // The parameters are the point of the last report.
    char text[131];
    d->FullName(text, 130, 3);
    EXPECT_EQ(g_lastReport, text);
    EXPECT_GT(d->P2(), 0.0);
    const std::vector<std::string> log = LogMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "GENERAL: user cancelled the calculation");
  }
}

// Data far from 0 at a small spread: the simplex steps of the location do not
// depend on its distance from 0.
TEST(JohnsonFits, OffsetDataFitLikeCentredData) {
  const std::vector<DataRow> samples = ReadNamedRows("samples.txt");
  for (const char* name : {"sb_a", "su_a"}) {
    const std::vector<double> base = RowValues(samples, name);
    std::vector<double> shifted;
    for (double x : base) shifted.push_back(1e4 + x);
    const int index = name[1] == 'b' ? kSB : kSU;
    DocPtr a = NewDoc(base);
    DocPtr b = NewDoc(shifted);
    DistPtr fa(CreateDistribution(index));
    DistPtr fb(CreateDistribution(index));
    fa->Mle(a.get());
    fb->Mle(b.get());
    ASSERT_TRUE(fa->EstimateDone() && fb->EstimateDone()) << name;
    EXPECT_NEAR(LogLikelihood(*fb, b.get()), LogLikelihood(*fa, a.get()), 0.1) << name;
  }
}

}  // namespace
