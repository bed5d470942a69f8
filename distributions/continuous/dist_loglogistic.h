// The log-logistic distribution with a lower bound: location minimum, shape
// p, scale beta. With z = (x - minimum) / beta the distribution function is
// z^p / (1 + z^p).
// Parameters: P1 minimum, P2 p, P3 beta.
#pragma once

#include "distributions/distribution.h"

namespace likelihood {
struct EndSample;
}

class ORV_EXPORT DistLoglogistic : public Distribution {
 public:
  DistLoglogistic();
  DistLoglogistic(const DistLoglogistic& other);
  ~DistLoglogistic() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistLoglogistic& operator=(const DistLoglogistic& other);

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
  // p > 0 and beta > 0; the minimum is not tested.
  bool Admissible() const override;

  // The viewer's shape searches: the shape whose skewness is `skewness`,
  // and the shape whose standard deviation is sd when the mean lies
  // sqrt(d2) above the lower bound; `fallback` when no shape is found.
  double LLP(double skewness, double fallback);
  double LLPFixed(double sd, double d2, double fallback);

 private:
  // A fit's state lives in the fit, never on the object (which holds only
  // its parameters): the steps below take the document being fitted, and
  // the objectives they minimise capture it, with the targets matched and
  // whether the bound is free, in the fit call.

  // The two quasi-Newton stages of the likelihood fits from x; the lower
  // bound's hold flag of the second stage follows where the first stage
  // left it unless `keepBound`.
  void LikelihoodStages(tallyDoc* doc, double* x, bool holdBound, bool keepBound);
  // The closing Newton ascent from the stages' answer x: with the minimum
  // free (below every value, every value counted) or held at x[0] (the
  // values above it counted). x changes only where the likelihood found is
  // higher. At most `maxPasses` passes over the points; answers whether the
  // ascent ended at a maximum. It stops where a step would gain less than a
  // hundredth of the fit's accuracy, or (`tight`) less than the digits the
  // sums carry.
  bool Refine(tallyDoc* doc, double* x, bool boundHeld, int maxPasses = 30, bool tight = false);
  // Whether x (the minimum held where `boundHeld`, else below every value)
  // is a maximum of the likelihood: no Newton step from it gains more than
  // a part in 10^8 of it (one pass over the points). Its log-likelihood
  // into *value where given.
  bool AtMaximum(tallyDoc* doc, const double* x, bool boundHeld, double* value = nullptr);
  // Where the likelihood rises without bound as the minimum nears the
  // smallest value x1 (a shape below 1, a pole of the density there): the
  // law with the minimum on the double just below x1, the most likely one
  // the doubles hold, its shape and scale climbed from x's with every value
  // counted, on `sample` (a sample of the values that keeps their lower end,
  // where given) first. True, with x at it, where the climb on all the
  // values ends at a maximum with a shape below 1; otherwise x stays.
  bool PoleAnswer(tallyDoc* doc, double* x, const likelihood::EndSample* sample = nullptr);
  // The Newton ascent straight from the start x (reported first): x becomes
  // its answer where it ends at a maximum within kClimbPasses passes
  // (true); otherwise x stays. On many values it runs on a thinned sample
  // first and then at most kFinishPasses passes over all of them.
  bool Climb(tallyDoc* doc, double* x, bool boundHeld);
  static constexpr int kClimbPasses = 40;
  static constexpr int kFinishPasses = 15;
  static constexpr double kLeftGap = 10.0;
};

// The viewer's shape equations: M3(q) - s M2(q)^1.5, and
// M2(q) d2 - sd^2 G1(q)^2.
double LLPEquation(double q, double s);
double LLPFixedEquation(double q, double sd, double d2);
