// The likelihood fit of the Pearson type 6 distribution: the likelihood
// and its gradient, the quasi-Newton passes, the Newton ascents (along the
// ridges towards the gamma and Pearson 5 laws too) and the fit plans of Mle
// and MleBound; the steps near the normal law are in pearson6_nearnormal.cpp.
#include "distributions/continuous/dist_pearson6.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/continuous/pearson6_local.h"
#include "distributions/continuous/pearson6_steps.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message id of the likelihood fit.
constexpr int kMleNotConvergedId = 282;

// The practical infinity of the likelihood search's box, and the smallest
// admissible scale and shape.
constexpr double kBig = DBL_MAX / 1000.0;
constexpr double kSmallest = 1e-6;

using pearson6::RidgeRun;
using pearson6::Take;

using likelihood::kRidgeShape;

using pearson6::kFinishPasses;
using pearson6::kPoleStopGap;
using pearson6::Pearson6Local;
using pearson6::Pearson6Profile;

// Where the start's lower bound lies on the smallest value, the Newton
// steps start this fraction of the data's range below it.
constexpr double kHeldStartGap = 0.01;

// The values of one block of a pass of the minimisers' likelihood: from the
// value `first` on, at most likelihood::kBlock of them, the ratios z = (x -
// c) / b of those above c with ln z and ln(1 + z), each in a loop of its
// own so that the calls overlap.
struct RatioLogs {
  double ratios[likelihood::kBlock];
  double logs[likelihood::kBlock];
  double logs1[likelihood::kBlock];
  int count = 0;  // the values above c
  int below = 0;  // the values at or below c, left out
  // False where a value lies at or below c and `refuseBelow`.
  bool Take(tallyDoc* doc, int first, double c, double b, bool refuseBelow) {
    const int n = doc->Size();
    const int last = n - first < likelihood::kBlock ? n : first + likelihood::kBlock;
    count = 0;
    below = 0;
    for (int i = first; i < last; ++i) {
      const double t = doc->InputValues()[i] - c;
      if (!(t > 0.0)) {
        if (refuseBelow) return false;
        ++below;
        continue;
      }
      ratios[count++] = t / b;
    }
    for (int j = 0; j < count; ++j) logs[j] = mx::log(ratios[j]);
    for (int j = 0; j < count; ++j) logs1[j] = mx::log1p(ratios[j]);
    return true;
  }
};

}  // namespace

// ---- likelihood and gradient ----

namespace {

// The negative log-likelihood of the data of `doc` above the lower bound at
// x = (minimum, beta, p, q); values at or below a held bound do not count,
// while one at or below a free bound (`freeBound`: the passes move the
// bound from a start below every value, so that it cannot gain by moving
// onto the smallest value) makes the result the largest double. The
// largest double when beta, p or q is not positive.
double Pearson6Likelihood(tallyDoc* doc, bool freeBound, const double* x) {
  const double c = x[0];
  const double b = x[1];
  const double p = x[2];
  const double q = x[3];
  if (!(b > 0.0) || !(p > 0.0) || !(q > 0.0)) return DBL_MAX;
  if (doc == nullptr) return DBL_MAX;
  const int n = doc->Size();
  double sumLog = 0.0;
  double sumLog1 = 0.0;
  int count = n;
  RatioLogs block;
  for (int first = 0; first < n; first += likelihood::kBlock) {
    if (!block.Take(doc, first, c, b, freeBound)) return DBL_MAX;
    count -= block.below;
    for (int j = 0; j < block.count; ++j) {
      sumLog += block.logs[j];
      sumLog1 += block.logs1[j];
    }
  }
  const double N = count > 0 ? count : 1.0;
  return -((p - 1.0) * sumLog - (p + q) * sumLog1 - N * likelihood::LogBetaOfShapes(p, q) -
           N * mx::log(b));
}

// Its gradient at x, written into g[0..3] (zeros outside the parameter
// space).
void Pearson6Gradient(tallyDoc* doc, const double* x, double* g) {
  for (int i = 0; i < 4; ++i) g[i] = 0.0;
  const double c = x[0];
  const double b = x[1];
  const double p = x[2];
  const double q = x[3];
  if (!(p > 0.0) || !(q > 0.0) || !(b > 0.0)) return;
  if (doc == nullptr) return;
  const int n = doc->Size();
  double A = 0.0;  // sum of ln(1 + z)
  double S1 = 0.0;  // sum of ln z
  double T = 0.0;  // sum of z / (1 + z)
  double U = 0.0;  // sum of 1 / (1 + z)
  double V = 0.0;  // sum of 1 / z
  int count = 0;
  RatioLogs block;
  for (int first = 0; first < n; first += likelihood::kBlock) {
    block.Take(doc, first, c, b, false);
    for (int j = 0; j < block.count; ++j) {
      const double z = block.ratios[j];
      const double u = 1.0 / (1.0 + z);
      A += block.logs1[j];
      S1 += block.logs[j];
      T += z * u;
      U += u;
      V += 1.0 / z;
      ++count;
    }
  }
  const double N = count > 0 ? count : 1.0;
  const double psiSum = psif(p + q);
  g[0] = -((p + q) * U - (p - 1.0) * V) / b;
  g[1] = p * N / b - T * (p + q) / b;
  g[2] = -(S1 - A - N * (psif(p) - psiSum));
  g[3] = A + N * (psif(q) - psiSum);
}

}  // namespace

