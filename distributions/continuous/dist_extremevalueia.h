// The extreme value type IA distribution (largest values): location tau, scale beta.
// Parameters: P1 tau, P2 beta.
#pragma once

#include "distributions/distribution.h"

class DistExtremeValueIA;

// The root search of the maximum-likelihood scale reaches its object through
// these: called with an object the trampoline stores it as the target and
// answers 0; called without one it answers the target's
// ExtremeValueIABeta(b), or 0 when no target is stored. The callback is the
// trampoline without an object.
double ExtremeValueIABetaTrampoline(double b, DistExtremeValueIA* object);
double ExtremeValueIABetaCallback(double b);

class ORV_EXPORT DistExtremeValueIA : public Distribution {
 public:
  DistExtremeValueIA();
  DistExtremeValueIA(const DistExtremeValueIA& other);
  ~DistExtremeValueIA() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistExtremeValueIA& operator=(const DistExtremeValueIA& other);

  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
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

 protected:
  bool Admissible() const override;
  // The likelihood equation of the scale, b - mean + S1(b) / S0(b) with
  // S0 = sum of exp(-x / b) and S1 = sum of x exp(-x / b) over the data of
  // the document being fitted; its root is the maximum-likelihood beta. The
  // sums are taken about the shift (the data minimum), which leaves the
  // equation unchanged and keeps every term at most 1.
  double ExtremeValueIABeta(double b);

 private:
  friend double ExtremeValueIABetaTrampoline(double b, DistExtremeValueIA* object);

  // The weighted sums about the shift at the scale b: s0 = sum of w,
  // s1 = sum of w y, s2 = sum of w y^2 with y = x - shift and
  // w = exp(-y / b); points whose weight underflows are left out.
  void Sums(double b, double* s0, double* s1, double* s2) const;
  // The density (kind 0), distribution function (1) or upper tail (2) at x.
  double Value(double x, int kind) const;
  // The location that goes with the scale b and the sum s0 at b.
  double Location(double b, double s0) const;

  // The document whose data the running maximum-likelihood estimate reads.
  tallyDoc* document = nullptr;
  // The data minimum of that document.
  double shift = 0.0;
};
