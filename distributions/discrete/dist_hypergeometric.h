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

  // The data of one maximum-likelihood estimate, made in the fit call: the
  // statistics document being fitted (not owned) and, when the data are
  // whole, its distinct values in rising order with how often each occurs, so
  // that the likelihood costs one term per distinct value rather than one per
  // point. With the table empty the likelihood reads the document's points.
  struct LikelihoodFit {
    tallyDoc* doc = nullptr;
    std::vector<double> values;
    std::vector<double> weights;
  };

  // ---- the likelihood of the data (S points x_i) ----
  // The logarithm of the likelihood ratio of population N + 1 to population
  // N, with m = p N on both sides.
  static double HypergeometricNMle(const LikelihoodFit& data, double n, double p, double N);
  // The derivative of the log-likelihood in p, with m = p N.
  static double HypergeometricPFunc(const LikelihoodFit& data, double n, double p, double N);
  // The negative log-likelihood at v = (n, m, N); the largest double when a
  // data point is impossible for them.
  static double HypergeometricLike(const LikelihoodFit& data, double* v);
  // The same at v = (n, p, N) with m = p N.
  static double HypergeometricPLike(const LikelihoodFit& data, double* v);
  // The derivative of the log-likelihood in N, with m = p N.
  static double HypergeometricNFunc(const LikelihoodFit& data, double n, double p, double N);
  // The derivative of the log-likelihood in n, with m = p N.
  static double HypergeometricSFunc(const LikelihoodFit& data, double n, double p, double N);
  // The gradient of the log-likelihood at v = (n, p, N) into f: the n-, p-
  // and N-derivatives. k is not read.
  static void HypergeometricFunc(const LikelihoodFit& data, int k, double* v, double* f);

 private:
  // Calls f(x, weight) for each distinct value of the data's table (weight
  // its count) or, with the table empty, each point of its document (weight
  // 1); answers the total weight S.
  template <class F>
  static double ForEachValue(const LikelihoodFit& data, F&& f);
  static double NegativeLogLikelihood(const LikelihoodFit& data, double n, double m, double N,
                                      bool proportion);

  // Steps of the maximum-likelihood estimate.
  // Fills the value table of `data` from whole data; false (table empty)
  // when a value is not a whole number.
  static bool CountValues(tallyDoc* doc, LikelihoodFit* data);
  // The alternating root searches for N and p over the data, from (n, m, N)
  // given in the three arguments, which receive the answer; false when a
  // search fails.
  bool LikelihoodPasses(const LikelihoodFit& data, double acc, double* sample, double* successes,
                        double* population);
};
