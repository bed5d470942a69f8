// The estimators of the Johnson SU family. Both start from the percentile
// estimates of location and scale (Slifker and Shapiro's four-percentile
// method) and from the normal moments of the data carried through the
// inverse transformation. The moment fit solves the skewness and kurtosis
// equations for the shapes and takes scale and location from the standard
// deviation and mean, keeping the start where the equations have no usable
// solution; the likelihood fit minimises the negative log-likelihood by the
// simplex method in restarted cycles until lamda settles.
#include <cfloat>
#include <cmath>

#include "distributions/continuous/dist_johnsonsu.h"
#include "distributions/continuous/johnson_common.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kMomentLamdaId = 296;
constexpr int kLikelihoodLamdaId = 295;
constexpr int kLikelihoodFailedId = 292;
constexpr int kTooManyCyclesId = 293;
constexpr int kMaxCycles = 5000;

// The largest residual of the moment equations that counts as solved.
constexpr double kSolvedResidual = 1e-4;
// The second attempt of the moment solver starts from this fraction of the
// first start.
constexpr double kRetryFactor = 0.8;
// The restart of each cycle moves each coordinate by this factor.
constexpr double kRestartFactor = 0.995;

// The constant the likelihood's callback subtracts: the negative
// log-likelihood at the start of the current search less n. The minimiser's
// relative test then meets an objective of about n, whatever the unit of the
// data and the shape of the law: its tolerance is a part of a nat per value,
// and the objective stays clear of 0, where a relative test cannot be met.
double g_likelihoodShift = 0.0;

bool Finite(double v) { return v - v == 0.0; }

double Sinh(double a) { return (mx::exp(a) - mx::exp(-a)) / 2.0; }
double Cosh(double a) { return (mx::exp(a) + mx::exp(-a)) / 2.0; }

// The percentile estimates of location and scale and the transformed data's
// mean and sum of squared deviations.
struct Start {
  double xi;
  double lamda;
  johnson::Spread transformed;
};

Start PercentileStart(tallyDoc* doc, int lamdaId) {
  const int n = doc->Size();
  if (n < johnson::kMinimumSample) throw CalcException(lamdaId);
  DoublePackage sorted(n);
  const johnson::Percentiles x = johnson::SortedPercentiles(doc, sorted);
  const double m = x.Upper();
  const double q = x.Lower();
  const double p = x.Middle();
  // Repeated values that fill a span between percentiles leave no shape to
  // estimate.
  if (m == 0.0 || q == 0.0 || p == 0.0) throw CalcException(lamdaId);
  const double ratio = m * q / (p * p);
  if (!(ratio >= 1.0)) throw CalcException(lamdaId);
  const double mp = m / p;
  const double qp = q / p;
  Start s;
  s.lamda = 2.0 * p * mx::sqrt(ratio - 1.0) / ((mp + qp - 2.0) * mx::sqrt(mp + qp + 2.0));
  // m = q = p, or m q = p^2, gives no scale.
  if (!(s.lamda > 0.0) || !Finite(s.lamda)) throw CalcException(lamdaId);
  s.xi = (q - m) / (2.0 * (mp + qp - 2.0)) + (x.highInner + x.lowInner) / 2.0;
  for (int i = 0; i < n; ++i)
    s.transformed.Add(johnson::Asinh((doc->InputData(i) - s.xi) / s.lamda));
  return s;
}

}  // namespace

double JohnsonSULikelihoodCallback(double* p) {
  return JohnsonSULikelihoodTrampoline(p, nullptr) - g_likelihoodShift;
}

double DistJohnsonSU::JohnsonSULikelihood(double* p) {
  const double xi = p[0];
  const double lamda = p[1];
  const double gamma = p[2];
  const double delta = p[3];
  if (!(lamda > 0.0) || !(delta > 0.0)) return DBL_MAX;
  tallyDoc* doc = FitDocument;
  if (doc == nullptr) return DBL_MAX;
  const int n = doc->Size();
  double logs = 0.0;
  double squares = 0.0;
  for (int i = 0; i < n; ++i) {
    const double z = (doc->InputData(i) - xi) / lamda;
    const double a = z < 0.0 ? -z : z;
    double asinh;
    double logOnePlusSquare;
    if (a > 1e150) {
      logOnePlusSquare = 2.0 * mx::log(a);
      asinh = logOnePlusSquare / 2.0 + 0.6931471805599453;
    } else {
      const double root = mx::sqrt(a * a + 1.0);
      asinh = mx::log1p(a + a * a / (1.0 + root));
      logOnePlusSquare = a < 1.0 ? mx::log1p(a * a) : 2.0 * mx::log(root);
    }
    const double v = gamma + delta * (z < 0.0 ? -asinh : asinh);
    logs += logOnePlusSquare;
    squares += v * v;
  }
  const double dn = static_cast<double>(n);
  const double logLikelihood = dn * mx::log(delta) - dn * mx::log(johnson::kTwoPi) / 2.0 -
                               logs / 2.0 - squares / 2.0 - dn * mx::log(lamda);
  return -logLikelihood;
}

