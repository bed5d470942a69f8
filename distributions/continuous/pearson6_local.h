// The Newton ascents' terms of the Pearson type 6 likelihood (its value,
// gradient and Hessian from one pass) and of its profile over the shapes,
// on all the values and on a sample that keeps their lower end whole, and the climb on that sample of the
// closing ascent that would walk for tens of passes over all the values
// (pearson6_local.cpp).
#pragma once

#include "distributions/continuous/likelihood_newton.h"
#include "shared/package.h"

class Distribution;

namespace pearson6 {

// The log-likelihood of the n values of `data` above the minimum c with its
// derivatives in the coordinates theta = (ln(x1 - c), ln b, ln p, ln q)
// (`freeBound`, every value counted; x1 the smallest value) or (ln b, ln p,
// ln q) with c held at heldMinimum. Per value, with v = ln((x - c) / b):
// (p - 1) v - (p + q) ln(1 + e^v) - ln B(p, q) - ln b.
bool Pearson6Local(const DoublePackage& data, int n, double x1, double heldMinimum,
                   bool freeBound, const double* theta, likelihood::Local& at);

// The likelihood profiled over the shapes, as a function of theta =
// (ln(x(1) - c), ln b) (`freeBound`, every value counted) or of theta =
// (ln b) with c held at heldMinimum (the values at or below it left out, as
// Pearson6Local leaves them), with its gradient and Hessian (the shapes'
// block eliminated) from one pass; p and q carry the shapes from one point
// to the next. With `endSample`, on that sample (the end's values once
// each, the others' weighted as they stand for the values left out) rather
// than on the n values of `data`.
bool Pearson6Profile(const DoublePackage& data, int n, double x1, double heldMinimum,
                     bool freeBound, const double* theta, likelihood::Local& at, double* p,
                     double* q, const likelihood::EndSample* endSample = nullptr);

// Adds the terms `rest` (the first dim coordinates'), each weighted by
// `weight`, to at: the terms of a sample's values that stand for `weight`
// values each.
void AddWeighted(const likelihood::Local& rest, double weight, int dim, likelihood::Local& at);

// How the climb on a sample that keeps the lower end of the values ended:
// at a maximum; on the ridge towards the gamma law (the second shape past
// 100 kRidgeShape and past 4 times the first); heading for the pole on the
// smallest value (the end within kPoleStopGap ranges below it, the first
// shape at most 1); or none of those (x untouched).
enum class SampleEnd { kTop, kRidge, kPole, kNone };

// The end's gap below the smallest value, in ranges, within which the
// closing ascents with a first shape at most 1 are on their way to the pole
// there.
inline constexpr double kPoleStopGap = 1e-6;

// The closing ascent with the end free from x (its end below x1, the
// smallest value; range the data's range) on the likelihood of `sample`
// (the end's terms and the others' weighted), within maxPasses passes over
// the sample and with the gain `stop` that ends it: x at its answer where
// it ends as SampleEnd says (not kNone). The likelihood near the pole hangs
// on the smallest values, which the sample keeps whole, so that the
// ascent on all the values from its answer needs a few passes.
SampleEnd ClimbOnEndSample(Distribution& fit, const likelihood::EndSample& sample, double x1,
                           double range, int maxPasses, double stop, double* x);

// The gap below the smallest value x1 at which the likelihood of the law
// x = (c, b, p, q), its first shape above 1, is highest with b, p and q
// kept, from the lower-end sample (its end's values counted once each, the
// rest weighted): the root of the derivative in the end c of
// (p - 1) ln(t) - (p + q) ln(b + t), t = x - c, summed. The smallest
// value's term (p - 1) / gap balances the others'; 0 where there is no
// root (the first shape at most 1, or the others' terms not rising as the
// end falls).
double GapBesidePole(const likelihood::EndSample& sample, double x1, const double* x);

}  // namespace pearson6