bool DistPearson6::LikelihoodPasses(tallyDoc* doc, double* x, bool* held, bool freeLast) {
  double tol = Tolerance(doc);
  double lower[4] = {-kBig, kSmallest, kSmallest, kSmallest};
  double upper[4] = {doc->InputMinimum(), kBig, kBig, kBig};
  double start[4] = {x[0], x[1], x[2], x[3]};

  // Whether the passes move the lower bound from a start below every value.
  bool freeBound = !held[0] && x[0] < upper[0];
  const auto objective = likelihood::ValueThenAfterPass(
      [doc, &freeBound](double* p) { return Pearson6Likelihood(doc, freeBound, p); });
  const auto gradient = likelihood::GradientThenAfterPass(
      [doc](double* p, double* g) { Pearson6Gradient(doc, p, g); });
  const IterationCallback progress = RegisterProgress();
  Report(x);

  // A minimiser that does not converge leaves its last point to the
  // closing ascent.
  auto converged = [&](int result) {
    if (result == -8) CheckMinimiser(result, kMleNotConvergedId);
    if (result < 0) freeBound = false;
    return result >= 0;
  };
  if (!converged(DFPMin(objective, gradient, start, x, lower,
                        upper, held, 4, tol, true, progress))) {
    return false;
  }

  if (x[2] < 1.0) {
    // A first shape below 1 leaves a long ridge towards small scales and
    // second shapes: walk down it while the likelihood stays within 1% of
    // where the minimiser stopped, and keep the last pair before the step
    // that left it (never leaving the box of the search).
    const double L0 = Pearson6Likelihood(doc, freeBound, x);
    for (;;) {
      const double b = x[1];
      const double q = x[3];
      if (!(b / 1.6 >= kSmallest) || !(q / 1.6 >= kSmallest)) break;
      x[1] = b / 1.6;
      x[3] = q / 1.6;
      const double L = Pearson6Likelihood(doc, freeBound, x);
      if (!(1.01 * L0 > L)) {
        x[1] = b;
        x[3] = q;
        break;
      }
    }
  }
  for (int i = 0; i < 4; ++i) start[i] = x[i];

  tol *= 0.1;
  if (freeLast) held[0] = false;
  freeBound = !held[0] && x[0] < upper[0];
  if (!converged(
          PowellMin(objective, start, x, lower, upper, held, 4, tol, progress))) {
    return false;
  }
  return true;
}

namespace {

// A negative log-likelihood below another by more than the rounding of its
// sums.
bool Below(double candidate, double current) {
  return candidate < current - 1e-12 * std::fabs(current);
}

// The closing ascent's end on the smallest value (within a millionth of
// the range) with a first shape below 1: the likelihood rises without bound
// as the end nears that value.
bool EndOnPole(const double* x, double x1, double range) {
  return x[2] < 1.0 && x1 - x[0] <= 1e-6 * range;
}

// An answer x on that pole whose end lies some doubles below the smallest
// value: the likelihood rises as the end nears the value, so the end goes
// on the last double below it, where that is more likely.
void OnLastDoubleBelow(tallyDoc* doc, double* x) {
  const double x1 = doc->InputMinimum();
  const double last = std::nextafter(x1, -DBL_MAX);
  if (!(x[0] < last) || !EndOnPole(x, x1, doc->InputMaximum() - x1)) return;
  const double z[4] = {last, x[1], x[2], x[3]};
  if (Below(Pearson6Likelihood(doc, false, z), Pearson6Likelihood(doc, false, x))) Take(z, x);
}

// The passes of the steps along the ridge towards the gamma law with the end
// held on the smallest value.
constexpr int kHeldRidgePasses = 30;

// Those steps from x (its end held, the other parameters its own); true with
// x at their maximum. On very many values they climb on the densest sample
// that keeps the lower end of the values first (likelihood::MakeEndSamples),
// and over all of them from its maximum, where they reach one.
bool HeldRidge(Distribution& fit, tallyDoc* doc, double stop, double* x) {
  const likelihood::ValuesView values(doc->InputValues());
  const double x1 = doc->InputMinimum();
  double last[4] = {x[0], x[1], x[2], x[3]};
  const RidgeRun run{fit, x1, doc->InputMaximum() - x1, stop, false, last, {0.0, 0.0, 0.0, 0.0}};
  likelihood::EndSamples samples;
  if (likelihood::VeryMany(doc->Size()) &&
      likelihood::MakeEndSamples(doc->SortedValues(), false, samples) > 0) {
    double z[4] = {x[0], x[1], x[2], x[3]};
    if (run.NaturalOnSample(samples.levels[samples.count - 1], kHeldRidgePasses, z)) Take(z, x);
  }
  return run.Natural(values.Package(), doc->Size(), kHeldRidgePasses, true, x);
}

// The free steps from x, beside the pole on the smallest value, where x lies
// at the limit of the ridge towards the gamma law (its second shape within
// a factor 2 of likelihood::kLargestRidgeShape: where the steps along it
// with the end held ended) of very many values: along that ridge in 1 / q,
// on the densest sample that keeps the lower end of the values first and
// over all of them from its maximum. The steps of Refine in ln q there
// would wander for several passes of all the values, the likelihood's
// rounding (whole units of it) hiding its rise along q. (Short of that
// limit, where these steps would walk back from it, Refine's take fewer
// passes.) True with x at their maximum; false (x as it was) where they
// reach none. (stop as RidgeRun's.)
bool AlongRidgeBeside(Distribution& fit, tallyDoc* doc, double stop, double* x) {
  likelihood::EndSamples samples;
  if (!(x[3] > 0.5 * likelihood::kLargestRidgeShape) || !likelihood::VeryMany(doc->Size()) ||
      likelihood::MakeEndSamples(doc->SortedValues(), false, samples) == 0) {
    return false;
  }
  const likelihood::ValuesView values(doc->InputValues());
  const double x1 = doc->InputMinimum();
  double last[4] = {x[0], x[1], x[2], x[3]};
  const RidgeRun run{fit, x1, doc->InputMaximum() - x1, stop, true, last, {0.0, 0.0, 0.0, 0.0}};
  double z[4] = {x[0], x[1], x[2], x[3]};
  if (!run.NaturalOnSample(samples.levels[samples.count - 1], kHeldRidgePasses, z) ||
      !run.Natural(values.Package(), doc->Size(), kHeldRidgePasses, true, z, nullptr, true) ||
      !(z[2] > 1.0)) {
    return false;
  }
  return Take(z, x);
}

// The passes of the closing climb on the sample that keeps the lower end of
// the values, and of the steps over all of them along the ridge towards the
// gamma law from where it left for that ridge (ClosingAscent).
constexpr int kSampleClimbPasses = 100;
constexpr int kSampleRidgePasses = 100;

}  // namespace

