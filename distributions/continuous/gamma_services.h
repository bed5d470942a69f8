// The gamma services of the system: the gamma variate generator (used by
// the gamma, Erlang, chi-squared and beta families and by the Pearson
// families), the incomplete gamma tails and the gamma quantile with its
// direct solve in the far tails, the gamma distribution functions, and the
// likelihood equations and alternating iteration shared by the gamma and
// Erlang fits over the points read once from the document.
#pragma once

#include <cfloat>
#include <memory>
#include <span>
#include <vector>

#include "distributions/distribution.h"
#include "numerics/roots.h"

class rannum;
class tallyDoc;

// Gamma variates of shape alpha, scale 1 and location 0. Shape exactly 1 is
// drawn by inversion, -ln(1 - U); a shape above 1 by Cheng's rejection
// algorithm GB; a shape below 1 by Ahrens and Dieter's algorithm GS. Each
// uniform number is one call of rannum::dRand on the given stream, drawn in
// the order of the algorithm, so one stream seed gives one fixed sequence.
// The constants of the algorithms are computed once, by the constructor.
class ORV_EXPORT GammaVariateGenerator {
 public:
  explicit GammaVariateGenerator(double alpha);
  // False for a shape that is not positive (Next then answers 0).
  bool Valid() const { return alpha_ > 0; }
  // One variate. With logValue not null, also its natural logarithm, kept
  // exact where the variate itself underflows to 0 (shapes far below 1).
  // Throws CalcException(36) after 1000 rejections in a row (an infinite
  // shape, or a generator that repeats one value), so that a draw always
  // ends; the callers draw under the estimation guard.
  double Next(rannum* gen, int stream, double* logValue = nullptr);

 private:
  double alpha_;
  // GB: a, b, q; GS: b.
  double a_ = 0;
  double b_ = 0;
  double q_ = 0;
};

// The x > 0 with P(alpha, x) = p, P being the regularised lower incomplete
// gamma function, where q is the upper tail 1 - p as the caller knows it
// (the caller passes both so that a tail given to full precision stays so).
// The equation is solved in the smaller of the two tails to the resolution
// of the doubles (gammaquantile), so the point never falls as p rises.
// 0 for p <= 0 and the largest double for q <= 0; 0 for a shape that is not
// positive; a math error where the incomplete function cannot be formed.
ORV_EXPORT double GammaQuantile(double alpha, double p, double q);

// A computed moment, or the largest double (does not exist) where the
// formula leaves the finite doubles (a shape of 0 divides by 0).
inline double MomentOrMissing(double v) { return v - v == 0.0 ? v : DBL_MAX; }

// The regularised lower and upper incomplete gamma functions P(a, x) and
// Q(a, x), each from the representation that keeps it accurate when small.
// A value the numerical library could not form (a NaN) is a math error.
double GammaLowerTail(double a, double x);
double GammaUpperTail(double a, double x);

// `value` when it is a number; otherwise throws the math error (domain) of
// the function `name` at (arg1, arg2), so that the calling operation fails
// with the family's error instead of answering a NaN.
double NumberOrMathError(double value, const char* name, double arg1, double arg2);

// Density (kind 0), distribution function (1) or upper tail (2) of the
// gamma distribution of shape alpha and scale beta at t = x - location >= 0:
// the density at t = 0 is the largest double for a shape below 1, 1 / beta
// for shape 1 and 0 above; a density below the smallest normal double is 0.
double GammaFunctionValue(double t, int kind, double alpha, double beta);

// The sums of one pass over the points at a location m below every point,
// taken relative to the spread S = mean - m (mean the document's mean), so
// that they keep their digits where m lies far below the points (the shape
// large, the law near the normal one): with d = x - m and z = x - mean,
// `logs` = sum ln(d / S') with S' the points' exact mean less m (S is
// S' rounded), `ratios` = sum z / d and `squares` = sum (z / d)^2.
// Then sum ln d = logs + n ln S, sum 1 / d = (n - ratios) / S and sum 1 / d^2
// = (n - 2 ratios + squares) / S^2.
struct GammaSums {
  double spread = 0.0;
  double logs = 0.0;
  double ratios = 0.0;
  double squares = 0.0;
};

