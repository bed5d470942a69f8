// The Johnson SB distribution on [minimum, minimum + lamda] with shapes gamma and delta:
// X = minimum + lamda / (1 + exp(-(Z - gamma) / delta)) with Z standard normal.
// Parameters: P1 minimum, P2 lamda, P3 gamma, P4 delta.
#pragma once

#include "distributions/distribution.h"
#include <span>

#include "shared/package.h"

class ORV_EXPORT DistJohnsonSB : public Distribution {
 public:
  DistJohnsonSB();
  DistJohnsonSB(const DistJohnsonSB& other);
  ~DistJohnsonSB() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistJohnsonSB& operator=(const DistJohnsonSB& other);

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

  // ---- the moment series of the standard variable Y = (X - minimum) / lamda ----
  // The twelve series at the current gamma (P3) and delta (P4): sum1, sum5,
  // sum8 and sum11 are the hyperbolic series, sum3, sum4, sum7 and sum10 the
  // trigonometric ones, sum2, sum6, sum9 and sum12 the ones over the odd
  // indices. Each is the base series or one of its gamma-derivatives up to a
  // constant factor.
  double sum1();
  double sum2();
  double sum3();
  double sum4();
  double sum5();
  double sum6();
  double sum7();
  double sum8();
  double sum9();
  double sum10();
  double sum11();
  double sum12();
  // The raw moments E[Y], E[Y^2], E[Y^3], E[Y^4] at the current gamma and delta.
  double u1prime();
  double u2prime();
  double u3prime();
  double u4prime();
  // The skewness and kurtosis equations at (gamma, delta) = (x[0], x[1]):
  // r[0] = skewness^2 - beta1 and r[1] = kurtosis + 3 - beta2 (the excess
  // kurtosis matched), beta1 and beta2 being the squared skewness and the
  // fourth standardised moment of the family there. Both are free of the
  // scale, so that one tolerance means the same for data of any unit.
  // DBL_MAX in both for a delta not above 0 and where the series leave the
  // double range (a delta below about 0.046). P3 and P4 are left as they
  // were.
  void SkewnessKurtosisEquations(double skewness, double kurtosis, const double* x, double* r);
  // The mean and standard deviation equations at (gamma, delta) = (x[0],
  // x[1]) with the current minimum and lamda: r[0] = E[Y] - m and r[1] =
  // E[Y^2] - (sd / lamda)^2 - m^2 with m = (mean - minimum) / lamda. DBL_MAX
  // in both as for SkewnessKurtosisEquations.
  void MeanSpreadEquations(double mean, double sd, const double* x, double* r);
  // The fourth standardised moment of the lognormal law whose squared
  // skewness is beta1 (the border between the SB and SU regions).
  double Beta1ToBeta2(double beta1);