bool DistPearson6::Refine(tallyDoc* doc, double* x, bool boundHeld, bool rescue, bool* settled) {
  if (settled != nullptr) *settled = false;
  const int n = doc->Size();
  const likelihood::ValuesView documentValues(doc->InputValues());
  const DoublePackage& data = documentValues.Package();
  const double x1 = doc->InputMinimum();
  const double range = doc->InputMaximum() - x1;
  const double held = x[0];
  likelihood::Limits limits;
  limits.stop = 0.01 * Tolerance(doc);
  limits.maxPasses = rescue ? 1000 : 30;
  likelihood::Climb<4> climb(*this, limits);
  const bool toPole = !boundHeld && rescue;
  if (toPole) climb.StopNearPole(kPoleStopGap);
  const bool top = climb.RefineLowerEnd(x, !boundHeld, x1, range, 2,
                                        [&](const double* theta, likelihood::Local& at) {
                                          return Pearson6Local(data, n, x1, held, !boundHeld,
                                                               theta, at);
                                        });
  if (!toPole || top || x[2] > 1.0 || !(x1 - x[0] < kPoleStopGap * range)) {
    // A top beside the pole, short of the ridge towards the gamma law,
    // stands (not one on the pole, where that ridge's steps may gain).
    if (settled != nullptr) {
      *settled = toPole && top && x[3] < kRidgeShape && !EndOnPole(x, x1, range);
    }
    return top;
  }
  // Stopped on its way to the pole on the smallest value: the end where
  // those steps would end, the last double below that value, and the other
  // parameters at their maximum there; kept where more likely. Where the
  // free steps stopped on the ridge towards the gamma law, the held ones
  // in ln q would creep along it for tens of passes: the steps along it
  // (HeldRidge) go first.
  double onPole[4];
  bool alongRidge = false;
  const bool heldTop = HeldOnPole(doc, x, onPole, &alongRidge);
  if (heldTop && onPole[2] < 1.0 &&
      !Below(Pearson6Likelihood(doc, false, x), Pearson6Likelihood(doc, false, onPole))) {
    if (settled != nullptr) *settled = alongRidge || onPole[3] < kRidgeShape;
    return Take(onPole, x);
  }
  // With the end there the first shape is above 1: the maximum lies at an
  // end short of the pole, where the steps go on from where they stopped
  // with the other parameters of that end (from where they stopped alone
  // where that end gave no more likely law).
  likelihood::Climb<4> onwards(*this, limits);
  const double stopped = x[0];
  for (int i = 1; i < 4 && heldTop && onPole[2] > 1.0; ++i) x[i] = onPole[i];
  return onwards.RefineLowerEnd(x, true, x1, range, 2,
                                [&](const double* theta, likelihood::Local& at) {
                                  return Pearson6Local(data, n, x1, stopped, true, theta, at);
                                });
}

bool DistPearson6::FromPoleStart(tallyDoc* doc, double* z, bool* settled) {
  *settled = false;
  const double x1 = doc->InputMinimum();
  const double range = doc->InputMaximum() - x1;
  if (!(z[0] < x1)) return false;
  // On very many values, steps that ended on the pole already (the end
  // within a millionth of the range below the smallest value) leave the
  // free ascent nothing to walk: it would stop at its first step there, or
  // stall where it starts, after a few passes of all the values. The end
  // goes on the last double below that value, where those steps would put
  // it.
  if (likelihood::VeryMany(doc->Size()) && EndOnPole(z, x1, range)) {
    z[0] = std::nextafter(x1, -DBL_MAX);
    return true;
  }
  return Refine(doc, z, false, true, settled) && EndOnPole(z, x1, range);
}

bool DistPearson6::HeldOnPole(tallyDoc* doc, const double* x, double* onPole, bool* alongRidge) {
  onPole[0] = std::nextafter(doc->InputMinimum(), -DBL_MAX);
  for (int i = 1; i < 4; ++i) onPole[i] = x[i];
  *alongRidge = onPole[3] > kRidgeShape && onPole[3] > 4.0 * onPole[2] &&
                HeldRidge(*this, doc, 1e-6 * Tolerance(doc), onPole);
  return *alongRidge || Refine(doc, onPole, true, true);
}

bool DistPearson6::BesideHeldTop(tallyDoc* doc, const likelihood::EndSample& sample,
                                 const double* y, double* onPole) {
  const double x1 = doc->InputMinimum();
  const double gap = pearson6::GapBesidePole(sample, x1, onPole);
  if (!(gap > 0.0) || !(gap < x1 - y[0]) || !(x1 - gap < x1)) return false;
  double z[4] = {x1 - gap, onPole[1], onPole[2], onPole[3]};
  const bool top =
      AlongRidgeBeside(*this, doc, 1e-6 * Tolerance(doc), z) || Refine(doc, z, false, true);
  if (!top || !(z[2] > 1.0) ||
      Below(Pearson6Likelihood(doc, false, onPole), Pearson6Likelihood(doc, false, z))) {
    return false;
  }
  return Take(z, onPole);
}

