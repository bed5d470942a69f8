// The log-logistic fit of a symmetric sample (the committed normal sample
// with each value negated beside it), whose likelihood at the logistic law
// (the family's limit as its minimum runs away) is flat in 1 / shape to the
// last digits and curves upwards there, while an interior maximum lies far
// above it: the fit reaches that maximum (data/mirrored_maximum.txt, made
// by data/make_mirrored_maximum.py with scipy) within 1e-9 relative, at the
// default and at a fine fit accuracy, rather than ending next to the
// logistic law some 95 log-likelihood units below it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "distributions/distribution.h"
#include "support.h"

namespace {

std::vector<double> MirroredNormalSample() {
  std::vector<double> data;
  for (double x : Sample("normal")) {
    data.push_back(x);
    data.push_back(-x);
  }
  return data;
}

}  // namespace

TEST(MirroredSample, LogLogisticFitReachesTheInteriorMaximumAboveTheLogisticLaw) {
  const std::vector<Maximum> rows = ReadMaxima("mirrored_maximum.txt");
  ASSERT_EQ(rows.size(), 1u);
  const Maximum& reference = rows[0];
  ASSERT_EQ(reference.kind, "max");
  const int index = FamilyIndex(reference.family);
  ASSERT_GE(index, 0) << reference.family;
  const std::vector<double> data = MirroredNormalSample();
  for (double accuracy : {0.0, 1e-10}) {
    SCOPED_TRACE(accuracy);
    const DistPtr dist = FitLikelihood(index, data, accuracy);
    ASSERT_TRUE(dist);
    ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
    const double loglik = LogLikelihood(index, {dist->P1(), dist->P2(), dist->P3(), 0.0}, data);
    EXPECT_GE(loglik, reference.loglik - 1e-9 * std::fabs(reference.loglik))
        << "short of the maximum by " << reference.loglik - loglik << " (shape " << dist->P2()
        << ", minimum " << dist->P1() << ")";
  }
}
