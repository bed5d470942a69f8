// The abstract distribution: parameters, the outcome of the last estimate,
// the goodness-of-fit results the statistics document stores into it, the
// ranking score, and the plumbing for progress texts and user cancel.
//
// Objects are made only by CreateDistribution(index) and freed only by
// DestroyDistribution (catalogue.h) or by the DistributionList that owns them.
#pragma once

#include <cfloat>
#include <type_traits>

#include "platform/api.h"

class tallyDoc;
class rannum;
class DistributionList;

// The host's progress receiver (also called with null by the statistics
// document after each distribution it has tested).
typedef void (*StatusTextCallback)(char*);
// Called by the minimisers with the current parameter vector after each
// iteration; false stops the minimisation.
typedef bool (*IterationCallback)(double*);

// Kinds held by Type() and answered by DistributionType().
enum DistType : int { kDistContinuous = 1, kDistDiscrete = 2 };
// Kinds held by Bound(): unbounded, lower bound, bounded on both sides.
enum BoundType : int { kBoundNone = 0, kBoundLower = 1, kBoundBoth = 2 };
// The function argument of PointToProb, ProbToPoint and PointGenerator.
enum FunctionKind : int { kFunctionDensity = 0, kFunctionCumulative = 1, kFunctionUpperTail = 2 };

// String ids of the library's table that every family shares (held by
// CalcError()).
enum DistMessageId : int {
  kDistFloatFaultId = 35,  // "FLOATING POINT: floating point error"
  kDistMathFaultId = 36,   // "MATH FUNCTION: math calculation error"
  kDistMomBoundAboveMinimumId = 201,
  kDistUserCancelId = 232,
  kDistDiscreteBoundId = 241,
  kDistUnboundedBoundId = 251,
  kDistMleBoundAboveMinimumId = 255,
};

class ORV_EXPORT Distribution {
 public:
  Distribution();
  // Copies every member except the list link: a copy starts outside any list.
  // The status text is duplicated.
  Distribution(const Distribution& other);

