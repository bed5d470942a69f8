// The moments of the Johnson SB family. Its standard variable
// Y = 1 / (1 + exp(-(Z - gamma) / delta)) has no closed-form moments: the
// mean is a ratio of rapidly converging series in gamma and delta, and the
// higher raw moments follow from the recurrence
//   E[Y^(r+1)] = E[Y^r] + (delta / r) dE[Y^r]/dgamma,
// whose gamma-derivatives come from differentiating the series term by term.
#include <cfloat>

#include "distributions/continuous/dist_johnsonsb.h"
#include "distributions/continuous/johnson_common.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

using johnson::kLogMax;
using johnson::kLogOne;
using johnson::kPi;

namespace {

// A series stops once a term's bound (the term with its trigonometric or
// hyperbolic-sine factor replaced by its largest value) is this small a part
// of the sum of the bounds: the terms decay like exp(-c n^2), so the rest of
// the series is then below the rounding of the sum. The bound, not the term,
// is tested because a term may vanish where its sine or cosine does while
// the series still has weight beyond it.
constexpr double kSeriesTolerance = 1e-17;
// The most terms a series adds: far beyond what the stopping rule needs for
// any delta up to ten thousand (the hyperbolic series need about 9 delta).
constexpr int kMaxTerms = 100000;

// The terms for n = 1, 2 and 3 are always added; after that the series stops
// by the rule above or on a sum that is no longer finite. A series still
// running at the cap has no value in reach: it answers NaN, and the caller's
// checks fail on it.
template <class Term>
double SumSeries(Term term) {
  double sum = 0.0;
  double bounds = 0.0;
  for (int n = 1; n <= kMaxTerms; ++n) {
    double bound = 0.0;
    sum += term(n, &bound);
    bounds += bound;
    if (!(sum - sum == 0.0)) return sum;  // not finite
    if (n >= 3 && bound <= kSeriesTolerance * bounds) return sum;
  }
  return __builtin_nan("");
}

double Power(double v, int k) {
  double r = 1.0;
  for (int i = 0; i < k; ++i) r *= v;
  return r;
}

// Hyperbolic family: n^k exp(-x) H(a) / cosh(c) with x = (n / delta)^2 / 2,
// a = n (1 - 2 gamma delta) / (2 delta^2), c = n / (2 delta^2), H cosh or
// sinh. The hyperbolic functions are formed from exponentials; an argument
// beyond the double range is a math error (every delta below about 0.046).
double HyperbolicSeries(double gamma, double delta, int k, bool sine) {
  return SumSeries([&](int n, double* bound) {
    const double dn = static_cast<double>(n);
    const double x = (dn / delta) * (dn / delta) / 2.0;
    const double a = dn * (1.0 - 2.0 * gamma * delta) / (2.0 * delta * delta);
    const double c = dn / (2.0 * delta * delta);
    const double e = x >= kLogOne ? mx::exp(-x) : 1.0;
    double ch = 1.0;
    double sh = 0.0;
    if (!(a < kLogOne && a > -kLogOne)) {
      const double up = mx::exp(a);
      const double down = mx::exp(-a);
      ch = (up + down) / 2.0;
      sh = (up - down) / 2.0;
    }
    const double divisor = c >= kLogOne ? (mx::exp(c) + mx::exp(-c)) / 2.0 : 1.0;
    const double factor = Power(dn, k) * e / divisor;
    *bound = factor * ch;
    return factor * (sine ? sh : ch);
  });
}

// Trigonometric family: n^k exp(-x) trig(2 n pi gamma delta) with
// x = 2 (n pi delta)^2.
double TrigonometricSeries(double gamma, double delta, int k, bool sine) {
  return SumSeries([&](int n, double* bound) {
    const double dn = static_cast<double>(n);
    const double x = 2.0 * (dn * kPi * delta) * (dn * kPi * delta);
    const double e = x <= kLogMax ? mx::exp(-x) : 0.0;
    const double factor = Power(dn, k) * e;
    *bound = factor;
    if (factor == 0.0) return 0.0;
    const double t = 2.0 * dn * kPi * gamma * delta;
    return factor * (sine ? mx::sin(t) : mx::cos(t));
  });
}

// Odd family: over h = 2n - 1, h^k exp(-x) trig(h pi gamma delta) / sinh(s)
// with x = (h pi delta)^2 / 2 and s = h pi^2 delta^2.
double OddSeries(double gamma, double delta, int k, bool sine) {
  return SumSeries([&](int n, double* bound) {
    const double h = static_cast<double>(2 * n - 1);
    const double x = (h * kPi * delta) * (h * kPi * delta) / 2.0;
    const double s = h * kPi * kPi * delta * delta;
    *bound = 0.0;
    if (s > kLogMax) return 0.0;
    const double e = x <= kLogMax ? Power(h, k) * mx::exp(-x) : 0.0;
    if (e == 0.0) return 0.0;
    const double factor = e / mx::sinh(s);
    *bound = factor;
    const double t = h * kPi * gamma * delta;
    return factor * (sine ? mx::sin(t) : mx::cos(t));
  });
}

// Keeps gamma and delta of an object and puts them back when a trial
// evaluation ends, also when it ends by a fault.
class ShapeRestorer {
 public:
  explicit ShapeRestorer(DistJohnsonSB& d) : d_(d), gamma_(d.P3()), delta_(d.P4()) {}
  ~ShapeRestorer() {
    d_.P3(gamma_);
    d_.P4(delta_);
  }
  ShapeRestorer(const ShapeRestorer&) = delete;
  ShapeRestorer& operator=(const ShapeRestorer&) = delete;

