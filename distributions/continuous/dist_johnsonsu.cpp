// The Johnson SU distribution: location xi, scale lamda, shapes gamma and delta.
// gamma + delta asinh((x - xi) / lamda) is standard normal. The moments
// have closed forms in w = exp(1 / delta^2) and W = gamma / delta. The
// estimators are in johnson_sufit.cpp.
#include "distributions/continuous/dist_johnsonsu.h"

#include <cfloat>

#include "distributions/catalogue.h"
#include "distributions/continuous/johnson_common.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

using johnson::kLogMax;
using johnson::kLogOne;

namespace {

// ProbToPoint and PointToProb answer this while lamda or delta is not above 0.
constexpr double kRefusal = 0.0;
// sqrt(DBL_MAX) and its square root: beyond them w leaves no standard
// deviation, or no skewness and kurtosis, inside the double range.
constexpr double kSqrtMax = 1.3407807929942596e154;
constexpr double kFourthRootMax = 1.1579208923731618e77;
constexpr double kInfinity = __builtin_inf();

using brcdist::Put;

bool Finite(double v) { return v - v == 0.0; }

// sinh from exponentials; an argument beyond the double range is a math error.
double Sinh(double a) { return (mx::exp(a) - mx::exp(-a)) / 2.0; }
double Cosh(double a) { return (mx::exp(a) + mx::exp(-a)) / 2.0; }

// exp(a) that answers infinity instead of failing beyond the double range
// (and passes a NaN through).
double ExpOrInfinity(double a) {
  if (a != a) return a;
  if (a > kLogMax) return kInfinity;
  return mx::exp(a);
}

// The point xi + lamda sinh(t); beyond the double range the open ends.
double FromNormal(double xi, double lamda, double t) {
  if (t > kLogMax) return DBL_MAX;
  if (-t > kLogMax) return -DBL_MAX;
  const double x = xi + lamda * Sinh(t);
  if (x > DBL_MAX) return DBL_MAX;
  if (x < -DBL_MAX) return -DBL_MAX;
  return x;
}

// The density, distribution function or upper tail at x.
class SUValue {
 public:
  SUValue(double xi, double lamda, double gamma, double delta)
      : xi_(xi), lamda_(lamda), gamma_(gamma), delta_(delta) {}

  double operator()(double x, int kind) const {
    const double z = (x - xi_) / lamda_;
    const double v = gamma_ + delta_ * johnson::Asinh(z);
    switch (kind) {
      case kFunctionDensity: {
        const double h = v * v / 2.0;
        if (h > kLogMax) return 0.0;
        const double a = z < 0.0 ? -z : z;
        const double root = a > 1e150 ? a : mx::sqrt(a * a + 1.0);
        return mx::exp(-h) * delta_ / (johnson::kSqrtTwoPi * root) / lamda_;
      }
      case kFunctionCumulative:
        return 1.0 - brcmath::erfc(v / johnson::kSqrt2) / 2.0;
      case kFunctionUpperTail:
        return brcmath::erfc(v / johnson::kSqrt2) / 2.0;
      default:
        return 0.0;
    }
  }

