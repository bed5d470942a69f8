// The Newton ascents' terms of the Pearson type 6 likelihood on all the
// values and on a sample that keeps their lower end, and the closing climb
// on that sample (pearson6_local.h).
#include "distributions/continuous/pearson6_local.h"

#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/likelihood_terms.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace pearson6 {

bool Pearson6Local(const DoublePackage& data, int n, double x1, double heldMinimum,
                   bool freeBound, const double* theta, likelihood::Local& at) {
  const int dim = freeBound ? 4 : 3;
  for (int i = 0; i < dim; ++i) {
    if (!(theta[i] > -700.0 && theta[i] < 700.0)) return false;
  }
  const int o = freeBound ? 1 : 0;  // index of ln b
  const double gap = freeBound ? mx::exp(theta[0]) : 0.0;
  const double c = freeBound ? x1 - gap : heldMinimum;
  const double lb = theta[o];
  const double p = mx::exp(theta[o + 1]);
  const double q = mx::exp(theta[o + 2]);
  const double pq = p + q;
  // Natural derivatives in (alpha, ln b, p, q).
  double value = 0.0;
  double g[4] = {0.0, 0.0, 0.0, 0.0};
  double h[4][4] = {};
  int count = 0;
  // The values go in blocks, the logarithms and exponentials of a block in
  // loops of their own; the sums take them in the order of the values.
  double ts[likelihood::kBlock], vs[likelihood::kBlock], es[likelihood::kBlock],
      ls[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = likelihood::Offsets(data, n, first, c, freeBound, ts);
    if (k < 0) return false;
    for (int j = 0; j < k; ++j) vs[j] = mx::log(ts[j]) - lb;
    likelihood::SoftplusBlock(vs, k, es, ls);
    for (int j = 0; j < k; ++j) {
      const double t = ts[j];
      ++count;
      const double v = vs[j];
      double sp = 0.0;
      double w = 0.0;
      likelihood::SoftplusOf(v, es[j], ls[j], &sp, &w);
      const double lv = (p - 1.0) - pq * w;
      const double lvv = -pq * w * (1.0 - w);
      value += (p - 1.0) * v - pq * sp;
      g[1] -= lv;
      g[2] += v - sp;
      g[3] -= sp;
      h[1][1] += lvv;
      h[1][2] -= 1.0 - w;
      h[1][3] += w;
      if (freeBound) {
        const double r = gap / t;
        g[0] += lv * r;
        h[0][0] += lvv * r * r + lv * r * (1.0 - r);
        h[0][1] -= lvv * r;
        h[0][2] += (1.0 - w) * r;
        h[0][3] -= w * r;
      }
    }
  }
  if (count == 0) return false;
  const double N = count;
  const double psiPQ = psif(pq);
  const double triPQ = tpsif(pq);
  value -= N * (betaln(p, q) + lb);
  g[1] -= N;
  g[2] -= N * (psif(p) - psiPQ);
  g[3] -= N * (psif(q) - psiPQ);
  h[2][2] -= N * (tpsif(p) - triPQ);
  h[3][3] -= N * (tpsif(q) - triPQ);
  h[2][3] += N * triPQ;
  if (!(value - value == 0.0)) return false;
  // To the logarithms of p and q.
  likelihood::LastTwoToLogs(p, q, g, h);
  likelihood::Store(value, g, &h[0][0], 4, 4, freeBound ? 0 : 1, at);
  return true;
}

namespace {

// The second shape past which the climb on the sample leaves for the ridge
// towards the gamma law: the maxima beside the pole lie at second shapes of
// a few hundred to a few thousand, which the steps in ln q reach on the
// sample in a few passes; past this the steps creep along that ridge,
// where those in 1 / q over all the values go on.
constexpr double kSampleRidgeShape = 100.0 * likelihood::kRidgeShape;

// Pearson6Local with the end free on a sample that keeps the lower end of
// the values: the end's terms and the others' weighted as they stand for
// the values left out.
bool SampleLocal(const likelihood::EndSample& sample, double x1, const double* theta,
                 likelihood::Local& at) {
  likelihood::Local rest;
  if (!Pearson6Local(sample.end, sample.end.count, x1, x1, true, theta, at) ||
      !Pearson6Local(sample.rest, sample.rest.count, x1, x1, true, theta, rest)) {
    return false;
  }
  const double w = sample.weight;
  at.value += w * rest.value;
  for (int i = 0; i < 4; ++i) {
    at.gradient[i] += w * rest.gradient[i];
    for (int j = 0; j < 4; ++j) at.hessian[i][j] += w * rest.hessian[i][j];
  }
  return true;
}

}  // namespace

SampleEnd ClimbOnEndSample(Distribution& fit, const likelihood::EndSample& sample, double x1,
                           double range, int maxPasses, double stop, double* x) {
  if (!(x[0] < x1) || !(x[1] > 0.0) || !(x[2] > 0.0) || !(x[3] > 0.0)) return SampleEnd::kNone;
  likelihood::Limits limits;
  limits.stop = stop;
  limits.maxPasses = maxPasses;
  likelihood::Climb<4> climb(fit, limits);
  double theta[4] = {mx::log(x1 - x[0]), mx::log(x[1]), mx::log(x[2]), mx::log(x[3])};
  const auto parameters = [&](const double* th, double* p) {
    p[0] = x1 - mx::exp(th[0]);
    for (int i = 1; i < 4; ++i) p[i] = mx::exp(th[i]);
  };
  bool ridge = false;
  bool pole = false;
  const auto within = [&](const double* p) {
    const double gap = x1 - p[0];
    if (!(gap < likelihood::kFarGap * range)) return false;
    pole = !(p[2] > 1.0) && gap < kPoleStopGap * range;
    ridge = p[3] > kSampleRidgeShape && p[3] > 4.0 * p[2];
    return !ridge && !pole;
  };
  const likelihood::Ascent end = climb.Run(
      4, theta,
      [&](const double* th, likelihood::Local& at) { return SampleLocal(sample, x1, th, at); },
      parameters, within);
  if (end == likelihood::Ascent::Outside) return SampleEnd::kNone;
  double result[4];
  parameters(theta, result);
  if (!(result[0] < x1) || !(result[1] > 0.0) || !(result[3] > 0.0)) return SampleEnd::kNone;
  for (int i = 0; i < 4; ++i) x[i] = result[i];
  if (ridge) return SampleEnd::kRidge;
  if (pole) return SampleEnd::kPole;
  const bool top = end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled;
  return top ? SampleEnd::kTop : SampleEnd::kNone;
}

}  // namespace pearson6
