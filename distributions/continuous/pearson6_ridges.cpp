// The steps of the Pearson type 6 likelihood fit along its ridges: towards
// the gamma law (in the gamma law's scale, p and 1 / q) and, with the
// minimum held, towards the Pearson 5 law.
#include <cfloat>
#include <cmath>

#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/limit_walk.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_steps.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/pearson6_local.h"
#include "distributions/continuous/pearson6_steps.h"
#include "distributions/distribution.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace pearson6 {

namespace {

// The ridge towards the gamma law in the coordinates of RidgeRun::Natural:
// GammaRidge's, with kappa itself for ln(kappa - kLeastRidgeKappa); the
// family's parameters there and its starts. With `pearson5`, the ridge
// towards the Pearson 5 law in Pearson5Ridge's coordinates, kappa = 1 / p
// itself for the last (the minimum free).
struct KappaRidge {
  const DoublePackage& values;
  int count;
  double x1, range, held;  // held: the minimum where it is not free
  bool freeBound;
  bool poleStop = false;  // steps heading for the pole end there
  bool pearson5 = false;
  int dim = freeBound ? 4 : 3;
  int o = freeBound ? 1 : 0;  // the first coordinate after the gap's
  int k = dim - 1;            // kappa's
  double least = likelihood::kLeastRidgeKappa * (1.0 + 1e-3);
  double gap = 0.0;  // below x1, of the parameters formed last
  // Where given, the terms are those of this sample that keeps the lower
  // end of the values (the end's once each, the others' weighted), not of
  // `values`.
  const likelihood::EndSample* sample = nullptr;

  // GammaRidge's terms (or Pearson5Ridge's) in its own coordinates.
  bool OwnTerms(const DoublePackage& data, int n, const double* own, likelihood::Local& at) const {
    return pearson5 ? likelihood::Pearson5Ridge(data, n, x1, own, at)
                    : likelihood::GammaRidge(data, n, x1, held, freeBound,
                                             likelihood::RidgeTail::kPearson6, own, at);
  }
  // Those of the values, or of the sample.
  bool ValuesTerms(const double* own, likelihood::Local& at) const {
    if (sample == nullptr) return OwnTerms(values, count, own, at);
    likelihood::Local rest;
    if (!OwnTerms(sample->end, sample->end.count, own, at) ||
        !OwnTerms(sample->rest, sample->rest.count, own, rest)) {
      return false;
    }
    AddWeighted(rest, sample->weight, dim, at);
    return true;
  }

  // Those terms, carried from ln(kappa - kLeastRidgeKappa) to kappa.
  bool Terms(const double* th, likelihood::Local& at) const {
    const double above = th[k] - likelihood::kLeastRidgeKappa;
    if (!(above > 0.0)) return false;
    double own[4] = {th[0], th[1], th[2], th[3]};
    own[k] = mx::log(above);
    if (!ValuesTerms(own, at)) return false;
    at.hessian[k][k] = (at.hessian[k][k] - at.gradient[k]) / (above * above);
    at.gradient[k] /= above;
    for (int i = 0; i < k; ++i) {
      at.hessian[i][k] /= above;
      at.hessian[k][i] = at.hessian[i][k];
    }
    return at.value - at.value == 0.0;
  }
  void Parameters(const double* th, double* p) {
    gap = freeBound ? mx::exp(th[0]) : 0.0;
    p[0] = freeBound ? x1 - gap : held;
    if (pearson5) {
      // s = 1 / (b p), the scale of the reciprocals' gamma law.
      p[1] = th[k] * mx::exp(-th[o]);
      p[2] = 1.0 / th[k];
      p[3] = mx::exp(th[o + 1]);
      return;
    }
    p[2] = mx::exp(th[o + 1]);
    p[3] = 1.0 / th[k];
    p[1] = mx::exp(th[o]) * p[3];
  }
  // The start next to the gamma law from the other parameters of x; false
  // where x has none.
  bool Start(const double* x, double* th) const {
    if (!(x[1] > 0.0) || !(x[2] > 0.0) || !(x[3] > 0.0) || (freeBound && !(x[0] < x1))) {
      return false;
    }
    if (freeBound) th[0] = mx::log(x1 - x[0]);
    th[o] = pearson5 ? -mx::log(x[1] * x[2]) : mx::log(x[1] / x[3]);
    th[o + 1] = mx::log(pearson5 ? x[3] : x[2]);
    th[k] = least;
    return true;
  }
  // The more likely of the starts from y and from `other` (where given)
  // into theta, with its values; false where neither has a likelihood.
  bool BestStart(const double* y, const double* other, double* theta, likelihood::Local& at,
                 int* passes) const {
    *passes = 1;
    bool inside = Start(y, theta) && Terms(theta, at);
    likelihood::AfterPass();
    if (other == nullptr) return inside;
    double second[4] = {0.0, 0.0, 0.0, 0.0};
    likelihood::Local there;
    const bool valued = Start(other, second) && Terms(second, there);
    likelihood::AfterPass();
    ++*passes;
    if (valued && (!inside || there.value > at.value)) {
      for (int i = 0; i < 4; ++i) theta[i] = second[i];
      at = there;
      inside = true;
    }
    return inside;
  }
  // The ridge as the limit walk takes it: kappa's least stands for the
  // gamma law; the steps end where the minimum runs kFarGap ranges below
  // x1.
  likelihood::LimitRidge Walked() {
    likelihood::LimitRidge ridge;
    ridge.dim = dim;
    ridge.limit = k;
    ridge.scale = likelihood::LimitScale::kLinear;
    ridge.atLimit = least;
    ridge.terms = [this](const double* th, likelihood::Local& at) { return Terms(th, at); };
    ridge.parameters = [this](const double* th, double* p) {
      Parameters(th, p);
      return true;
    };
    ridge.within = [this](const double* p) {
      if (poleStop && HeadingForPole(p, x1, range)) return false;
      return !freeBound || gap < likelihood::kFarGap * range;
    };
    return ridge;
  }
};

}  // namespace