 private:
  double xi_;
  double lamda_;
  double gamma_;
  double delta_;
};

// The shape factors of the moments, scaled so that no hyperbolic function of
// a large W overflows: with s = exp(-|W|),
//   spread = (w cosh 2W + 1) exp(-2|W|) = w (1 + s^4) / 2 + s^2,
//   bracket = |w (w + 2) sinh 3W + 3 sinh W| exp(-3|W|)
//           = w (w + 2) (1 - s^6) / 2 + 3 (1 - s^2) s^2 / 2,
//   fourth = [w^2 (w^4 + 2w^3 + 3w^2 - 3) cosh 4W + 4 w^2 (w + 2) cosh 2W
//            + 3 (2w + 1)] exp(-4|W|).
// Below |W| = ln(1.0000000000000004) the hyperbolic cosines count as 1 and
// the sines as 0 (s = 1 does exactly that).
struct ShapeFactors {
  double s;  // exp(-|W|)
  double spreadOverW;
  double bracketOverW2;
  double fourthOverW2;
};

ShapeFactors Factors(double w, double omega) {
  const double magnitude = omega < 0.0 ? -omega : omega;
  const bool zero = magnitude < kLogOne;
  ShapeFactors f;
  f.s = zero ? 1.0 : mx::exp(-magnitude);
  const double s2 = f.s * f.s;
  const double s4 = s2 * s2;
  const double s8 = s4 * s4;
  // 1 - s^2 and 1 - s^6 keep their digits for a small W.
  const double rest2 = zero ? 0.0 : -mx::expm1(-2.0 * magnitude);
  const double rest6 = zero ? 0.0 : -mx::expm1(-6.0 * magnitude);
  const double poly = ((w + 2.0) * w + 3.0) * w * w - 3.0;  // w^4 + 2w^3 + 3w^2 - 3
  f.spreadOverW = (1.0 + s4) / 2.0 + s2 / w;
  f.bracketOverW2 = (1.0 + 2.0 / w) * rest6 / 2.0 + 3.0 * rest2 * s2 / (2.0 * w * w);
  f.fourthOverW2 = poly * (1.0 + s8) / 2.0 + 4.0 * (w + 2.0) * (1.0 + s4) / 2.0 * s2 +
                   3.0 * (2.0 * w + 1.0) * s4 / (w * w);
  return f;
}

// sqrt((w - 1) / 2) with w = e^(1 / delta^2): for a large delta, whose
// 1 / delta^2 leaves the doubles, sqrt(1 / 2) / delta.
double RootHalfExcess(double delta) {
  const double a = delta < 0.0 ? -delta : delta;
  const double inverse = 1.0 / (a * a);
  if (inverse < kLogOne) return 0.7071067811865476 / a;
  return mx::sqrt(mx::expm1(inverse) / 2.0);
}

// sqrt((w - 1)(w cosh 2W + 1) / 2): the standard deviation of the law with
// lamda 1, formed without squaring the large factor; `root` is
// sqrt((w - 1) / 2).
double UnitDeviation(double root, double w, double omega, const ShapeFactors& f) {
  const double magnitude = omega < 0.0 ? -omega : omega;
  const double grow = magnitude < kLogOne ? 1.0 : ExpOrInfinity(magnitude);
  return root * mx::sqrt(w * f.spreadOverW) * grow;
}

// The skewness and excess kurtosis, free of lamda:
//   skewness^2 = w (w - 1) bracket^2 / (2 spread^3), negative for gamma > 0,
//   beta2 = fourth / (2 spread^2).
void ShapeMoments(double w, double root, double gamma, const ShapeFactors& f, double* skewness,
                  double* kurtosis) {
  double skew = 0.0;
  if (gamma != 0.0) {
    const double b = f.spreadOverW;
    skew = root * w * f.bracketOverW2 / (b * mx::sqrt(b));
    if (gamma > 0.0) skew = -skew;
  }
  *skewness = skew;
  *kurtosis = f.fourthOverW2 / (2.0 * f.spreadOverW * f.spreadOverW) - 3.0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and names

DistJohnsonSU::DistJohnsonSU() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistJohnsonSU);
}

DistJohnsonSU::DistJohnsonSU(const DistJohnsonSU& other)
    : Distribution(other) {}

DistJohnsonSU::~DistJohnsonSU() = default;

DistJohnsonSU& DistJohnsonSU::operator=(const DistJohnsonSU& other) {
  Distribution::operator=(other);
  return *this;
}

int DistJohnsonSU::ParameterNumber() { return 4; }

char* DistJohnsonSU::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistJohnsonSU::Admissible() const { return P2() > 0 && P4() > 0; }

// ---------------------------------------------------------------------------
// Distribution functions

int DistJohnsonSU::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double xi = P1();
  const double lamda = P2();
  const double gamma = P3();
  const double delta = P4();
  // Pairs of normal deviates by the polar method; a sinh beyond the double
  // range fails in the exponential and zeroes the outputs.
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    const int pairs = n / 2 + n % 2;
    for (int k = 0; k < pairs; ++k) {
      double a;
      double b;
      const double f = PolarPair(gen, stream, a, b);
      out[2 * k] = xi + lamda * Sinh((a * f - gamma) / delta);
      if (2 * k + 1 < n) out[2 * k + 1] = xi + lamda * Sinh((b * f - gamma) / delta);
    }
  });
  return ok ? 1 : 3;
}

