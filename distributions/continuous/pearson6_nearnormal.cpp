// The steps of the Pearson type 6 likelihood fit near the normal law, in
// coordinates that keep the law's mean and standard deviation while the
// shapes grow.
#include "distributions/continuous/dist_pearson6.h"

#include <cfloat>
#include <cmath>

#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/pearson6_steps.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace {

using likelihood::kRidgeShape;
using pearson6::kFinishPasses;
using pearson6::Take;

// Near the normal law. Where the data look normal, the likelihood rises as
// both shapes grow and the minimum runs away below the data: the law tends
// to the normal one, by way of laws close to the gamma and the Pearson 5
// ones. The coordinates phi = ((mean - m0) / s0, ln(sd / s0), ln g, logit
// rho), with g^2 = 1/p + 1/q (about the spread of ln z) and rho = (1/q) /
// g^2, keep the law's mean and standard deviation where they are while the
// shapes grow, so that Newton steps reach the maximum, or the law next to
// the normal one, in a few passes.
struct NearNormalTerms {
  double m0 = 0.0;  // the mean at phi = 0
  double s0 = 1.0;  // the standard deviation there
  double x1 = 0.0;  // the smallest value
};

// The largest shapes of the ascent near the normal law, and its least g: the
// law next to the normal one (the densities of larger shapes lose more
// digits in their log-beta function than a fit gains there).
constexpr double kLargestNearNormalShape = likelihood::kLargestRidgeShape;
constexpr double kLeastSpread = 1e-4;  // 1 / sqrt(kLargestNearNormalShape)
// The ratio rho of the law next to the normal one on the side of the gamma
// law: q about a thousand times p.
constexpr double kGammaSideRatio = -7.0;
// The largest step of ln g where the ascent near the normal law moves g on
// a log scale: ln 2.
constexpr double kSpreadLogStep = 0.6931471805599453;
static_assert(kLargestNearNormalShape == 1e8);
// The ratio of the first shape to the second past which steps near the
// normal law whose first shape passed pearson6::kPearson5HandOver head for
// the Pearson 5 law.
constexpr double kPearson5HandOverRatio = 30.0;

// The sums per value of NearNormalLocal's pass (P left out).
struct NearNormalSums {
  double sY, sD, sDr, sWr, sWrS, sWrS2, sV, sVS, sVS2, sX, sXS, sQ, sS, sS2;
};

// NearNormalLocal's value and derivatives from the sums of its pass over N
// values, at theta (P, r and rc = 1 - r as it formed them).
bool NearNormalFromSums(const NearNormalSums& sums, double N, const double* theta, double P,
                        double r, double rc, likelihood::Local& at) {
  const auto [sY, sD, sDr, sWr, sWrS, sWrS2, sV, sVS, sVS2, sX, sXS, sQ, sS, sS2] = sums;
  const double rr = r * rc;
  double dP0, dP1, dP2, dp0, dp1, dp2, dq0, dq1, dq2;
  const double p = P * r, q = P * rc;
  StirlingRemainder(P, &dP0, &dP1, &dP2);
  StirlingRemainder(p, &dp0, &dp1, &dp2);
  StirlingRemainder(q, &dq0, &dq1, &dq2);
  const double value = -sY - P * sD +
          N * (0.5 * (theta[2] + mx::log(r) + mx::log(rc) - mx::log(2.0 * M_PI)) - theta[1] + dP0 -
               dp0 - dq0);
  // Per value l = -y - P D: l_y = -1 - P (w - r), l_yy = -P w (1 - w),
  // l_r = -P D_r, l_yr = -P dw/dr, l_rr = P em^2 / den^2, l_P-parts -P D,
  // -P (w - r), -P D_r; y moves with theta[0] by s = gap / t (second
  // derivative s - s^2) and with ln B by -1; r with lambda by r (1 - r)
  // (second r (1 - r) (1 - 2 r)).
  double g[4], h[4][4] = {};
  g[0] = -sS - P * sWrS;
  g[1] = N + P * sWr;
  g[2] = -P * sD;
  g[3] = -P * sDr * rr;
  h[0][0] = -P * sVS2 - (sS - sS2) - P * (sWrS - sWrS2);
  h[0][1] = P * sVS;
  h[0][2] = -P * sWrS;
  h[0][3] = -P * sXS * rr;
  h[1][1] = -P * sV;
  h[1][2] = P * sWr;
  h[1][3] = P * sX * rr;
  h[2][2] = -P * sD;
  h[2][3] = -P * sDr * rr;
  h[3][3] = P * sQ * rr * rr - P * sDr * rr * (1.0 - 2.0 * r);
  // The law's terms.
  const double kP = 0.5 + P * dP1 - p * dp1 - q * dq1;
  const double kL = 0.5 * (1.0 - 2.0 * r) - P * rr * (dp1 - dq1);
  const double kPP = P * dP1 + P * P * dP2 - p * dp1 - p * p * dp2 - q * dq1 - q * q * dq2;
  const double kPL = -P * rr * (dp1 + p * dp2 - dq1 - q * dq2);
  const double kLL = -rr - P * rr * (1.0 - 2.0 * r) * (dp1 - dq1) - P * P * rr * rr * (dp2 + dq2);
  g[1] -= N;
  g[2] += N * kP;
  g[3] += N * kL;
  h[2][2] += N * kPP;
  h[2][3] += N * kPL;
  h[3][3] += N * kLL;
  likelihood::Store(value, g, &h[0][0], 4, 4, 0, at);
  return value - value == 0.0;
}

