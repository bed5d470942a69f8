// The Johnson SU distribution: location xi, scale lamda, shapes gamma and delta:
// X = xi + lamda sinh((Z - gamma) / delta) with Z standard normal.
// Parameters: P1 xi, P2 lamda, P3 gamma, P4 delta.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistJohnsonSU : public Distribution {
 public:
  DistJohnsonSU();
  DistJohnsonSU(const DistJohnsonSU& other);
  ~DistJohnsonSU() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistJohnsonSU& operator=(const DistJohnsonSU& other);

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

  // The skewness and kurtosis equations at (gamma, delta) = (x[0], x[1]),
  // with w = exp(1 / delta^2) and W = gamma / delta:
  //   f[0] = 2 b1 (w cosh 2W + 1)^3 - w (w - 1) [w (w + 2) sinh 3W + 3 sinh W]^2,
  //   f[1] = 2 b2 (w cosh 2W + 1)^2 - [w^2 (w^4 + 2w^3 + 3w^2 - 3) cosh 4W
  //          + 4 w^2 (w + 2) cosh 2W + 3 (2w + 1)],
  // b1 = TargetSkewness^2 and b2 = TargetKurtosis + 3; DBL_MAX in both for
  // a delta not above 0 and where the forms leave the double range. They
  // carry no sign of the skewness. n (2) is not read.
  void jSuskBuffered(int n, double* x, double* f);
  // The fourth standardised moment of the lognormal law whose squared
  // skewness is beta1 (the border between the SB and SU regions).
  double Beta1ToBeta2(double beta1);
  // The negative log-likelihood of the data of FitDocument at p = (xi,
  // lamda, gamma, delta); DBL_MAX when lamda or delta is not above 0.
  double JohnsonSULikelihood(double* p);

  // ---- working storage of one calculation ----
  // The document being fitted (not owned), set by Mle.
  tallyDoc* FitDocument = nullptr;
  // The skewness and excess kurtosis matched by jSuskBuffered.
  double TargetSkewness = 0.0;
  double TargetKurtosis = 0.0;

 private:
  // The simplex cycles of the likelihood fit over the n values from
  // `point` (xi, lamda, gamma, delta) until lamda settles to `tolerance`;
  // point receives the fit.
  void SimplexCycles(int n, double tolerance, double* point);
  // `point` (xi, lamda, gamma, delta) becomes `other` where that is the
  // more likely on the document being fitted.
  void KeepLikelier(const double* other, double* point);
  // The family's lognormal limit fitted to the document's values, with the
  // ascent from a start away from it and the ascent from `point` itself
  // (which goes on where the fit stopped short of a maximum): `point`
  // becomes the likeliest of these (the limit itself where nothing inside
  // the family is likelier). Where `held` is false, `point` holds no law
  // yet: the limit's law is the first. `screened`: on many values each
  // ascent runs on their thinned sample first, and on all of them only
  // where it rises above the limit there. Answers whether the limit was
  // found.
  bool KeepLikelierLimit(tallyDoc* doc, double* point, bool held = true, bool screened = false);
  // KeepLikelierLimit for an answer that settled on many values, only where
  // the lognormal limit fitted to their thinned sample is more likely there
  // than the answer (a check of a few cheap passes).
  void KeepLikelierLimitOfMany(tallyDoc* doc, double* point);
  // Where the ascents from the data's mean and spread end at no finite
  // maximum (with `held`, `point` the likeliest law they found): `point`
  // becomes the likeliest of it, the lognormal limit and the ascents from
  // beside that (KeepLikelierLimit). True where that law is more likely
  // than the normal law fitted to the values (the family's other limit,
  // the supremum on the ridge towards it); false, with `point` undefined,
  // where not or where none was found.
  bool LimitOverNormal(tallyDoc* doc, bool held, double* point);
  // Stores `point` as the parameters.
  void StoreFit(const double* point);
};
