// The Johnson SB likelihood fits reach the maximum of their own likelihood:
// a sample of a known member (n = 500) and right-skewed samples, against
// maxima profiled over the ends by scipy (make_references.py,
// sb_maxima.txt). Where the likelihood has no maximum (it rises towards the
// lognormal limit) the fit ends cleanly or gives an admissible law.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

// The SB log-likelihood written out from the density, every value counted:
// delta / (sqrt(2 pi) lamda y (1 - y)) exp(-z^2 / 2), y = (x - xi) / lamda,
// z = gamma + delta ln(y / (1 - y)); -infinity for a value outside (xi,
// xi + lamda).
double SBLogLik(const std::vector<double>& x, const double* p) {
  double sum = 0.0;
  for (double v : x) {
    const double y = (v - p[0]) / p[1];
    if (!(y > 0.0) || !(y < 1.0)) return -INFINITY;
    const double z = p[2] + p[3] * std::log(y / (1.0 - y));
    sum += std::log(p[3]) - 0.5 * std::log(2.0 * M_PI) - std::log(p[1]) - std::log(y) -
           std::log1p(-y) - z * z / 2.0;
  }
  return sum;
}

TEST(JohnsonSBMaxima, FitsReachTheMaximum) {
  const std::vector<DataRow> samples = ReadNamedRows("sb_maxima_samples.txt");
  const std::vector<DataRow> rows = ReadNamedRows("sb_maxima.txt");
  ASSERT_EQ(rows.size(), 8u);
  for (const DataRow& row : rows) {
    const std::vector<double> x = RowValues(samples, row.name);
    ASSERT_FALSE(x.empty()) << row.name;
    const bool bounded = row.values[0] == 1.0;
    const bool interior = row.values[1] == 1.0;
    const double reference = row.values[2];
    DocPtr doc = NewDoc(x);
    DistPtr d(CreateDistribution(kSB));
    if (bounded) {
      d->MleBound(doc.get(), row.values[3]);
    } else {
      d->Mle(doc.get());
    }
    const std::string what = row.name + (bounded ? " bounded" : " free");
    const double p[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
    if (!interior) {
      if (!d->EstimateDone()) {
        EXPECT_NE(d->CalcError(), 0) << what;
        continue;
      }
      for (double v : p) EXPECT_TRUE(std::isfinite(v)) << what;
      EXPECT_GT(p[1], 0.0) << what;
      EXPECT_GT(p[3], 0.0) << what;
      EXPECT_GT(SBLogLik(x, p), -INFINITY) << what;
      continue;
    }
    ASSERT_TRUE(d->EstimateDone()) << what << " error " << d->CalcError();
    if (bounded) {
      EXPECT_EQ(p[0], row.values[3]) << what;
    }
    EXPECT_GE(SBLogLik(x, p), reference - 1e-6 * std::fabs(reference))
        << what << " short by " << reference - SBLogLik(x, p);
  }
}

// With the minimum held at the smallest value the density there is 0: the
// fit is that of the values above it, however many values lie on it (one,
// or five more), and it leaves its start.
TEST(JohnsonSBMaxima, ValuesOnAMinimumHeldAtTheSmallestDoNotCount) {
  const std::vector<DataRow> samples = ReadNamedRows("sb_maxima_samples.txt");
  const std::vector<double> x = RowValues(samples, "sb_member");
  ASSERT_FALSE(x.empty());
  const double bound = *std::min_element(x.begin(), x.end());
  std::vector<double> above;
  for (double v : x) {
    if (v > bound) above.push_back(v);
  }
  std::vector<double> more = x;
  more.insert(more.end(), 5, bound);
  double loglik[2] = {0.0, 0.0};
  double lamda[2] = {0.0, 0.0};
  int k = 0;
  const std::vector<double>* const fitted[] = {&x, &more};
  for (const std::vector<double>* data : fitted) {
    DocPtr doc = NewDoc(*data);
    DistPtr d(CreateDistribution(kSB));
    d->MleBound(doc.get(), bound);
    ASSERT_TRUE(d->EstimateDone()) << "error " << d->CalcError();
    const double p[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
    EXPECT_EQ(p[0], bound);
    loglik[k] = SBLogLik(above, p);
    lamda[k] = p[1];
    ++k;
  }
  ASSERT_TRUE(std::isfinite(loglik[0]));
  EXPECT_NEAR(loglik[1], loglik[0], 1e-7 * std::fabs(loglik[0]));
  EXPECT_NEAR(lamda[1], lamda[0], 1e-3 * lamda[0]);
  // The maximum lies inside: the values above the minimum span less than the
  // fitted law, and no end sits on the data.
  EXPECT_GT(bound + lamda[0], above.back());
}

}  // namespace