bool DistPearson6::ClosingAscent(tallyDoc* doc, double* x, bool sampleFirst, bool* settled) {
  *settled = false;
  const int n = doc->Size();
  const double x1 = doc->InputMinimum();
  const double range = doc->InputMaximum() - x1;
  likelihood::EndSample sample;
  if (!sampleFirst || !likelihood::Thinnable(n) ||
      !likelihood::MakeEndSample(doc->SortedValues(), false, sample)) {
    return Refine(doc, x, false, true, settled);
  }
  double y[4] = {x[0], x[1], x[2], x[3]};
  const pearson6::SampleEnd end = pearson6::ClimbOnEndSample(
      *this, sample, x1, range, kSampleClimbPasses, 0.01 * Tolerance(doc), y);
  if (end == pearson6::SampleEnd::kRidge) {
    // Steps on the ridge towards the gamma law in ln q would creep along it
    // over all the values too: the steps along it in 1 / q, the end free,
    // giving up where they head for the pole.
    const likelihood::ValuesView values(doc->InputValues());
    double z[4] = {y[0], y[1], y[2], y[3]};
    double last[4] = {y[0], y[1], y[2], y[3]};
    const RidgeRun run{*this, x1, range, 1e-6 * Tolerance(doc), true, last, {0.0, 0.0, 0.0, 0.0}};
    if (run.Natural(values.Package(), n, kSampleRidgePasses, true, z, nullptr, true)) {
      *settled = true;
      return Take(z, x);
    }
  }
  // Heading for the pole on a sample of very many values (each value of
  // its thinned part standing for more than kFarStride): the law held on
  // the pole from its answer. The free ascent over all the values would
  // walk the end's gap down to the pole for several passes of them first;
  // on fewer values it goes first, where it may end at a top just beside
  // the pole (a first shape just above 1) more likely by a few thousandths.
  if (end == pearson6::SampleEnd::kPole && likelihood::VeryMany(n)) {
    double onPole[4];
    bool alongRidge = false;
    const bool held = HeldOnPole(doc, y, onPole, &alongRidge);
    if (held && onPole[2] < 1.0 &&
        !Below(Pearson6Likelihood(doc, false, y), Pearson6Likelihood(doc, false, onPole))) {
      *settled = alongRidge || onPole[3] < kRidgeShape;
      return Take(onPole, x);
    }
    // With the end held there the first shape is above 1: the top lies just
    // beside the pole, at about the held law's other parameters and the gap
    // where the smallest value's term balances the others' (the free
    // ascent from the sample's answer would walk the gap down to it for
    // several passes of all the values). The held steps having been taken,
    // a top there more likely than the held law stands.
    if (held && onPole[2] > 1.0 && BesideHeldTop(doc, sample, y, onPole)) {
      *settled = true;
      return Take(onPole, x);
    }
  }
  if (end != pearson6::SampleEnd::kNone) Take(y, x);
  return Refine(doc, x, false, true, settled);
}

