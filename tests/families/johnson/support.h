// Helpers of the Johnson SB and SU tests: the test support library (the
// program's environment, documents, distribution objects, the committed
// reference tables, the Kolmogorov-Smirnov test and a scripted generator),
// and probes that reach the classes' protected members.
#pragma once

#include "distributions/continuous/dist_johnsonsb.h"
#include "distributions/continuous/dist_johnsonsu.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/scripted_rannum.h"
#include "tests/support/tables.h"

inline constexpr int kSB = kDistJohnsonSB;
inline constexpr int kSU = kDistJohnsonSU;

// The Johnson SB class with its protected members in reach, and the fit's
// likelihood and moment equations on a document and targets of its own.
class SBProbe : public DistJohnsonSB {
 public:
  SBProbe(double xi, double lamda, double gamma, double delta) {
    P1(xi);
    P2(lamda);
    P3(gamma);
    P4(delta);
  }
  using DistJohnsonSB::Beta1ToBeta2;
  using DistJohnsonSB::sum1;
  using DistJohnsonSB::sum3;
  using DistJohnsonSB::u1prime;
  using DistJohnsonSB::u2prime;
  using DistJohnsonSB::u3prime;
  using DistJohnsonSB::u4prime;
  double JohnsonSBLikelihood(double* p) { return JohnsonSBNegativeLogLikelihood(doc_, {}, p); }
  void jSbmsBuffered(int, double* x, double* r) { MeanSpreadEquations(mean_, sd_, x, r); }
  void jSbskBuffered(int, double* x, double* r) {
    SkewnessKurtosisEquations(skewness_, kurtosis_, x, r);
  }
  void Targets(double mean, double sd, double skewness, double kurtosis) {
    mean_ = mean;
    sd_ = sd;
    skewness_ = skewness;
    kurtosis_ = kurtosis;
  }
  void Fitting(tallyDoc* doc) { doc_ = doc; }

 private:
  tallyDoc* doc_ = nullptr;
  double mean_ = 0.0;
  double sd_ = 0.0;
  double skewness_ = 0.0;
  double kurtosis_ = 0.0;
};

// The Johnson SU class with its protected members in reach, and the fit's
// likelihood and moment equations on a document and targets of its own.
class SUProbe : public DistJohnsonSU {
 public:
  SUProbe(double xi, double lamda, double gamma, double delta) {
    P1(xi);
    P2(lamda);
    P3(gamma);
    P4(delta);
  }
  using DistJohnsonSU::Beta1ToBeta2;
  double JohnsonSULikelihood(double* p) { return JohnsonSUNegativeLogLikelihood(doc_, p); }
  void jSuskBuffered(int, double* x, double* f) {
    JohnsonSUMomentEquations(skewness_, kurtosis_, x, f);
  }
  void Targets(double skewness, double kurtosis) {
    skewness_ = skewness;
    kurtosis_ = kurtosis;
  }
  void Fitting(tallyDoc* doc) { doc_ = doc; }

 private:
  tallyDoc* doc_ = nullptr;
  double skewness_ = 0.0;
  double kurtosis_ = 0.0;
};

// The log-likelihood of the data of `doc` under `d` (SB or SU by its index),
// through the class's own likelihood.
double LogLikelihood(Distribution& d, tallyDoc* doc);
