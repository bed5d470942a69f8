// What the steps of the Pearson type 6 likelihood fit share between their
// files (pearson6_fit.cpp, pearson6_nearnormal.cpp, pearson6_ridges.cpp).
#pragma once

#include "distributions/continuous/likelihood_ascent.h"

class DoublePackage;
class Distribution;

namespace pearson6 {

// Copies the four parameters; true.
inline bool Take(const double* from, double* to) {
  for (int i = 0; i < 4; ++i) to[i] = from[i];
  return true;
}

// The passes over all the values of the ascents that go on from where
// those on a thinned sample ended.
inline constexpr int kFinishPasses = 20;

// The gap below the smallest value, in ranges, of steps that gave up
// heading for the pole there.
inline constexpr double kPoleGap = 1e-3;

// The first shape past which the steps near the normal law, heading for
// the Pearson 5 law, hand over to the walk along the ridge towards it.
inline constexpr double kPearson5HandOver = 300.0;

// Steps that stopped at x heading for the pole on the smallest value x1:
// the end within kPoleGap ranges below it, a first shape below 1.
inline bool HeadingForPole(const double* x, double x1, double range) {
  return x[2] < 1.0 && x1 - x[0] <= kPoleGap * range;
}

// The steps of a fit along the Pearson 6 law's ridges (at most maxPasses
// passes over the count values): each point shown kept in `last`, where
// the steps that gave up were heading. True with y at the maximum.
struct RidgeRun {
  Distribution& fit;
  double x1, range, stop;
  bool freeBound;
  double* last;
  // The gamma law (c, b, p, q) next to the gamma law of the data's mean,
  // variance and skewness (GammaOfMoments); q = 0 where there is none.
  double moments[4];

  // A climb of at most maxPasses passes whose points shown are kept.
  likelihood::Climb<4> Kept(int maxPasses) const {
    likelihood::Climb<4> climb(fit, likelihood::RidgeLimits(stop, maxPasses));
    climb.ShowAs([kept = last](const double* p, double* shown) {
      Take(p, shown);
      Take(p, kept);
    });
    return climb;
  }

  // Newton steps along the ridge towards the gamma law in the coordinates
  // theta = (ln(x1 - c), ln s, ln p, kappa) (without the first where the
  // minimum is held), s = b / q the gamma law's scale and kappa = 1 / q
  // itself, not its logarithm: the likelihood is smooth in kappa down to
  // the gamma law at kappa = 0, where steps in ln kappa creep. They start
  // next to the gamma law (kappa at its least, q about kLargestRidgeShape)
  // from the other parameters of y, or of `other` where given and more
  // likely, and hold kappa there while the likelihood falls as kappa grows
  // from it (the slope at the gamma law tells whether the maximum lies at a
  // finite q); a step that would take kappa below its least stops there
  // (likelihood::LimitWalk::StoppingAtLimit).
  // `finish`: one more full Newton step at the top. True with y at the
  // maximum within maxPasses passes over the count values. With
  // `poleStop` (the minimum free) a step heading for the pole on the
  // smallest value (HeadingForPole) ends them there.
  bool Natural(const DoublePackage& values, int count, int maxPasses, bool finish, double* y,
               const double* other = nullptr, bool poleStop = false) const;

  // The steps of Natural (with the minimum free, giving up where they head
  // for the pole on the smallest value) on a sample that keeps the lower
  // end of the values (the end's terms once each, the others' weighted), from
  // y's other parameters next to the gamma law; true with y at the maximum
  // within maxPasses passes over the sample.
  bool NaturalOnSample(const likelihood::EndSample& sample, int maxPasses, double* y) const;

  // The ridge towards the Pearson 5 law with the minimum free: as the first
  // shape p runs to infinity with b p fixed the law tends to the Pearson 5
  // law of shape q and scale b p (likelihood::Pearson5Ridge). The steps of
  // Natural in (ln(x1 - c), ln s, ln q, kappa), s = 1 / (b p) and kappa =
  // 1 / p itself, from y's other parameters next to that law; true with y
  // at the maximum within maxPasses passes over the count values. False
  // with the minimum held (Pearson5 takes that ridge).
  bool TowardsPearson5(const DoublePackage& values, int count, int maxPasses, bool finish,
                       double* y) const;

  // The ridge towards the gamma law: the steps in kappa (Natural), on all
  // the values from y or the gamma law of the data's moments, whichever is
  // more likely; where they reach no maximum, the steps in ln kappa. With
  // the minimum free (on a thinned sample too), steps heading for the pole
  // on the smallest value give up there, without the steps in ln kappa,
  // which would walk the same way (the closing ascents take it). Without
  // `withMoments`, from y alone (y the maximum of those steps on a sample
  // that keeps the lower end of the values, close to theirs on all).
  bool Gamma(const DoublePackage& values, int count, int maxPasses, bool sample,
             double* y, bool withMoments = true) const;

  // With the minimum c held, the law as the first shape p runs to infinity
  // (b p fixed) tends to the Pearson 5 law of shape q and scale b p. The
  // reciprocals 1 / (x - c) of the values above c follow the Pearson 6 law
  // of scale 1 / b and shapes q and p, whose likelihood differs from the
  // values' own by a constant: along that ridge their second shape runs to
  // infinity, the ridge towards the gamma law, whose steps follow it there.
  bool Pearson5(const DoublePackage& values, int count, int maxPasses, double* y) const;
};

}  // namespace pearson6
