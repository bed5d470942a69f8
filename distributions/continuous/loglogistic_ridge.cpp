// The walk of the log-logistic likelihood towards the logistic law: as the
// minimum runs to minus infinity with the shape p and the scale beta growing
// with it, the log-logistic tends to the logistic law, and Newton steps in
// coordinates that stay finite there (kappa = 1 / p among them) follow the
// likelihood's ridge that way: the family's terms in those coordinates, and
// its ridge handed to the shared walk towards a limit law (limit_walk.h).
#include "distributions/continuous/loglogistic_ridge.h"

#include <cmath>

#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_samples.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/limit_walk.h"
#include "distributions/continuous/loglogistic_likelihood.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace loglogistic {

namespace {

// The coefficients (-1)^(m+1) (m - 1) / m of y^m in y / (1 + y) - ln(1 + y),
// m = 2 .. kLast: the series of the ridge's phi next to y = 0.
struct PhiSeries {
  static constexpr int kLast = 16;
  double c[kLast + 1] = {};
  constexpr PhiSeries() {
    double sign = -1.0;
    for (int m = 2; m <= kLast; ++m) {
      c[m] = sign * (m - 1.0) / m;
      sign = -sign;
    }
  }
};
constexpr PhiSeries kPhiSeries;

// The last term m of the series of PhiSeries that the terms of a y of size
// |y| = `size` take: the first m with |y|^(m-2) below 1e-18.
int SeriesTerms(double size) {
  double lower = 1.0;  // size^(m-2)
  for (int m = 2; m <= PhiSeries::kLast; ++m) {
    if (lower < 1e-18) return m;
    lower *= size;
  }
  return PhiSeries::kLast;
}

// phi = (y / (1 + y) - ln(1 + y)) / y^2 and its derivative at one y = kappa u
// (l = ln(1 + y)): by their series next to y = 0 (the closed forms lose their
// digits there), each term taken while it counts.
void PhiAt(double y, double l, double* phi, double* dphi) {
  if (y > -0.05 && y < 0.05) {
    double power = 1.0;  // y^(m-2)
    double lower = 0.0;  // y^(m-3)
    *phi = 0.0;
    *dphi = 0.0;
    for (int m = 2; m <= PhiSeries::kLast; ++m) {
      const double c = kPhiSeries.c[m];
      *phi += c * power;
      *dphi += c * (m - 2.0) * lower;
      lower = power;
      power *= y;
      // The terms left add less than the digits phi and its derivative
      // carry.
      if ((lower < 0.0 ? -lower : lower) < 1e-18) break;
    }
    return;
  }
  const double r = 1.0 / (1.0 + y);
  const double num = y * r - l;
  *phi = num / (y * y);
  *dphi = (-y * y * r * r - 2.0 * num) / (y * y * y);
}

// phi and its derivative (PhiAt) at the k values y = kappa u[j] of a block
// (L[j] = ln(1 + y)), into phis and dphis. Where every y of the block lies
// next to 0, the terms of each are taken in the same order up to the last
// that counts for the largest (the further ones of the others add less than
// half a unit in the last place), the series of the values side by side.
void PhiBlock(const double* u, const double* L, int k, double kappa, double* phis,
              double* dphis) {
  double most = 0.0;
  for (int j = 0; j < k; ++j) most = std::fmax(most, std::fabs(kappa * u[j]));
  if (!(most < 0.05)) {
    for (int j = 0; j < k; ++j) PhiAt(kappa * u[j], L[j], &phis[j], &dphis[j]);
    return;
  }
  double powers[likelihood::kBlock], lowers[likelihood::kBlock];
  const int last = SeriesTerms(most);
  for (int j = 0; j < k; ++j) {
    phis[j] = 0.0;
    dphis[j] = 0.0;
    powers[j] = 1.0;
    lowers[j] = 0.0;
  }
  for (int m = 2; m <= last; ++m) {
    const double c = kPhiSeries.c[m];
    for (int j = 0; j < k; ++j) {
      phis[j] += c * powers[j];
      dphis[j] += c * (m - 2.0) * lowers[j];
      lowers[j] = powers[j];
      powers[j] *= kappa * u[j];
    }
  }
}

}  // namespace