// The points of a likelihood fit, read in place from the document (which
// outlives the fit; a thinned sample keeps its own), with the latest sums
// over all of them: the root finders, the minimisers and the
// integer search evaluate the equations again and again at the same
// locations, and each sum is taken over the points in their order, as a
// pass over the document would. Every pass over the points is counted and
// followed by the running fit's status (likelihood::AfterPass), which also
// ends a cancelled fit.
class ORV_EXPORT GammaFitData {
 public:
  explicit GammaFitData(tallyDoc* doc);
  GammaFitData(const GammaFitData&) = delete;
  GammaFitData& operator=(const GammaFitData&) = delete;

  std::span<const double> Points() const { return {x_, static_cast<std::size_t>(n_)}; }
  int Size() const { return n_; }
  // How many points they stand for (Size, or a thinned sample's weights).
  double Count() const { return count_; }
  // The points' mean, the centre of the sums.
  double Mean() const { return mean_; }
  // The first searches of a fit of many points run on this: a thinned
  // sample (ThinnedByTails) whose sums stand for those of all the points;
  // null for few points. Its SumsAt weigh each point; its other sums do
  // not.
  std::unique_ptr<GammaFitData> Thinned() const;
  // The searches then climb on, where the points are so many that the
  // first sample's maximum lies far from theirs: a denser such sample
  // (DenserTailStride); null for fewer points.
  std::unique_ptr<GammaFitData> DenserThinned() const;
  // A copy of `sample` (a thinned sample of these points, from Thinned or
  // DenserThinned) whose SumsAt stands for these points near m0: its own
  // sums, taken about these points' mean and count, plus the expansion to
  // second order about m0 of how far they fell from these points' sums
  // there (one pass over these points, or their sums at m0 kept). It
  // answers these points' sums at m0 exactly and their first two
  // derivatives in the location. A sample's error is a smooth function of
  // the location, ruled by the thinned values in the middle, and what is
  // left of it past the second order is far smaller than the whole: where
  // the profile is too flat for the sample to place its maximum (the
  // maximum far from the sample's), the profile on this copy still places
  // it close by. Null where the sums at m0 cannot be taken.
  std::unique_ptr<GammaFitData> MatchedAt(const GammaFitData& sample, double m0);
  // The sums at m; false when a point is not above m.
  bool SumsAt(double m, GammaSums* sums);
  // sum 1 / (x_i - m) over all points; false when a point is not above m.
  bool InverseSum(double m, double* sum);
  // sum ln(x_i - m) over all points; false when a point is not above m.
  bool LogSum(double m, double* sum);
  // The mean of ln(x_i - m) over the points above m (MeanLogAbove).
  double MeanLogAbove(double m);
  // The sum of the points' deviations from Mean() (weighted as SumsAt
  // weighs them), to the last digit: not 0 where the mean is rounded.
  double Residual();

 private:
  template <class Value>
  struct Entry {
    bool used = false;
    double m = 0.0;
    bool ok = false;
    Value value{};
  };
  static constexpr int kEntries = 4;
  template <class Value>
  static const Entry<Value>* Find(const Entry<Value>* entries, double m);
  template <class Value>
  static void Keep(Entry<Value>* entries, int* next, double m, bool ok, const Value& value);

  GammaFitData() = default;
  // A fresh copy (its sums not yet taken) of the sample `level` of these
  // points thinned by tails at `stride` (0: the first sample's), made once;
  // null where there is none.
  std::unique_ptr<GammaFitData> ThinnedAt(int level, int stride) const;