// The log-likelihood near the normal law with its derivatives in theta =
// (ln(x1 - c), ln B, ln P, lambda): P = p + q, r = p / P = 1 / (1 +
// e^-lambda) and B = b p / q, the point where z = p / q. Per value, with y
// = ln((x - c) / B): -y - P D(y) with D = ln(1 + r (e^y - 1)) - r y, which
// stays small as the shapes grow (about r (1 - r) y^2 / 2), and per law
// (ln(P r (1 - r) / (2 pi)) / 2 - ln B + delta(P) - delta(p) - delta(q)):
// the same law as Pearson6Local's, without the terms of the size of the
// shapes that cancel there.
bool NearNormalLocal(const DoublePackage& data, int n, double x1, const double* theta,
                     likelihood::Local& at) {
  for (int i = 0; i < 4; ++i) {
    if (!(std::fabs(theta[i]) < 700.0)) return false;
  }
  const double gap = mx::exp(theta[0]);
  const double c = x1 - gap;
  const double B = mx::exp(theta[1]);
  const double P = mx::exp(theta[2]);
  const double r = 1.0 / (1.0 + mx::exp(-theta[3]));
  const double rc = 1.0 / (1.0 + mx::exp(theta[3]));  // 1 - r
  const double rr = r * rc;
  // Sums per value, P left out.
  double sY = 0.0, sD = 0.0, sDr = 0.0, sWr = 0.0, sWrS = 0.0, sWrS2 = 0.0;
  double sV = 0.0, sVS = 0.0, sVS2 = 0.0, sX = 0.0, sXS = 0.0, sQ = 0.0, sS = 0.0, sS2 = 0.0;
  int count = 0;
  double ts[likelihood::kBlock], ys[likelihood::kBlock], es[likelihood::kBlock],
      ls[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = likelihood::Offsets(data, n, first, c, true, ts);
    if (k < 0) return false;
    for (int j = 0; j < k; ++j) ys[j] = mx::log(ts[j] / B);
    for (int j = 0; j < k; ++j) es[j] = mx::expm1(ys[j]);
    for (int j = 0; j < k; ++j) ls[j] = mx::log1p(r * es[j]);
    for (int j = 0; j < k; ++j) {
      const double y = ys[j], em = es[j];
      const double den = 1.0 + r * em;
      const double s = gap / ts[j];
      const double wr = rr * em / den;                 // w - r
      const double ww = rr * (1.0 + em) / (den * den);  // w (1 - w)
      const double D = ls[j] - r * y;
      const double Dr = em / den - y;
      const double X = em * (1.0 - 2.0 * r - r * r * em) / (den * den);  // d(w - r) / d r
      sY += y;
      sD += D;
      sDr += Dr;
      sWr += wr;
      sWrS += wr * s;
      sWrS2 += wr * s * s;
      sV += ww;
      sVS += ww * s;
      sVS2 += ww * s * s;
      sX += X;
      sXS += X * s;
      sQ += em * em / (den * den);
      sS += s;
      sS2 += s * s;
      ++count;
    }
  }
  if (count == 0) return false;
  const NearNormalSums sums{sY, sD, sDr, sWr, sWrS, sWrS2, sV, sVS, sVS2, sX, sXS, sQ, sS, sS2};
  return NearNormalFromSums(sums, count, theta, P, r, rc, at);
}

