// One likelihood fit of the beta distribution: what it fits (the document,
// its tolerance and its points read once) and its steps, made by Mle and
// MleBound for each run of the passes and gone when it returns. The plan is
// beta_fit.cpp, the climb beta_likelihood.cpp, the steps near the normal
// law beta_normal_ridge.cpp.
#pragma once

#include "distributions/continuous/beta_sums.h"
#include "distributions/continuous/dist_beta.h"
#include "distributions/continuous/likelihood_sums.h"
#include "shared/package.h"

class DistBeta::LikelihoodFit {
 public:
  // The fit of the values of `doc`, its answers stored as the parameters of
  // `family`.
  LikelihoodFit(DistBeta& family, tallyDoc* doc);
  LikelihoodFit(const LikelihoodFit&) = delete;
  LikelihoodFit& operator=(const LikelihoodFit&) = delete;

  // What became of the fit with the minimum held on the pole at the
  // smallest value (HeldOnPole without a fit to better) where Passes tried
  // it: tried, and whether its fit stands.
  struct PoleTry {
    bool tried = false;
    bool held = false;
  };
  // The fit's plan from the start (min, max, p, q), with the hold flags of
  // the quasi-Newton passes' first pass (`freeMinimum` clears the
  // minimum's hold for their second): its attempts in order are the list in
  // Passes (beta_fit.cpp). Stores the answer.
  // With `pole` given, a fit of many values whose start sits on the pole at
  // the smallest value (the minimum there, the first shape below 1) and
  // that no climb led to a maximum tries HeldOnPole before those passes:
  // where it succeeds, its fit stands (pole->held); pole->tried where it
  // was tried. (Where it failed, it fails again for a fit to better: the
  // same fit, a further condition.)
  void Passes(double* start, bool* hold, bool freeMinimum, double minimumLimit,
              double maximumLimit, PoleTry* pole = nullptr);

  // Where the fit of every parameter ends with its minimum on the smallest
  // value and the first shape below 1 (`onPole`: a pole there, where the
  // likelihood grows without bound and the passes stop), or fails (null):
  // the fit with the minimum held there from the moments (as MleBound at
  // the smallest value, the values on it left out), a fit of its own.
  // True, with it stored, where it ends with the first shape below 1 and
  // the values above the minimum at least as likely as under `onPole`;
  // false otherwise (also where it fails; a cancel still ends the fit), the
  // parameters then to be stored again.
  static bool HeldOnPole(DistBeta& family, tallyDoc* doc, const double* onPole);

  // With the minimum held at `bound` far below values of a small spread
  // (the symmetric law of their mean and spread with that minimum has
  // shapes beyond the ridge's largest, 1e8, which the searches reach), the
  // likelihood rises towards the normal law, the family's limit, beyond
  // what the searches follow: that symmetric law (the one nearest the
  // normal law fitted to the values), stored where more likely than the fit
  // already stored (`fitted`) or where there is none. True where stored.
  static bool NormalLimitHeld(DistBeta& family, tallyDoc* doc, double bound, bool fitted);

 private:
  // The state of NormalRidge's steps (beta_normal_ridge.cpp).
  struct NormalSteps;
  // One run of Passes' plan: the fit and what its attempts read besides
  // the start (beta_fit.cpp).
  struct PlanRun;

  // The law with its ends on the last doubles beyond the smallest and the
  // largest value, the shapes the most likely for them (from those of v):
  // where both come out below 1 (U-shaped data, whose likelihood rises
  // without bound as either end nears the data; the law on those doubles
  // is more likely than any whose ends lie farther out at those shapes),
  // true with v at it, one pass; v untouched otherwise.
  bool OnBothPoles(double* v);