namespace {

// Both shapes past kRidgeShape: on the way to the normal law, or to the
// gamma law by way of laws close to it, rather than along the ridge towards
// the gamma law.
bool BothPastRidge(double p, double q) { return p > kRidgeShape && q > kRidgeShape; }

// Where the profile's steps gave up with both shapes large, the data's
// skewness of a gamma law of a shape below this (skewness above 0.063)
// sends the steps along the ridge towards the gamma law first, with at
// most kGammaSidePasses passes.
constexpr double kGammaSideShape = 1e3;
constexpr int kGammaSidePasses = 30;

// The Pearson 6 law (c, b, p, q) next to the gamma law (q =
// kLargestRidgeShape) of the data's mean, variance and skewness: shape 4 /
// skewness^2, scale sd skewness / 2, its lower end the mean less shape
// times scale; where that end is not below the smallest value, the end
// `lowest` and the shape and scale of the data's mean and variance above
// it. All 0 where the skewness is not positive.
void GammaOfMoments(tallyDoc* doc, double lowest, double* law) {
  for (int i = 0; i < 4; ++i) law[i] = 0.0;
  const double skewness = doc->InputSkewness();
  const double mean = doc->InputMean();
  const double variance = doc->InputVariance();
  if (!(skewness > 0.0) || !(variance > 0.0) || !(mean - mean == 0.0)) return;
  double shape = 4.0 / (skewness * skewness);
  double scale = 0.5 * mx::sqrt(variance) * skewness;
  double lower = mean - shape * scale;
  if (!(lower < doc->InputMinimum())) {
    lower = lowest;
    scale = variance / (mean - lower);
    shape = (mean - lower) / scale;
  }
  if (!(shape > 0.0 && shape < DBL_MAX) || !(scale > 0.0) || !(lower < doc->InputMinimum())) return;
  law[0] = lower;
  law[1] = scale * likelihood::kLargestRidgeShape;
  law[2] = shape;
  law[3] = likelihood::kLargestRidgeShape;
}

// The Newton steps of DistPearson6::FastMle on the profile over the n
// values of `data` (x1 the smallest value of the fit's data, range their
// range; the minimum free, or held at x[0], the values at or below it left
// out, on the smallest value too; `sample` where they are a thinned
// sample of the fit's values), within the climb's limits; it shows each
// step. True with x at the maximum; otherwise `reached`, where given,
// receives where the steps ended. With `endSample`, on that sample of the
// values (`sample` set) rather than on those of `data`.
bool ProfileAscent(likelihood::Climb<4>& climb, const DoublePackage& data, int n, double x1,
                   double range, bool freeBound, bool sample, double* x, double* reached,
                   const likelihood::EndSample* endSample = nullptr) {
  const double stop = climb.Limited().stop;
  const int dim = freeBound ? 2 : 1;
  double p = x[2], q = x[3];
  double theta[2] = {freeBound ? mx::log(x1 - x[0]) : mx::log(x[1]), mx::log(x[1])};
  // The point of the last evaluation, whose shapes p and q hold (where it
  // had a likelihood, `valued`).
  double last[2] = {0.0, 0.0};
  bool valued = false;
  const auto evaluate = [&](const double* th, likelihood::Local& at) {
    last[0] = th[0];
    last[1] = dim > 1 ? th[1] : 0.0;
    valued = Pearson6Profile(data, n, x1, x[0], freeBound, th, at, &p, &q, endSample);
    return valued;
  };
  double gap = 0.0;  // below x1, of the parameters formed last
  const auto parameters = [&](const double* th, double* shown) {
    if (freeBound) gap = mx::exp(th[0]);
    shown[0] = freeBound ? x1 - gap : x[0];
    shown[1] = mx::exp(th[dim - 1]);
    shown[2] = p;
    shown[3] = q;
  };
  const auto within = [&](const double*) {
    // A second shape past kRidgeShape (and past 4 p: not both growing, as
    // towards the normal law) follows the ridge towards the gamma law, where
    // the ridge's own ascent goes on (when the caller asks for where the
    // steps ended); a minimum running away from the data follows the
    // likelihood towards a limit law.
    if (reached != nullptr && q > kRidgeShape && q > 4.0 * p) return false;
    // With the minimum held, a first shape past kRidgeShape (and past 4 q)
    // follows the ridge towards the Pearson 5 law in the same way; with the
    // minimum free the likelihood, as a rule, has its maximum short of that
    // law, where these steps would creep back along the ridge by a few
    // percent of p a step: the steps near the normal law go on from there
    // (on a thinned sample, the steps on all the values start afresh).
    const bool towardsPearson5 = p > kRidgeShape && p > 4.0 * q;
    if (reached != nullptr && towardsPearson5) return false;
    // On a thinned sample with the minimum free, both shapes past
    // kRidgeShape head for the normal law (or the gamma law by way of laws
    // close to it), which the steps near the normal law reach on all the
    // values in fewer passes than these steps walk there on the sample.
    if (reached != nullptr && freeBound && sample && BothPastRidge(p, q)) return false;
    return !freeBound || gap < likelihood::kFarGap * range;
  };
  const likelihood::Ascent end = climb.Run(dim, theta, evaluate, parameters, within);
  likelihood::Local at = climb.At();
  // The shapes belong to the last evaluation, which may have been a step
  // not taken: theta's own where it was there (a step that left for a
  // ridge was evaluated where it ended), else those of a pass more.
  const bool lastAtTheta = last[0] == theta[0] && (dim < 2 || last[1] == theta[1]);
  if (end != likelihood::Ascent::Converged &&
      !(end == likelihood::Ascent::Stalled && AtTop(at, dim, stop))) {
    // Where the ascent ended, with the shapes of that point.
    if (reached != nullptr && end != likelihood::Ascent::Outside &&
        ((lastAtTheta && valued) || evaluate(theta, at))) {
      parameters(theta, reached);
    }
    return false;
  }
  if (!lastAtTheta && !evaluate(theta, at)) return false;
  FinishNewton(dim, theta, evaluate, at);
  double fit[4];
  parameters(theta, fit);
  if ((freeBound && !(fit[0] < x1)) || !(fit[1] > 0.0) || !(p > 0.0) || !(q > 0.0)) return false;
  if (!(fit[1] < DBL_MAX) || !(p < DBL_MAX) || !(q < DBL_MAX) || !(at.value - at.value == 0.0)) {
    return false;
  }
  for (int i = 0; i < 4; ++i) x[i] = fit[i];
  return true;
}

}  // namespace

namespace {


using pearson6::HeadingForPole;

// Below this first shape there the closing ascent starts from where those
// steps ended, else from the fit's start (a maximum just beside the pole
// lies at a first shape about 1).
constexpr double kClearPoleShape = 0.9;

// Thinned samples of very many values (where the sparsest stands for more
// than kFarStride values each) whose steps ended just beside the pole on
// the smallest value: the end within kPoleGap ranges below it and the first
// shape above 1 by less than this. Over all the values the first shape
// lies at about 1 too, on either side of the pole (the smallest value
// weighs far less among them), where the profile's steps walk towards it
// for several passes before they give up: the closing ascents take it from
// the sample's answer at once.
constexpr double kBesidePoleShape = 1.03;

bool BesidePole(const double* y, double x1, double range) {
  return y[2] > 1.0 && y[2] < kBesidePoleShape && x1 - y[0] <= pearson6::kPoleGap * range;
}

}  // namespace

// The steps of FastMle on the document's values: the data, where the
// steps that gave up were heading (`last`, each point shown) and the
// ridges' runs.
struct DistPearson6::FastSteps {
  DistPearson6& fit;
  tallyDoc* doc;
  const DoublePackage& data;
  int n;
  double x1, range, stop;
  bool freeBound;
  double* last;
  RidgeRun& ridges;
  // Whether the steps along the ridge towards the gamma law reached their
  // maximum on the lower-end sample (OnEndSample).
  bool onEndSampleRidge = false;

  // How the steps reached a maximum, as the ascents of
  // likelihood::AscendThinned answer (none is 0).
  enum Reached : int {
    kNoMaximum = 0,
    kProfile = 1,       // the profile's steps (or those near the normal law)
    kGammaRidge = 2,    // along the ridge towards the gamma law
    kPearson5Held = 3,  // along the ridge towards the Pearson 5 law, the minimum held
    kPearson5Free = 4,  // the same with the minimum free, on all the values
  };

  // The steps near the normal law from z on all the values; true with x
  // at their answer.
  bool NearNormal(double* z, double* x) {
    return fit.NearNormal(data, n, x1, stop, doc->InputSkewness(), z) && Take(z, x);
  }

