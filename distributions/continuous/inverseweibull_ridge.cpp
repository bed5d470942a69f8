// The inverse Weibull likelihood along its ridge towards the law of the
// largest extreme value, and the walk on it (inverseweibull_ridge.h).
#include "distributions/continuous/inverseweibull_ridge.h"

#include <cmath>

#include "distributions/continuous/limit_walk.h"
#include "shared/checkedmath.h"

namespace inverseweibull_ridge {

namespace {

// Where the walk hands steps creeping towards the limit law back to it:
// xi = 1 / a below this (the law then differs from its limit by terms of
// the size of xi times the squared standardised values).
constexpr double kHandBack = 1e-3;
// The walk from the limit law starts at its quadratic model's top only
// below this xi (a shape above 1/10).
constexpr double kFarthestTop = 10.0;
// The passes the walk may make.
constexpr int kWalkPasses = 60;
// The laws shown lie at most this many ranges below the data (the search
// range's end, where the family is its limit law to the data's digits).
constexpr double kShownRanges = 1e7;

// phi(z) = ln(1 + z) / z with its first and second derivatives, by its
// series near z = 0 (sum over k of (-z)^k / (k + 1)), where the closed
// forms of the derivatives lose their digits.
struct Phi {
  double f0, f1, f2;
};

// The coefficients of the series: those of (-z)^j in phi, -phi' and
// phi'', 1 / (j + 1), (j + 1) / (j + 2) and (j + 1)(j + 2) / (j + 3).
constexpr int kTerms = 27;
struct Series {
  double c0[kTerms], c1[kTerms], c2[kTerms];
  constexpr Series() : c0(), c1(), c2() {
    for (int j = 0; j < kTerms; ++j) {
      const double k = j;
      c0[j] = 1.0 / (k + 1.0);
      c1[j] = (k + 1.0) / (k + 2.0);
      c2[j] = (k + 1.0) * (k + 2.0) / (k + 3.0);
    }
  }
};
constexpr Series kSeries;

// The series' last term kept: |z|^j times the coefficients below 1e-17.
int LastTerm(double size) {
  if (size <= 1e-3) return 6;
  if (size <= 0.03) return 12;
  return kTerms - 1;
}

Phi PhiOf(double z) {
  const double size = std::fabs(z);
  if (size <= 0.2) {
    // Horner's scheme of the three series.
    Phi p{0.0, 0.0, 0.0};
    for (int j = LastTerm(size); j >= 0; --j) {
      p.f0 = kSeries.c0[j] - z * p.f0;
      p.f1 = kSeries.c1[j] - z * p.f1;
      p.f2 = kSeries.c2[j] - z * p.f2;
    }
    p.f1 = -p.f1;
    return p;
  }
  const double l = mx::log1p(z);
  const double r = z / (1.0 + z);
  return {l / z, (r - l) / (z * z), (2.0 * l - 2.0 * r - r * r) / (z * z * z)};
}

// The sums of a pass: over the points (each by its count c) of w and its
// derivatives in (rho, xi) = (ln c, xi), order rr, rx, xx; and the same
// weighted by e = exp(-w) with the products of the first derivatives.
struct RidgeSums {
  double n = 0.0, w = 0.0, dw[2] = {}, ddw[3] = {};
  double e = 0.0, edw[2] = {}, eddw[3] = {}, eprod[3] = {};

