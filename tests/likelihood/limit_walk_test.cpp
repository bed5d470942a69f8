// The walk along a ridge towards a limit law (likelihood::LimitWalk) on
// log-likelihoods of closed form in two coordinates, (a, t): a the other
// parameter, t the limit coordinate, whose natural value v (t itself, or
// e^t) is 0 at the limit law. Each surface's maximum is known: at the limit
// law with a at its best there, or at a finite v. The walk tells which:
//   - from the limit law: the limit law where the profile falls as v grows
//     from it, the finite maximum where it rises (its quadratic model's top
//     the start of the steps, in v itself and in ln v), and none where the
//     profile rises without a top or the walk is not asked for;
//   - from a fit held at the limit law that the family has made: judged by
//     the profile (the other coordinate following v) without a pass, the
//     rise told apart where the walk is not asked for;
//   - a rise from the limit law counts where its quadratic model gains more
//     than 10^-10 of the likelihood's size, and no less;
//   - a walk whose steps end at a top less likely than the limit law
//     (a profile with a second, lower top where its quadratic model at the
//     law puts the start) keeps nothing;
//   - along the ridge from far out on it, in ln v: steps that creep towards
//     the limit law are handed back to it, and end there;
//   - the steps in v itself that stop at the limit law: at the limit law or
//     at the finite maximum, whichever the surface has.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "distributions/continuous/limit_walk.h"
#include "support.h"

