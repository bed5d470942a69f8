// The Johnson SB distribution on [minimum, minimum + lamda] with shapes gamma and delta.
// With y = (x - minimum) / lamda, z = gamma + delta ln(y / (1 - y)) is
// standard normal. The moment series are in johnson_sbseries.cpp, the
// estimators in johnson_sbfit.cpp.
#include "distributions/continuous/dist_johnsonsb.h"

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

using brcdist::Put;

bool Finite(double v) { return v - v == 0.0; }

// The point minimum + lamda / (1 + exp(-t)) of a standardised logit t; the
// exponential is not formed beyond the double range, where the point is an
// end of the support.
double FromLogit(double minimum, double lamda, double t) {
  if (t > kLogMax) return minimum + lamda;
  if (t < kLogOne && t > -kLogOne) return minimum + lamda / 2.0;
  if (-t > kLogMax) return minimum;
  return minimum + lamda / (1.0 + mx::exp(-t));
}

// The density, distribution function or upper tail at x inside [minimum,
// minimum + lamda].
class SBValue {
 public:
  SBValue(double minimum, double lamda, double gamma, double delta)
      : minimum_(minimum), lamda_(lamda), gamma_(gamma), delta_(delta) {}

  double operator()(double x, int kind) const {
    const double v = x - minimum_;
    const double y = v / lamda_;
    if (y <= 0.0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
    if (y >= 1.0) return kind == kFunctionCumulative ? 1.0 : 0.0;
    const double rest = (lamda_ - v) / lamda_;  // 1 - y
    const double z = gamma_ + delta_ * (mx::log(y) - mx::log(rest));
    switch (kind) {
      case kFunctionDensity: {
        const double t = z * z / 2.0;
        if (t > kLogMax) return 0.0;
        return delta_ * mx::exp(-t) / (johnson::kSqrtTwoPi * rest * y * lamda_);
      }
      case kFunctionCumulative:
        return 1.0 - brcmath::erfc(z / johnson::kSqrt2) / 2.0;
      case kFunctionUpperTail:
        return brcmath::erfc(z / johnson::kSqrt2) / 2.0;
      default:
        return 0.0;
    }
  }

 private:
  double minimum_;
  double lamda_;
  double gamma_;
  double delta_;
};

// The largest residual of an equation pair that still counts as solved.
constexpr double kSolvedResidual = 1e-4;

bool Solved(const double* r) {
  return r[0] <= kSolvedResidual && r[0] >= -kSolvedResidual && r[1] <= kSolvedResidual &&
         r[1] >= -kSolvedResidual;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and names

DistJohnsonSB::DistJohnsonSB() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistJohnsonSB);
}

DistJohnsonSB::DistJohnsonSB(const DistJohnsonSB& other)
    : Distribution(other) {}

DistJohnsonSB::~DistJohnsonSB() = default;

DistJohnsonSB& DistJohnsonSB::operator=(const DistJohnsonSB& other) {
  Distribution::operator=(other);
  return *this;
}

int DistJohnsonSB::ParameterNumber() { return 4; }

char* DistJohnsonSB::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistJohnsonSB::Admissible() const { return P2() > 0 && P4() > 0; }

// ---------------------------------------------------------------------------
// Distribution functions

int DistJohnsonSB::Variates(double* out, int n, rannum* gen, int stream) {
  if (!(P4() > 0.0) || !(P2() > 0.0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double minimum = P1();
  const double lamda = P2();
  const double gamma = P3();
  const double delta = P4();
  // Pairs of normal deviates by the polar method.
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    const int pairs = n / 2 + n % 2;
    for (int k = 0; k < pairs; ++k) {
      double u;
      double v;
      const double f = PolarPair(gen, stream, u, v);
      out[2 * k] = FromLogit(minimum, lamda, (u * f - gamma) / delta);
      if (2 * k + 1 < n) out[2 * k + 1] = FromLogit(minimum, lamda, (v * f - gamma) / delta);
    }
  });
  return ok ? 1 : 3;
}

double DistJohnsonSB::ProbToPoint(double p, int kind) {
  if (!(P2() > 0.0) || !(P4() > 0.0)) return kRefusal;
  const double minimum = P1();
  const double lamda = P2();
  const double gamma = P3();
  const double delta = P4();
  return ContinuousProbToPoint(p, kind, kRefusal, minimum, minimum + lamda, [&](double q) {
    return FromLogit(minimum, lamda, (NormalQuantile(q) - gamma) / delta);
  });
}

double DistJohnsonSB::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistJohnsonSB::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double minimum = P1();
  const double lamda = P2();
  if (!(lamda > 0.0)) return FillValues(out, n, kRefusal);
  // Beyond the support the answers need no calculation; inside it a delta
  // that is not positive is refused (Admissible).
  const double maximum = minimum + lamda;
  const SBValue value(minimum, lamda, P3(), P4());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, minimum, maximum, value,
                          [&](double v) { return v < minimum || v > maximum; });
}

