// The likelihood equations of the inverse Weibull and lognormal fits answer
// as their formulas while a fit is in progress (where they work from the
// points read once, the logarithms kept at recent locations or their latest
// values), and a refit after the document changed reads the document afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "distributions/continuous/dist_inverseweibull.h"
#include "distributions/continuous/dist_lognormal.h"
#include "support.h"

namespace {

class InverseWeibullProbe : public DistInverseWeibull {
 public:
  using DistInverseWeibull::FitEquations;
};

// The threshold equation on the document of the fit in progress.
class LognormalProbe : public DistLognormal {
 public:
  void Mle(tallyDoc* doc) {
    doc_ = doc;
    DistLognormal::Mle(doc);
  }
  double LognormalFunc1(double g) { return LognormalThresholdEquation(doc_, g); }

 private:
  tallyDoc* doc_ = nullptr;
};

// The status callback runs `g_check` inside the fit, after each report has
// stored the current iterate in the parameters.
std::function<void()> g_check;
int g_checks = 0;
void CheckInsideFit(char*) {
  if (g_check) g_check();
  ++g_checks;
}

// The formulas, summed here in long double from the definitions over the
// distances t = x - g > 0. Each comes with the size of its terms, the scale
// of its rounding.
struct Value {
  double value;
  double scale;
};

// The derivative of the inverse Weibull log-likelihood in the shape a, the
// rate at its optimum: n/a - sum ln t - n sum t^-a ln(1/t) / sum t^-a.
Value ShapeEquation(const std::vector<double>& x, double g, double a) {
  long double n = 0, logs = 0, weights = 0, weighted = 0;
  for (double v : x) {
    if (!(v > g)) continue;
    const long double t = (long double)v - g;
    const long double w = std::pow(t, -(long double)a);
    ++n;
    logs += std::log(t);
    weights += w;
    weighted += w * -std::log(t);
  }
  const long double third = n * weighted / weights;
  return {static_cast<double>(n / a - logs - third),
          static_cast<double>(n / a + std::fabs(logs) + std::fabs(third))};
}

// Its derivative in the location g: (a + 1) sum 1/t - a n sum t^-(a+1) /
// sum t^-a.
Value LocationEquation(const std::vector<double>& x, double g, double a) {
  long double n = 0, inverses = 0, weights = 0, weighted = 0;
  for (double v : x) {
    if (!(v > g)) continue;
    const long double t = (long double)v - g;
    const long double w = std::pow(t, -(long double)a);
    ++n;
    inverses += 1 / t;
    weights += w;
    weighted += w / t;
  }
  const long double first = (a + 1) * inverses;
  const long double second = a * n * weighted / weights;
  return {static_cast<double>(first - second), static_cast<double>(first + second)};
}

// The derivative of the lognormal log-likelihood in the threshold g, mu and
// sigma at their optimum: sum 1/t + sum (ln t - m) / t / v, m and v the mean
// and variance (divisor n) of ln t.
Value ThresholdEquation(const std::vector<double>& x, double g) {
  long double n = 0, logs = 0, squares = 0;
  for (double v : x) {
    const long double l = std::log((long double)v - g);
    ++n;
    logs += l;
    squares += l * l;
  }
  const long double m = logs / n;
  const long double variance = squares / n - m * m;
  long double inverses = 0, centred = 0;
  for (double v : x) {
    const long double t = (long double)v - g;
    inverses += 1 / t;
    centred += (std::log(t) - m) / t;
  }
  return {static_cast<double>(inverses + centred / variance),
          static_cast<double>(inverses + std::fabs(centred / variance))};
}

void ExpectClose(double got, const Value& want) {
  EXPECT_NEAR(got, want.value, 1e-10 * want.scale);
}

// At each report the shape equation is checked at the location just fitted
// (whose logarithms are kept) for shapes other than the root, and the
// location equation below the data.
TEST(InsideFit, InverseWeibullEquationsAnswerAsTheirFormulas) {
  const std::vector<double> x = ReadNumbers("invweibull_sample.txt");
  const double lo = *std::min_element(x.begin(), x.end());
  const double hi = *std::max_element(x.begin(), x.end());
  for (bool bounded : {false, true}) {
    SCOPED_TRACE(bounded ? "MleBound" : "Mle");
    DocPtr doc = NewDoc(x);
    InverseWeibullProbe probe;
    // The fit's equations over the document, asked at each report as the
    // fit's steps ask them: at the location just fitted (whose logarithms
    // are then kept), then below the data elsewhere.
    InverseWeibullProbe::FitEquations equations(doc.get());
    g_checks = 0;
    g_check = [&] {
      const double g = probe.P1();
      const double a = probe.P2();
      for (double shape : {0.5 * a, 0.9 * a, 2.0 * a}) {
        ExpectClose(equations.Shape(g, shape), ShapeEquation(x, g, shape));
      }
      for (double at : {lo - 0.2 * (hi - lo), lo - 2.0 * (hi - lo)}) {
        ExpectClose(equations.Location(at, a), LocationEquation(x, at, a));
      }
      // The shape equation again at the fitted location, after the location
      // equation has passed over the points elsewhere.
      ExpectClose(equations.Shape(g, 1.5 * a), ShapeEquation(x, g, 1.5 * a));
      EXPECT_EQ(equations.Location(lo + 0.01 * (hi - lo), a), DBL_MAX);
    };
    probe.GetStatus(&CheckInsideFit);
    if (bounded) {
      // The bounded fit reports nothing; its single shape step is checked
      // afterwards instead.
      probe.MleBound(doc.get(), lo - 0.5);
      g_check = nullptr;
      ASSERT_TRUE(probe.EstimateDone()) << probe.CalcError();
      EXPECT_EQ(probe.P1(), lo - 0.5);
      for (double shape : {0.5 * probe.P2(), 2.0 * probe.P2()}) {
        ExpectClose(equations.Shape(lo - 0.5, shape), ShapeEquation(x, lo - 0.5, shape));
      }
      continue;
    }
    probe.Mle(doc.get());
    g_check = nullptr;
    ASSERT_TRUE(probe.EstimateDone()) << probe.CalcError();
    EXPECT_GE(g_checks, 2);
  }
}

TEST(InsideFit, LognormalThresholdEquationAnswersAsItsFormula) {
  const std::vector<double> x = ReadNumbers("lognormal_sample.txt");
  const double lo = *std::min_element(x.begin(), x.end());
  const double hi = *std::max_element(x.begin(), x.end());
  DocPtr doc = NewDoc(x);
  LognormalProbe probe;
  g_checks = 0;
  g_check = [&] {
    for (double at : {lo - 0.01 * (hi - lo), lo - (hi - lo), lo - 30 * (hi - lo)}) {
      // Twice: the answer does not change.
      ExpectClose(probe.LognormalFunc1(at), ThresholdEquation(x, at));
      ExpectClose(probe.LognormalFunc1(at), ThresholdEquation(x, at));
    }
    EXPECT_EQ(probe.LognormalFunc1(lo + 0.01), DBL_MAX);
  };
  probe.GetStatus(&CheckInsideFit);
  probe.Mle(doc.get());
  g_check = nullptr;
  ASSERT_TRUE(probe.EstimateDone()) << probe.CalcError();
  EXPECT_GE(g_checks, 1);
}

struct Fit {
  int error;
  double p[3];
};

Fit FitOnce(Distribution& d, tallyDoc* doc, bool bounded, double bound) {
  if (bounded) {
    d.MleBound(doc, bound);
  } else {
    d.Mle(doc);
  }
  return {d.CalcError(), {d.P1(), d.P2(), d.P3()}};
}

void ExpectSame(const Fit& a, const Fit& b) {
  EXPECT_EQ(a.error, b.error);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(a.p[k], b.p[k]) << k;
}

// One object fits a document, the document is changed and fitted again, and
// then a second document: each fit is the one a new object makes of a new
// document with the same points.
TEST(InsideFit, ARefitReadsTheDocumentAfresh) {
  const std::vector<double> a = ReadNumbers("weibull_sample.txt");
  const std::vector<double> b = ReadNumbers("invweibull_sample.txt");
  const std::vector<double> c = ReadNumbers("lognormal_sample.txt");
  for (int index : {kDistWeibull, kDistInverseWeibull, kDistLognormal, kDistInverseGaussian}) {
    for (bool bounded : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "family " << index << (bounded ? " MleBound" : " Mle"));
      auto bound = [](const std::vector<double>& x) {
        return *std::min_element(x.begin(), x.end()) - 0.5;
      };
      auto fresh = [&](const std::vector<double>& x) {
        DistPtr d = NewDist(index);
        DocPtr doc = NewDoc(x);
        return FitOnce(*d, doc.get(), bounded, bound(x));
      };
      DistPtr d = NewDist(index);
      DocPtr doc = NewDoc(a);
      ExpectSame(FitOnce(*d, doc.get(), bounded, bound(a)), fresh(a));
      doc->Clear();
      for (double v : b) doc->Add(v);
      ExpectSame(FitOnce(*d, doc.get(), bounded, bound(b)), fresh(b));
      DocPtr other = NewDoc(c);
      ExpectSame(FitOnce(*d, other.get(), bounded, bound(c)), fresh(c));
    }
  }
}

}  // namespace