double DistJohnsonSU::ProbToPoint(double p, int kind) {
  if (!Member()) return kRefusal;
  const double xi = P1();
  const double lamda = P2();
  const double gamma = P3();
  const double delta = P4();
  return ContinuousProbToPoint(p, kind, kRefusal, -kOpenEnd, kOpenEnd, [&](double q) {
    return FromNormal(xi, lamda, (NormalQuantile(q) - gamma) / delta);
  });
}

double DistJohnsonSU::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistJohnsonSU::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, kRefusal);
  const SUValue value(P1(), P2(), P3(), P4());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, -kOpenEnd, kOpenEnd, value);
}

int DistJohnsonSU::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  const SUValue value(P1(), P2(), P3(), P4());
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, -kOpenEnd, kOpenEnd, value);
}

void DistJohnsonSU::DisplayLimits(double* lo, double* hi) {
  // Six "standard deviations" of the transformed variable each way, skewed
  // by gamma / delta. Limits beyond the double range are the open ends.
  const double xi = P1();
  const double lamda = P2();
  const double delta = P4();
  const double omega = P3() / delta;
  PutLimits(lo, hi, xi - 6.0 * lamda * ExpOrInfinity(omega) / delta,
            xi + 6.0 * lamda * ExpOrInfinity(-omega) / delta);
}

// ---------------------------------------------------------------------------
// Moments and the distribution viewer

int DistJohnsonSU::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  int result = 1;
  const bool ok = Guarded([&] {
    const double xi = P1();
    const double lamda = P2();
    const double gamma = P3();
    const double delta = P4();
    // Beyond these the law's moments have no value in doubles at all.
    const double inverse = 1.0 / (delta * delta);
    if (!(inverse <= kLogMax)) {
      result = 0;
      return;
    }
    const double omega = gamma / delta;
    const double magnitude = omega < 0.0 ? -omega : omega;
    if (!(magnitude <= kLogMax)) {
      result = 0;
      return;
    }
    const double w = inverse < kLogOne ? 1.0 : mx::exp(inverse);
    const double root = RootHalfExcess(delta);
    // A moment that does not fit in a double is marked as missing.
    auto marked = [](double v) { return Finite(v) ? v : kMissingMomentSmall; };

    Put(mean, marked(magnitude < kLogOne ? xi : xi - lamda * mx::sqrt(w) * Sinh(omega)));
    if (w > kSqrtMax) {
      Put(sd, kMissingMomentSmall);
      Put(skewness, kMissingMomentSmall);
      Put(kurtosis, kMissingMomentSmall);
      return;
    }
    const ShapeFactors f = Factors(w, omega);
    const double unit = UnitDeviation(root, w, omega, f);
    Put(sd, marked((lamda < 0.0 ? -lamda : lamda) * unit));
    if (w > kFourthRootMax) {
      Put(skewness, kMissingMomentSmall);
      Put(kurtosis, kMissingMomentSmall);
      return;
    }
    double skew;
    double kurt;
    ShapeMoments(w, root, gamma, f, &skew, &kurt);
    Put(skewness, marked(skew));
    Put(kurtosis, marked(kurt));
  });
  if (!ok) {
    SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
    return 0;
  }
  return result;
}

void JohnsonSUMomentEquations(double skewness, double kurtosis, const double* x, double* f) {
  const double gamma = x[0];
  const double delta = x[1];
  f[0] = DBL_MAX;
  f[1] = DBL_MAX;
  if (!(delta > 0.0)) return;
  const double beta1 = skewness * skewness;
  const double beta2 = kurtosis + 3.0;
  double r[2];
  try {
    const double w = mx::exp(1.0 / (delta * delta));
    const double omega = gamma / delta;
    double cosh2 = 1.0;
    double cosh4 = 1.0;
    double bracket = 0.0;
    if (!(omega < kLogOne && omega > -kLogOne)) {
      cosh2 = Cosh(2.0 * omega);
      cosh4 = Cosh(4.0 * omega);
      bracket = w * (w + 2.0) * Sinh(3.0 * omega) + 3.0 * Sinh(omega);
    }
    const double spread = w * cosh2 + 1.0;
    r[0] = 2.0 * beta1 * spread * spread * spread - w * (w - 1.0) * bracket * bracket;
    r[1] = 2.0 * beta2 * spread * spread -
           (w * w * (w * w * w * w + 2.0 * w * w * w + 3.0 * w * w - 3.0) * cosh4 +
            4.0 * w * w * (w + 2.0) * cosh2 + 3.0 * (2.0 * w + 1.0));
  } catch (const MathException&) {
    // Where the forms leave the double range (a small delta or a large
    // gamma / delta) the trial point is answered as one with delta 0 is.
    return;
  }
  if (!Finite(r[0]) || !Finite(r[1])) return;
  f[0] = r[0];
  f[1] = r[1];
}