namespace {

using likelihood::Local;
using likelihood::LimitEnd;
using likelihood::LimitScale;

// A surface L(a, v) with its derivatives in a and v.
struct Surface {
  std::function<double(double, double)> value;
  // (L_a, L_v, L_aa, L_av, L_vv) at (a, v).
  std::function<void(double, double, double*)> derivatives;
};

// -(a - c - couple v)^2 - (v - top)^2 - slope v: a's best at each v is c +
// couple v, where the profile over v is -(v - top)^2 - slope v.
Surface Quadratic(double c, double couple, double top, double slope) {
  Surface s;
  s.value = [=](double a, double v) {
    const double d = a - c - couple * v;
    return -d * d - (v - top) * (v - top) - slope * v;
  };
  s.derivatives = [=](double a, double v, double* d) {
    const double r = a - c - couple * v;
    d[0] = -2.0 * r;
    d[1] = 2.0 * couple * r - 2.0 * (v - top) - slope;
    d[2] = -2.0;
    d[3] = 2.0 * couple;
    d[4] = -2.0 * couple * couple - 2.0;
  };
  return s;
}

// The ridge of the surface in (a, t), v = t (kLinear, v >= 0 its domain)
// or v = e^t (kLogarithm).
likelihood::LimitRidge RidgeOf(const Surface& s, LimitScale scale, double atLimit) {
  likelihood::LimitRidge ridge;
  ridge.dim = 2;
  ridge.limit = 1;
  ridge.scale = scale;
  ridge.atLimit = atLimit;
  ridge.nearestTop = 1e-9;
  ridge.farthestTop = 10.0;
  const bool logarithmic = scale == LimitScale::kLogarithm;
  ridge.terms = [s, logarithmic](const double* th, Local& at) {
    const double v = logarithmic ? std::exp(th[1]) : th[1];
    if (!(v >= 0.0) || !std::isfinite(th[0])) return false;
    double d[5];
    s.derivatives(th[0], v, d);
    // dv/dt and d2v/dt2.
    const double j = logarithmic ? v : 1.0;
    const double j2 = logarithmic ? v : 0.0;
    at.value = s.value(th[0], v);
    at.gradient[0] = d[0];
    at.gradient[1] = d[1] * j;
    at.hessian[0][0] = d[2];
    at.hessian[0][1] = at.hessian[1][0] = d[3] * j;
    at.hessian[1][1] = d[4] * j * j + d[1] * j2;
    return true;
  };
  ridge.parameters = [logarithmic](const double* th, double* p) {
    p[0] = th[0];
    p[1] = logarithmic ? std::exp(th[1]) : th[1];
    return true;
  };
  ridge.within = [](const double*) { return true; };
  return ridge;
}

// A climb of a two-parameter fit that shows the walk's points.
struct Walk {
  DistPtr fit = NewDist(FamilyIndex("normal"));
  likelihood::Climb<2> climb;
  Walk() : climb(*fit, Limits()) {}
  static likelihood::Limits Limits() {
    likelihood::Limits limits;
    limits.stop = 1e-12;
    limits.maxPasses = 100;
    limits.fullStepTest = true;
    return limits;
  }
};

struct FromLimitCase {
  const char* name;
  double couple, top, slope;  // the surface's
  LimitScale scale;
  bool walk;
  LimitEnd end;
  double a, v;  // the answer (where there is one)
};

TEST(LimitWalk, FromTheLimitLawTellsTheLimitFromAFiniteMaximum) {
  const FromLimitCase cases[] = {
      // The profile falls from v = 0: a = 1 there.
      {"falls", 0.0, -1.0, 0.0, LimitScale::kLinear, true, LimitEnd::kLimitLaw, 1.0, 0.0},
      // It rises to a top at v = 0.3, a = 1 + 0.3 there: reached in v and in ln v.
      {"top", 1.0, 0.3, 0.0, LimitScale::kLinear, true, LimitEnd::kFinite, 1.3, 0.3},
      {"top in ln v", 1.0, 0.3, 0.0, LimitScale::kLogarithm, true, LimitEnd::kFinite, 1.3, 0.3},
      // The same rise, the walk not asked for.
      {"not walked", 1.0, 0.3, 0.0, LimitScale::kLinear, false, LimitEnd::kNone, 0.0, 0.0},
  };
  for (const FromLimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface s = Quadratic(1.0, c.couple, c.top, c.slope);
    const bool logarithmic = c.scale == LimitScale::kLogarithm;
    const likelihood::LimitRidge ridge = RidgeOf(s, c.scale, logarithmic ? 1e-8 : 0.0);
    Walk w;
    likelihood::LimitWalk<2> walk(w.climb, ridge);
    double theta[2] = {0.0, 0.5};
    const LimitEnd end = walk.FromLimit(c.walk, theta);
    ASSERT_EQ(static_cast<int>(end), static_cast<int>(c.end));
    if (end == LimitEnd::kNone) continue;
    const double v = logarithmic ? std::exp(theta[1]) : theta[1];
    EXPECT_NEAR(theta[0], c.a, 1e-6);
    EXPECT_NEAR(v, c.v, 1e-6);
  }
}

TEST(LimitWalk, FromAFitHeldAtTheLimitLawItsProfileJudgesWithoutAPass) {
  // At v = 0 with a at its best there (a = 1), the profile over v rises
  // with slope 2 top and curvature -2 (a follows v); the curvature in v
  // alone, -2 (1 + couple^2), is a million times that with couple 1e3,
  // and its quadratic model would gain 1e-14, below the climb's stop.
  const struct {
    const char* name;
    double couple, top;
    bool walk;
    LimitEnd end;
  } cases[] = {
      {"falls", 1e3, -1e-4, true, LimitEnd::kLimitLaw},
      {"rises, walk not asked for", 1e3, 1e-4, false, LimitEnd::kRises},
      {"rises, walked to its top", 1e3, 1e-4, true, LimitEnd::kFinite},
      {"rises by less than the stop", 0.0, 1e-7, false, LimitEnd::kLimitLaw},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    likelihood::LimitRidge ridge = RidgeOf(Quadratic(1.0, c.couple, c.top, 0.0),
                                           LimitScale::kLinear, 0.0);
    int passes = 0;
    const auto terms = ridge.terms;
    ridge.terms = [terms, &passes](const double* th, Local& at) {
      ++passes;
      return terms(th, at);
    };
    double theta[2] = {1.0, 0.0};
    Local held;
    ASSERT_TRUE(ridge.terms(theta, held));
    passes = 0;
    Walk w;
    likelihood::LimitWalk<2> walk(w.climb, ridge);
    ASSERT_EQ(static_cast<int>(walk.FromHeld(c.walk, held, theta)), static_cast<int>(c.end));
    if (c.end != LimitEnd::kFinite) {
      EXPECT_EQ(passes, 0);
      EXPECT_EQ(theta[0], 1.0);
      EXPECT_EQ(theta[1], 0.0);
      continue;
    }
    EXPECT_NEAR(theta[0], 1.0 + c.couple * c.top, 1e-6);
    EXPECT_NEAR(theta[1], c.top, 1e-9);
  }
}

// -(a - 1)^2 + P(v), P(v) = v - v^2/4 - 11/4 v^3 + v^4/4 + 3/2 v^5 - v^6/2:
// from P(0) = 0 the profile rises to a small top (v 0.341, P 0.212), falls
// to a trough (v 1.464, P -1.39) and climbs to a second top (v 1.945, P
// -0.974) below the limit law. Its quadratic model at v = 0 (slope 1,
// curvature -1/2) puts the top at v = 2, from where Newton steps reach the
// second top.
Surface TopBelowTheLimitLaw() {
  static constexpr double kP[7] = {0.0, 1.0, -0.25, -2.75, 0.25, 1.5, -0.5};
  Surface s;
  s.value = [](double a, double v) {
    double p = 0.0;
    for (int k = 6; k >= 0; --k) p = p * v + kP[k];
    return -(a - 1.0) * (a - 1.0) + p;
  };
  s.derivatives = [](double a, double v, double* d) {
    double p1 = 0.0, p2 = 0.0;
    for (int k = 6; k >= 1; --k) p1 = p1 * v + k * kP[k];
    for (int k = 6; k >= 2; --k) p2 = p2 * v + k * (k - 1) * kP[k];
    d[0] = -2.0 * (a - 1.0);
    d[1] = p1;
    d[2] = -2.0;
    d[3] = 0.0;
    d[4] = p2;
  };
  return s;
}

// The walk from the limit law whose steps end at a top less likely than
// the law itself keeps nothing: from the law the family has fitted there
// and from a fit made by the walk.
TEST(LimitWalk, AWalkEndingBelowTheLimitLawIsNotKept) {
  const likelihood::LimitRidge ridge = RidgeOf(TopBelowTheLimitLaw(), LimitScale::kLinear, 0.0);
  {
    SCOPED_TRACE("from the limit law");
    Walk w;
    likelihood::LimitWalk<2> walk(w.climb, ridge);
    double theta[2] = {0.0, 0.0};
    EXPECT_EQ(static_cast<int>(walk.FromLimit(true, theta)), static_cast<int>(LimitEnd::kNone));
  }
  SCOPED_TRACE("from a fit held at the limit law");
  double theta[2] = {1.0, 0.0};
  Local held;
  ASSERT_TRUE(ridge.terms(theta, held));
  Walk w;
  likelihood::LimitWalk<2> walk(w.climb, ridge);
  EXPECT_EQ(static_cast<int>(walk.FromHeld(true, held, theta)), static_cast<int>(LimitEnd::kNone));
}

// The surface s less `depth` everywhere (a log-likelihood of that size).
Surface Lowered(Surface s, double depth) {
  const auto value = s.value;
  s.value = [value, depth](double a, double v) { return value(a, v) - depth; };
  return s;
}

TEST(LimitWalk, ARiseFromTheLimitLawCountsAboveATenBillionthOfTheLikelihood) {
  // -(a - 1)^2 - (v - top)^2 - 10^6: at v = 0 the profile's quadratic model
  // gains top^2 (slope 2 top, curvature -2), set against 10^-10 of the
  // likelihood's size, 10^-4 (the climb's stop, 10^-12, far below it).
  const struct {
    const char* name;
    double top;
    LimitEnd held, fitted;  // FromHeld, FromLimit (neither walked)
  } cases[] = {
      {"gains 9e-4", 0.03, LimitEnd::kRises, LimitEnd::kNone},
      {"gains 2.5e-5", 0.005, LimitEnd::kLimitLaw, LimitEnd::kLimitLaw},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const likelihood::LimitRidge ridge =
        RidgeOf(Lowered(Quadratic(1.0, 0.0, c.top, 0.0), 1e6), LimitScale::kLinear, 0.0);
    double theta[2] = {1.0, 0.0};
    Local held;
    ASSERT_TRUE(ridge.terms(theta, held));
    {
      Walk w;
      likelihood::LimitWalk<2> walk(w.climb, ridge);
      EXPECT_EQ(static_cast<int>(walk.FromHeld(false, held, theta)), static_cast<int>(c.held));
    }
    Walk w;
    likelihood::LimitWalk<2> walk(w.climb, ridge);
    double start[2] = {0.0, 0.5};
    EXPECT_EQ(static_cast<int>(walk.FromLimit(false, start)), static_cast<int>(c.fitted));
  }
}

TEST(LimitWalk, FromTheLimitLawFindsNoTopWhereTheProfileRisesWithoutOne) {
  // -(a - 1)^2 + v: rising in v without end, no curvature to give a top.
  Surface s;
  s.value = [](double a, double v) { return -(a - 1.0) * (a - 1.0) + v; };
  s.derivatives = [](double a, double, double* d) {
    d[0] = -2.0 * (a - 1.0);
    d[1] = 1.0;
    d[2] = -2.0;
    d[3] = 0.0;
    d[4] = 0.0;
  };
  const likelihood::LimitRidge ridge = RidgeOf(s, LimitScale::kLinear, 0.0);
  Walk w;
  likelihood::LimitWalk<2> walk(w.climb, ridge);
  double theta[2] = {0.0, 0.0};
  EXPECT_EQ(static_cast<int>(walk.FromLimit(true, theta)), static_cast<int>(LimitEnd::kNone));
}

TEST(LimitWalk, StepsCreepingTowardsTheLimitLawAreHandedBackToIt) {
  // -(a - 1)^2 - v in ln v: each step takes ln v down by about 1 towards
  // the limit law, the maximum, with a = 1 there.
  const Surface s = Quadratic(1.0, 0.0, 0.0, 1.0);
  likelihood::LimitRidge ridge = RidgeOf(s, LimitScale::kLogarithm, 1e-12);
  ridge.handBack = 1e-3;
  Walk w;
  likelihood::LimitWalk<2> walk(w.climb, ridge);
  likelihood::LimitStart start;
  start.fitAtLimit = true;
  double theta[2] = {0.0, 0.0};
  ASSERT_EQ(static_cast<int>(walk.Along(start, theta)), static_cast<int>(LimitEnd::kLimitLaw));
  EXPECT_NEAR(theta[0], 1.0, 1e-6);
  EXPECT_NEAR(std::exp(theta[1]), 1e-12, 1e-15);
}

TEST(LimitWalk, StepsThatStopAtTheLimitLawEndThereOrAtTheFiniteMaximum) {
  const struct {
    const char* name;
    double top;
    LimitEnd end;
    double v;
  } cases[] = {
      {"top at 0.3", 0.3, LimitEnd::kFinite, 0.3},
      {"top beyond the limit", -0.3, LimitEnd::kLimitLaw, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface s = Quadratic(1.0, 0.0, c.top, 0.0);
    const likelihood::LimitRidge ridge = RidgeOf(s, LimitScale::kLinear, 1e-9);
    Walk w;
    likelihood::LimitWalk<2> walk(w.climb, ridge);
    double theta[2] = {0.0, 1e-9};
    Local at;
    ASSERT_TRUE(ridge.terms(theta, at));
    ASSERT_EQ(static_cast<int>(walk.StoppingAtLimit(true, theta, at, 1)),
              static_cast<int>(c.end));
    EXPECT_NEAR(theta[0], 1.0, 1e-6);
    EXPECT_NEAR(theta[1], c.v, 1e-6);
  }
}

}  // namespace
