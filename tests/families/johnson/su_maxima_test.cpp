// The Johnson SU likelihood fit on samples of a known SU member whose four
// percentiles point to a bounded law: where the likelihood has a finite
// maximum the fit reaches it (against scipy's maximum, make_references.py,
// su_maxima.txt); where it rises towards the lognormal limit the fit ends
// with its refusal and no parameters, or gives an admissible law.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

// The SU log-likelihood written out from the density, every value counted:
// delta / (sqrt(2 pi) lamda sqrt(1 + y^2)) exp(-z^2 / 2), y = (x - xi) /
// lamda, z = gamma + delta asinh(y).
double SULogLik(const std::vector<double>& x, const double* p) {
  double sum = 0.0;
  for (double v : x) {
    const double y = (v - p[0]) / p[1];
    const double z = p[2] + p[3] * std::asinh(y);
    sum += std::log(p[3]) - 0.5 * std::log(2.0 * M_PI) - std::log(p[1]) -
           0.5 * std::log1p(y * y) - z * z / 2.0;
  }
  return sum;
}

TEST(JohnsonSUMaxima, FitsWithoutAPercentileStartReachTheMaximum) {
  const std::vector<DataRow> samples = ReadNamedRows("su_maxima_samples.txt");
  const std::vector<DataRow> rows = ReadNamedRows("su_maxima.txt");
  ASSERT_EQ(rows.size(), 4u);
  for (const DataRow& row : rows) {
    const std::vector<double> x = RowValues(samples, row.name);
    ASSERT_EQ(x.size(), 60u) << row.name;
    const bool interior = row.values[0] == 1.0;
    const double reference = row.values[1];
    for (double accuracy : {0.0, 1e-10}) {
      DocPtr doc = NewDoc(x);
      if (accuracy > 0.0) doc->FitAccuracy(accuracy);
      DistPtr d(CreateDistribution(kSU));
      d->Mle(doc.get());
      const std::string what = row.name + (accuracy > 0.0 ? " fine" : " default");
      const double p[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
      if (!interior) {
        if (!d->EstimateDone()) {
          EXPECT_EQ(d->CalcError(), 295) << what;
          for (double v : p) EXPECT_EQ(v, 0.0) << what;
          continue;
        }
        for (double v : p) EXPECT_TRUE(std::isfinite(v)) << what;
        EXPECT_GT(p[1], 0.0) << what;
        EXPECT_GT(p[3], 0.0) << what;
        continue;
      }
      ASSERT_TRUE(d->EstimateDone()) << what << " error " << d->CalcError();
      EXPECT_GE(SULogLik(x, p), reference - 1e-6 * std::fabs(reference))
          << what << " short by " << reference - SULogLik(x, p);
      EXPECT_NEAR(p[0], row.values[2], 1e-3 * row.values[3]) << what;
      EXPECT_NEAR(p[1], row.values[3], 1e-3 * row.values[3]) << what;
    }
  }
}

}  // namespace