double DistJohnsonSU::Beta1ToBeta2(double beta1) { return johnson::LognormalBeta2(beta1); }

int DistJohnsonSU::CalculateParameters(double mean, double sd, double skewness, double kurtosis,
                                       int which, bool) {
  return ViewerParameters([&] {
    if (which < 1 || which > 4) return true;  // nothing follows from another edit
    if (!Member() || !Finite(P1()) || !Finite(P2()) || !Finite(P3()) || !Finite(P4())) {
      return false;
    }
    if (!Finite(mean) || !Finite(sd) || !Finite(skewness) || !Finite(kurtosis)) return false;
    double gamma = P3();
    double delta = P4();
    if (which >= 3) {
      double x[2] = {skewness > 0.0 ? -1.0 : 1.0, 1.0};
      int check = -1;
      BackNewton(x, 2, &check, [skewness, kurtosis](int, double* v, double* f) {
        JohnsonSUMomentEquations(skewness, kurtosis, v, f);
      });
      if (check != 0 || !Finite(x[0]) || !Finite(x[1]) || !(x[1] > 0.0)) return false;
      // The equations carry no sign: the skewness takes the sign opposite
      // to gamma's (the law mirrored has the same spread and kurtosis).
      const double size = x[0] < 0.0 ? -x[0] : x[0];
      gamma = skewness > 0.0 ? -size : skewness < 0.0 ? size : x[0];
      delta = x[1];
      // A point where the solver stalled is no solution: the standardised
      // moments must match.
      const double inverse = 1.0 / (delta * delta);
      if (!(inverse <= kLogMax) || !(gamma / delta <= kLogMax && gamma / delta >= -kLogMax)) {
        return false;
      }
      const double w = mx::exp(inverse);
      if (w > kFourthRootMax) return false;
      double skew;
      double kurt;
      ShapeMoments(w, RootHalfExcess(delta), gamma, Factors(w, gamma / delta), &skew, &kurt);
      const double e1 = skew * skew - skewness * skewness;
      const double e2 = kurt - kurtosis;
      const double b1 = 1.0 + skewness * skewness;
      const double b2 = 1.0 + kurtosis + 3.0;
      if (!(e1 <= 1e-4 * b1 && -e1 <= 1e-4 * b1)) return false;
      if (!(e2 <= 1e-4 * b2 && -e2 <= 1e-4 * b2)) return false;
    }
    const double w = mx::exp(1.0 / (delta * delta));
    const double root = RootHalfExcess(delta);
    const double omega = gamma / delta;
    const double magnitude = omega < 0.0 ? -omega : omega;
    double lamda = P2();
    if (which >= 2) {
      // The scale from the standard deviation.
      if (!(sd > 0.0)) return false;
      const ShapeFactors f = Factors(w, omega);
      lamda = sd / UnitDeviation(root, w, omega, f);
      if (!(lamda > 0.0) || !Finite(lamda)) return false;
    }
    // The location from the mean.
    const double xi = magnitude < kLogOne ? mean : mean + lamda * mx::sqrt(w) * Sinh(omega);
    if (!Finite(xi)) return false;
    P1(xi);
    P2(lamda);
    P3(gamma);
    P4(delta);
    return true;
  });
}

int DistJohnsonSU::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                 bool) {
  // The four parameters follow all four moments: nothing else changes.
  return ViewerMoments(mean, sd, skewness, kurtosis, [] {});
}
