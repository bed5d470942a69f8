// The triangular distribution on [minimum, maximum] with its mode.
// Parameters: P1 minimum, P2 maximum, P3 mode.
#pragma once

#include "distributions/continuous/fit_plan.h"
#include "distributions/distribution.h"

class DoublePackage;

class ORV_EXPORT DistTriangular : public Distribution {
 public:
  DistTriangular();
  DistTriangular(const DistTriangular& other);
  ~DistTriangular() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistTriangular& operator=(const DistTriangular& other);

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
  // The likelihood fits' start on `doc` (a fault without values): for
  // constant data, where no triangle fits, sets every parameter to the
  // value (the estimate check refuses a = b) and answers true.
  bool StartFitOnConstantData(tallyDoc* doc);

  // The likelihood estimate of the mode for the ends a = p[0] and b = p[1],
  // over the ascending data in `sorted` (the values fitted): the data
  // value (or a itself) that gives the triangle the largest likelihood.
  // DBL_MAX when the data maximum lies above b.
  double TriangularMode(double* p, DoublePackage* sorted);
  // The relative position g = (c - a) / (b - a) of the mode of the triangles
  // whose skewness is `skewness`; `fallback` when no triangle has it.
  double TriNormMode(double skewness, double fallback);

 private:
  // The likelihood fit by turns over the values of `doc` from the ends lo
  // and hi and the mode `mode`: the ends by Newton steps for the mode held,
  // then the best mode for those ends, in turn until the mode stays, then
  // the walk over the modes beside it.
  // Its answer into `turned`: the fit (a maximum, on many values), a
  // triangle (a point, on fewer: the simplex runs as well), or none.
  fitplan::Outcome TurnsMle(tallyDoc* doc, double lo, double hi, double mode, double* turned);
  // The fit by the simplex from the start widened around the data (range
  // the data's, at least the smallest) with the mode `mode`, polished over
  // the data values as modes, into `fitted`.
  void SimplexMle(tallyDoc* doc, const double* x, double range, double mode, double* fitted);

  // TriNormModeEquation(g, skewness), for the root finder's binding.
  double SkewnessGap(double g, double skewness);
};

// The skewness equation of the relative mode position g: 0 where the
// triangle with that mode position has the skewness `skewness` (its sign
// aside).
double TriNormModeEquation(double g, double skewness);

// Whether a <= c <= b with a < b: the ends and mode of a triangle.
ORV_EXPORT bool IsTriangle(double a, double b, double c);
// The negative log-likelihood of the data of `doc` under the triangle p =
// (a, b, c); sqrt(DBL_MAX) / 10 when p is not a triangle or a value lies
// at or outside (a, b).
ORV_EXPORT double TriangularNegativeLogLikelihood(tallyDoc* doc, const double* p);