  // The profile's steps, and the ridge's from where they leave for it (at
  // most maxPasses passes each): how they reached a maximum, with y at it.
  Reached Ascend(const DoublePackage& values, int count, int maxPasses, double* y) {
    double ridge[4] = {0.0, 0.0, 0.0, 0.0};
    likelihood::Climb<4> climb = ridges.Kept(maxPasses);
    if (ProfileAscent(climb, values, count, x1, range, freeBound, count < n, y, ridge)) return kProfile;
    // On a thinned sample, steps that gave up with both shapes large were
    // heading for the normal law: the steps near it go on (from all the
    // values), not those along the ridge towards the gamma law.
    const bool normalSide = freeBound && count < n && BothPastRidge(ridge[2], ridge[3]);
    if (ridge[3] > kRidgeShape && !normalSide &&
        ridges.Gamma(values, count, maxPasses, count < n, ridge) && Take(ridge, y)) {
      return kGammaRidge;
    }
    if (!freeBound && ridge[2] > kRidgeShape && ridges.Pearson5(values, count, maxPasses, ridge) &&
        Take(ridge, y)) {
      return kPearson5Held;
    }
    // On all the values with the minimum free, steps heading for the
    // Pearson 5 law (the first shape large, the second not): the steps near
    // the normal law keep the law's mean and standard deviation while the
    // shapes fall back from there; where they head on for the Pearson 5
    // law, the walk along the ridge towards it; where neither reaches a
    // maximum, the steps along the ridge from the gamma law of the data's
    // moments.
    if (freeBound && count == n && ridge[2] > kRidgeShape && ridge[2] > 4.0 * ridge[3]) {
      double z[4] = {ridge[0], ridge[1], ridge[2], ridge[3]};
      bool leftForPearson5 = false;
      if (fit.NearNormal(values, count, x1, stop, doc->InputSkewness(), z, &leftForPearson5)) {
        return Take(z, y) ? kProfile : kNoMaximum;
      }
      Take(ridge, z);
      if (leftForPearson5 && ridges.TowardsPearson5(values, count, maxPasses, true, z)) {
        return Take(z, y) ? kPearson5Free : kNoMaximum;
      }
      for (int i = 0; i < 4; ++i) z[i] = ridges.moments[i];
      if (ridges.moments[3] > 0.0 && ridges.Natural(values, count, maxPasses, true, z)) {
        return Take(z, y) ? kGammaRidge : kNoMaximum;
      }
    }
    return kNoMaximum;
  }

  // The steps on all the values after those on a thinned sample ended on
  // the ridge towards the gamma law at y: along it from there; where they
  // run out of passes, from where they ended rather than from the start
  // again, but for those heading elsewhere.
  Reached AlongGammaRidge(const DoublePackage& values, int count, double* y) {
    if (ridges.Gamma(values, count, kFinishPasses, count < n, y, !onEndSampleRidge)) return kGammaRidge;
    double z[4] = {last[0], last[1], last[2], last[3]};
    // Those heading for the pole on the smallest value give up (the
    // closing ascents take it).
    if (freeBound && HeadingForPole(z, x1, range)) return kNoMaximum;
    // Those heading for the normal law (both shapes large) give up too: the
    // steps near the normal law take it from here.
    if (freeBound && BothPastRidge(z[2], z[3])) return kNoMaximum;
    // So do those whose first shape grew along the ridge where the data's
    // skewness is that of a gamma law of a shape past kGammaSideShape: they
    // were walking there towards the normal law, which the steps near it
    // reach from the gamma law of the moments.
    if (freeBound && ridges.moments[2] > kGammaSideShape && z[2] > y[2]) {
      double w[4] = {ridges.moments[0], ridges.moments[1], ridges.moments[2],
                     ridges.moments[3]};
      if (fit.NearNormal(values, count, x1, stop, doc->InputSkewness(), w)) {
        return Take(w, y) ? kProfile : kNoMaximum;
      }
    }
    return z[3] > kRidgeShape && ridges.Gamma(values, count, 100 - kFinishPasses, count < n, z) &&
                   Take(z, y)
               ? kGammaRidge
               : kNoMaximum;
  }

  // The steps on `values` (count of them) from y after those before
  // answered `before` (kNoMaximum for the first): as Ascend, AlongGammaRidge
  // or the walk towards the Pearson 5 law answer.
  Reached From(const DoublePackage& values, int count, Reached before, double* y) {
    if (before == kGammaRidge) return AlongGammaRidge(values, count, y);
    if (before == kPearson5Held) {
      return ridges.Pearson5(values, count, kFinishPasses, y) ? kPearson5Held : kNoMaximum;
    }
    return Ascend(values, count, before == kNoMaximum ? 100 : kFinishPasses, y);
  }

  // Of very many values with the end free, the steps that reached the
  // maximum on the last thinned sample (`before`: the profile's, or those
  // along the ridge towards the gamma law) from there, y, on the
  // densest sample that keeps the lower end of the values (likelihood::
  // MakeEndSamples): the end hangs on the smallest values, which a thinned
  // sample holds too few of, so that the steps on all of them would walk
  // its gap down by about 1 in its logarithm a pass; where the profile's
  // leave for that ridge, the steps along it on the sample go on. Answers
  // how they reached a maximum (y there), else `before` (y as it was).
  Reached OnEndSample(Reached before, double* y) {
    likelihood::EndSamples samples;
    if (!freeBound || !likelihood::VeryMany(n) || (before != kProfile && before != kGammaRidge) ||
        likelihood::MakeEndSamples(doc->SortedValues(), false, samples) == 0) {
      return before;
    }
    const likelihood::EndSample& densest = samples.levels[samples.count - 1];
    double z[4], kept[4], ridge[4] = {0.0, 0.0, 0.0, 0.0};
    Take(y, z);
    Take(last, kept);
    likelihood::Climb<4> climb = ridges.Kept(kFinishPasses);
    Reached reached = kNoMaximum;
    if (before == kProfile) {
      if (ProfileAscent(climb, data, n, x1, range, true, true, z, ridge, &densest)) {
        reached = kProfile;
      } else if (ridge[3] > kRidgeShape && !BothPastRidge(ridge[2], ridge[3]) &&
                 ridges.NaturalOnSample(densest, kFinishPasses, ridge) && Take(ridge, z)) {
        // They left for the ridge towards the gamma law: the steps along it
        // on the sample.
        reached = kGammaRidge;
      }
    } else if (ridges.NaturalOnSample(densest, kFinishPasses, z)) {
      reached = kGammaRidge;
    }
    onEndSampleRidge = reached == kGammaRidge;
    if (reached == kNoMaximum) {
      Take(kept, last);
      return before;
    }
    Take(z, y);
    return reached;
  }