  // ---- virtual operations, in slot order ----
  virtual ~Distribution();
  // Copies the base members (parameters, outcome, goodness-of-fit results,
  // rank, cancel flag, status callback; the status text duplicated). The
  // target keeps its own list link and its own fit accuracy.
  virtual Distribution& operator=(const Distribution& source);
  // Identity: true only for the same object.
  virtual bool operator==(const Distribution& other) const;
  virtual int ParameterNumber() = 0;
  // The display name, then the parameters in parentheses with `digits`
  // significant digits, bounded by `size` (always terminated when size > 0).
  virtual char* FullName(char* buf, int size, int digits) = 0;
  // The display name of the family: the catalogue's name of Index().
  virtual char* Name(char* buf, int size);
  // 1 done, 3 bad parameters or failure.
  virtual int Variates(double* out, int n, rannum* gen, int stream) = 0;
  virtual void Mom(tallyDoc* doc) = 0;
  virtual void MomBound(tallyDoc* doc, double bound) = 0;
  virtual void Mle(tallyDoc* doc) = 0;
  virtual void MleBound(tallyDoc* doc, double bound) = 0;
  virtual double ProbToPoint(double p, int kind) = 0;
  virtual double PointToProb(double x, int kind) = 0;
  // 0 when all n points were written, otherwise -1 (or a family's value).
  virtual int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) = 0;
  virtual void DisplayLimits(double* lo, double* hi) = 0;
  virtual int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) = 0;
  virtual int CalculateParameters(double mean, double sd, double skewness, double kurtosis,
                                  int which, bool fixBound) = 0;
  virtual int UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int which,
                            bool fixBound) = 0;
  // out[i] = PointToProb(x[i], kind) for i = 0 .. n - 1 (out must not
  // overlap x): the same values and the same error state as the n single
  // calls. This default makes the n calls; the continuous families set up
  // their parameters once and evaluate the whole batch under one guard.
  virtual void PointsToProbs(const double* x, int n, double* out, int kind);

  // ---- accessor pairs ----
  int Type() const;
  void Type(int v);
  int Bound() const;
  void Bound(int v);
  int Index() const;
  void Index(int v);
  double P1() const;
  void P1(double v);
  double P2() const;
  void P2(double v);
  double P3() const;
  void P3(double v);
  double P4() const;
  void P4(double v);
  double P5() const;
  void P5(double v);
  double P6() const;
  void P6(double v);
  bool EstimateDone() const;
  void EstimateDone(bool v);
  int CalcError() const;
  void CalcError(int v);
  int Chibins() const;
  void Chibins(int v);
  double Chisquared() const;
  void Chisquared(double v);
  int Chidf() const;
  void Chidf(int v);
  double Chisquareddf() const;
  void Chisquareddf(double v);
  bool Chiresult() const;
  void Chiresult(bool v);
  double Chipvalue() const;
  void Chipvalue(double v);
  bool Chierr() const;
  void Chierr(bool v);
  double ChiCalcError() const;
  void ChiCalcError(double v);
  double Ksstat() const;
  void Ksstat(double v);
  double Ksstatn() const;
  void Ksstatn(double v);
  bool Ksresult() const;
  void Ksresult(bool v);
  double Kspvalue() const;
  void Kspvalue(double v);
  double Kscorrectedstat() const;
  void Kscorrectedstat(double v);
  double Kscorrectedpvalue() const;
  void Kscorrectedpvalue(double v);
  bool Kserr() const;
  void Kserr(bool v);
  double KsCalcError() const;
  void KsCalcError(double v);
  int Adpoints() const;
  void Adpoints(int v);
  double Adstat() const;
  void Adstat(double v);
  double Adstatn() const;
  void Adstatn(double v);
  bool Adresult() const;
  void Adresult(bool v);
  double Adpvalue() const;
  void Adpvalue(double v);
  double Adcorrectedstat() const;
  void Adcorrectedstat(double v);
  double Adcorrectedpvalue() const;
  void Adcorrectedpvalue(double v);
  bool Aderr() const;
  void Aderr(bool v);
  double AdCalcError() const;
  void AdCalcError(double v);
  double Rank() const;
  void Rank(double v);

  // ---- progress, cancel and messages ----
  // Stores the cancel flag; true also makes the object cancelled
  // (EstimateDone false, CalcError 232).
  void UserCancel(bool b);
  // Registers the progress callback (null: none).
  void GetStatus(StatusTextCallback cb);
  // Loads the text of CalcError() into buf (capacity size).
  void GetLastCalcError(char* buf, int size);
  // Progress report of an iterative estimator: copies params (when not null)
  // into the parameters, renders FullName into the status text, sends it to
  // the callback and answers false once the fit is to stop.
  bool ShowStatus(double* params);

 protected:
  // ======== helpers for the family classes ========
  // Values callers compare by value: an open end of the support, a density
  // pole at an end of the support, a state without moments.
  static constexpr double kOpenEnd = DBL_MAX;
  static constexpr double kDensityPole = DBL_MAX;
  static constexpr double kNoMoments = DBL_MAX;
  // One moment that does not exist for the current parameters: each family
  // writes its own marker, the largest double or the smallest normal double
  // (the viewer shows such a moment empty).
  static constexpr double kMissingMomentLarge = DBL_MAX;
  static constexpr double kMissingMomentSmall = DBL_MIN;

  // The family's own test of its parameters (used by the estimation driver
  // on every estimate and by the evaluating operations). The default accepts
  // any finite P1..Pn.
  virtual bool Admissible() const;

  // The parameters describe a member of the family: P1..Pn are finite and
  // Admissible() holds. The evaluating operations of the frame refuse
  // anything else.
  bool Member() const;
  // P1..Pn are finite numbers.
  bool FiniteParameters() const;

  // Parameter k (1-6) and its setter, for loops over the parameters.
  double Parameter(int k) const;
  void Parameter(int k, double v);

  // The fit accuracy of this object (0.0003).
  double Accuracy() const { return accuracy; }
  bool Cancelled() const { return cancelled; }

  // ---- the estimation driver (Mom, MomBound, Mle, MleBound) ----
  // RunEstimator: clears CalcError, P1..P4 and EstimateDone, runs `work`
  // under the floating-point guard, then checks that P1..Pn are finite and
  // Admissible() (failing with `inadmissibleId` otherwise) and sets
  // EstimateDone. A null document fails with 36. A MathException gives 36,
  // a FloatException 35, a CalcException its id, anything else 36; each
  // failure writes one line to the error log and resets the floating-point
  // unit. Parameters keep what `work` had stored before the failure, but
  // one beyond the doubles (infinite, not a number) becomes 0.
  template <class Work>
  void RunEstimator(tallyDoc* doc, Work&& work, int inadmissibleId = kDistMathFaultId) {
    RunEstimatorImpl(doc, -1, 0.0, 0, &InvokeWork<Bare<Work>>, Erase(work), inadmissibleId);
  }
  // The same for the fixed-bound estimators: a discrete class refuses with
  // 241, an unbounded class with 251, and with `aboveMinimumId` not 0 a bound
  // above the data minimum is refused with that id (201 for MomBound, 255 for
  // MleBound in most families); a bound equal to the minimum is accepted.
  // Then `work` runs as above.
  template <class Work>
  void RunBoundEstimator(tallyDoc* doc, double bound, int aboveMinimumId, Work&& work,
                         int inadmissibleId = kDistMathFaultId) {
    RunEstimatorImpl(doc, 1, bound, aboveMinimumId, &InvokeWork<Bare<Work>>, Erase(work),
                     inadmissibleId);
  }

  // RunLikelihoodFit: RunEstimator for a continuous family's likelihood fit,
  // through the fit frame (continuous/fit_frame.h): `work(doc)` runs on the
  // standardised copy of the data, with the family's budget of passes, and
  // the parameters it stores are carried back to the data's coordinates.
  // Where the budget ends the fit's search, the last parameters it showed
  // are its answer (its failure message where it showed none). Whatever
  // the outcome, no parameter is left infinite.
  template <class Work>
  void RunLikelihoodFit(tallyDoc* doc, Work&& work, int inadmissibleId = kDistMathFaultId) {
    RunLikelihoodFitImpl(doc, -1, 0.0, 0, &InvokeFit<Bare<Work>>, Erase(work), inadmissibleId);
  }
  // The same for a fit with the lower end held at `bound`: `work(doc,
  // bound)` runs on the standardised copy, in which the bound is 0. The
  // bound's refusals are RunBoundEstimator's.
  template <class Work>
  void RunBoundLikelihoodFit(tallyDoc* doc, double bound, int aboveMinimumId, Work&& work,
                             int inadmissibleId = kDistMathFaultId) {
    RunLikelihoodFitImpl(doc, 1, bound, aboveMinimumId, &InvokeBoundFit<Bare<Work>>, Erase(work),
                         inadmissibleId);
  }

  // ---- inside an estimator (they throw CalcException) ----
  // The tolerance of an iterative estimator: the document's fit accuracy
  // when it is a usable setting, else the object's own (ClampAccuracy).
  double Tolerance(tallyDoc* doc) const;
  // The finest and coarsest accuracy an estimator is run at: finer than the
  // first, the minimisers' stopping tests cannot be met in double precision;
  // coarser than the second, the answer means nothing.
  static constexpr double kFinestAccuracy = 1e-13;
  static constexpr double kCoarsestAccuracy = 0.1;
  // A requested accuracy made safe to iterate with: not a positive finite
  // number (0, negative, NaN, infinite) gives the fallback; anything else is
  // held inside [kFinestAccuracy, kCoarsestAccuracy].
  static double ClampAccuracy(double requested, double fallback);
  // Throws CalcException(232) when the cancel flag is set.
  void CheckCancel() const;
  // ShowStatus(params); throws CalcException(232) when it answers false.
  void Report(double* params);
  // Makes this object the one whose ShowStatus the plain iteration callback
  // answers, and returns that callback (a fit may hand the minimisers a
  // lambda over its own ShowStatus instead).
  IterationCallback RegisterProgress();
  // Maps a minimiser's answer: -8 (cancelled through the callback) throws
  // 232, any other negative answer throws `failId`.
  static void CheckMinimiser(int result, int failId);
  // The iteration callback itself (answers false while no fit registered).
  static IterationCallback ProgressCallback();

  // ---- guards of the evaluating operations ----
  // Clears CalcError and runs `work` under the floating-point guard. On a
  // caught fault (logged, unit reset) sets CalcError 35 or 36 and answers
  // false.
  template <class Work>
  bool Guarded(Work&& work) {
    return GuardedImpl(&InvokeWork<Bare<Work>>, Erase(work), true);
  }
  // The same for Variates, without touching CalcError: false at once
  // (nothing written) for parameters that are not finite, a null generator
  // or a stream the generator does not have; on a caught fault, or when a value drawn is not a finite
  // number, the first n outputs are set to 0 and the answer is false.
  template <class Work>
  bool GuardedVariates(double* out, int n, rannum* gen, int stream, Work&& work) {
    return VariatesImpl(out, n, gen, stream, &InvokeWork<Bare<Work>>, Erase(work));
  }
  // Whether `gen` serves `stream`: the multiplicative generator streams
  // 0-99, any other generator at most the combined generator's 0-999.
  // A stream outside them makes the generator answer one constant, on which
  // a rejection loop would never end.
  static bool StreamAvailable(rannum* gen, int stream);
  // The longest run of refused draws a rejection method may take before it
  // gives up as a math fault (a generator that answers a constant).
  static constexpr int kMaxRejections = 1000;
  // Counts one refused draw; throws CalcException(36) at kMaxRejections.
  static void Rejected(int& rejections);
  // The standard normal quantile of p: gauinv, and beyond its table (within
  // 1e-20 of 0 or 1, where gauinv answers 0) the root of the asymptotic
  // series of the normal tail, so that the quantile keeps growing with p.
  static double NormalQuantile(double p);
  // The polar method: draws pairs (a, b) = (2u - 1, 2v - 1) until the point
  // lies inside the unit disc and off its centre, and answers
  // f = sqrt(-2 ln w / w) with w = a^2 + b^2, so that a f and b f are two
  // independent standard normal values. Gives up as Rejected() says.
  static double PolarPair(rannum* gen, int stream, double& a, double& b);

  // ---- viewer protocol ----
  // CalculateParameters: P1..P4 are saved; `solve` answers whether the
  // moments admit a member of the family. On false, on a caught fault, or
  // when the parameters it wrote are not finite or not Admissible() (the
  // test the estimation driver makes), the parameters are restored; answers
  // 1 or 0.
  template <class Solve>
  int ViewerParameters(Solve&& solve) {
    return ViewerParametersImpl(&InvokeSolve<Bare<Solve>>, Erase(solve));
  }
  // CalculateMoments and UpdateMoments: `work` writes the moments; a caught fault writes kNoMoments to all four and
  // answers 0; otherwise 1, with a moment that came out as no finite number
  // written as MissingMoment().
  template <class Work>
  int ViewerMoments(double* mean, double* sd, double* skewness, double* kurtosis, Work&& work) {
    return ViewerMomentsImpl(mean, sd, skewness, kurtosis, &InvokeWork<Bare<Work>>, Erase(work));
  }
  // The end of UpdateMoments in a family that passes moments through:
  // when `result` is 1, every moment it was handed back that is no number
  // (an edit of infinity, say) becomes the moment of the current parameters
  // (CalculateMoments, its markers included). Answers `result`.
  int FollowingMoments(double* mean, double* sd, double* skewness, double* kurtosis, int result);
  // The family's marker of one moment that does not exist: the largest
  // double in the discrete families, the smallest normal double in the
  // continuous ones.
  double MissingMoment() const;
  // DisplayLimits: writes low to *lo and high to *hi (each when not null),
  // held inside the doubles: an infinity becomes the largest double of its
  // sign, a NaN the end of the whole range (-DBL_MAX for low, DBL_MAX for
  // high); ends that came out reversed are written in order.
  static void PutLimits(double* lo, double* hi, double low, double high);
  // Writes `value` to each of the four moments that is not null.
  static void SetMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                         double value);

  // ---- continuous frame ----
  // The common FullName of every family: Name, "(", P1..Pn with `digits`
  // significant digits joined by ", ", ")", the whole text bounded by size.
  char* RenderFullName(char* buf, int size, int digits);
  // ProbToPoint of a continuous family whose support is [lower, upper]
  // (kOpenEnd / -kOpenEnd for an open end): refusal value while not
  // Member(); another kind gives 0; a lower-tail probability (p for kind 1,
  // 1 - p for kind 2) of 0 or 1 gives the ends; any other goes to
  // `inverse(lowerTail)` or, where the family takes both,
  // `inverse(lowerTail, upperTail)`: the caller's own p is passed unrounded
  // as the tail it names, so that a family with an upper-tail form keeps
  // the digits of a small upper-tail p. A NaN p, a NaN point, and a point
  // beyond the doubles for a p outside [0, 1] fail as math faults (36); for
  // a p inside, the point is held inside [lower, upper] and then to the
  // family's distribution function (AgreeingQuantile).
  template <class Inverse>
  double ContinuousProbToPoint(double p, int kind, double refusal, double lower, double upper,
                               Inverse&& inverse) {
    return ProbToPointImpl(p, kind, refusal, lower, upper, &InvokeTails<Bare<Inverse>>,
                           Erase(inverse),
                           std::is_invocable_v<Bare<Inverse>&, double, double>);
  }
  // The point x that a family's inverse gave for p of `kind` (1 or 2),
  // held to the family's own distribution function (called after the
  // guard, on a member): x is kept where the function of the kind reaches
  // p at x and has not passed it just below x (within 1e-6; the ends of
  // [lower, upper] need only the side inside), which a point where the
  // function jumps past p keeps too, and where x lies within the bounds
  // that the mean and standard deviation set on every quantile (Cantelli's
  // inequality). Otherwise the smallest double of the support where the
  // function reaches p is searched for (bisection over the doubles) and
  // answered when it keeps both tests. A point that cannot be found so, or
  // a failure of the function, ends as a math fault: 0.0 with CalcError 36
  // (or the function's own failure). A p outside (0, 1) keeps x.
  double AgreeingQuantile(double p, int kind, double x, double lower, double upper);
  // The first whole point of a discrete family's graph from lo: `lowest`
  // (the family's lowest point) for a lo below it or that is no number,
  // otherwise lo rounded up, held inside the doubles.
  static double FirstWholePoint(double lo, double lowest);
  // PointGenerator of a discrete family whose parameters the caller has
  // found usable: -1 when points are asked for without x or y; otherwise,
  // under one guard, the whole points x[i] = FirstWholePoint(lo, lowest) + i
  // are written and, for a density, distribution function or upper tail,
  // y[i] = `value(x[i], kind)` (the family checks its own values). Another
  // kind (after the points are written) and a caught fault answer -1.
  template <class Value>
  int DiscretePointGenerator(int count, double* x, double* y, double lo, double lowest, int kind,
                             Value&& value) {
    return DiscretePointGeneratorImpl(count, x, y, lo, lowest, kind, &InvokeValue2<Bare<Value>>,
                                      Erase(value));
  }
  // The end of a graph's range as PointGenerator takes it (inside a
  // guard): a NaN fails as a math fault (36), an infinity is the largest
  // double of its sign.
  static double GraphRangeEnd(double v);
  // The point `x` that an inverse gave for probability p, as ProbToPoint
  // answers it (inside a guard): a NaN p or x fails as a math fault (36);
  // for p in [0, 1] the point is held inside [lower, upper] (an overflow
  // there is the open end); outside it, a point beyond the doubles fails as
  // a math fault too.
  static double CheckedQuantile(double p, double x, double lower, double upper);
  // The value v of the function of `kind` at x as PointToProb answers it
  // (inside a guard): a NaN, a negative density or a probability more than
  // rounding outside [0, 1] fails as a math fault (36); a density beyond the
  // doubles is the pole marker; a probability within rounding of [0, 1] is
  // held inside it.
  static double CheckedFunctionValue(double v, int kind, double x);
  // PointToProb of a continuous family, for the points x[0] .. x[n - 1]:
  // refusal value while not Member(); outside [lower, upper] the density is
  // 0, the distribution function 0 below and 1 above, the upper tail 1
  // below and 0 above (a point whose distance from a closed lower end
  // overflows counts as above an open upper end); inside (ends included)
  // `value(x, kind)` answers, kind being 0, 1 or 2, checked as
  // CheckedFunctionValue above; another kind gives 0. The points are
  // evaluated under one guard; when a fault ends it, each point is
  // evaluated again under its own guard, so that every value and the error
  // state are those of single calls (the faulting point 0 with CalcError 35
  // or 36).
  template <class Value>
  void ContinuousPointsToProbs(const double* x, int n, double* out, int kind, double refusal,
                               double lower, double upper, Value&& value) {
    PointsToProbsImpl(x, n, out, kind, refusal, lower, upper, &InvokeValue2<Bare<Value>>,
                      Erase(value), nullptr, nullptr, &InvokeBatch<Bare<Value>, NoPoint>);
  }
  // The same for a family that answers some points beyond its support
  // before its parameter test and without touching the error state: a point
  // where `quiet(x)` holds gets the value beyond the support (the upper
  // end's when x > upper, else the lower end's).
  template <class Value, class Quiet>
  void ContinuousPointsToProbs(const double* x, int n, double* out, int kind, double refusal,
                               double lower, double upper, Value&& value, Quiet&& quiet) {
    PointsToProbsImpl(x, n, out, kind, refusal, lower, upper, &InvokeValue2<Bare<Value>>,
                      Erase(value), &InvokeTest<Bare<Quiet>>, Erase(quiet),
                      &InvokeBatch<Bare<Value>, Bare<Quiet>>);
  }
  // PointToProb of a family whose PointsToProbs holds the calculation: a
  // batch of one point.
  double PointToProbByBatch(double x, int kind);
  // Writes `value` to out[0] .. out[n - 1].
  static void FillValues(double* out, int n, double value);
  // PointGenerator of a continuous family: the graph grid of Grid() below,
  // the y values from `value(x, kind)` inside the support and the frame's
  // values outside; -1 while not Member(), for a bad kind and after a
  // caught fault (a range end that is no number is one, CalcError 36; an
  // infinite end is the largest double of its sign).
  template <class Value>
  int ContinuousPointGenerator(int n, double* x, double* y, double lo, double hi, int kind,
                               double lower, double upper, Value&& value) {
    return PointGeneratorImpl(n, x, y, lo, hi, kind, lower, upper, &InvokeValue2<Bare<Value>>,
                              Erase(value));
  }
  // The graph grid of the continuous families; `lower` and `upper` are the
  // ends of the support (-kOpenEnd / kOpenEnd when open). For kinds 0 and 1
  // a lo below a closed lower end is raised to it; for kinds 0 and 2 a hi
  // above a closed upper end is lowered to it. Where the function reaches 1
  // at an end lying strictly inside (lo, hi) (the upper tail at the lower
  // end, the distribution function at the upper end), the grid has n - 1
  // values with step (hi - lo) / (n - 2) and the end itself is inserted
  // before the first grid value beyond it, so that exactly n points are
  // written; otherwise the n values lo + i (hi - lo) / (n - 1). Answers the
  // number of x values written (n, or 0 for n <= 0).
  static int Grid(int n, double* x, double lo, double hi, int kind, double lower, double upper);
  // The step of a grid of `count` (at least 2) values from lo to hi, also
  // where hi - lo passes the largest double.
  static double GridStep(double lo, double hi, int count);
  // Value i of that grid: lo + i step, and where that passes the doubles
  // (a step beyond them included) the point i / (count - 1) of the way from
  // lo to hi; always a number from lo to hi for ends that are numbers.
  static double GridValue(double lo, double hi, double step, int i, int count);

 private:
  template <class F>
  using Bare = std::remove_reference_t<F>;
  template <class F>
  static void* Erase(F& f) {
    return const_cast<void*>(static_cast<const void*>(&f));
  }
  template <class F>
  static void InvokeWork(void* f) {
    (*static_cast<F*>(f))();
  }
  template <class F>
  static void InvokeFit(void* f, tallyDoc* doc, double) {
    (*static_cast<F*>(f))(doc);
  }
  template <class F>
  static void InvokeBoundFit(void* f, tallyDoc* doc, double bound) {
    (*static_cast<F*>(f))(doc, bound);
  }
  template <class F>
  static bool InvokeSolve(void* f) {
    return (*static_cast<F*>(f))();
  }
  template <class F>
  static double InvokeValue1(void* f, double a) {
    return (*static_cast<F*>(f))(a);
  }
  // An inverse of the lower-tail probability alone, or of both tails.
  template <class F>
  static double InvokeTails(void* f, double lowerTail, double upperTail) {
    if constexpr (std::is_invocable_v<F&, double, double>) {
      return (*static_cast<F*>(f))(lowerTail, upperTail);
    } else {
      return (*static_cast<F*>(f))(lowerTail);
    }
  }
  template <class F>
  static double InvokeValue2(void* f, double a, int kind) {
    return (*static_cast<F*>(f))(a, kind);
  }
  template <class F>
  static bool InvokeTest(void* f, double a) {
    return (*static_cast<F*>(f))(a);
  }
  // The test of a batch without quiet points.
  struct NoPoint {
    bool operator()(double) const { return false; }
  };
  // FrameValue at every point of a batch that is not quiet, with the
  // family's value and quiet test inline (q is null for NoPoint): the work
  // of PointsToProbsImpl inside its guard.
  template <class F, class Q>
  static void InvokeBatch(void* f, void* q, const double* x, int n, double* out, int kind,
                          int bound, double lower, double upper) {
    F& value = *static_cast<F*>(f);
    const auto quiet = [q](double t) {
      if constexpr (std::is_same_v<Q, NoPoint>) {
        return false;
      } else {
        return (*static_cast<Q*>(q))(t);
      }
    };
    const bool function = kind == kFunctionDensity || kind == kFunctionCumulative ||
                          kind == kFunctionUpperTail;
    const double below = kind == kFunctionUpperTail ? 1.0 : 0.0;
    const double above = kind == kFunctionCumulative ? 1.0 : 0.0;
    for (int i = 0; i < n; ++i) {
      const double t = x[i];
      if (quiet(t)) continue;
      if (!function) {
        out[i] = 0.0;
      } else if (t < lower) {
        out[i] = below;
      } else if (t > upper || BeyondReach(bound, t, lower, upper)) {
        out[i] = above;
      } else {
        out[i] = CheckedValue(value(t, kind), kind, t);
      }
    }
  }
  // A point farther above the minimum of a family with a lower bound than
  // the doubles reach (x - lower overflows; the minimum may be -DBL_MAX
  // itself) lies, for every finite scale, where the distribution function
  // is 1: it is answered as a point above the support.
  static bool BeyondReach(int bound, double x, double lower, double upper) {
    const double d = x - lower;
    return bound != kBoundNone && upper >= DBL_MAX && (d > DBL_MAX || d < -DBL_MAX);
  }
  // CheckedFunctionValue with its common case inline.
  static double CheckedValue(double v, int kind, double x) {
    if (kind == kFunctionDensity) {
      if (!(v >= 0.0)) FunctionValueFault(x, v);
      return v < DBL_MAX ? v : DBL_MAX;
    }
    if (!(v >= -kProbabilitySlack && v <= 1.0 + kProbabilitySlack)) FunctionValueFault(x, v);
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
  }
  // A value of a distribution function may pass 0 or 1 by this much through
  // rounding; it is then taken as 0 or 1. Farther out the arithmetic has
  // failed.
  static constexpr double kProbabilitySlack = 1e-9;
  // Ends the calculation as the math fault (CalcError 36) of a function
  // value v at x that is not a number or out of its range.
  [[noreturn]] static void FunctionValueFault(double x, double v);
  void RunLikelihoodFitImpl(tallyDoc* doc, int boundMode, double bound, int aboveMinimumId,
                            void (*call)(void*, tallyDoc*, double), void* work, int inadmissibleId);
  // The end every estimator shares: `call(work)` under the floating-point
  // guard, then the parameters' checks and the failure's message (see
  // RunEstimator).
  void EstimateImpl(void (*call)(void*), void* work, int inadmissibleId);
  // The checks every estimator makes before its work (the bound's, the
  // document's); they throw the refusal.
  void CheckEstimatorInput(tallyDoc* doc, int boundMode, double bound, int aboveMinimumId) const;
  void RunEstimatorImpl(tallyDoc* doc, int boundMode, double bound, int aboveMinimumId,
                        void (*call)(void*), void* work, int inadmissibleId);
  bool GuardedImpl(void (*call)(void*), void* work, bool setError);
  bool VariatesImpl(double* out, int n, rannum* gen, int stream, void (*call)(void*), void* work);
  int ViewerParametersImpl(bool (*call)(void*), void* solve);
  int ViewerMomentsImpl(double* mean, double* sd, double* skewness, double* kurtosis,
                        void (*call)(void*), void* work);
  double ProbToPointImpl(double p, int kind, double refusal, double lower, double upper,
                         double (*inverse)(void*, double, double), void* f,
                         bool takesTails);
  double PointToProbImpl(double x, int kind, double refusal, double lower, double upper,
                         double (*value)(void*, double, int), void* f);
  void PointsToProbsImpl(const double* x, int n, double* out, int kind, double refusal,
                         double lower, double upper, double (*value)(void*, double, int), void* f,
                         bool (*quiet)(void*, double), void* q,
                         void (*batch)(void*, void*, const double*, int, double*, int, int, double,
                                       double));
  // The answer of PointsToProbsImpl at one point x that is not quiet, for a
  // member family inside the guard, `bound` being its bound mode.
  static double FrameValue(double x, int kind, int bound, double lower, double upper,
                           double (*value)(void*, double, int), void* f);
  int PointGeneratorImpl(int n, double* x, double* y, double lo, double hi, int kind, double lower,
                         double upper, double (*value)(void*, double, int), void* f);
  int DiscretePointGeneratorImpl(int count, double* x, double* y, double lo, double lowest, int kind,
                                 double (*value)(void*, double, int), void* f);
  void CopyMembers(const Distribution& source);
  // Whether x, the quantile of the lower-tail probability t, lies within
  // the bounds that the mean and standard deviation of the current
  // parameters set (true where they do not exist or cannot be computed).
  bool WithinMomentBounds(double x, double t);

  friend class DistributionList;
  friend void RepeatFitStatus();
  friend class FitContext;

  // ---- members, in this order ----
  // The members other code and the design refer to by name keep their plain
  // names (accuracy, cancelled, statusText, statusCallback, next); the
  // fields behind the accessor pairs carry a trailing underscore.
  double accuracy;
  int type_;
  int bound_;
  int index_;
  double p_[6];
  bool estimateDone_;
  int calcError_;
  int chibins_;
  double chisquared_;
  int chidf_;
  double chisquareddf_;
  bool chiresult_;
  double chipvalue_;
  bool chierr_;
  double chiCalcError_;
  double ksstat_;
  double ksstatn_;
  bool ksresult_;
  double kspvalue_;
  double kscorrectedstat_;
  double kscorrectedpvalue_;
  bool kserr_;
  double ksCalcError_;
  int adpoints_;
  double adstat_;
  double adstatn_;
  bool adresult_;
  double adpvalue_;
  double adcorrectedstat_;
  double adcorrectedpvalue_;
  bool aderr_;
  double adCalcError_;
  double rank_;
  bool cancelled;
  char* statusText;
  StatusTextCallback statusCallback;
  Distribution* next;
};
