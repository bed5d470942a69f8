// The Pearson type 6 distribution (the beta law of the second kind) with a
// lower bound: location minimum, scale beta, shapes p and q. The variable is
// minimum + beta Y1 / Y2 with Y1 and Y2 independent standard gamma variates
// of shapes p and q.
// Parameters: P1 minimum, P2 beta, P3 p, P4 q.
#pragma once

#include "distributions/distribution.h"
#include "shared/package.h"

namespace likelihood {
struct EndSample;
}

class ORV_EXPORT DistPearson6 : public Distribution {
 public:
  DistPearson6();
  DistPearson6(const DistPearson6& other);
  ~DistPearson6() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistPearson6& operator=(const DistPearson6& other);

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
  // beta > 0, p > 0 and q > 0 (a value that is not a number fails); the
  // minimum is not tested.
  bool Admissible() const override;

 private:
  // Where the profile's steps of FastMle gave up heading for the pole on
  // the smallest value (a first shape below 1): `headed` set, and where
  // they ended on a thinned sample.
  struct PoleHeading {
    bool headed = false;
    double start[4] = {0.0, 0.0, 0.0, 0.0};
  };

  // FastMle's steps (pearson6_fit.cpp).
  struct FastSteps;

  // The start of the likelihood fits for the lower bound c: moment values
  // for the shapes, clamped into fixed ranges, and a scale from the mean,
  // median and mode. Writes (c, beta, p, q) into x.
  static void StartPoint(tallyDoc* doc, double c, double* x);
  // The likelihood passes from x with the hold flags `held` (the lower
  // bound's flag is cleared for the last pass when `freeLast`): a
  // quasi-Newton pass, a walk of the scale and the second shape when the
  // first shape is below 1, and Powell's method at a tenth of the
  // tolerance. Leaves the result in x.
  // Answers false, x the last point reached, where a minimiser did not
  // converge.
  bool LikelihoodPasses(tallyDoc* doc, double* x, bool* held, bool freeLast);
  // Newton steps on the likelihood profiled over the shapes from the start
  // x (its minimum below the data), the scale free and the minimum free
  // (`freeBound`) or held, and where they follow the ridge towards the
  // gamma law, Newton steps along it in the gamma law's scale b / q, p and
  // 1 / q; on many values both run on a thinned sample first and on all
  // the values from where they ended. True with x at the maximum reached.
  // False also where the steps on a thinned sample gave up heading for the
  // pole on the smallest value (a first shape below 1): that is written to
  // *pole, where given.
  bool FastMle(tallyDoc* doc, double* x, bool freeBound, PoleHeading* pole = nullptr);
  // Newton steps near the normal law from x (its minimum below x1, the
  // smallest of the n values of data; q above 2), in coordinates that keep
  // the law's mean and standard deviation while the shapes grow, on all the
  // values (x comes from the profile's steps, which on many values ran on a
  // thinned sample already). True with x at the maximum, or at the law next
  // to the normal, gamma or Pearson 5 law where the likelihood rises towards
  // it. The data's skewness, where positive, gives the gamma law of that
  // skewness where the steps end next to the normal law: the likelihood
  // may be higher towards it.
  // With `leftForPearson5` given, steps whose first shape runs past
  // kPearson5HandOver (the second far below it) stop there, as on their way
  // to the Pearson 5 law, which they would creep towards by a few tenths of
  // the first shape a step: false, with *leftForPearson5 set.
  bool NearNormal(const DoublePackage& data, int n, double x1, double stop, double skewness,
                  double* x, bool* leftForPearson5 = nullptr);
  // The closing Newton ascent from the passes' answer x: with the minimum
  // free (below every value, every value counted) or held at x[0] (the
  // values above it counted). x changes only where the likelihood found is
  // higher. With `rescue` (x the last point of passes that did not
  // converge) the ascent runs longer and answers whether it converged.
  // `settled`, where given, is set where the answer stands without the
  // steps along the ridge towards the gamma law with the end held (they
  // would walk back to it): a top with a second shape short of kRidgeShape
  // of the ascent with the end free (with `rescue`), or of the ascent with
  // the end held on the pole at the smallest value (the free steps having
  // stopped on their way there), or the top of the ridge's steps with the
  // end held there.
  bool Refine(tallyDoc* doc, double* x, bool boundHeld, bool rescue = false,
              bool* settled = nullptr);
  // The fit with the end held on the pole at the smallest value (its last
  // double below it) from the other parameters of x, into onPole: the
  // steps along the ridge towards the gamma law where x lies on that ridge
  // (the held ascent in ln q would creep along it), else Refine's ascent
  // with the end held. True where they reached a top; *alongRidge says
  // whether the ridge's steps made it.
  bool HeldOnPole(tallyDoc* doc, const double* x, double* onPole, bool* alongRidge);
  // Refine's ascent with the end free (`rescue`) from z, where FastMle's
  // steps gave up heading for the pole on the smallest value with a first
  // shape clearly below 1: true, z at its answer, where it ends on that
  // pole, for the steps along the ridge towards the gamma law with the end
  // held there to go on from (Mle). On very many values, where z lies on the
  // pole already, z with its end on the last double below that value,
  // without the ascent. `settled` as Refine's.
  bool FromPoleStart(tallyDoc* doc, double* z, bool* settled);
  // Refine's ascent with the end free from x, the fit's start, with
  // `rescue`, where FastMle's steps gave up heading for the pole on the
  // smallest value (`sampleFirst`): on many values the ascent climbs on a
  // sample that keeps their lower end first (where the likelihood near the
  // pole hangs on the smallest values) and on all of them from where it
  // ended; where it left for the ridge towards the gamma law, the steps
  // along that ridge. Where it headed for the pole on the smallest value
  // and the values are very many (the sample's thinned part standing for
  // more than kFarStride each), the fit held there from its answer
  // (HeldOnPole) is the answer where its first shape stays below 1 and it
  // is at least as likely over all the values: the ascent on all of them
  // would walk the end's gap down to the pole over several passes first.
  // `settled` as Refine's, and set where the answer is the top of the
  // ridge's steps with the end free.
  bool ClosingAscent(tallyDoc* doc, double* x, bool sampleFirst, bool* settled);
  // The free ascent from the law onPole held on the pole at the smallest
  // value (its first shape above 1: the top lies just beside the pole),
  // started with the other parameters of onPole at the gap below that value
  // where the smallest value's term balances the others' on the lower-end
  // sample (pearson6::GapBesidePole), short of the gap of y, the sample's
  // answer; where onPole lies at the limit of the ridge towards the gamma
  // law, the free steps along that ridge go first. True, with onPole at its
  // answer, where it reaches a top with a first shape above 1 at least as
  // likely as onPole.
  bool BesideHeldTop(tallyDoc* doc, const likelihood::EndSample& sample, const double* y,
                     double* onPole);
};
