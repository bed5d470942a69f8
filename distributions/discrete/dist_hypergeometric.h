// The hypergeometric distribution: successes in a sample drawn without replacement from N items of
// which m are successes. Parameters: P1 sample, P2 m, P3 N.
#pragma once

#include <vector>

#include "distributions/distribution.h"

class DistHypergeometric;

class ORV_EXPORT DistHypergeometric : public Distribution {
 public:
  DistHypergeometric();
  DistHypergeometric(const DistHypergeometric& other);
  ~DistHypergeometric() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistHypergeometric& operator=(const DistHypergeometric& other);

  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
  int Variates(double* out, int n, rannum* gen, int stream) override;
  void Mom(tallyDoc* doc) override;
  void MomBound(tallyDoc* doc, double bound) override;
  void Mle(tallyDoc* doc) override;
  void MleBound(tallyDoc* doc, double bound) override;
  double ProbToPoint(double p, int kind) override;
  double PointToProb(double x, int kind) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;
  int CalculateParameters(double mean, double sd, double skewness, double kurtosis, int which,
                          bool fixBound) override;
  int UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int which,
                    bool fixBound) override;

 protected:
  bool Admissible() const override;

  // ---- the likelihood of the data of `document` (S points x_i) ----
  // The logarithm of the likelihood ratio of population N + 1 to population
  // N, with n = bufferedSample and m = p N, p = bufferedProbability.
  double HypergeometricNMle(double N);
  // The derivative of the log-likelihood in p, with n = bufferedSample,
  // N = bufferedPopulation and m = p N.
  double HypergeometricPFunc(double p);
  // The negative log-likelihood at v = (n, m, N); the largest double when a
  // data point is impossible for them.
  double HypergeometricLike(double* v);
  // The same at v = (n, p, N) with m = p N.
  double HypergeometricPLike(double* v);
  // The derivative of the log-likelihood in N, with m = p N, n =
  // bufferedSample, p = bufferedProbability.
  double HypergeometricNFunc(double N);
  // The derivative of the log-likelihood in n, with N = bufferedPopulation,
  // p = bufferedProbability.
  double HypergeometricSFunc(double n);
  // The gradient of the log-likelihood at v = (n, p, N) into f: the n-, p-
  // and N-derivatives. k is not read.
  void HypergeometricFunc(int k, double* v, double* f);

  // Working state of the maximum-likelihood estimate, read by the helpers
  // (not owned).
  tallyDoc* document = nullptr;
  double bufferedSample = 0.0;
  double bufferedProbability = 0.0;
  double bufferedPopulation = 0.0;

 private:
  // While an estimate runs: the distinct data values and how often each
  // occurs, so that the helpers cost one term per distinct value rather than
  // one per point. Empty otherwise (the helpers then read the document).
  std::vector<double> values_;
  std::vector<double> weights_;
  // Calls f(x, weight) for each distinct value (weight its count) or each
  // point (weight 1); answers the total weight S.
  template <class F>
  double ForEachValue(F&& f);
  // The derivatives at explicit (n, p, N).
  double NDerivative(double n, double p, double N);
  double PDerivative(double n, double p, double N);
  double SDerivative(double n, double p, double N);
  double NegativeLogLikelihood(double n, double m, double N, bool proportion);

  // Steps of the maximum-likelihood estimate.
  // Fills the value table from whole data; false (table empty) when a value
  // is not a whole number.
  bool CountValues(tallyDoc* doc);
  // The alternating root searches for N and p, from (n, m, N) given in the
  // three arguments, which receive the answer; false when a search fails.
  bool LikelihoodPasses(tallyDoc* doc, double acc, double* sample, double* successes,
                        double* population);
};
