// Helpers of the distribution framework tests: the test support library
// (the program's environment, documents and distribution objects), and a
// probe family that exposes the framework's helpers.
#pragma once

#include <functional>

#include "distributions/brcdist.h"
#include "statistics/tallydoc.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"

// A two-parameter continuous family on [P1, P2] (a uniform law) whose
// estimators and evaluations run caller-supplied work through the
// framework's driver and guards. Destructions are counted.
class Probe : public Distribution {
 public:
  Probe();
  ~Probe() override;
  static int destroyed;

  // Work run inside the estimators; may store parameters and throw.
  std::function<void(Probe&)> work;
  // Id of the failure for an estimate that fails the admissibility test.
  int inadmissibleId = 36;
  // The density at the lower end (to mark a pole).
  double densityAtLower = -1.0;
  // A point whose evaluation meets a math fault.
  double faultAt = -12345.0;

  int ParameterNumber() override { return 2; }
  char* FullName(char* buf, int size, int digits) override {
    return RenderFullName(buf, size, digits);
  }
  char* Name(char* buf, int size) override;
  int Variates(double* out, int n, rannum* gen, int stream) override;
  void Mom(tallyDoc* doc) override;
  void MomBound(tallyDoc* doc, double bound) override;
  void Mle(tallyDoc* doc) override;
  void MleBound(tallyDoc* doc, double bound) override;
  double ProbToPoint(double p, int kind) override;
  double PointToProb(double x, int kind) override;
  void PointsToProbs(const double* x, int n, double* out, int kind) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;
  int CalculateParameters(double mean, double sd, double skewness, double kurtosis, int which,
                          bool fixBound) override;
  int UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int which,
                    bool fixBound) override;

  // The framework's helpers, opened for the tests.
  using Distribution::CheckMinimiser;
  using Distribution::Grid;
  using Distribution::kMissingMomentLarge;
  using Distribution::kMissingMomentSmall;
  using Distribution::kNoMoments;
  using Distribution::ProgressCallback;
  using Distribution::RegisterProgress;
  using Distribution::Report;
  using Distribution::Tolerance;

  // Runs `step` as the viewer's parameter solve.
  int SolveParameters(const std::function<bool(Probe&)>& step);

 protected:
  bool Admissible() const override { return P1() < P2(); }
};