// The log-logistic as its minimum runs to minus infinity with the shape p
// and the scale beta growing with it tends to the logistic law of centre
// a = minimum + beta and spread s = beta / p. With kappa = 1 / p and
// u = (x - a) / s, y = kappa u, the log-density is
// -ln s - ln(1 + y) + S - 2 ln(1 + e^S), S = ln(1 + y) / kappa, finite
// down to kappa = 0 (the logistic's). Its log-likelihood with the
// derivatives in theta = (a / s0, ln s, kappa), every value counted; false
// where theta has no likelihood (kappa not above 0, or a value at or below
// the minimum).
bool LogisticRidgeLocal(const DoublePackage& data, int n, double s0, const double* theta,
                        likelihood::Local& at) {
  if (!(theta[1] > -700.0 && theta[1] < 700.0) || !(theta[2] > 0.0 && theta[2] < 1e3)) {
    return false;
  }
  const double a = theta[0] * s0;
  const double sigma = theta[1];
  const double kappa = theta[2];
  const double s = mx::exp(sigma);
  const double r0 = s0 / s;
  double value = 0.0;
  double g[3] = {0.0, 0.0, 0.0};
  double h[3][3] = {};
  double u[likelihood::kBlock], L[likelihood::kBlock], S[likelihood::kBlock],
      e[likelihood::kBlock];
  double phis[likelihood::kBlock], dphis[likelihood::kBlock];
  const double* values = data.data;
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) {
      u[j] = (values[first + j] - a) / s;
      if (!(kappa * u[j] > -1.0)) return false;
    }
    for (int j = 0; j < k; ++j) L[j] = mx::log1p(kappa * u[j]);
    for (int j = 0; j < k; ++j) S[j] = L[j] / kappa;
    for (int j = 0; j < k; ++j) {
      const double a = -std::fabs(S[j]);
      e[j] = a > kUnderflow ? mx::exp(a) : 0.0;
    }
    value -= 2.0 * likelihood::SumLogOnePlus(e, k);
    PhiBlock(u, L, k, kappa, phis, dphis);
    for (int j = 0; j < k; ++j) {
      const double sp = Pick(S[j] > 0.0, S[j], 0.0);
      const double w = Pick(S[j] > 0.0, 1.0, e[j]) / (1.0 + e[j]);
      const double e1 = 1.0 - 2.0 * w;
      const double c2 = -2.0 * w * (1.0 - w);
      const double v = u[j];
      const double y = kappa * v;
      const double r = 1.0 / (1.0 + y);
      const double phi = phis[j];
      const double dphi = dphis[j];
      // F(u, kappa) = -ln(1 + y) + S - 2 ln(1 + e^S) and its derivatives.
      const double Fu = r * (e1 - kappa);
      const double Fk = -v * r + e1 * v * v * phi;
      const double Fuu = r * r * (kappa * kappa + c2 - e1 * kappa);
      const double Fuk = -r * r + c2 * r * v * v * phi - e1 * v * r * r;
      const double Fkk = v * v * r * r + c2 * v * v * v * v * phi * phi + e1 * v * v * v * dphi;
      value += -sigma - L[j] + S[j] - 2.0 * sp;
      g[0] -= Fu * r0;
      g[1] -= 1.0 + Fu * v;
      g[2] += Fk;
      h[0][0] += Fuu * r0 * r0;
      h[0][1] += (Fuu * v + Fu) * r0;
      h[1][1] += Fuu * v * v + Fu * v;
      h[0][2] -= Fuk * r0;
      h[1][2] -= Fuk * v;
      h[2][2] += Fkk;
    }
  }
  if (n == 0 || !(value - value == 0.0)) return false;
  likelihood::Store(value, g, &h[0][0], 3, 3, 0, at);
  return true;
}