// theta = (ln(x1 - c), ln B, ln P, lambda) of NearNormalLocal at phi; false
// where the law has no finite variance (q <= 2) or its minimum is not below
// x1.
bool NearNormalMap(const NearNormalTerms& t, const double* phi, double* theta) {
  if (!(std::fabs(phi[1]) < 700.0 && phi[2] > 0.0 && phi[2] < 1e100 &&
        std::fabs(phi[3]) < 700.0)) {
    return false;
  }
  const double g2 = phi[2] * phi[2];
  const double r = 1.0 / (1.0 + mx::exp(-phi[3]));
  const double rc = 1.0 / (1.0 + mx::exp(phi[3]));
  const double u = g2 * rc;  // 1 / p
  const double v = g2 * r;   // 1 / q
  if (!(u > 0.0) || !(v > 0.0) || !(v < 0.5)) return false;
  const double sd = t.s0 * mx::exp(phi[1]);
  // b E[z], the mean's distance above the minimum.
  const double above = sd * mx::sqrt((1.0 - 2.0 * v) / (u + v - u * v));
  const double gap = t.x1 - (t.m0 + t.s0 * phi[0]) + above;
  if (!(gap > 0.0) || !(above < DBL_MAX)) return false;
  theta[0] = mx::log(gap);
  theta[1] = mx::log(above) + mx::log1p(-v);
  theta[2] = -2.0 * mx::log(phi[2]) - mx::log(r) - mx::log(rc);
  theta[3] = phi[3];
  return true;
}

// phi's origin (the mean and standard deviation of the law x = (c, b, p,
// q) above the smallest value x1) and the start at x; false where x has
// no such law.
bool NearNormalStart(const double* x, double x1, NearNormalTerms* terms, double* phi) {
  const double c = x[0], b = x[1], p = x[2], q = x[3];
  if (!(c < x1) || !(b > 0.0) || !(p > 0.0) || !(q > 2.0)) return false;
  terms->x1 = x1;
  terms->m0 = c + b * p / (q - 1.0);
  terms->s0 = b * mx::sqrt(p * (p + q - 1.0) / (q - 2.0)) / (q - 1.0);
  if (!(terms->s0 > 0.0) || !(terms->s0 < DBL_MAX) || !(terms->m0 - terms->m0 == 0.0)) {
    return false;
  }
  const double u = 1.0 / p, v = 1.0 / q;
  phi[0] = 0.0;
  phi[1] = 0.0;
  phi[2] = mx::sqrt(u + v);
  phi[3] = mx::log(v / u);
  return true;
}

// The parameters (c, b, p, q) of the law at phi; false where it has none.
bool NearNormalParameters(const NearNormalTerms& terms, const double* ph, double* shown) {
  double theta[4];
  if (!NearNormalMap(terms, ph, theta)) return false;
  const double P = mx::exp(theta[2]);
  const double r = 1.0 / (1.0 + mx::exp(-theta[3]));
  const double rc = 1.0 / (1.0 + mx::exp(theta[3]));
  shown[0] = terms.x1 - mx::exp(theta[0]);
  shown[1] = mx::exp(theta[1]) * rc / r;
  shown[2] = P * r;
  shown[3] = P * rc;
  return true;
}

// Past the law next to a limit the ascent stops, to hold what ran there:
// a free g below its least, a free ratio giving a shape above the largest.
bool NearNormalBeyond(const NearNormalTerms& terms, const double* all, bool holdSpread,
                      bool holdRatio) {
  double shown[4];
  if (!NearNormalParameters(terms, all, shown)) return true;
  if (!holdSpread && all[2] < kLeastSpread) return true;
  return !holdRatio && (shown[2] > kLargestNearNormalShape || shown[3] > kLargestNearNormalShape);
}

// phi from the coordinates of an ascent near the normal law: the same, but
// for g, which is ln g in them where `logSpread`.
void SpreadFromLog(const double* own, bool logSpread, double* ph) {
  for (int i = 0; i < 4; ++i) ph[i] = own[i];
  if (logSpread) ph[2] = mx::exp(own[2]);
}

// The terms of the ascent at `all` (phi, with ln g for g where
// `logSpread`) over the count values: those of NearNormalLocal carried
// over by central differences of the map (g's relative to it).
bool NearNormalCarried(const NearNormalTerms& terms, const DoublePackage& values, int count,
                       const double* all, bool logSpread, likelihood::Local& at) {
  const double steps[4] = {1e-4, 1e-4, logSpread ? 1e-4 : 1e-4 * all[2], 1e-4};
  return likelihood::Carried(
      4, all, steps,
      [&](const double* own, double* theta) {
        double ph[4];
        SpreadFromLog(own, logSpread, ph);
        return NearNormalMap(terms, ph, theta);
      },
      [&](const double* theta, likelihood::Local& local) {
        return NearNormalLocal(values, count, terms.x1, theta, local);
      },
      at);
}