  // Where the Newton steps found no maximum: the two quasi-Newton passes
  // from v (relative tolerance tol, then a tenth of it) and the polishing
  // of their answer into v.
  void MinimiserPasses(double* v, bool* hold, bool freeMinimum, double minimumLimit,
                       double maximumLimit, double tol, IterationCallback progress);
  // The climb from v into `climbed` over the fit's values: on a thinned
  // sample first where they are many, then on all the values, and where
  // that finds no maximum on all of them from v again. True where it
  // reaches a maximum (climbed there). Not on all the values (false, for
  // the steps near the normal law or the law on both poles to follow) where
  // the steps on the thinned sample show the way elsewhere: NearNormalEnd
  // and UShapedEnd, or where neither the sparsest nor the denser sample of
  // very many values (likelihood::VeryMany) reaches one from v.
  bool ClimbFromStart(bool freeMinimum, const double* v, double* climbed);
  // The climb on a thinned sample ended on the ridge towards the gamma law
  // at a finite maximum `ended` with both shapes above kNormalStart (the
  // law close to a normal one) from a start v whose shapes were not both
  // above it (the steps near the normal law not tried yet): their terms
  // suit all the values there, where the ridge's steps may creep.
  static bool NearNormalEnd(const double* v, const double* ended);
  // The climb with the minimum free on a thinned sample found no maximum,
  // its steps ending with both shapes below kUShapedShape at `ended`
  // (U-shaped data, both ends creeping towards the data's extremes, where
  // the likelihood rises without bound): on all the values they find none
  // either.
  static bool UShapedEnd(const double* ended) {
    return ended[2] < kUShapedShape && ended[3] < kUShapedShape;
  }
  // Clearly below 1: on uniform data the thinned sample's steps end with
  // both shapes a few hundredths below 1, where all the values may have a
  // maximum just outside their extremes.
  static constexpr double kUShapedShape = 0.9;
  // The polishing of the passes' answer v = (min, max, p, q) over `points`
  // (the fit's or a thinned sample of them): damped Newton steps on the
  // log-likelihood with every point counted (points on a held minimum left
  // out), the fitted ends kept strictly outside the data. v is replaced
  // only by a strictly more likely point; an answer whose likelihood is
  // unbounded (a shape below 1 on a data extreme) stays. At most `maxSteps`
  // Newton steps, each reported (`report`) as a status; answers whether the
  // steps ended at a maximum (a full step would gain less than the sums'
  // rounding). With `leaveForRidge` the steps end where q passes
  // kRidgeStart. With `onPoles`, an answer with an end on a pole (its shape
  // below 1 on a data extreme) is polished too, that end held there and the
  // points on it left out, and kept where the rest are more likely and the
  // pole stays (it still answers false: no maximum of all the values), or,
  // where the minimum is on its pole and the likelihood of the values
  // above it rises as p nears 1, the law with p on that bound, its scale
  // and q the most likely for it (beta_likelihood.cpp, FirstShapeOnBound);
  // and an end beyond the data whose shape ends below 1 goes onto the last
  // double beyond the data's extreme where that is more likely (the pole
  // rule, the same double whatever the data's units).
  bool PolishEstimate(const beta_fit::FitData& points, bool holdMinimum, double* v,
                      int maxSteps = 200, bool report = false, bool leaveForRidge = false,
                      bool onPoles = false);
  static constexpr int kClimbSteps = 40;
  // A second shape above this where the climb hands over to the ascent
  // along the ridge towards the gamma law, whose coordinates suit it
  // better; at most as many passes there as the climb has steps (where
  // both shapes grow, as towards the normal law, it may not end at a
  // maximum).
  static constexpr double kRidgeStart = 10.0;
  // Newton steps from v = (min, max, p, q) along the ridge towards the gamma
  // law (the maximum and q growing together) over the n values of `data`,
  // the fit's or a thinned sample of them, the minimum free (`freeMinimum`)
  // or held; at most maxPasses passes; true with v at the maximum they
  // reach.
  bool RidgeMle(const DoublePackage& data, int n, double* v, bool freeMinimum, int maxPasses);
  // The law next to the gamma law from v over the n values of `data`
  // (likelihood::GammaLimitAscent: the gamma law's scale kept, the second
  // shape at the ridge's largest, the others fitted there): true with v at
  // it where the likelihood does not rise as the second shape falls from
  // it (the ridge's maximum is its limit); with `walk`, where it does rise,
  // true with v at the maximum the steps along the ridge reach from where
  // the profile's slope puts it. At most maxPasses passes.
  bool GammaLimit(const DoublePackage& data, int n, double* v, bool freeMinimum, bool walk,
                  int maxPasses);
  // The passes of the climb's try of the law next to the gamma law (with
  // its walk where the maximum lies short of it).
  static constexpr int kGammaLimitPasses = 15;
  // The growth of the second shape over the climb's steps, before they hand
  // over to the ridge, past which the law next to the gamma law is tried
  // first: the likelihood still rising steeply towards it.
  static constexpr double kGammaLimitGrowth = 1.15;
  // The first shape a climb on many values starts with where the start's
  // minimum sits on the smallest value with a pole there.
  static constexpr double kPoleStartShape = 1.5;
  // How a climb reached its maximum, as the ascents of
  // likelihood::AscendThinned answer (none is 0): by the polishing Newton
  // steps, or on the ridge towards the gamma law.
  enum Reached : int { kNoMaximum = 0, kPolished = 1, kOnRidge = 2 };
  // The Newton steps of PolishEstimate from v over `points` (the fit's or
  // a thinned sample of them), at most maxSteps of them, handing over to
  // the ridge where q passes kRidgeStart: the law next to the gamma law
  // first where q grew by kGammaLimitGrowth over the steps (GammaLimit with
  // its walk), else RidgeMle. Where `from` is kOnRidge (the steps on a
  // thinned sample ended on the ridge) the ridge alone: from a law next to
  // the gamma law, GammaLimit with its walk first. Answers kNoMaximum where
  // none reaches a maximum (v stays), else how it reached it with v there.
  // `ended`, where given, receives where the steps ended (also where they
  // reached no maximum).
  Reached Climb(bool freeMinimum, const beta_fit::FitData& points, int maxSteps, int from,
                double* v, double* ended = nullptr);
  // What NormalRidge reached: no maximum; a maximum; steps held next to a
  // skewed gamma law on a thinned sample (ending there, or stalling on the
  // way), whose ridge the climb's own ascent follows from where they ended;
  // steps that stalled on a thinned sample without a step taken, or on all
  // the values short of a top from the thinned sample's maximum (the climb
  // on all the values starts again from the start).
  enum class NormalEnd { kNone, kReached, kGammaSide, kStalled };
  // Newton steps from v = (min, max, p, q), the minimum free, in the terms
  // of the normal law the Beta law nears as both shapes grow (its mean and
  // spread, about half its skewness and its distance from the gamma laws)
  // over the fit's values (on a thinned sample first); a shape past 1e8, or
  // both, are held at the law next to the gamma or normal law while the
  // others ascend. Answers kReached with v at the maximum they reach (at
  // least as likely as their start), its ends outside the data, or one of
  // the hand-overs (on many values, v where they ended), or kNone (v
  // stays).
  NormalEnd NormalRidge(double* v);
  // Where the data's skewness is positive and their kurtosis above the
  // gamma law's for it (beyond the Beta laws'), the likelihood as a rule
  // rises towards the gamma law: the law next to it from the gamma law of
  // the data's moments (GammaLimit, walking where it is not the maximum),
  // on a thinned sample and then all the values, the minimum free. True
  // with v at the answer; v untouched otherwise.
  bool GammaSideFirst(double* v);
  // The gamma law of the data's moments with a shape above this lies close
  // to the normal law, whose steps suit it better.
  static constexpr double kGammaSideShape = 1000.0;
  // The largest shape of the steps near the normal law on a thinned sample
  // where the law is skewed: past it they follow the ridge towards the
  // gamma law, and the law next to that is held instead.
  static constexpr double kSkewedLargestShape = 1000.0;
  // NormalRidge from v with its hand-overs to the climb: true with v at the
  // maximum reached, v untouched otherwise.
  bool NormalRidgeOrGamma(bool freeMinimum, double* v);
  // Both shapes of the start above this: the steps near the normal law go
  // first.
  static constexpr double kNormalStart = 4.0;
  // The steps on all the values that go on from where those on a thinned
  // sample ended.
  static constexpr int kFinishSteps = 20;

  DistBeta& family_;
  tallyDoc* const doc_;
  // The fit's relative accuracy (Distribution::Tolerance).
  const double tolerance_;
  // Whether the values are many enough to thin (likelihood::Thinned): then
  // they are taken from the document's sorted copy, else in its order.
  const bool thinned_;
  const likelihood::ValuesView view_;
  const DoublePackage& data_;
  const int n_;
  // The fit's points with the latest sums over them (beta_sums.h).
  beta_fit::FitData points_;
};
