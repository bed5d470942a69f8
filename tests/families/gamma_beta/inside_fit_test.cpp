// The likelihood equations of the gamma, Erlang and beta fits answer as
// their formulas while a fit is in progress (where they work from the points
// read once and from their latest sums), and a refit after the document
// changed reads the document afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/beta_sums.h"
#include "distributions/continuous/dist_beta.h"
#include "distributions/continuous/dist_erlang.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/gamma_services.h"
#include "support.h"

namespace {

class GammaProbe : public DistGamma {
 public:
  using DistGamma::GammaFunc2;
  using DistGamma::GammaLikelihood;
};

class ErlangProbe : public DistErlang {
 public:
  using DistErlang::ErlangLikelihood;
};

// The status callback runs `g_check` inside the fit, after each report has
// stored the current iterate in the parameters.
std::function<void()> g_check;
int g_checks = 0;
void CheckInsideFit(char*) {
  if (g_check) g_check();
  ++g_checks;
}

// The formulas, summed here in long double from the definitions.

// -sum ln f(x) of the gamma law with location m, shape a, scale b.
double GammaNll(const std::vector<double>& x, double m, double a, double b) {
  long double s = 0;
  for (double v : x) s += (a - 1) * std::log((long double)v - m) - ((long double)v - m) / b;
  const long double n = x.size();
  return static_cast<double>(-(s - n * a * std::log((long double)b) - n * std::lgamma(a)));
}

// The location equation n / b - (a - 1) sum 1 / (x - m).
double LocationEquation(const std::vector<double>& x, double m, double a, double b) {
  long double s = 0;
  for (double v : x) s += 1.0L / ((long double)v - m);
  return static_cast<double>(x.size() / (long double)b - (a - 1) * s);
}

// The beta negative log-likelihood over the points strictly between the ends.
double BetaNll(const std::vector<double>& x, const double* v) {
  const double min = v[0], max = v[1], p = v[2], q = v[3];
  long double s = 0;
  int m = 0;
  for (double y : x) {
    if (y > min && y < max) {
      s += (p - 1) * std::log((long double)y - min) + (q - 1) * std::log((long double)max - y);
      ++m;
    }
  }
  const long double lbeta =
      std::lgamma((long double)p) + std::lgamma((long double)q) - std::lgamma((long double)p + q);
  return static_cast<double>(-(s - m * lbeta - m * (p + q - 1) * std::log((long double)max - min)));
}

double RelativeGap(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

TEST(InsideFit, GammaEquationsAnswerAsTheirFormulas) {
  const std::vector<double> x = ReadSample("gamma_a3");
  const double spread =
      *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end());
  DocPtr doc = NewDoc(x);
  GammaProbe probe;
  // The fit's points read once from the document, with the sums they keep,
  // asked at each report as the fit's steps ask them.
  GammaFitData fit(doc.get());
  const double mean = doc->InputMean();
  g_checks = 0;
  g_check = [&] {
    const double m = probe.P1(), a = probe.P2(), b = probe.P3();
    // At the current location, at one further from the data, and at the
    // current location again (its sums then kept from the first time).
    for (double at : {m, m - 0.5 * spread, m}) {
      double v[4] = {at, a, b, 0};
      EXPECT_LT(RelativeGap(GammaProbe::GammaFunc2(fit, v), LocationEquation(x, at, a, b)), 1e-10)
          << at;
      double p[3] = {at, a, b};
      EXPECT_LT(RelativeGap(GammaProbe::GammaLikelihood(fit, mean, p), GammaNll(x, at, a, b)),
                1e-10)
          << at;
    }
    // A location at the smallest point is outside the equation's domain.
    double v[4] = {*std::min_element(x.begin(), x.end()), a, b, 0};
    EXPECT_EQ(GammaProbe::GammaFunc2(fit, v), DBL_MAX);
  };
  probe.GetStatus(&CheckInsideFit);
  probe.Mle(doc.get());
  g_check = nullptr;
  ASSERT_TRUE(probe.EstimateDone()) << probe.CalcError();
  EXPECT_GE(g_checks, 2);
}

TEST(InsideFit, ErlangLikelihoodAnswersAsItsFormula) {
  const std::vector<double> x = ReadSample("erlang_k4");
  DocPtr doc = NewDoc(x);
  ErlangProbe probe;
  GammaFitData fit(doc.get());
  const double mean = doc->InputMean();
  g_checks = 0;
  g_check = [&] {
    const double m = probe.P1(), b = probe.P3();
    for (double shape : {1.0, 4.0, 9.0}) {
      double p[3] = {m, shape, b};
      EXPECT_LT(RelativeGap(ErlangProbe::ErlangLikelihood(fit, mean, p), GammaNll(x, m, shape, b)),
                1e-10);
    }
    double below[3] = {m, 0.5, b};
    EXPECT_EQ(ErlangProbe::ErlangLikelihood(fit, mean, below), DBL_MAX);
  };
  probe.GetStatus(&CheckInsideFit);
  probe.Mle(doc.get());
  g_check = nullptr;
  ASSERT_TRUE(probe.EstimateDone()) << probe.CalcError();
  EXPECT_GE(g_checks, 2);
}

// The likelihood of a fit's points read once with their latest sums from
// each end (beta_fit::FitData), as the fit's passes ask it at each report of
// a fit of those values: at the current iterate, and with its gradient
// (against central differences of the formula) at points whose ends lie
// beyond the data or inside it, in both passes of the fit.
TEST(InsideFit, BetaLikelihoodAndGradientAnswerAsTheirFormulas) {
  const std::vector<double> x = ReadSample("beta_23");
  const double lo = *std::min_element(x.begin(), x.end());
  const double hi = *std::max_element(x.begin(), x.end());
  const double range = hi - lo;
  for (bool bounded : {false, true}) {
    SCOPED_TRACE(bounded ? "MleBound" : "Mle");
    DocPtr doc = NewDoc(x);
    DistBeta probe;
    DoublePackage values(static_cast<int>(x.size()));
    std::copy(x.begin(), x.end(), values.data);
    beta_fit::FitData fitPoints(values, values.count, lo, hi);
    g_checks = 0;
    g_check = [&] {
      const double v0[4] = {probe.P1(), probe.P2(), probe.P3(), probe.P4()};
      const double points[][4] = {
          {v0[0], v0[1], v0[2], v0[3]},
          {lo - 0.2 * range, hi + 0.3 * range, 1.3 * v0[2], 0.8 * v0[3]},
          {lo + 0.05 * range, hi + 0.1 * range, 2.5, 3.5},
          {lo - 0.1 * range, hi - 0.05 * range, 1.5, 0.7},
          {lo + 0.1 * range, hi - 0.1 * range, 0.9, 1.2},
      };
      bool first = true;
      for (const auto& point : points) {
        double v[4] = {point[0], point[1], point[2], point[3]};
        EXPECT_LT(RelativeGap(beta_fit::BetaLikelihood(fitPoints, v), BetaNll(x, v)), 1e-10);
        // The iterate's ends may lie on the extreme points, where the
        // likelihood jumps as a point enters: no differences there.
        if (first) {
          first = false;
          continue;
        }
        double g[4] = {0, 0, 0, 0};
        beta_fit::BetaGradient(fitPoints, v, g);
        for (int k = 0; k < 4; ++k) {
          const double h = 1e-6 * std::max(1.0, std::fabs(v[k]));
          double up[4] = {v[0], v[1], v[2], v[3]};
          double down[4] = {v[0], v[1], v[2], v[3]};
          up[k] += h;
          down[k] -= h;
          const double central = (BetaNll(x, up) - BetaNll(x, down)) / (2 * h);
          EXPECT_NEAR(g[k], central, 1e-5 * std::max(1.0, std::fabs(central))) << k;
        }
      }
    };
    probe.GetStatus(&CheckInsideFit);
    if (bounded) {
      probe.MleBound(doc.get(), lo - 0.1 * range);
    } else {
      probe.Mle(doc.get());
    }
    g_check = nullptr;
    ASSERT_TRUE(probe.EstimateDone()) << probe.CalcError();
    EXPECT_GE(g_checks, 2);
  }
}

struct Fit {
  int error;
  double p[4];
};

Fit FitOnce(Distribution& d, tallyDoc* doc, bool bounded, double bound) {
  if (bounded) {
    d.MleBound(doc, bound);
  } else {
    d.Mle(doc);
  }
  return {d.CalcError(), {d.P1(), d.P2(), d.P3(), d.P4()}};
}

void ExpectSame(const Fit& a, const Fit& b) {
  EXPECT_EQ(a.error, b.error);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(a.p[k], b.p[k]) << k;
}

// One object fits a document, the document is changed and fitted again, and
// then a second document: each fit is the one a new object makes of a new
// document with the same points.
TEST(InsideFit, ARefitReadsTheDocumentAfresh) {
  const std::vector<double> a = ReadSample("gamma_a3");
  const std::vector<double> b = ReadSample("erlang_k4");
  const std::vector<double> c = ReadSample("beta_23");
  for (int index : {kDistGamma, kDistErlang, kDistChisquared, kDistBeta}) {
    for (bool bounded : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "family " << index << (bounded ? " MleBound" : " Mle"));
      auto fresh = [&](const std::vector<double>& x) {
        DistPtr d = NewDist(index, {});
        DocPtr doc = NewDoc(x);
        return FitOnce(*d, doc.get(), bounded, *std::min_element(x.begin(), x.end()) - 1.0);
      };
      DistPtr d = NewDist(index, {});
      DocPtr doc = NewDoc(a);
      ExpectSame(FitOnce(*d, doc.get(), bounded, *std::min_element(a.begin(), a.end()) - 1.0),
                 fresh(a));
      doc->Clear();
      for (double v : b) doc->Add(v);
      ExpectSame(FitOnce(*d, doc.get(), bounded, *std::min_element(b.begin(), b.end()) - 1.0),
                 fresh(b));
      DocPtr other = NewDoc(c);
      ExpectSame(FitOnce(*d, other.get(), bounded, *std::min_element(c.begin(), c.end()) - 1.0),
                 fresh(c));
    }
  }
}

}  // namespace