  // Where the steps on thinned samples and all the values reached no
  // maximum: the answer x from where they gave up, or false.
  bool AfterGivingUp(double* x, PoleHeading* pole) {
    // Steps that gave up with the end on the smallest value and a first
    // shape below 1 were heading for the pole there (or for a maximum just
    // beside it): the closing ascents take it from here, which the steps on
    // all the values, climbing along the ridge towards the gamma law in
    // hundreds of passes, would leave to them as a rule.
    if (freeBound && HeadingForPole(last, x1, range)) {
      if (pole != nullptr) {
        pole->headed = true;
        Take(last, pole->start);
      }
      return false;
    }
    // Steps that gave up with both shapes large on the way to the normal
    // law where the data's skewness is that of a gamma law of a shape below
    // kGammaSideShape: the steps along the ridge from that law first (the
    // maximum, as a rule, lies on the ridge towards the gamma law).
    // (`last` moves with every point the steps show.)
    const auto bothLarge = [&] { return last[2] > kRidgeShape && last[3] > kRidgeShape; };
    if (freeBound && bothLarge() && ridges.moments[3] > 0.0 &&
        ridges.moments[2] < kGammaSideShape) {
      double z[4] = {ridges.moments[0], ridges.moments[1], ridges.moments[2], ridges.moments[3]};
      if (ridges.Natural(data, n, kGammaSidePasses, true, z)) return Take(z, x);
    }
    // Steps that gave up with both shapes large were heading for the
    // normal law: the ascent near it goes on from the gamma law of the
    // data's moments (where the maximum lies, as a rule, next to that law,
    // or next to the normal law, a few passes from it), else from where
    // they stopped.
    const auto nearNormal = [&] {
      double z[4] = {last[0], last[1], last[2], last[3]};
      if (ridges.moments[3] > 0.0) Take(ridges.moments, z);
      return freeBound && bothLarge() && NearNormal(z, x);
    };
    if (nearNormal()) return true;
    return Ascend(data, n, 100, x) != kNoMaximum || nearNormal();
  }
};

bool DistPearson6::FastMle(tallyDoc* doc, double* x, bool freeBound, PoleHeading* pole) {
  const int n = doc->Size();
  const likelihood::ValuesView documentValues(doc->InputValues());
  const double x1 = doc->InputMinimum();
  const double range = doc->InputMaximum() - x1;
  const double stop = 1e-6 * Tolerance(doc);
  if (pole != nullptr) pole->headed = false;
  RegisterProgress();
  Report(x);
  // The last point shown: where the steps that gave up were heading.
  double last[4] = {x[0], x[1], x[2], x[3]};
  RidgeRun ridges{*this, x1, range, stop, freeBound, last, {0.0, 0.0, 0.0, 0.0}};
  GammaOfMoments(doc, x1 - kHeldStartGap * range, ridges.moments);
  FastSteps steps{*this, doc, documentValues.Package(), n, x1, range, stop, freeBound,
                  last, ridges};
  // Many values: the steps run on thinned samples first, and on all the
  // values from where they ended, where they should need only a few passes;
  // where they do not, from the start again.
  double y[4] = {x[0], x[1], x[2], x[3]};
  const int reached = likelihood::AscendThinned(
      steps.data, n, false, [&](const DoublePackage& values, int count, int before) {
        FastSteps::Reached ended = static_cast<FastSteps::Reached>(before);
        if (count == n && ended == FastSteps::kProfile && pole != nullptr && freeBound &&
            likelihood::VeryMany(n) && BesidePole(y, x1, range)) {
          pole->headed = true;
          Take(y, pole->start);
          return FastSteps::kNoMaximum;
        }
        if (count == n) ended = steps.OnEndSample(ended, y);
        return steps.From(values, count, ended, y);
      },
      // (Not where they gave up heading for the pole: the closing ascents
      // take that.)
      [&] { return !(freeBound && HeadingForPole(last, x1, range)); });
  if (reached != FastSteps::kNoMaximum) return Take(y, x);
  if (pole != nullptr && pole->headed) return false;
  return steps.AfterGivingUp(x, pole);
}

