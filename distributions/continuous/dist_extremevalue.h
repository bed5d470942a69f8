// The extreme value distributions of type I, location tau and scale beta:
// the largest-values form (type IA, F(x) = exp(-exp(-(x - tau) / beta))) and
// its mirror image, the smallest-values form (type IB,
// F(x) = 1 - exp(-exp((x - tau) / beta))). X is of type IB with (tau, beta)
// exactly when -X is of type IA with (-tau, beta), so one implementation
// serves both, told apart by the tail it describes. The two families are
// the classes DistExtremeValueIA and DistExtremeValueIB.
// Parameters: P1 tau, P2 beta.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistExtremeValue : public Distribution {
 public:
  // The tail of extremes the distribution describes.
  enum class Tail { kLargest, kSmallest };

  ~DistExtremeValue() override;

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
  DistExtremeValue(Tail tail, int index);
  DistExtremeValue(const DistExtremeValue& other);
  // The base assignment (the tail is the class's own and stays).
  DistExtremeValue& operator=(const DistExtremeValue& other);

  bool Admissible() const override;
  // The likelihood equation of the scale, whose root in b is the
  // maximum-likelihood beta: for the largest values b - mean + S1(b) / S0(b)
  // with S0 = sum of exp(-x / b) and S1 = sum of x exp(-x / b), for the
  // smallest values mean + b - S1(b) / S0(b) with S0 = sum of exp(x / b) and
  // S1 = sum of x exp(x / b), over the data of doc for the given tail.
  // The sums are taken about the shift (the data minimum for the largest
  // values, the maximum for the smallest), which leaves the equation
  // unchanged and keeps every term at most 1.
  static double ScaleEquation(tallyDoc* doc, Tail tail, double b);

 private:
  bool Largest() const { return tail == Tail::kLargest; }
  // The values the sums run over: `count` values at `values` that count
  // once each and `restCount` at `rest` that stand for `weight` each.
  struct SumValues {
    const double* values;
    int count;
    const double* rest;
    int restCount;
    double weight;
  };
  // What a likelihood fit reads, made by the fit: the document being fitted,
  // the tail, and the shift the sums are taken about (the data minimum for
  // the largest values, the maximum for the smallest).
  class ScaleFit {
   public:
    ScaleFit(tallyDoc* doc, Tail tail);
    tallyDoc* Document() const { return doc_; }
    bool Largest() const { return largest_; }
    double Shift() const { return shift_; }
    // Every value of the document, each counting once.
    SumValues All() const;
    // The weighted sums about the shift at the scale b: s0 = sum of w,
    // s1 = sum of w y, s2 = sum of w y^2 with y = x - shift and
    // w = exp(-y / b) for the largest values, exp(y / b) for the smallest;
    // points whose weight underflows are left out. Sums runs over All().
    void Sums(double b, double* s0, double* s1, double* s2) const;
    void SumsOver(const SumValues& over, double b, double* s0, double* s1, double* s2) const;
    // The location that goes with the scale b and the sum s0 at b.
    double Location(double b, double s0) const;
    // The scale equation at b (DistExtremeValue::ScaleEquation).
    double ScaleEquation(double b) const;

   private:
    tallyDoc* doc_;
    bool largest_;
    double shift_;
  };
  // The density (kind 0), distribution function (1) or upper tail (2) at x.
  double Value(double x, int kind) const;
  // Stores the estimate of scale b with the location that goes with it.
  void StoreScale(const ScaleFit& fit, double b);
  // The location that goes with the scale beta and the mean: the mean less
  // (largest values) or plus (smallest values) Euler's constant times beta.
  double LocationOfMean(double mean, double beta) const;
  // Maximum likelihood by Newton's method on the scale equation, for data
  // skewed towards the tail of the extremes: stores the estimate or throws.
  void NewtonScale(const ScaleFit& fit, double acc, double beta, double tau);
  // The steps of NewtonScale over `over` from the scale beta (tau shown
  // with it, unless `quiet`: then the steps show nothing and only check the
  // cancel), at most maxPasses of them: true where the step fell below acc,
  // with *root the scale reached.
  bool NewtonRoot(const ScaleFit& fit, const SumValues& over, double acc, double beta, double tau,
                  int maxPasses, bool quiet, double* root);
  // The scale those steps reach on the samples of many values that keep
  // whole the end of them where the weights grow (likelihood::EndSamples),
  // from beta on the sparsest and from each one's root on the next: a start
  // close to the root on all the values; the root of the last sample on
  // which they settled, beta where the values are too few to thin or they
  // settle on none. The steps show
  // nothing; with `showStart` the start is shown first where they run.
  double SampleScale(const ScaleFit& fit, double acc, double beta, double tau, bool showStart);
  // The steps over all the values from the sample's scale: stores the
  // estimate and answers true where they settle within a few steps.
  bool SampledNewton(const ScaleFit& fit, double acc, double beta, double tau);
  // Maximum likelihood by a bracket and a root search of the scale equation.
  void BracketedScale(const ScaleFit& fit, double beta, double tau);

  Tail tail;
};
