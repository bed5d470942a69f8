// Moment and likelihood estimates on fixed samples against the closed forms
// and scipy's fits (data/fits.txt, made by data/make_fits.py).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_rayleigh.h"
#include "support.h"

namespace {

const std::vector<DataRow>& Table() {
  static const std::vector<DataRow> rows = ReadNamedRows("fits.txt");
  return rows;
}

std::vector<double> Row(const std::string& name) {
  std::vector<double> v = RowValues(Table(), name);
  EXPECT_FALSE(v.empty()) << "no row " << name;
  return v;
}

enum class Method { Mom, Mle, MomBound, MleBound };

// Fits `family` to the sample `sample` and compares with the row `row`
// (P1, P2; for the bound fits the bound first, then P2), relative tolerance
// `tolerance`.
void ExpectFit(int family, const std::string& sample, Method method, const std::string& row,
               double tolerance) {
  SCOPED_TRACE(row);
  DocPtr doc = NewDoc(Row(sample + ".data"));
  const std::vector<double> expected = Row(row);
  ASSERT_EQ(expected.size(), 2u);
  DistPtr d = NewDist(family);
  switch (method) {
    case Method::Mom:
      d->Mom(doc.get());
      break;
    case Method::Mle:
      d->Mle(doc.get());
      break;
    case Method::MomBound:
      d->MomBound(doc.get(), expected[0]);
      break;
    case Method::MleBound:
      d->MleBound(doc.get(), expected[0]);
      break;
  }
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_NEAR(d->P1(), expected[0], tolerance * std::fabs(expected[0]));
  EXPECT_NEAR(d->P2(), expected[1], tolerance * std::fabs(expected[1]));
}

TEST(Fits, ClosedForms) {
  ExpectFit(kDistNormal, "normal", Method::Mle, "normal.mle", 1e-13);
  ExpectFit(kDistNormal, "normal", Method::Mom, "normal.mle", 1e-13);
  ExpectFit(kDistLaplace, "laplace", Method::Mle, "laplace.mle", 1e-13);
  ExpectFit(kDistLaplace, "laplace", Method::Mom, "laplace.mom", 1e-13);
  ExpectFit(kDistUniform, "uniform", Method::Mle, "uniform.mle", 0.0);
  ExpectFit(kDistUniform, "uniform", Method::Mom, "uniform.mle", 0.0);
  ExpectFit(kDistPareto, "pareto", Method::Mle, "pareto.mle", 1e-13);
  ExpectFit(kDistPareto, "pareto", Method::MleBound, "pareto.mlebound", 1e-13);
  ExpectFit(kDistPareto, "pareto", Method::Mom, "pareto.mom", 1e-13);
  ExpectFit(kDistPareto, "pareto", Method::MomBound, "pareto.mombound", 1e-13);
  ExpectFit(kDistRayleigh, "rayleigh", Method::Mom, "rayleigh.mom", 1e-13);
  ExpectFit(kDistRayleigh, "rayleigh", Method::MomBound, "rayleigh.mombound", 1e-13);
  ExpectFit(kDistRayleigh, "rayleigh", Method::MleBound, "rayleigh.mlebound", 1e-13);
}

double RayleighLogLikelihood(const std::vector<double>& x, double m, double sigma) {
  double sum = 0.0;
  for (double v : x) {
    const double h = v - m;
    sum += std::log(h / (sigma * sigma)) - h * h / (2.0 * sigma * sigma);
  }
  return sum;
}

// Exposes the likelihood equation of the lower end.
class RayleighProbe : public DistRayleigh {
 public:
  double Equation(tallyDoc* doc, double m) { return RayleighFunction1(doc, nullptr, m); }
};

// The lower end is the root of the likelihood equation, found to the fit
// accuracy; the log-likelihood then lies within a hair of scipy's maximum.
// The samples: 100 values; 10 values whose maximum lies above Dubey's
// estimate of the lower end; 50 values on a scale of 1e-4; 8 values whose
// smallest lies far below the rest (Dubey's estimate is that value).
TEST(Fits, RayleighLikelihood) {
  for (const char* sample : {"rayleigh", "rayleigh10", "rayleighsmall", "rayleighoutlier"}) {
    SCOPED_TRACE(sample);
    const std::vector<double> x = Row(std::string(sample) + ".data");
    const std::vector<double> mle = Row(std::string(sample) + ".mle");
    const double loglik = Row(std::string(sample) + ".loglik").at(0);
    ASSERT_EQ(mle.size(), 2u);
    double lo = x[0];
    double hi = x[0];
    for (double v : x) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    const double range = hi - lo;
    for (double accuracy : {0.0, 1e-12}) {
      SCOPED_TRACE(accuracy > 0 ? "fit accuracy 1e-12" : "default fit accuracy");
      DocPtr doc = NewDoc(x);
      doc->FitAccuracy(accuracy);
      DistPtr d = NewDist(kDistRayleigh);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
      // The default accuracy 0.0003 is relative to the scale of the data;
      // the root finder's own relative precision (6e-8) limits the other.
      const double tolerance = accuracy > 0 ? 1e-7 * range : 3e-4 * mle[1];
      EXPECT_NEAR(d->P1(), mle[0], tolerance);
      EXPECT_NEAR(d->P2(), mle[1], tolerance);
      EXPECT_LT(d->P1(), lo);
      EXPECT_NEAR(RayleighLogLikelihood(x, d->P1(), d->P2()), loglik, accuracy > 0 ? 1e-9 : 1e-6);
    }
  }
}

// The small sample was chosen so that the likelihood still rises at Dubey's
// estimate of the lower end: the maximum lies above it.
TEST(Fits, RayleighMaximumAboveDubeysEstimate) {
  DocPtr doc = NewDoc(Row("rayleigh10.data"));
  RayleighProbe probe;
  const double dubey = doc->DubeyMin();
  EXPECT_LT(probe.Equation(doc.get(), dubey), 0.0);
  EXPECT_GT(Row("rayleigh10.mle").at(0), dubey);
}

}  // namespace