void DistPearson6::Mle(tallyDoc* doc) {
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        const double tol = Tolerance(doc);
        bool held[4] = {false, false, false, false};
        if (!(doc->InputSkewness() > 0.0)) throw CalcException(kMleNotConvergedId);
        const double c = doc->CaptiveMin();
        const double x1 = doc->InputMinimum();
        double start[4];
        StartPoint(doc, c, start);
        // A lower-bound estimate on the data minimum (within the tolerance)
        // stays there for the minimisers' first pass.
        if (2.0 * (x1 - c) < tol * (std::fabs(c) + std::fabs(x1) + 1e-10)) held[0] = true;
        // The plan's run: the fit, its data, and what the attempts learn for
        // those after them.
        struct Run {
          DistPearson6& fit;
          tallyDoc* doc;
          double x1, range, tol;
          bool* held;
          // Where the Newton steps from the start left it: the minimisers
          // go on from there.
          double left[4];
          // Where the Newton steps gave up heading for the pole on the
          // smallest value.
          PoleHeading pole;
          // A top of the closing ascents settled (Refine, ClosingAscent)
          // stands: the steps along the ridge towards the gamma law with the
          // end held would walk back to it.
          bool settled = false;

          // An answer on or beside the pole at the smallest value: the steps
          // along the ridge towards the gamma law with the end held there,
          // kept where more likely.
          void BesidePole(double* z) {
            double ridge[4] = {z[0], z[1], z[2], z[3]};
            if (!settled && HeldRidge(fit, doc, 1e-6 * tol, ridge) &&
                Below(Pearson6Likelihood(doc, false, ridge), Pearson6Likelihood(doc, false, z))) {
              Take(ridge, z);
            }
          }
          // The log-likelihood of every value, none where the end is not
          // below the smallest value (the driver's comparison: an answer on
          // the pole gives way to one below the values).
          static double LogLikelihood(Run& r, const double* v) {
            if (!(v[0] < r.x1)) return -HUGE_VAL;
            return fitplan::FromNegative(Pearson6Likelihood(r.doc, false, v));
          }
        };
        Run run{*this, doc, x1, doc->InputMaximum() - x1, tol, held, {start[0], start[1], start[2], start[3]}, {}};
        using fitplan::Outcome;
        // Newton steps on the likelihood profiled over the shapes reach the
        // maximum in a few passes; the closing ascents, where they gave up
        // heading for the pole, and the minimisers, which crawl along the
        // ridge towards the gamma law for hundreds of passes, only where
        // they do not.
        static constexpr fitplan::Attempt<Run> kPlan[] = {
            {"Newton steps on the profile from the start",
             [](const Run& r, const double* v) { return !r.held[0] && v[0] < r.x1; },
             [](Run& r, const double*, double* v) {
               const bool reached = r.fit.FastMle(r.doc, v, true, &r.pole);
               Take(v, r.left);
               return reached ? Outcome::kMaximum : Outcome::kNone;
             }},
            // A start on the data minimum holds it there for the minimisers'
            // first pass, which then crawl along the ridge towards the gamma
            // law: the Newton steps from the moment start a little below the
            // smallest value.
            {"Newton steps on the profile from below the smallest value",
             [](const Run& r, const double*) { return r.held[0]; },
             [](Run& r, const double*, double* v) {
               StartPoint(r.doc, r.x1 - kHeldStartGap * r.range, v);
               return v[0] < r.x1 && r.fit.FastMle(r.doc, v, true, &r.pole) ? Outcome::kMaximum : Outcome::kNone;
             }},
            // Where the Newton steps gave up heading for the pole on the
            // smallest value (with a first shape clearly below 1): the
            // closing ascent from where they ended on the thinned sample.
            {"closing ascent from where the steps headed for the pole",
             [](const Run& r, const double*) { return r.pole.headed && r.pole.start[2] < kClearPoleShape; },
             [](Run& r, const double*, double* v) {
               Take(r.pole.start, v);
               if (!r.fit.FromPoleStart(r.doc, v, &r.settled)) return Outcome::kNone;
               r.BesidePole(v);
               return Outcome::kMaximum;
             }},
            // The closing ascent from the start (on a sample that keeps the
            // lower end of the values first): where the steps headed for the
            // pole, or it holds the end on that value, its answer (the
            // minimisers are not needed); else a point for the driver to
            // compare with the minimisers' (they may settle on the flat ridge
            // towards the gamma law short of the maximum).
            {"closing ascent from the start", [](const Run& r, const double* v) { return v[0] < r.x1; },
             [](Run& r, const double*, double* v) {
               if (!r.fit.ClosingAscent(r.doc, v, r.pole.headed, &r.settled)) return Outcome::kNone;
               if (r.pole.headed || EndOnPole(v, r.x1, r.range)) {
                 r.BesidePole(v);
                 return Outcome::kMaximum;
               }
               return v[0] < r.x1 ? Outcome::kPoint : Outcome::kNone;
             }},
            {"minimisers and the closing ascent", nullptr,
             [](Run& r, const double*, double* v) {
               Take(r.left, v);
               const bool converged = r.fit.LikelihoodPasses(r.doc, v, r.held, true);
               const bool reached = r.fit.Refine(r.doc, v, false, !converged);
               return converged || reached ? Outcome::kPoint : Outcome::kNone;
             }},
        };
        const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 4, &Run::LogLikelihood);
        if (answer.outcome == Outcome::kNone) throw CalcException(kMleNotConvergedId);
        double z[4] = {answer.v[0], answer.v[1], answer.v[2], answer.v[3]};
        OnLastDoubleBelow(doc, z);
        P1(z[0]);
        P2(z[1]);
        P3(z[2]);
        P4(z[3]);
      },
      kMleNotConvergedId);
}

void DistPearson6::MleBound(tallyDoc* doc, double bound) {
  // The skewness is tested before the bound.
  RunBoundLikelihoodFit(
      doc, bound, 0,
      [&](tallyDoc* doc, double bound) {
        bool held[4] = {true, false, false, false};
        if (!(doc->InputSkewness() > 0.0)) throw CalcException(kMleNotConvergedId);
        if (bound > doc->InputMinimum()) throw CalcException(kDistMleBoundAboveMinimumId);
        double x[4];
        StartPoint(doc, bound, x);
        // Newton steps on the likelihood profiled over the shapes reach the
        // maximum in a few passes; the minimisers run only where they do
        // not.
        if (FastMle(doc, x, false)) {
          P1(bound);
          P2(x[1]);
          P3(x[2]);
          P4(x[3]);
          return;
        }
        const bool converged = LikelihoodPasses(doc, x, held, false);
        x[0] = bound;
        if (!Refine(doc, x, true, !converged) && !converged) {
          throw CalcException(kMleNotConvergedId);
        }
        P1(bound);
        P2(x[1]);
        P3(x[2]);
        P4(x[3]);
      },
      kMleNotConvergedId);
}