int DistJohnsonSB::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!(P4() > 0.0) || !(P2() > 0.0)) return 3;
  const double upper = P1() + P2();
  const SBValue value(P1(), P2(), P3(), P4());
  const int result = ContinuousPointGenerator(n, x, y, lo, hi, kind, P1(), upper, value);
  // The density's last grid value may round past the upper end.
  if (result == 0 && kind == kFunctionDensity && n > 0 && x[n - 1] > upper) x[n - 1] = upper;
  return result;
}

void DistJohnsonSB::DisplayLimits(double* lo, double* hi) {
  const double minimum = P1();
  const double lamda = P2();
  const double delta = P4();
  if (delta > 1.0) {
    const double half = lamda / mx::sqrt(delta);
    PutLimits(lo, hi, minimum + lamda / 2.0 - half, minimum + lamda / 2.0 + half);
  } else {
    PutLimits(lo, hi, minimum - lamda / 2.0, minimum + lamda + lamda / 2.0);
  }
}

// ---------------------------------------------------------------------------
// Distribution viewer

int DistJohnsonSB::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    // Without a distribution there are no moments (the series have no value).
    if (!Member() || !Finite(P1()) || !Finite(P2()) || !Finite(P3()) || !Finite(P4())) {
      throw CalcException(kDistMathFaultId);
    }
    double m[4];
    Moments(&m[0], &m[1], &m[2], &m[3]);
    Put(mean, m[0]);
    Put(sd, m[1]);
    Put(skewness, m[2]);
    Put(kurtosis, m[3]);
  });
}

int DistJohnsonSB::CalculateParameters(double mean, double sd, double skewness, double kurtosis,
                                       int which, bool fixBound) {
  return ViewerParameters([&] {
    if (which < 1 || which > 4) return true;  // nothing follows from another edit
    if (!Member() || !Finite(P1()) || !Finite(P2()) || !Finite(P3()) || !Finite(P4())) {
      return false;
    }
    if (!Finite(mean) || !Finite(sd) || !Finite(skewness) || !Finite(kurtosis)) return false;
    // The shapes start on the side of the skewness's sign; the equations
    // themselves carry no sign.
    const double gammaStart = skewness < 0.0 ? -1.0 : 1.0;
    // A solved shape pair: admissible, with the skewness's sign (the family
    // mirrored at its centre has the opposite skewness and the same kurtosis
    // and spread).
    auto accept = [&](double* x, RootSystem equations) {
      if (!Finite(x[0]) || !(x[1] > 0.0) || !Finite(x[1])) return false;
      double r[2];
      equations(2, x, r);
      if (!Solved(r)) return false;
      P3(x[0]);
      P4(x[1]);
      return true;
    };
    if (fixBound) {
      // The ends stay; gamma and delta follow the mean and standard deviation.
      auto equations = [this, mean, sd](int, double* x, double* r) {
        MeanSpreadEquations(mean, sd, x, r);
      };
      double x[2] = {gammaStart, 1.0};
      int check = -1;
      BackNewton(x, 2, &check, equations);
      return check == 0 && accept(x, equations);
    }
    if (which == 3 || which == 4) {
      auto equations = [this, skewness, kurtosis](int, double* x, double* r) {
        SkewnessKurtosisEquations(skewness, kurtosis, x, r);
      };
      double x[2] = {gammaStart, 1.0};
      int check = -1;
      BackNewton(x, 2, &check, equations);
      if (check != 0) return false;
      if (skewness < 0.0 && x[0] > 0.0) x[0] = -x[0];
      if (skewness > 0.0 && x[0] < 0.0) x[0] = -x[0];
      if (!accept(x, equations)) return false;
    }
    double u[4];
    RawMoments(u);
    double lamda = P2();
    if (which != 1) {
      // The width from the standard deviation, then the minimum from the mean.
      const double spread = u[1] - u[0] * u[0];
      if (!(spread > 0.0) || !(sd > 0.0)) return false;
      lamda = sd / mx::sqrt(spread);
      if (!(lamda > 0.0) || !Finite(lamda)) return false;
    }
    const double minimum = mean - lamda * u[0];
    if (!Finite(minimum)) return false;
    P1(minimum);
    P2(lamda);
    return true;
  });
}

int DistJohnsonSB::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                 bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (!fixBound) return;
    // With the ends fixed, the shapes followed the mean and standard
    // deviation: the skewness and kurtosis follow them.
    if (!Member() || !Finite(P1()) || !Finite(P2()) || !Finite(P3()) || !Finite(P4())) {
      throw CalcException(kDistMathFaultId);
    }
    double m[4];
    Moments(&m[0], &m[1], &m[2], &m[3]);
    Put(skewness, m[2]);
    Put(kurtosis, m[3]);
  });
}