  void Add(double count, double y, double inverseScale, double xi) {
    const double x = y * inverseScale;
    const double z = xi * x;
    // At the limit law the series are their first terms.
    const Phi p = xi == 0.0 ? Phi{1.0, -0.5, 2.0 / 3.0} : PhiOf(z);
    const double inv = xi == 0.0 ? 1.0 : 1.0 / (1.0 + z);
    const double wv = x * p.f0;
    const double d[2] = {-x * inv, x * x * p.f1};
    const double dd[3] = {x * inv * inv, x * x * inv * inv, x * x * x * p.f2};
    const double ce = count * mx::exp(-wv);
    n += count;
    w += count * wv;
    e += ce;
    for (int k = 0; k < 2; ++k) {
      dw[k] += count * d[k];
      edw[k] += ce * d[k];
    }
    for (int k = 0; k < 3; ++k) {
      ddw[k] += count * dd[k];
      eddw[k] += ce * dd[k];
    }
    eprod[0] += ce * d[0] * d[0];
    eprod[1] += ce * d[0] * d[1];
    eprod[2] += ce * d[1] * d[1];
  }
};

bool Finite(double v) { return v - v == 0.0; }

}  // namespace

bool RidgeTerms(const OffsetPoints& points, const double* theta, likelihood::Local& at,
                double* lambda) {
  const double rho = theta[0];
  const double xi = theta[1];
  if (!(rho > -700.0 && rho < 700.0) || !(xi >= 0.0) || !(xi < 1e300)) return false;
  const double inverseScale = mx::exp(-rho);
  RidgeSums s;
  const bool weighted = !points.weight.empty();
  const std::size_t count = points.y.size();
  for (std::size_t i = 0; i < count; ++i) {
    s.Add(weighted ? points.weight[i] : 1.0, points.y[i], inverseScale, xi);
  }
  if (!(s.e > 0.0) || !(s.n > 0.0)) return false;
  const double n = s.n;
  const double m[2] = {s.edw[0] / s.e, s.edw[1] / s.e};  // E[w_a] under exp(-w)
  // d2 ln(sum e) = -E[w_ab] + E[w_a w_b] - E[w_a] E[w_b].
  const double cov[3] = {s.eprod[0] / s.e - m[0] * m[0], s.eprod[1] / s.e - m[0] * m[1],
                         s.eprod[2] / s.e - m[1] * m[1]};
  const double ddl[3] = {-s.eddw[0] / s.e + cov[0], -s.eddw[1] / s.e + cov[1],
                         -s.eddw[2] / s.e + cov[2]};
  *lambda = mx::log(s.e / n);
  at.value = -n * rho - (1.0 + xi) * s.w - n * *lambda - n;
  at.gradient[0] = -n - (1.0 + xi) * s.dw[0] + n * m[0];
  at.gradient[1] = -s.w - (1.0 + xi) * s.dw[1] + n * m[1];
  at.hessian[0][0] = -(1.0 + xi) * s.ddw[0] - n * ddl[0];
  at.hessian[0][1] = -s.dw[0] - (1.0 + xi) * s.ddw[1] - n * ddl[1];
  at.hessian[1][1] = -2.0 * s.dw[1] - (1.0 + xi) * s.ddw[2] - n * ddl[2];
  at.hessian[1][0] = at.hessian[0][1];
  return Finite(at.value) && Finite(at.gradient[0]) && Finite(at.gradient[1]) &&
         Finite(at.hessian[0][0]) && Finite(at.hessian[0][1]) && Finite(at.hessian[1][1]);
}

void RidgeLaw(const OffsetPoints& points, const double* theta, double lambda, double* p) {
  // With the location d below the smallest value and the scale s = 1 / b,
  // lambda = a ln(d / s): b = e^(xi lambda) / d.
  const double xi = theta[1];
  const double d = mx::exp(theta[0]) / xi;
  p[0] = points.smallest - d;
  p[1] = 1.0 / xi;
  p[2] = mx::exp(xi * lambda) / d;
}

RidgeEnd WalkRidge(likelihood::Climb<3>& climb, const OffsetPoints& points, double stop,
                   bool fromLimit, double* walked) {
  double lambda = 0.0;
  likelihood::LimitRidge ridge;
  ridge.dim = 2;
  ridge.limit = 1;
  ridge.scale = likelihood::LimitScale::kLinear;
  ridge.atLimit = 0.0;
  ridge.handBack = kHandBack;
  ridge.farthestTop = kFarthestTop;
  ridge.terms = [&](const double* th, likelihood::Local& at) {
    return RidgeTerms(points, th, at, &lambda);
  };
  ridge.parameters = [&](const double* th, double* p) {
    // The limit law and the laws beyond the search range shown at its end.
    const double least = mx::exp(th[0]) / (kShownRanges * points.range);
    const double shown[2] = {th[0], th[1] > least ? th[1] : least};
    RidgeLaw(points, shown, lambda, p);
    return true;
  };
  ridge.within = [](const double*) { return true; };
  likelihood::Limits& limits = climb.Limited();
  limits.stop = stop;
  limits.maxPasses = kWalkPasses;
  limits.maxStep = 2.0;
  limits.steps = likelihood::Steps::Newton;
  likelihood::LimitWalk<3> walk(climb, ridge);
  likelihood::LimitStart along;
  along.fitAtLimit = true;
  along.farAlong = true;
  const likelihood::LimitEnd end =
      fromLimit ? walk.FromLimit(true, walked) : walk.Along(along, walked);
  if (end == likelihood::LimitEnd::kLimitLaw) return RidgeEnd::kLimitLaw;
  if (end == likelihood::LimitEnd::kFinite && walked[1] > 0.0) return RidgeEnd::kFinite;
  return RidgeEnd::kNone;
}

}  // namespace inverseweibull_ridge