// Where the steps near the normal law ran past a limit, the coordinate
// held there: g at its least (next to the normal law, where the ratio no
// longer matters), else the ratio where the shape that ran away is at its
// largest (next to the gamma or the Pearson 5 law).
void HoldWhereRanPast(double* phi, bool* holdSpread, bool* holdRatio) {
  const double g2 = phi[2] * phi[2];
  const double room = g2 * kLargestNearNormalShape * (1.0 - 1e-9) - 1.0;
  if (phi[2] < kLeastSpread || !(room > 0.0)) {
    phi[2] = kLeastSpread;
    *holdSpread = *holdRatio = true;
  } else {
    phi[3] = phi[3] > 0.0 ? mx::log(room) : -mx::log(room);
    *holdRatio = true;
  }
}

// The steps near the normal law with the coordinates they hold: the ratio
// on the side of the gamma law, g and the ratio next to the normal law, and
// those that ran past the law next to a limit (HoldWhereRanPast).
struct NearNormalSteps {
  const NearNormalTerms& terms;
  likelihood::Climb<4>& climb;
  double stop;
  bool holdSpread = false, holdRatio = false;
  // The steps on the side of the gamma law: the ratio held from the start.
  bool gammaSide = false;
  // The steps next to the normal law: g held at its least, the ratio too.
  bool normalSide = false;
  double reachedValue = 0.0;
  // Steps heading for the Pearson 5 law stop (and are noted) where given:
  // those whose first shape grew past twice the start's, startShape.
  bool* leftForPearson5 = nullptr;
  double startShape = 0.0;

  // Whether the steps at the law (c, b, p, q) leave the ascent: past a
  // limit they run into, or heading for the Pearson 5 law where asked.
  bool Leaves(const double* law, const double* all) const {
    if (leftForPearson5 != nullptr && law[2] > pearson6::kPearson5HandOver &&
        law[2] > 2.0 * startShape && law[2] > kPearson5HandOverRatio * law[3]) {
      *leftForPearson5 = true;
      return true;
    }
    return NearNormalBeyond(terms, all, holdSpread, holdRatio);
  }

  // One ascent from phi (g as ln g where `logSpread`) over the count
  // values with the coordinates held that the flags hold; phi moves to
  // where it ended, and *dim receives the coordinates it moved.
  likelihood::Ascent Run(const DoublePackage& values, int count, bool logSpread, double* phi,
                         int* dim) {
    double shownAll[4];
    double own[4] = {phi[0], phi[1], logSpread ? mx::log(phi[2]) : phi[2], phi[3]};
    climb.Free();
    if (holdSpread) climb.Hold(2, own[2]);
    if (holdRatio) climb.Hold(3, own[3]);
    double sub[4];
    *dim = 0;
    for (int i = 0; i < 4; ++i) {
      if (!climb.Held(i)) sub[(*dim)++] = own[i];
    }
    const likelihood::Ascent end = climb.Run(
        *dim, sub,
        [&](const double* all, likelihood::Local& at) {
          return NearNormalCarried(terms, values, count, all, logSpread, at);
        },
        [&](const double* all, double* shown) {
          SpreadFromLog(all, logSpread, shownAll);
          return NearNormalParameters(terms, shownAll, shown);
        },
        [&](const double* law) { return !Leaves(law, shownAll); });
    if (end == likelihood::Ascent::Outside) return end;
    climb.Whole(*dim, sub, own);
    SpreadFromLog(own, logSpread, phi);
    reachedValue = climb.At().value;
    return end;
  }

  // The steps from phi over the count values (`before` as in
  // likelihood::AscendThinned): every coordinate free again, but for the
  // ratio on the side of the gamma law and both next to the normal law;
  // where they run past the law next to a limit, the coordinate held there
  // and the steps go on (three rounds at most). 1 where they reach a
  // maximum (phi there, its value reachedValue), else 0.
  int Ascend(const DoublePackage& values, int count, int before, double* phi) {
    holdSpread = normalSide;
    holdRatio = gammaSide || normalSide;
    // On the side of the gamma law g moves on a log scale, by at most a
    // factor of 2 a step: steps linear in g stall there after one step,
    // short of that side's maximum, where the damping shrinks their
    // overshoot too slowly; a full Newton step in ln g can overshoot that
    // maximum many times over where the likelihood is flat in g.
    const bool logSpread = gammaSide;
    climb.Limited().maxStep = logSpread ? kSpreadLogStep : likelihood::Limits().maxStep;
    climb.Limited().maxPasses = before == 0 ? 100 : kFinishPasses;
    for (int round = 0; round < 3; ++round) {
      int dim = 0;
      const likelihood::Ascent end = Run(values, count, logSpread, phi, &dim);
      if (end == likelihood::Ascent::Outside) return 0;
      if (end == likelihood::Ascent::Converged) return 1;
      if (end == likelihood::Ascent::Stalled) return AtTop(climb.At(), dim, stop) ? 1 : 0;
      if (!NearNormalBeyond(terms, phi, holdSpread, holdRatio)) return 0;
      HoldWhereRanPast(phi, &holdSpread, &holdRatio);
    }
    return 0;
  }