void DistJohnsonSU::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    jSuskBufferedTrampoline(0, nullptr, nullptr, this);
    const double skewness = doc->InputSkewness();
    const double beta1 = skewness * skewness;
    const double lognormalLine = Beta1ToBeta2(beta1);
    const double beta2 = doc->InputKurtosis() + 3.0;
    TargetSkewness = skewness;
    TargetKurtosis = doc->InputKurtosis();

    const Start start = PercentileStart(doc, kMomentLamdaId);
    // delta from the spread of the transformed data about their mean, or
    // about 0 for data without skewness; gamma from their mean.
    const int n = start.transformed.Count();
    const double mean = start.transformed.Mean();
    const double g = TargetSkewness == 0.0 ? 0.0 : -mean;
    const double squares = TargetSkewness == 0.0 ? start.transformed.Squares() + n * mean * mean
                                                 : start.transformed.Squares();
    if (!(squares > 0.0)) throw CalcException(kDistMathFaultId);
    const double delta0 = mx::sqrt(n / squares);
    const double gamma0 = delta0 * g;

    double x[2] = {gamma0, delta0};
    int check = -1;
    BackNewton(x, 2, &check, &jSuskBufferedCallback);
    bool accepted;
    if (check < 0) {
      x[0] = kRetryFactor * gamma0;
      x[1] = kRetryFactor * delta0;
      BackNewton(x, 2, &check, &jSuskBufferedCallback);
      accepted = check >= 0;
    } else {
      double f[2];
      jSuskBuffered(2, x, f);
      const bool solved = f[0] <= kSolvedResidual && f[0] >= -kSolvedResidual &&
                          f[1] <= kSolvedResidual && f[1] >= -kSolvedResidual;
      // Above the lognormal line (the SU region) the solver's point is
      // taken even when it stalled.
      accepted = solved || !(beta2 < lognormalLine);
    }
    // A solver point without a distribution falls back to the start as well.
    if (accepted && (!Finite(x[0]) || !Finite(x[1]) || !(x[1] > 0.0))) accepted = false;

    double xi = start.xi;
    double lamda = start.lamda;
    double gamma = gamma0;
    double delta = delta0;
    if (accepted) {
      // The equations carry no sign: of the two mirror-image solutions the
      // one whose skewness has the data's sign (gamma's opposite) is taken.
      gamma = x[0];
      if ((skewness > 0.0 && gamma > 0.0) || (skewness < 0.0 && gamma < 0.0)) gamma = -gamma;
      delta = x[1];
      const double w = mx::exp(1.0 / (delta * delta));
      const double omega = gamma / delta;
      const double sd = doc->InputStandardDeviation();
      if (omega < johnson::kLogOne && omega > -johnson::kLogOne) {
        lamda = sd * mx::sqrt(2.0 / ((w + 1.0) * (w - 1.0)));
        xi = doc->InputMean();
      } else {
        lamda = sd * mx::sqrt(2.0 / ((w - 1.0) * (w * Cosh(2.0 * omega) + 1.0)));
        xi = doc->InputMean() + lamda * mx::sqrt(w) * Sinh(omega);
      }
    }
    P1(xi);
    P2(lamda);
    P3(gamma);
    P4(delta);
  });
}

void DistJohnsonSU::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistJohnsonSU::Mle(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double tolerance = Tolerance(doc);
    JohnsonSULikelihoodTrampoline(nullptr, this);
    FitDocument = doc;
    TargetSkewness = doc->InputSkewness();
    TargetKurtosis = doc->InputKurtosis();

    const Start start = PercentileStart(doc, kLikelihoodLamdaId);
    const int n = doc->Size();
    const double dn = static_cast<double>(n);
    const double delta0 = 1.0 / mx::sqrt(start.transformed.Squares() / dn);
    const double gamma0 = -delta0 * start.transformed.Mean();

    const double spread = 1.0 / (5.0 * mx::log(dn));  // F - 1 of the first simplex

    // Vertex coordinates: 0 xi, 1 lamda, 2 gamma, 3 delta.
    MatrixPackage simplex(5, 4);
    DoublePackage y(5);
    double** s = simplex.data;

    // Fills the simplex around `centre`, vertices 1 to 4 moving xi, gamma,
    // delta and lamda in turn by `fraction` of themselves (xi and gamma by at
    // least that fraction of lamda and of 1), and minimises; answers the
    // best vertex.
    auto search = [&](const double* centre, double fraction) {
      double base[4] = {centre[0], centre[1], centre[2], centre[3]};
      const double origin = JohnsonSULikelihood(base);
      g_likelihoodShift = origin < DBL_MAX / 2.0 ? origin - dn : 0.0;
      for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) s[i][j] = centre[j];
      }
      s[1][0] += johnson::Step(centre[0], centre[1], fraction);
      s[2][2] += johnson::Step(centre[2], 1.0, fraction);
      s[3][3] += centre[3] * fraction;
      s[4][1] += centre[1] * fraction;
      for (int i = 0; i < 5; ++i) y[i] = JohnsonSULikelihoodCallback(s[i]);
      const int result =
          NelderMeade(&JohnsonSULikelihoodCallback, s, y.data, 4, 4, nullptr, tolerance / 10.0);
      CheckMinimiser(result, kLikelihoodFailedId);
      return johnson::BestVertex(y.data, 5);
    };

    RegisterProgress();
    double point[4] = {start.xi, start.lamda, gamma0, delta0};
    for (int cycle = 1;; ++cycle) {
      if (cycle > kMaxCycles) throw CalcException(kTooManyCyclesId);
      Report(point);
      int best = search(point, spread);
      double centre[4];
      for (int j = 0; j < 4; ++j) centre[j] = s[best][j];
      Report(centre);
      best = search(centre, kRestartFactor - 1.0);
      const double lamdaOld = point[1];
      for (int j = 0; j < 4; ++j) point[j] = s[best][j];
      const double lamda = point[1];
      // Only lamda is tested for convergence.
      if (!(2.0 * std::fabs(lamdaOld - lamda) / (lamdaOld + lamda) > tolerance)) break;
    }
    P1(point[0]);
    P2(point[1]);
    P3(point[2]);
    P4(point[3]);
  });
}

void DistJohnsonSU::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}