 private:
  DistJohnsonSB& d_;
  double gamma_;
  double delta_;
};

// The second to fourth central moments from the four raw moments.
void Central(const double* u, double* c) {
  const double m = u[0];
  c[0] = u[1] - m * m;
  c[1] = u[2] - 3.0 * u[1] * m + 2.0 * m * m * m;
  c[2] = u[3] - 4.0 * u[2] * m + 6.0 * u[1] * m * m - 3.0 * m * m * m * m;
}

}  // namespace

double DistJohnsonSB::sum1() { return HyperbolicSeries(P3(), P4(), 0, false); }
double DistJohnsonSB::sum2() { return OddSeries(P3(), P4(), 0, true); }
double DistJohnsonSB::sum3() { return TrigonometricSeries(P3(), P4(), 0, false); }
double DistJohnsonSB::sum4() { return TrigonometricSeries(P3(), P4(), 1, true); }
double DistJohnsonSB::sum5() { return HyperbolicSeries(P3(), P4(), 1, true); }
double DistJohnsonSB::sum6() { return OddSeries(P3(), P4(), 1, false); }
double DistJohnsonSB::sum7() { return TrigonometricSeries(P3(), P4(), 2, false); }
double DistJohnsonSB::sum8() { return HyperbolicSeries(P3(), P4(), 2, false); }
double DistJohnsonSB::sum9() { return OddSeries(P3(), P4(), 2, true); }
double DistJohnsonSB::sum10() { return TrigonometricSeries(P3(), P4(), 3, true); }
double DistJohnsonSB::sum11() { return HyperbolicSeries(P3(), P4(), 3, true); }
double DistJohnsonSB::sum12() { return OddSeries(P3(), P4(), 3, false); }

