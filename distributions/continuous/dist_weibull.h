// The Weibull distribution: location minimum, shape alpha, scale beta.
// Parameters: P1 minimum, P2 alpha, P3 beta.
#pragma once

#include "distributions/distribution.h"

class DistWeibull;
struct OffsetPoints;
class PowerLawProfile;

class ORV_EXPORT DistWeibull : public Distribution {
 public:
  DistWeibull();
  DistWeibull(const DistWeibull& other);
  ~DistWeibull() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistWeibull& operator=(const DistWeibull& other);

  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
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

  // The shape whose skewness is `skewness`, or `fallback` when no Weibull
  // shape has it.
  double WeiAlpha(double skewness, double fallback);
  // The shape whose standard deviation is `sd` when the mean lies
  // sqrt(squaredDistance) above the minimum, or `fallback`. The skewness is
  // not needed: the bracket follows the sign of the equation at shape 1.
  double WeiAlphaFixed(double sd, double skewness, double squaredDistance, double fallback);
  // The log-likelihood of doc's data above p[2] at alpha p[0], beta p[1]
  // and minimum p[2]; -DBL_MAX for alpha or beta not above 0.
  static double WeibullLikelihood(tallyDoc* doc, const double* p);
 private:
  // A fit's state lives in the fit, never on the object (which holds only
  // its parameters): the steps below take the document being fitted, and
  // the equations they solve capture the values matched.
  void MomWork(tallyDoc* doc);
  void MomBoundWork(tallyDoc* doc, double bound);
  void MleWork(tallyDoc* doc);
  struct Alternation;
  // `points`: the document's points as offsets, read once per fit, and
  // `profile` their profile, restarted by each step that searches it.
  bool ProfileMle(tallyDoc* doc, const OffsetPoints& points, PowerLawProfile& profile, double tol,
                  bool* risesAtLeast, double* answer);
  void MleAlternation(tallyDoc* doc, double tol);
  void MleBoundWork(tallyDoc* doc, double bound);
  void MleBoundNewton(tallyDoc* doc, double bound);
  void Store(double minimum, double alpha, double beta);
};