namespace {

// The log-logistic's parameters (minimum, p, beta) at theta as above.
void FromLogisticRidge(const double* theta, double s0, double* x) {
  const double s = likelihood::ExpOf(theta[1]);
  x[1] = 1.0 / theta[2];
  x[2] = s / theta[2];
  x[0] = theta[0] * s0 - x[2];
}

// The ridge towards the logistic law in the terms of LogisticRidgeLocal
// over one sample of the values (`values`, `count`, set by On), with the
// climb that walks it.
struct LogisticWalk {
  likelihood::Climb<3>& climb;
  double s0;
  const DoublePackage* values = nullptr;
  int count = 0;
  double kappa = 0.0;  // of the parameters formed last
  // The most likely law next to the logistic law (kappa at kLimitKappa)
  // that the terms met on the sample, where they met one.
  bool limitMet = false;
  double limitTheta[3] = {};
  likelihood::Local limitAt{};
  // The point of the terms' last values, and its log-likelihood.
  bool lastSet = false;
  double lastTheta[3] = {};
  double lastValue = 0.0;

  void On(const DoublePackage& data, int n) {
    values = &data;
    count = n;
    limitMet = false;
    lastSet = false;
  }
  bool Terms(const double* th, likelihood::Local& at) {
    if (!LogisticRidgeLocal(*values, count, s0, th, at)) return false;
    lastSet = true;
    for (int i = 0; i < 3; ++i) lastTheta[i] = th[i];
    lastValue = at.value;
    if (th[2] == kLimitKappa && (!limitMet || at.value > limitAt.value)) {
      limitMet = true;
      for (int i = 0; i < 3; ++i) limitTheta[i] = th[i];
      limitAt = at;
    }
    return true;
  }
  // The log-likelihood at theta into *value: the terms' last where they
  // were taken there, else from one more pass.
  bool ValueAt(const double* theta, double* value) {
    if (lastSet && lastTheta[0] == theta[0] && lastTheta[1] == theta[1] &&
        lastTheta[2] == theta[2]) {
      *value = lastValue;
      return true;
    }
    likelihood::Local at;
    const bool inside = Terms(theta, at);
    likelihood::AfterPass();
    *value = at.value;
    return inside;
  }
  void Parameters(const double* th, double* p) {
    kappa = th[2];
    FromLogisticRidge(th, s0, p);
  }
  // Whether the local model `at` at kappa has its maximum at kappa 0 or
  // below: the profile over kappa then falls from the logistic law on.
  static bool LimitAhead(const likelihood::Local& at, double kappa) {
    double step[3];
    return likelihood::DampedStep(3, at, 0.0, step) && !(kappa + step[2] > 0.0);
  }
  // Steps with kappa free end where the local model after the step heads
  // for the logistic law: they would only knock at kappa = 0 until they
  // stall or reach their pass limit.
  bool Within() const { return climb.Held(2) || !LimitAhead(climb.At(), kappa); }

  // The steps with kappa free from theta on the sample: true where they
  // end at a maximum.
  bool Free(double* theta) {
    const likelihood::Ascent end = climb.Run(
        3, theta, [this](const double* th, likelihood::Local& at) { return Terms(th, at); },
        [this](const double* th, double* p) { Parameters(th, p); },
        [this](const double*) { return Within(); });
    return end == likelihood::Ascent::Converged ||
           (end == likelihood::Ascent::Stalled && AtTop(climb.At(), 3, 0.0));
  }

