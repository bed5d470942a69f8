// The Pearson type 5 distribution (the inverted gamma law) with a lower
// bound: location minimum, shape alpha, scale beta. The variable is
// minimum + beta / Y with Y a standard gamma variate of shape alpha.
// Parameters: P1 minimum, P2 alpha, P3 beta.
#pragma once

#include "distributions/distribution.h"

class DoublePackage;
namespace likelihood {
struct Local;
}

class ORV_EXPORT DistPearson5 : public Distribution {
 public:
  DistPearson5();
  DistPearson5(const DistPearson5& other);
  ~DistPearson5() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistPearson5& operator=(const DistPearson5& other);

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
  // alpha > 0 and beta > 0 (a value that is not a number fails); the
  // minimum is not tested.
  bool Admissible() const override;

  // psi(a) - ln a - k: its root in a is the likelihood shape for a fixed
  // lower bound, k being -ln(mean of 1/t) - (mean of ln t) over the data
  // values t above the bound.
  double Pearson5Func3(double a, double k);

 private:
  // The sums of the shape equation over the data values above c: their
  // count, the mean of ln(x - c) and the mean of 1 / (x - c), and
  // k = -ln(mean inverse) - (mean log) (all 0 without such values).
  struct ShapeSums {
    int count;
    double meanLog;
    double meanInverse;
    double k;
  };
  static ShapeSums SumsAbove(tallyDoc* doc, double c);
  // The root of the shape equation for the constant k (registered with the
  // equation's binding before the call), from a bracket grown around
  // -1 / (2k); throws the shape failure when Brent's method fails.
  double SolveShape(double k, double tol);
  // The bound held at `bound` and the likelihood's shape and scale of the
  // values above it, into x; refused where fewer than two distinct values
  // lie above it.
  void FitAboveBound(tallyDoc* doc, double bound, double tol, double* x);
  // The closing Newton ascent of the likelihood profiled over the minimum
  // (the shape and scale solved for each minimum) from the minimiser's
  // answer x; x changes only where the likelihood found is higher. With
  // `rescue` (x the last point of a minimiser that did not converge) the
  // ascent runs longer and answers whether it reached the maximum. With
  // `fromStart` too (x the estimator's start, the minimisers not run) it
  // stops only where a step gains no more than the sums carry, its sums
  // formed so that they keep their digits however far below the data the
  // minimum lies. `reached`, where given, receives the log-likelihood at
  // the answer. With `limit` (from the start: the log-likelihood of the
  // normal law, the supremum along the ridge of a minimum running to minus
  // infinity) the ascent follows that ridge far beyond the data and ends
  // with its answer where it comes within a billionth of the limit, or,
  // where the family comes that close only past its largest shapes, at its
  // member next to the normal law (else, on many values, at the law of a
  // large shape on the ridge with the profile rising all the way there;
  // `alongRidge`, where given, is set where the answer was found by jumps
  // along the ridge or next to the law).
  bool Refine(tallyDoc* doc, double* x, bool rescue = false, bool fromStart = false,
              double* reached = nullptr, const double* limit = nullptr,
              bool* alongRidge = nullptr);
  // That ascent's walk: its terms, parameters, limits and looks along the
  // ridge towards the normal law.
  struct ProfileWalk;
  // The terms of that ascent at theta = ln(x(1) - c) (x1 = x(1)), the
  // shape and scale solved there into *shape and *scale: from plain sums,
  // and from sums that keep their digits however far below the data the
  // minimum lies (centre the mean's offset above x1).
  bool ProfileTerms(const DoublePackage& data, double x1, const double* theta,
                    likelihood::Local& at, double* shape, double* scale);
  bool FarProfileTerms(const DoublePackage& data, double x1, double centre, const double* theta,
                       likelihood::Local& at, double* shape, double* scale);
  // The log-likelihood of the parameters x over every value (all above x[0]).
  static double LogLikelihoodAt(const DoublePackage& data, const double* x);
};