namespace {

// The walk of RidgeRun::Natural and RidgeRun::TowardsPearson5 on `ridge`
// from y (or `other`); true with y at its answer.
bool WalkToLimit(const RidgeRun& run, KappaRidge& ridge, int maxPasses, bool finish, double* y,
                 const double* other) {
  double theta[4] = {0.0, 0.0, 0.0, 0.0};
  likelihood::Local at;
  int passes = 0;
  if (!ridge.BestStart(y, other, theta, at, &passes)) return false;
  likelihood::Climb<4> climb = run.Kept(maxPasses);
  const likelihood::LimitRidge walked = ridge.Walked();
  likelihood::LimitWalk<4> walk(climb, walked);
  if (walk.StoppingAtLimit(finish, theta, at, passes) == likelihood::LimitEnd::kNone) {
    return false;
  }
  double fit[4];
  ridge.Parameters(theta, fit);
  if (ridge.freeBound && !(fit[0] < run.x1)) return false;
  if (!(fit[1] > 0.0 && fit[1] < DBL_MAX) || !(fit[2] < DBL_MAX) || !(fit[3] < DBL_MAX)) {
    return false;
  }
  return Take(fit, y);
}

}  // namespace

bool RidgeRun::Natural(const DoublePackage& values, int count, int maxPasses, bool finish,
                       double* y, const double* other, bool poleStop) const {
  KappaRidge ridge{values, count, x1, range, y[0], freeBound, freeBound && poleStop};
  return WalkToLimit(*this, ridge, maxPasses, finish, y, other);
}

bool RidgeRun::NaturalOnSample(const likelihood::EndSample& sample, int maxPasses,
                               double* y) const {
  KappaRidge ridge{sample.end, sample.end.count, x1, range, y[0], freeBound, freeBound};
  ridge.sample = &sample;
  return WalkToLimit(*this, ridge, maxPasses, false, y, nullptr);
}

bool RidgeRun::TowardsPearson5(const DoublePackage& values, int count, int maxPasses,
                               bool finish, double* y) const {
  if (!freeBound) return false;
  KappaRidge ridge{values, count, x1, range, y[0], true, false, true};
  return WalkToLimit(*this, ridge, maxPasses, finish, y, nullptr);
}

bool RidgeRun::Gamma(const DoublePackage& values, int count, int maxPasses, bool sample,
                     double* y, bool withMoments) const {
  double z[4] = {y[0], y[1], y[2], y[3]};
  const bool fromMoments = withMoments && !sample && freeBound && moments[3] > 0.0;
  const bool poleStop = freeBound;
  if (Natural(values, count, maxPasses, !sample, z, fromMoments ? moments : nullptr, poleStop)) {
    return Take(z, y);
  }
  if (poleStop && HeadingForPole(last, x1, range)) return false;
  // Steps that gave up with the first shape grown past kRidgeShape and past
  // 4 times the second (the minimum free, on all the values) were heading
  // for the Pearson 5 law, a limit of the family too: the walk along the
  // ridge towards it goes on from there (the steps in ln kappa would head
  // back to the gamma law, short of the maximum).
  if (freeBound && !sample && last[2] > likelihood::kRidgeShape && last[2] > 4.0 * last[3]) {
    double w[4] = {last[0], last[1], last[2], last[3]};
    if (TowardsPearson5(values, count, maxPasses, true, w)) return Take(w, y);
  }
  for (int i = 0; i < 4; ++i) z[i] = y[i];
  likelihood::Climb<4> climb = Kept(maxPasses);
  if (!likelihood::RidgeAscent(climb, values, count, x1, range, freeBound,
                               likelihood::RidgeTail::kPearson6, z) ||
      !(z[1] < DBL_MAX) || !(z[3] < DBL_MAX)) {
    return false;
  }
  return Take(z, y);
}

bool RidgeRun::Pearson5(const DoublePackage& values, int count, int maxPasses, double* y) const {
  const double c = y[0];
  DoublePackage inverse(count);
  int m = 0;
  double least = DBL_MAX, most = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = values[i] - c;
    if (!(t > 0.0)) continue;
    const double u = 1.0 / t;
    inverse[m++] = u;
    least = u < least ? u : least;
    most = u > most ? u : most;
  }
  likelihood::AfterPass();
  if (m == 0 || !(most < DBL_MAX) || !(y[1] > 0.0)) return false;
  // (minimum, scale, first shape, second shape) of the reciprocals' law.
  double z[4] = {0.0, 1.0 / y[1], y[3], y[2]};
  likelihood::Climb<4> climb(fit, likelihood::RidgeLimits(stop, maxPasses));
  climb.ShowAs([&](const double* w, double* own) {
    const double law[4] = {c, 1.0 / w[1], w[3], w[2]};
    Take(law, own);
    Take(law, last);
  });
  if (!likelihood::RidgeAscent(climb, inverse, m, least, most - least, false,
                               likelihood::RidgeTail::kPearson6, z)) {
    return false;
  }
  const double law[4] = {c, 1.0 / z[1], z[3], z[2]};
  if (!(law[1] > 0.0 && law[1] < DBL_MAX) || !(law[2] < DBL_MAX)) return false;
  return Take(law, y);
}

}  // namespace pearson6