  // Next to the limits the likelihood is flat: where the steps end depends
  // on where they started. From the end phi of the first steps on the n
  // values, two more ends are tried there, the most likely of the three
  // kept (into phi); not where both shapes of the answer are below
  // kRidgeShape, a maximum away from the limits.
  void OtherEnds(const DoublePackage& data, int n, double skewness, double* phi) {
    double best[4] = {phi[0], phi[1], phi[2], phi[3]};
    double bestValue = reachedValue;
    const bool endedNextToNormal = holdSpread;
    double reachedLaw[4];
    const bool away = NearNormalParameters(terms, phi, reachedLaw) &&
                      reachedLaw[2] < kRidgeShape && reachedLaw[3] < kRidgeShape;
    const auto keep = [&](int reached) {
      if (reached != 0 && reachedValue > bestValue) {
        for (int i = 0; i < 4; ++i) best[i] = phi[i];
        bestValue = reachedValue;
      }
      for (int i = 0; i < 4; ++i) phi[i] = best[i];
    };
    // The likelihood may have a second hump on the side of the gamma law:
    // the steps with the ratio held next to that law (q at its largest)
    // from the answer, or, where the answer is the law next to the normal
    // one, from the gamma law of the data's skewness 2 / sqrt(p), about g
    // = skewness / 2.
    if (endedNextToNormal && skewness > 0.0) {
      phi[2] = 0.5 * skewness > 2.0 * kLeastSpread ? 0.5 * skewness : 2.0 * kLeastSpread;
    }
    const double room = phi[2] * phi[2] * kLargestNearNormalShape * (1.0 - 1e-9) - 1.0;
    if (!away && (!endedNextToNormal || skewness > 0.0) && room > 0.0 &&
        -mx::log(room) < phi[3]) {
      phi[3] = -mx::log(room);
      gammaSide = true;
      keep(Ascend(data, n, 1, phi));
      gammaSide = false;
    }
    for (int i = 0; i < 4; ++i) phi[i] = best[i];
    // And the law next to the normal one on the side of the gamma law, the
    // least skewed of the laws of g at its least (the gamma law's skewness
    // is 2 g, the others' more), where the answer is not already there.
    if (!away && !(endedNextToNormal && best[3] <= kGammaSideRatio)) {
      phi[2] = kLeastSpread;
      phi[3] = phi[3] < kGammaSideRatio ? phi[3] : kGammaSideRatio;
      normalSide = true;
      keep(Ascend(data, n, 1, phi));
      normalSide = false;
    }
  }
};

}  // namespace

bool DistPearson6::NearNormal(const DoublePackage& data, int n, double x1, double stop,
                              double skewness, double* x, bool* leftForPearson5) {
  NearNormalTerms terms;
  double phi[4];
  if (leftForPearson5 != nullptr) *leftForPearson5 = false;
  if (!NearNormalStart(x, x1, &terms, phi)) return false;
  likelihood::Limits limits;
  limits.stop = stop;
  limits.fullStepTest = true;
  likelihood::Climb<4> climb(*this, limits);
  NearNormalSteps steps{terms, climb, stop};
  steps.leftForPearson5 = leftForPearson5;
  steps.startShape = x[2];
  // On all the values from the start: it comes from the profile's steps,
  // which on many values ran on a thinned sample already; steps near the
  // normal law on a thinned sample again hand over, as a rule, only after
  // running past the law next to it, further from the maximum of all the
  // values than where they started.
  if (steps.Ascend(data, n, 0, phi) == 0) return false;
  steps.leftForPearson5 = nullptr;
  steps.OtherEnds(data, n, skewness, phi);
  double fit[4];
  if (!NearNormalParameters(terms, phi, fit) || !(fit[0] < x1) || !(fit[1] < DBL_MAX)) {
    return false;
  }
  return Take(fit, x);
}