  // The ridge as the limit walk takes it: kappa itself the limit
  // coordinate, the logistic law at kappa = 0 (kLimitKappa standing for
  // it); the steps are never handed back (Within ends those that head for
  // the limit), and they start from the profile's top between ten times
  // kLimitKappa and kappa = 1.
  likelihood::LimitRidge Walked() {
    likelihood::LimitRidge ridge;
    ridge.dim = 3;
    ridge.limit = 2;
    ridge.scale = likelihood::LimitScale::kLinear;
    ridge.atLimit = kLimitKappa;
    ridge.nearestTop = 10.0 * kLimitKappa;
    ridge.farthestTop = 1.0;
    ridge.terms = [this](const double* th, likelihood::Local& at) { return Terms(th, at); };
    ridge.parameters = [this](const double* th, double* p) {
      Parameters(th, p);
      return true;
    };
    ridge.within = [this](const double*) { return Within(); };
    return ridge;
  }
};

// Whether the steps with kappa free from theta head for the logistic law
// at once: the local model at theta, on the sparsest thinned sample of the
// n values of `data` (on all of them where they are too few to thin), has
// its maximum at kappa 0 or below.
bool StartHeadsForLimit(const DoublePackage& data, int n, double s0, const double* theta) {
  likelihood::Thinnings thinnings;
  const bool thinned = likelihood::Thinned(data, n, false, thinnings) > 0;
  likelihood::Local local;
  const bool ahead = LogisticRidgeLocal(thinned ? thinnings.values[0] : data,
                                        thinned ? thinnings.counts[0] : n, s0, theta, local) &&
                     LogisticWalk::LimitAhead(local, theta[2]);
  likelihood::AfterPass();
  return ahead;
}

// The steps with kappa free from theta, on thinned samples of the n values
// of `data` first (at most climbPasses passes on the first values the steps
// run on, finishPasses on the next): true, theta at the answer, where they
// end at a maximum on all the values.
bool FreeSteps(LogisticWalk& walk, const DoublePackage& data, int n, int climbPasses,
               int finishPasses, double* theta) {
  bool sampled = false;
  const auto ascend = [&](const DoublePackage& values, int count, int before) {
    if (count < n) sampled = true;
    walk.On(values, count);
    walk.climb.Limited().maxPasses = before == 0 ? climbPasses : finishPasses;
    return walk.Free(theta) ? 1 : 0;
  };
  return likelihood::AscendThinned(data, n, false, ascend) != 0 ||
         (!sampled && ascend(data, n, 0) != 0);
}

// The walk from the logistic law (likelihood::LimitWalk::FromLimit) with
// theta's centre and spread as its start: on the thinned samples of the n
// values of `data` the centre and spread fitted with kappa at the limit
// (each a start for the next), then on all the values the walk itself: the
// law next to the logistic law where the likelihood does not rise from it
// as kappa grows, else the steps from the top of the profile's quadratic
// model over kappa to a maximum more likely than that law. Where they
// reach none, the law next to the logistic law, where the steps with kappa
// held reached a top there (kLimitLaw). The same passes as FreeSteps, and
// finishPasses more for the steps from the profile's top. The
// log-likelihood at the answer into *value, and where it is the law next
// to the logistic law, its values (the derivatives in kappa the last) into
// *limitAt.
likelihood::LimitEnd WalkFromLogistic(LogisticWalk& walk, const DoublePackage& data, int n,
                                      int climbPasses, int finishPasses, double* theta,
                                      double* value, likelihood::Local* limitAt) {
  const likelihood::LimitRidge ridge = walk.Walked();
  likelihood::LimitWalk<3> limitWalk(walk.climb, ridge);
  likelihood::Limits& limits = walk.climb.Limited();
  likelihood::Thinnings thinnings;
  const int levels = likelihood::Thinned(data, n, false, thinnings);
  for (int level = 0; level < levels; ++level) {
    walk.On(thinnings.values[level], thinnings.counts[level]);
    limits.maxPasses = level == 0 ? climbPasses : finishPasses;
    if (limitWalk.FromLimit(false, theta) == likelihood::LimitEnd::kNone) {
      // The likelihood rises from the law there, or the steps reached no
      // top: all the values decide.
      theta[2] = kLimitKappa;
    }
  }
  walk.On(data, n);
  limits.maxPasses = (levels > 0 ? finishPasses : climbPasses) + finishPasses;
  const likelihood::LimitEnd end = limitWalk.FromLimit(true, theta);
  if (end == likelihood::LimitEnd::kLimitLaw) {
    *limitAt = walk.climb.At();
    *value = limitAt->value;
    return end;
  }
  if (end == likelihood::LimitEnd::kFinite) {
    // The walk's last step (one more full Newton step) is not the climb's.
    return walk.ValueAt(theta, value) ? end : likelihood::LimitEnd::kNone;
  }
  if (!walk.limitMet || !AtTop(walk.limitAt, 2, 0.0)) return likelihood::LimitEnd::kNone;
  for (int i = 0; i < 3; ++i) theta[i] = walk.limitTheta[i];
  *limitAt = walk.limitAt;
  *value = limitAt->value;
  return likelihood::LimitEnd::kLimitLaw;
}

// The law next to the logistic law at theta (kappa at kLimitKappa, the
// centre and spread fitted there; `at` its values, the derivatives in kappa
// the last) lies below that law's likelihood by some kappa times the slope
// of the profile over kappa there (the centre and spread at their top, the
// slope in kappa itself), which n kLimitKappa can leave beyond the digits a
// comparison of the two keeps (1e-9 of the log-likelihood, or of n,
// fit_certify.h). Where the likelihood falls as kappa grows, kappa moves
// nearer to 0, to where that shortfall is half those digits, but not nearer
// than kNearestKappa (the doubles still hold the law's density there to
// some 1e-6 of it): the law there is as likely as the logistic law, on data
// of any units. Theta moves, and *value with it, where the law there is at
// least as likely (one pass).
constexpr double kNearestKappa = 1e-10;

void NearerToLogistic(const DoublePackage& data, int n, double s0, const likelihood::Local& at,
                      double* theta, double* value) {
  const double slope = at.gradient[2];
  if (!(slope < 0.0)) return;
  const double digits = 1e-9 * std::fmax(std::fabs(at.value), static_cast<double>(n));
  const double kappa = std::fmax(0.5 * digits / -slope, kNearestKappa);
  if (!(kappa < theta[2])) return;
  const double nearer[3] = {theta[0], theta[1], kappa};
  likelihood::Local there;
  const bool higher = LogisticRidgeLocal(data, n, s0, nearer, there) && there.value >= at.value;
  likelihood::AfterPass();
  if (!higher) return;
  theta[2] = kappa;
  *value = there.value;
}

}  // namespace