  std::vector<double> kept_;  // a thinned sample's points, x_ reads them
  // The thinned samples made so far (ThinnedAt), sparse and denser.
  mutable std::unique_ptr<GammaFitData> samples_[2];
  mutable bool sampled_[2] = {false, false};
  const double* x_ = nullptr;
  int n_ = 0;
  std::vector<double> weights_;  // empty: each point for itself
  double count_ = 0.0;
  double mean_ = 0.0;
  double residual_ = 0.0;
  bool residualKnown_ = false;
  // MatchedAt's expansion about m0 of the error of a sample's sum of ln(x -
  // m): e0 + e1 (m - m0) + e2 (m - m0)^2 / 2, for a sample whose weights sum
  // to `extra` more than the points it stands for. Off for other points.
  struct Match {
    bool on = false;
    double m0 = 0.0;
    double extra = 0.0;
    double e0 = 0.0;
    double e1 = 0.0;
    double e2 = 0.0;
  } match_;
  Entry<GammaSums> sums_[kEntries];
  Entry<double> inverses_[kEntries];
  int nextSums_ = 0;
  int nextInverse_ = 0;
};

// The shared alternating likelihood iteration of the gamma and Erlang fits
// (location, shape, scale). The caller's equations read and write its
// working vector v = (location, alpha, beta, mean log): `alphaEquation(x)` writes x into v[1] and answers the shape
// equation, `locationEquation(x)` writes x into v[0] and answers the
// location equation. `checkCancel` throws the cancel id when the user
// cancelled. Failures throw CalcException with the given ids.
struct GammaIterationSetup {
  RootEquation alphaEquation;
  RootEquation locationEquation;
  void (*checkCancel)(Distribution& self);
  int alphaRootId;
  int minimumRootId;
  int iterationsId;
};
struct GammaIterationResult {
  double location;
  double alpha;
  double beta;
  bool exponentialFallback;
};
// The start of the iteration from the document's moments (the skewness
// must be positive): v = (location, 4 / g1^2, g1 s / 2, 0); the mean log
// above the location, v[3], is the iteration's to take.
void GammaIterationStart(tallyDoc* doc, double* v);
GammaIterationResult GammaLikelihoodIteration(Distribution& self, tallyDoc* doc, GammaFitData& fit,
                                              double acc, double* v,
                                              const GammaIterationSetup& setup);

// The formulas shared with the Erlang family (below, after the helpers
// they use). The negative log-likelihood of p = (location, alpha, beta) over
// the points of a fit (the largest double for a shape or scale not
// positive, or a point not above the location; `mean` is the document's
// mean); the shape equation psi(v[1]) + ln v[2] - v[3]; the location
// equation n / v[2] - (v[1] - 1) sum 1 / (x_i - v[0]) (the largest double
// when a point is not above v[0]); the fixed-bound shape equation
// psi(x) - ln x + c.
// delta(x) = ln Gamma(x) - (x - 1/2) ln x + x - ln(2 pi) / 2, the remainder
// of Stirling's series, with its first and second derivatives: from the
// series where x is large (where ln Gamma and psi themselves would carry far
// fewer digits than the remainder needs), else from ln Gamma and its
// derivatives.
void StirlingRemainder(double x, double* d0, double* d1, double* d2);
// delta(x) alone.
double StirlingRemainder(double x);
// a ln a - a - ln Gamma(a), to full relative precision at large shapes (where
// the three terms cancel): the log-likelihood per point of the gamma law of
// shape a and mean m + S, less (a - 1) times the mean of ln((x - m) / S),
// plus ln S.
ORV_EXPORT double GammaStirlingGap(double a);
// The gamma log-likelihood of (m, alpha, beta) over the n points from their
// sums at m, kept accurate to the digits of the sums at large shapes.
double GammaLogLikelihoodOfSums(const GammaSums& sums, double n, double alpha, double beta);
double GammaNegativeLogLikelihood(GammaFitData& fit, double mean, const double* p);
double GammaShapeEquation(const double* v);
double GammaLocationEquation(GammaFitData& fit, const double* v);
double GammaFixedShapeEquation(double x, double c);

// The mean of ln(x_i - m) over the data points above m, divided by their
// count (by 1 when there are none); points at or below m are skipped.
double MeanLogAbove(tallyDoc* doc, double m);
double MeanLogAbove(std::span<const double> points, double m);

// The mean of x_i - m over the data points above m, from the mean of all
// of them (a point on m adds nothing to the sum): (mean - m) n / count, and
// mean - m itself where no point lies on m or below it.
double MeanSpreadAbove(tallyDoc* doc, double mean, double m);
