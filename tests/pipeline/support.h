// Helpers of the fitting pipeline tests: the test support library (the
// program's environment, documents and committed data), the reference
// tables of "key value" lines, and a scripted distribution whose estimators
// record how the drivers call them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "statistics/tallydoc.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/tables.h"

// A committed reference table: lines "key value" (comments start with #).
std::map<std::string, double> ReadReference(const std::string& name);

// The distributions of a list, in order.
std::vector<Distribution*> Entries(DistributionList* list);

// A one-parameter distribution whose estimators record their calls and run
// a small script: progress reports, a failure id, or a math fault that
// escapes the estimator.
class Scripted : public Distribution {
 public:
  Scripted(int index, int type, int bound);

  // Every estimator call, e.g. "Mle" or "MomBound 2.5".
  std::vector<std::string> calls;
  // Progress reports made by Mle (each through ShowStatus).
  int reports = 0;
  // Failure id thrown by the next Mle (then cleared), 0 none.
  int failNextMle = 0;
  // Mle lets a math fault escape instead of catching it.
  bool escapeMathFault = false;

  int ParameterNumber() override { return 1; }
  char* FullName(char* buf, int size, int digits) override {
    return RenderFullName(buf, size, digits);
  }
  char* Name(char* buf, int size) override;
  int Variates(double*, int, rannum*, int) override { return 3; }
  void Mom(tallyDoc* doc) override;
  void MomBound(tallyDoc* doc, double bound) override;
  void Mle(tallyDoc* doc) override;
  void MleBound(tallyDoc* doc, double bound) override;
  double ProbToPoint(double, int) override { return 0.0; }
  double PointToProb(double, int) override { return 0.0; }
  int PointGenerator(int, double*, double*, double, double, int) override { return -1; }
  void DisplayLimits(double* lo, double* hi) override { *lo = *hi = 0.0; }
  int CalculateMoments(double*, double*, double*, double*) override { return 0; }
  int CalculateParameters(double, double, double, double, int, bool) override { return 0; }
  int UpdateMoments(double*, double*, double*, double*, int, bool) override { return 0; }
};
