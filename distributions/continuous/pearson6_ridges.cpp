// The steps of the Pearson type 6 likelihood fit along its ridges: towards
// the gamma law (in the gamma law's scale, p and 1 / q) and, with the
// minimum held, towards the Pearson 5 law.
#include <cfloat>
#include <cmath>

#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_steps.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/pearson6_steps.h"
#include "distributions/distribution.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace pearson6 {

bool RidgeRun::Natural(const DoublePackage& values, int count, int maxPasses, bool finish,
                       double* y, const double* other) const {
  const int dim = freeBound ? 4 : 3;
  const int o = freeBound ? 1 : 0;
  const int k = dim - 1;  // kappa's coordinate
  const double held = y[0];
  const double least = likelihood::kLeastRidgeKappa * (1.0 + 1e-3);
  // GammaRidge's terms, carried from ln(kappa - kLeastRidgeKappa) to kappa.
  const auto terms = [&](const double* th, likelihood::Local& at) {
    const double above = th[k] - likelihood::kLeastRidgeKappa;
    if (!(above > 0.0)) return false;
    double own[4] = {th[0], th[1], th[2], th[3]};
    own[k] = mx::log(above);
    if (!likelihood::GammaRidge(values, count, x1, held, freeBound,
                                likelihood::RidgeTail::kPearson6, own, at)) {
      return false;
    }
    at.hessian[k][k] = (at.hessian[k][k] - at.gradient[k]) / (above * above);
    at.gradient[k] /= above;
    for (int i = 0; i < k; ++i) {
      at.hessian[i][k] /= above;
      at.hessian[k][i] = at.hessian[i][k];
    }
    return at.value - at.value == 0.0;
  };
  double gap = 0.0;
  const auto parameters = [&](const double* th, double* p) {
    gap = freeBound ? mx::exp(th[0]) : 0.0;
    p[0] = freeBound ? x1 - gap : held;
    p[2] = mx::exp(th[o + 1]);
    p[3] = 1.0 / th[k];
    p[1] = mx::exp(th[o]) * p[3];
  };
  const auto start = [&](const double* x, double* th) {
    if (!(x[1] > 0.0) || !(x[2] > 0.0) || !(x[3] > 0.0) || (freeBound && !(x[0] < x1))) {
      return false;
    }
    if (freeBound) th[0] = mx::log(x1 - x[0]);
    th[o] = mx::log(x[1] / x[3]);
    th[o + 1] = mx::log(x[2]);
    th[k] = least;
    return true;
  };
  likelihood::Climb<4> climb = Kept(maxPasses);
  double theta[4] = {0.0, 0.0, 0.0, 0.0};
  likelihood::Local at;
  int passes = 1;
  bool inside = start(y, theta) && terms(theta, at);
  likelihood::AfterPass();
  if (other != nullptr) {
    double second[4] = {0.0, 0.0, 0.0, 0.0};
    likelihood::Local there;
    const bool valued = start(other, second) && terms(second, there);
    likelihood::AfterPass();
    ++passes;
    if (valued && (!inside || there.value > at.value)) {
      for (int i = 0; i < 4; ++i) theta[i] = second[i];
      at = there;
      inside = true;
    }
  }
  if (!inside) return false;
  bool onLeast = true;  // kappa held at its least
  int released = 0;
  double mu = 0.0;      // the damping of a Hessian that is not negative definite
  double shrink = 1.0;  // of the steps after one that lost
  int lost = 0;
  for (;;) {
    const int free = onLeast ? k : dim;
    double step[4] = {0.0, 0.0, 0.0, 0.0};
    while (!likelihood::DampedStep(free, at, mu, step)) {
      mu = mu > 0.0 ? mu * 4.0 : 1e-6;
      if (mu > 1e12) return false;
    }
    double gain = 0.0;
    for (int i = 0; i < free; ++i) gain += at.gradient[i] * step[i];
    const double magnitude = at.value < 0.0 ? -at.value : at.value;
    const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
    // Where the steps are damped, the full Newton step's gain tells.
    double full[4] = {0.0, 0.0, 0.0, 0.0};
    double fullGain = gain;
    if (mu > 0.0) {
      fullGain = DBL_MAX;
      if (likelihood::DampedStep(free, at, 0.0, full)) {
        fullGain = 0.0;
        for (int i = 0; i < free; ++i) fullGain += at.gradient[i] * full[i];
      }
    }
    if (fullGain / 2.0 <= enough) {
      // At the top with kappa held: the maximum unless the likelihood
      // rises as kappa grows from its least.
      if (onLeast && at.gradient[k] > 0.0 && released < 2) {
        onLeast = false;
        ++released;
        continue;
      }
      break;
    }
    if (passes >= maxPasses) return false;
    double largest = 0.0;
    for (int i = 0; i < k; ++i) {
      if (std::fabs(step[i]) > largest) largest = std::fabs(step[i]);
    }
    // No logarithm moves by more than 2.
    double scale = (largest > 2.0 ? 2.0 / largest : 1.0) * shrink;
    bool toLeast = false;
    if (!onLeast && theta[k] + scale * step[k] < least) {
      scale = (theta[k] - least) / -step[k];
      toLeast = true;
    }
    double trial[4] = {theta[0], theta[1], theta[2], theta[3]};
    for (int i = 0; i < free; ++i) trial[i] = theta[i] + scale * step[i];
    if (toLeast) trial[k] = least;
    likelihood::Local next;
    ++passes;
    if (terms(trial, next) && next.value > at.value) {
      for (int i = 0; i < dim; ++i) theta[i] = trial[i];
      at = next;
      lost = 0;
      shrink = 1.0;
      mu = mu < 1e-6 ? 0.0 : mu / 4.0;
      onLeast = onLeast || toLeast;
      likelihood::CountPass();
      double shown[4];
      parameters(theta, shown);
      climb.Show(shown);
      if (freeBound && !(gap < likelihood::kFarGap * range)) return false;
    } else {
      likelihood::AfterPass();
      if (++lost >= 8) return false;
      shrink *= 0.25;
    }
  }
  if (finish) {
    const int free = onLeast ? k : dim;
    double step[4] = {0.0, 0.0, 0.0, 0.0};
    if (likelihood::DampedStep(free, at, 0.0, step)) {
      double trial[4] = {theta[0], theta[1], theta[2], theta[3]};
      for (int i = 0; i < free; ++i) trial[i] += step[i];
      likelihood::Local next;
      const bool gained =
          (onLeast || trial[k] >= least) && terms(trial, next) && next.value >= at.value;
      likelihood::AfterPass();
      if (gained) {
        for (int i = 0; i < dim; ++i) theta[i] = trial[i];
      }
    }
  }
  double fit[4];
  parameters(theta, fit);
  if (freeBound && !(fit[0] < x1)) return false;
  if (!(fit[1] > 0.0 && fit[1] < DBL_MAX) || !(fit[2] < DBL_MAX)) return false;
  return Take(fit, y);
}

bool RidgeRun::Gamma(const DoublePackage& values, int count, int maxPasses, bool sample,
                     double* y) const {
  double z[4] = {y[0], y[1], y[2], y[3]};
  const bool withMoments = !sample && freeBound && moments[3] > 0.0;
  if (Natural(values, count, maxPasses, !sample, z, withMoments ? moments : nullptr)) {
    return Take(z, y);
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