bool LogisticRidge(const DoublePackage& data, int n, int climbPasses, int finishPasses, double* x,
                   Distribution& fit, double* value) {
  const double beta = x[2];
  const double s0 = beta / x[1];
  const double a = x[0] + beta;
  if (!(s0 > 0.0) || !std::isfinite(s0) || !std::isfinite(a) || !(x[1] > 0.0)) return false;
  double theta[3] = {a / s0, likelihood::LogOf(s0), 1.0 / x[1]};
  const double start[3] = {theta[0], theta[1], theta[2]};
  likelihood::Limits limits;
  limits.stop = 0.0;
  limits.maxStep = 2.0;
  limits.fullStepTest = true;
  likelihood::Climb<3> climb(fit, limits);
  LogisticWalk walk{climb, s0};
  // The steps with kappa free, unless they head for the logistic law from
  // the start; then the walk from that law.
  if (!StartHeadsForLimit(data, n, s0, theta) &&
      FreeSteps(walk, data, n, climbPasses, finishPasses, theta)) {
    *value = climb.At().value;
  } else {
    theta[0] = start[0];
    theta[1] = start[1];
    likelihood::Local limitAt;
    const likelihood::LimitEnd end =
        WalkFromLogistic(walk, data, n, climbPasses, finishPasses, theta, value, &limitAt);
    if (end == likelihood::LimitEnd::kNone) return false;
    if (end == likelihood::LimitEnd::kLimitLaw) NearerToLogistic(data, n, s0, limitAt, theta, value);
  }
  FromLogisticRidge(theta, s0, x);
  return true;
}

}  // namespace loglogistic