 private:
  // The four raw moments from one evaluation of the twelve series.
  void RawMoments(double* u);
  // The raw moments at the trial shapes (gamma, delta) = (x[0], x[1]), the
  // object's own left as they were; false where they have no value.
  bool TrialMoments(const double* x, double* u);
  // Mean, standard deviation, skewness and excess kurtosis of the current
  // parameters (the skewness taking the sign of gamma).
  void Moments(double* mean, double* sd, double* skewness, double* kurtosis);
  // The shared body of the four estimators; `bounded` holds the minimum at
  // `bound`.
  void MomentFit(tallyDoc* doc, bool bounded, double bound);
  void LikelihoodFit(tallyDoc* doc, bool bounded, double bound);
  // How the ascent of Refine ended.
  enum class Climb {
    Maximum,  // at a maximum, no end further from the data than the limit asked
    Ridge,    // an end ran beyond that limit, or the passes ran out while it still rose
    None,     // the ascent could not start
  };
  // The closing Newton ascent of the likelihood profiled over the ends
  // (gamma and delta solved for each pair of ends; the minimum held when
  // `bounded`) from `point` = (minimum, lamda, gamma, delta), over the data
  // `sorted` (ascending). point changes only where the likelihood found is
  // higher (also where the ascent ends on a ridge). It stops where a step
  // would gain less than a hundredth of the fit's accuracy, or (`tight`)
  // less than the digits the sums carry, and where an end runs more than
  // `limitGap` data ranges beyond the data. With `thinFirst` (a start, not
  // a fit to keep) the ascent of many values runs on a thinned sample of
  // them first and goes on from its maximum on all of them.
  // With `start` (the answer only starts another ascent) the steps in the
  // inverse gaps stop where they gain less than a ten-thousandth.
  // `handedOver`, where given, receives the point (minimum, lamda, gamma,
  // delta) from which the ascent went on in the inverse gaps, if it did.
  // With `finish`, an ascent that converged where it started (a start
  // already next to the maximum) takes the full Newton step from there
  // where it gains.
  Climb Refine(std::span<const double> sorted, double* point, bool bounded, bool tight,
               double limitGap, bool thinFirst = false, bool start = false,
               double* handedOver = nullptr, bool finish = false);
  // Refine on a thinned sample of the values first, then on all of them
  // from its maximum (where it ended on a ridge or an edge, from where it
  // went on in the inverse gaps): true, with point and *climb the answer
  // on all the values, where both ascents started; false (point as it was)
  // otherwise.
  bool RefineThinnedFirst(std::span<const double> sorted, double* point, bool bounded, bool tight,
                          double limitGap, Climb* climb);
  // The ascent of Refine in the inverse gaps (R / (x(1) - minimum), R /
  // (upper end - x(n))) of the ends from the data, R their range, from
  // `point`: the ridges towards the lognormal laws (with their minimum or
  // their upper end, the other end gone) and the normal law end there at a
  // finite point, an edge of the region of the laws. A maximum beyond an
  // edge is the supremum on it, taken at a law whose ends lie so far out
  // that its likelihood is the limit's within the digits of the sums.
  // It converges where a step gains less than the sums carry (`start`: than
  // a ten-thousandth, Refine). point changes only where the likelihood
  // there is at least `floor` (and the profile's at the start). Maximum
  // where the ascent converged inside with both ends within `limitGap`
  // ranges, or on one edge from which the likelihood is flat inwards (to a
  // millionth of a nat per value); Ridge where it ended further out or on
  // another edge, None where it could not start or its answer was no more
  // likely.
  // With `finish` as in Refine.
  Climb ClimbInverseGaps(std::span<const double> sorted, double* point, bool bounded,
                         double limitGap, double floor, bool start, bool finish = false);
  // The likelihood fit from ends just beyond the data (where the
  // percentiles give no start): stored where the ascent reaches a maximum,
  // false (nothing stored) where not.
  bool FitFromPaddedEnds(std::span<const double> sorted, bool bounded, double bound);
  // The simplex cycles from `point` (the first simplex `spread` of it
  // wide) until lamda settles, then (`closing`) the closing ascent; point
  // receives the fit.
  // The likelihood is that of `counted`, or where that is empty of the data
  // of `doc` (JohnsonSBNegativeLogLikelihood); `sorted` holds the values
  // counted, ascending.
  void SimplexCycles(tallyDoc* doc, std::span<const double> counted,
                     std::span<const double> sorted, bool bounded, double spread, double* point,
                     bool closing = true);
  // Stores `point` = (minimum, lamda, gamma, delta), the minimum at `bound`
  // where `bounded`.
  void StoreFit(const double* point, bool bounded, double bound);
};

// The negative log-likelihood at p = (minimum, lamda, gamma, delta) of the
// values `counted`, or where that is empty of every value of `doc`; DBL_MAX
// when lamda or delta is not above 0 or a value lies outside the open
// support.
ORV_EXPORT double JohnsonSBNegativeLogLikelihood(tallyDoc* doc, std::span<const double> counted,
                                                 const double* p);