void DistJohnsonSB::RawMoments(double* u) {
  const double g = P3();
  const double d = P4();
  const double s1 = sum1();
  const double s2 = sum2();
  const double s3 = sum3();
  const double s4 = sum4();
  const double s5 = sum5();
  const double s6 = sum6();
  const double s7 = sum7();
  const double s8 = sum8();
  const double s9 = sum9();
  const double s10 = sum10();
  const double s11 = sum11();
  const double s12 = sum12();

  const double pd = kPi * d;
  const double phi = mx::exp(-g * g / 2.0) / johnson::kSqrtTwoPi;
  // The mean: phi N / D.
  const double num = 1.0 / (2.0 * d) + s1 / d - 2.0 * pd * s2;
  const double den = 1.0 + 2.0 * s3;
  const double u1 = phi * num / den;
  // The gamma-derivatives of N and of ln D.
  const double num1 = -s5 / (d * d) - 2.0 * pd * pd * s6;
  const double num2 = s8 / (d * d * d) + 2.0 * pd * pd * pd * s9;
  const double num3 = -s11 / (d * d * d * d) + 2.0 * pd * pd * pd * pd * s12;
  const double k0 = 4.0 * pd * s4 / den;
  const double c7 = 8.0 * pd * pd * s7 / den;
  const double k1 = c7 + k0 * k0;
  const double k2 = -16.0 * pd * pd * pd * s10 / den + 3.0 * c7 * k0 + 2.0 * k0 * k0 * k0;
  const double gn = phi * num1 / den;
  const double hn = phi * num2 / den;
  // G, G' and G'': the first three gamma-derivatives of the mean.
  const double g1 = -g * u1 + gn + u1 * k0;
  const double g2 = (k0 - g) * g1 - u1 + u1 * k0 * k0 + c7 * u1 + k0 * gn - g * gn + hn;
  const double gn2 = gn * (g * g - 1.0 - 2.0 * g * k0 + 2.0 * k0 * k0 + c7) + 2.0 * hn * (k0 - g) +
                     phi * num3 / den;
  const double g3 = (k0 - g) * g2 + 2.0 * g1 * (k1 - 1.0) + u1 * k2 + gn2;

  u[0] = u1;
  u[1] = u1 + d * g1;
  u[2] = u1 + 1.5 * d * g1 + d * d / 2.0 * g2;
  u[3] = u1 + 11.0 / 6.0 * d * g1 + d * d * g2 + d * d * d / 6.0 * g3;
}

double DistJohnsonSB::u1prime() {
  double u[4];
  RawMoments(u);
  return u[0];
}

double DistJohnsonSB::u2prime() {
  double u[4];
  RawMoments(u);
  return u[1];
}

double DistJohnsonSB::u3prime() {
  double u[4];
  RawMoments(u);
  return u[2];
}

double DistJohnsonSB::u4prime() {
  double u[4];
  RawMoments(u);
  return u[3];
}

void DistJohnsonSB::Moments(double* mean, double* sd, double* skewness, double* kurtosis) {
  double u[4];
  RawMoments(u);
  // The central moments of Y; those of X carry the powers of lamda, which
  // cancel in the skewness and kurtosis.
  double c[3];
  Central(u, c);
  if (!(c[0] > 0.0) || !(c[0] < DBL_MAX)) throw CalcException(kDistMathFaultId);
  const double gamma = P3();
  double skew = 0.0;
  if (gamma != 0.0) {
    skew = mx::sqrt(c[1] * c[1] / (c[0] * c[0] * c[0]));
    if (gamma < 0.0) skew = -skew;
  }
  *mean = P1() + P2() * u[0];
  *sd = P2() * mx::sqrt(c[0]);
  *skewness = skew;
  *kurtosis = c[2] / (c[0] * c[0]) - 3.0;
}

bool DistJohnsonSB::TrialMoments(const double* x, double* u) {
  // No delta not above 0; and where the series leave the double range (a
  // delta below about 0.046, or a large gamma) the trial point lies outside
  // what the equations can be evaluated at, as one with delta 0 does.
  if (!(x[1] > 0.0)) return false;
  ShapeRestorer restore(*this);
  P3(x[0]);
  P4(x[1]);
  try {
    RawMoments(u);
  } catch (const MathException&) {
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (!(u[i] - u[i] == 0.0)) return false;
  }
  return true;
}

void DistJohnsonSB::SkewnessKurtosisEquations(double skewness, double kurtosis, const double* x,
                                              double* r) {
  r[0] = DBL_MAX;
  r[1] = DBL_MAX;
  double u[4];
  if (!TrialMoments(x, u)) return;
  double c[3];
  Central(u, c);
  if (!(c[0] > 0.0)) return;
  r[0] = skewness * skewness - c[1] * c[1] / (c[0] * c[0] * c[0]);
  r[1] = kurtosis + 3.0 - c[2] / (c[0] * c[0]);
}

void DistJohnsonSB::MeanSpreadEquations(double mean, double sd, const double* x, double* r) {
  r[0] = DBL_MAX;
  r[1] = DBL_MAX;
  double u[4];
  if (!TrialMoments(x, u)) return;
  const double lamda = P2();
  const double m = (mean - P1()) / lamda;
  const double s = sd / lamda;
  r[0] = u[0] - m;
  r[1] = u[1] - s * s - m * m;
}

double DistJohnsonSB::Beta1ToBeta2(double beta1) { return johnson::LognormalBeta2(beta1); }
