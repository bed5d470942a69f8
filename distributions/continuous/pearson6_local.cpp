// The Newton ascents' terms of the Pearson type 6 likelihood and of its
// profile over the shapes on all the values and on a sample that keeps
// their lower end, and the closing climb
// on that sample (pearson6_local.h).
#include "distributions/continuous/pearson6_local.h"

#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/likelihood_terms.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace pearson6 {

bool Pearson6Local(const DoublePackage& data, int n, double x1, double heldMinimum,
                   bool freeBound, const double* theta, likelihood::Local& at) {
  const int dim = freeBound ? 4 : 3;
  for (int i = 0; i < dim; ++i) {
    if (!(theta[i] > -700.0 && theta[i] < 700.0)) return false;
  }
  const int o = freeBound ? 1 : 0;  // index of ln b
  const double gap = freeBound ? mx::exp(theta[0]) : 0.0;
  const double c = freeBound ? x1 - gap : heldMinimum;
  const double lb = theta[o];
  const double p = mx::exp(theta[o + 1]);
  const double q = mx::exp(theta[o + 2]);
  const double pq = p + q;
  // Natural derivatives in (alpha, ln b, p, q).
  double value = 0.0;
  double g[4] = {0.0, 0.0, 0.0, 0.0};
  double h[4][4] = {};
  int count = 0;
  // The values go in blocks, the logarithms and exponentials of a block in
  // loops of their own; the sums take them in the order of the values.
  double ts[likelihood::kBlock], vs[likelihood::kBlock], es[likelihood::kBlock],
      ls[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = likelihood::Offsets(data, n, first, c, freeBound, ts);
    if (k < 0) return false;
    for (int j = 0; j < k; ++j) vs[j] = mx::log(ts[j]) - lb;
    likelihood::SoftplusBlock(vs, k, es, ls);
    for (int j = 0; j < k; ++j) {
      const double t = ts[j];
      ++count;
      const double v = vs[j];
      double sp = 0.0;
      double w = 0.0;
      likelihood::SoftplusOf(v, es[j], ls[j], &sp, &w);
      const double lv = (p - 1.0) - pq * w;
      const double lvv = -pq * w * (1.0 - w);
      value += (p - 1.0) * v - pq * sp;
      g[1] -= lv;
      g[2] += v - sp;
      g[3] -= sp;
      h[1][1] += lvv;
      h[1][2] -= 1.0 - w;
      h[1][3] += w;
      if (freeBound) {
        const double r = gap / t;
        g[0] += lv * r;
        h[0][0] += lvv * r * r + lv * r * (1.0 - r);
        h[0][1] -= lvv * r;
        h[0][2] += (1.0 - w) * r;
        h[0][3] -= w * r;
      }
    }
  }
  if (count == 0) return false;
  const double N = count;
  const double psiPQ = psif(pq);
  const double triPQ = tpsif(pq);
  value -= N * (betaln(p, q) + lb);
  g[1] -= N;
  g[2] -= N * (psif(p) - psiPQ);
  g[3] -= N * (psif(q) - psiPQ);
  h[2][2] -= N * (tpsif(p) - triPQ);
  h[3][3] -= N * (tpsif(q) - triPQ);
  h[2][3] += N * triPQ;
  if (!(value - value == 0.0)) return false;
  // To the logarithms of p and q.
  likelihood::LastTwoToLogs(p, q, g, h);
  likelihood::Store(value, g, &h[0][0], 4, 4, freeBound ? 0 : 1, at);
  return true;
}

namespace {

// The sums of one pass over the values above the minimum c and at ln b =
// lb that the likelihood and its derivatives take for any shapes: per
// value, with v = ln((x - c) / b), its softplus sp = ln(1 + e^v), w = e^v /
// (1 + e^v) and r = gap / (x - c). With the minimum free, c = x(1) - gap
// and every value counts; with it held (`freeBound` false) the values at or
// below c are left out (a minimum held on the smallest value leaves that
// value out), and gap is 0.
struct Pearson6Sums {
  double n = 0, v = 0, sp = 0, w = 0, w2 = 0, r = 0, r2 = 0, wr = 0, w2r = 0, wr2 = 0, w2r2 = 0;
};

bool SumPearson6(const DoublePackage& data, int n, double c, double gap, bool freeBound,
                 double lb, Pearson6Sums* s) {
  *s = Pearson6Sums();
  const double b = mx::exp(lb);
  int counted = 0;
  // The values go in blocks, as in Pearson6Local; e^-|v| is the ratio of
  // the smaller of x - c and b to the larger, which needs no exponential.
  // The pass needs v and sp only summed: the sums of ln(x - c), of v over
  // the values above b and of ln(1 + e^-|v|) each come from one logarithm
  // of a product per block (SumLog, SumLogOnePlus).
  double ts[likelihood::kBlock], es[likelihood::kBlock], zs[likelihood::kBlock];
  double sumLogT = 0.0, sumAbove = 0.0, sumLog1 = 0.0;
  const double invB = 1.0 / b;
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = likelihood::Offsets(data, n, first, c, freeBound, ts);
    if (k < 0) return false;
    counted += k;
    int above = 0;
    for (int j = 0; j < k; ++j) {
      const double t = ts[j];
      const double inverse = 1.0 / t;
      const double z = t * invB;
      const bool past = t > b;
      es[j] = past ? b * inverse : z;
      if (past) zs[above++] = z;
      const double over = 1.0 / (1.0 + es[j]);
      const double w = past ? over : es[j] * over;
      const double r = gap * inverse;
      const double w2 = w * w;
      s->w += w;
      s->w2 += w2;
      s->r += r;
      s->r2 += r * r;
      s->wr += w * r;
      s->w2r += w2 * r;
      s->wr2 += w * r * r;
      s->w2r2 += w2 * r * r;
    }
    sumLogT += likelihood::SumLog(ts, k);
    if (above > 0) sumAbove += likelihood::SumLog(zs, above);
    sumLog1 += likelihood::SumLogOnePlus(es, k);
  }
  s->v = sumLogT - counted * lb;
  s->sp = sumAbove + sumLog1;
  s->n = counted;
  return counted > 0 && s->v - s->v == 0.0 && s->sp - s->sp == 0.0;
}

// The sums of SumPearson6 over a sample that keeps the lower end of the
// values: the end's once each, the others' weighted as they stand for the
// values left out.
bool SumPearson6Sample(const likelihood::EndSample& sample, double c, double gap, bool freeBound,
                       double lb, Pearson6Sums* s) {
  Pearson6Sums rest;
  if (!SumPearson6(sample.end, sample.end.count, c, gap, freeBound, lb, s) ||
      !SumPearson6(sample.rest, sample.rest.count, c, gap, freeBound, lb, &rest)) {
    return false;
  }
  const double w = sample.weight;
  double* own[] = {&s->n, &s->v, &s->sp, &s->w, &s->w2, &s->r, &s->r2, &s->wr, &s->w2r, &s->wr2,
                   &s->w2r2};
  const double others[] = {rest.n, rest.v, rest.sp, rest.w, rest.w2, rest.r, rest.r2, rest.wr,
                           rest.w2r, rest.wr2, rest.w2r2};
  for (int i = 0; i < 11; ++i) *own[i] += w * others[i];
  return true;
}

// The shapes at their likelihood optimum for the sums: the root of
// psi(p) - psi(p + q) = A, psi(q) - psi(p + q) = B (A, B the means of
// ln(z / (1 + z)) and -ln(1 + z)), the maximum of the concave
// p A + q B - ln B(p, q), by Newton steps in ln p and ln q from the shapes
// given, halved while they do not gain.
bool Pearson6Shapes(const Pearson6Sums& s, double* p, double* q) {
  const double A = (s.v - s.sp) / s.n;
  const double B = -s.sp / s.n;
  if (!(A < 0.0) || !(B < 0.0)) return false;
  double lp = mx::log(*p > 0.0 ? *p : 1.0), lq = mx::log(*q > 0.0 ? *q : 1.0);
  auto value = [&](double a, double b) {
    const double pp = mx::exp(a), qq = mx::exp(b);
    return pp * A + qq * B - betaln(pp, qq);
  };
  double f = value(lp, lq);
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double pp = mx::exp(lp), qq = mx::exp(lq);
    const double psiPQ = psif(pp + qq), triPQ = tpsif(pp + qq);
    // Gradient and Hessian in (ln p, ln q).
    const double gp = A - (psif(pp) - psiPQ), gq = B - (psif(qq) - psiPQ);
    const double hpp = -(tpsif(pp) - triPQ) * pp * pp + gp * pp;
    const double hqq = -(tpsif(qq) - triPQ) * qq * qq + gq * qq;
    const double hpq = triPQ * pp * qq;
    const double Gp = gp * pp, Gq = gq * qq;
    // Newton step of the negative definite model; a gradient step where it
    // is not.
    const double det = hpp * hqq - hpq * hpq;
    double dp = Gp, dq = Gq;
    if (hpp < 0.0 && det > 0.0) {
      dp = -(hqq * Gp - hpq * Gq) / det;
      dq = -(hpp * Gq - hpq * Gp) / det;
    }
    const double largest = std::fabs(dp) > std::fabs(dq) ? std::fabs(dp) : std::fabs(dq);
    if (largest > 2.0) {
      dp *= 2.0 / largest;
      dq *= 2.0 / largest;
    }
    double scale = 1.0;
    bool taken = false;
    // Close to the root a Newton step of the concave model is taken as it
    // is: the value there carries too few digits to judge it.
    const bool close = hpp < 0.0 && det > 0.0 && largest < 1e-3;
    for (int half = 0; half < 40; ++half) {
      const double np = lp + scale * dp, nq = lq + scale * dq;
      if (np > -700.0 && np < 700.0 && nq > -700.0 && nq < 700.0) {
        const double next = value(np, nq);
        if (next >= f || (close && next - next == 0.0)) {
          lp = np;
          lq = nq;
          f = next;
          taken = true;
          break;
        }
      }
      scale *= 0.5;
    }
    if (!taken || largest * scale <= 1e-14) break;
  }
  *p = mx::exp(lp);
  *q = mx::exp(lq);
  return f - f == 0.0;
}

}  // namespace

bool Pearson6Profile(const DoublePackage& data, int n, double x1, double heldMinimum,
                     bool freeBound, const double* theta, likelihood::Local& at, double* p,
                     double* q, const likelihood::EndSample* endSample) {
  const bool free = freeBound;
  const double gapLog = free ? theta[0] : 0.0;
  const double lb = free ? theta[1] : theta[0];
  if (!(gapLog > -700.0 && gapLog < 700.0 && lb > -700.0 && lb < 700.0)) return false;
  Pearson6Sums s;
  const double gap = free ? mx::exp(gapLog) : 0.0;
  const double c = free ? x1 - gap : heldMinimum;
  if (endSample != nullptr ? !SumPearson6Sample(*endSample, c, gap, free, lb, &s)
                           : !SumPearson6(data, n, c, gap, free, lb, &s)) {
    return false;
  }
  if (!Pearson6Shapes(s, p, q)) return false;
  const double pp = *p, qq = *q, pq = pp + qq, N = s.n;
  const double value = (pp - 1.0) * s.v - pq * s.sp - N * (betaln(pp, qq) + lb);
  // The block of (ln gap, ln b), the cross terms with (p, q), and the
  // shapes' block.
  const double g0 = (pp - 1.0) * s.r - pq * s.wr;
  const double g1 = -(pp - 1.0) * N + pq * s.w - N;
  const double h00 = -pq * (s.wr2 - s.w2r2) + (pp - 1.0) * (s.r - s.r2) - pq * (s.wr - s.wr2);
  const double h01 = pq * (s.wr - s.w2r);
  const double h11 = -pq * (s.w - s.w2);
  const double c0p = s.r - s.wr, c0q = -s.wr;
  const double c1p = -(N - s.w), c1q = s.w;
  const double triPQ = tpsif(pq);
  const double spp = -N * (tpsif(pp) - triPQ), sqq = -N * (tpsif(qq) - triPQ), spq = N * triPQ;
  const double det = spp * sqq - spq * spq;
  if (!(det > 0.0)) return false;
  // c_i^T S^-1 c_j with S the shapes' block.
  auto through = [&](double ap, double aq, double bp, double bq) {
    return (ap * (sqq * bp - spq * bq) + aq * (spp * bq - spq * bp)) / det;
  };
  const double g[2] = {g0, g1};
  const double h[4] = {h00 - through(c0p, c0q, c0p, c0q), h01 - through(c0p, c0q, c1p, c1q), 0.0,
                       h11 - through(c1p, c1q, c1p, c1q)};
  likelihood::Store(value, g, h, 2, 2, free ? 0 : 1, at);
  return value - value == 0.0;
}

namespace {

// The second shape past which the climb on the sample leaves for the ridge
// towards the gamma law: the maxima beside the pole lie at second shapes of
// a few hundred to a few thousand, which the steps in ln q reach on the
// sample in a few passes; past this the steps creep along that ridge,
// where those in 1 / q over all the values go on.
constexpr double kSampleRidgeShape = 100.0 * likelihood::kRidgeShape;

// Pearson6Local with the end free on a sample that keeps the lower end of
// the values: the end's terms and the others' weighted as they stand for
// the values left out.
bool SampleLocal(const likelihood::EndSample& sample, double x1, const double* theta,
                 likelihood::Local& at) {
  likelihood::Local rest;
  if (!Pearson6Local(sample.end, sample.end.count, x1, x1, true, theta, at) ||
      !Pearson6Local(sample.rest, sample.rest.count, x1, x1, true, theta, rest)) {
    return false;
  }
  AddWeighted(rest, sample.weight, 4, at);
  return true;
}

}  // namespace

void AddWeighted(const likelihood::Local& rest, double weight, int dim, likelihood::Local& at) {
  at.value += weight * rest.value;
  for (int i = 0; i < dim; ++i) {
    at.gradient[i] += weight * rest.gradient[i];
    for (int j = 0; j < dim; ++j) at.hessian[i][j] += weight * rest.hessian[i][j];
  }
}

SampleEnd ClimbOnEndSample(Distribution& fit, const likelihood::EndSample& sample, double x1,
                           double range, int maxPasses, double stop, double* x) {
  if (!(x[0] < x1) || !(x[1] > 0.0) || !(x[2] > 0.0) || !(x[3] > 0.0)) return SampleEnd::kNone;
  likelihood::Limits limits;
  limits.stop = stop;
  limits.maxPasses = maxPasses;
  likelihood::Climb<4> climb(fit, limits);
  double theta[4] = {mx::log(x1 - x[0]), mx::log(x[1]), mx::log(x[2]), mx::log(x[3])};
  const auto parameters = [&](const double* th, double* p) {
    p[0] = x1 - mx::exp(th[0]);
    for (int i = 1; i < 4; ++i) p[i] = mx::exp(th[i]);
  };
  bool ridge = false;
  bool pole = false;
  const auto within = [&](const double* p) {
    const double gap = x1 - p[0];
    if (!(gap < likelihood::kFarGap * range)) return false;
    pole = !(p[2] > 1.0) && gap < kPoleStopGap * range;
    ridge = p[3] > kSampleRidgeShape && p[3] > 4.0 * p[2];
    return !ridge && !pole;
  };
  const likelihood::Ascent end = climb.Run(
      4, theta,
      [&](const double* th, likelihood::Local& at) { return SampleLocal(sample, x1, th, at); },
      parameters, within);
  if (end == likelihood::Ascent::Outside) return SampleEnd::kNone;
  double result[4];
  parameters(theta, result);
  if (!(result[0] < x1) || !(result[1] > 0.0) || !(result[3] > 0.0)) return SampleEnd::kNone;
  for (int i = 0; i < 4; ++i) x[i] = result[i];
  if (ridge) return SampleEnd::kRidge;
  if (pole) return SampleEnd::kPole;
  const bool top = end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled;
  return top ? SampleEnd::kTop : SampleEnd::kNone;
}

double GapBesidePole(const likelihood::EndSample& sample, double x1, const double* x) {
  const double b = x[1], p = x[2], q = x[3];
  if (!(p > 1.0) || !(b > 0.0) || !(q > 0.0) || sample.end.count < 2) return 0.0;
  // The sums over the values above the smallest of 1 / t and of
  // 1 / (b + t), t their distance from the end, at the gap given.
  const auto others = [&](double gap) {
    double inverse = 0.0, shifted = 0.0;
    const auto add = [&](const DoublePackage& values, int from, double weight) {
      double a = 0.0, s = 0.0;
      for (int i = from; i < values.count; ++i) {
        const double t = values[i] - x1 + gap;
        a += 1.0 / t;
        s += 1.0 / (b + t);
      }
      inverse += weight * a;
      shifted += weight * s;
    };
    add(sample.end, 1, 1.0);
    add(sample.rest, 0, sample.weight);
    return (p + q) * (shifted + 1.0 / (b + gap)) - (p - 1.0) * inverse;
  };
  // The others' terms hardly move with a gap far below the values'
  // spacing: a few fixed-point steps from none.
  double gap = 0.0;
  for (int step = 0; step < 4; ++step) {
    const double rising = others(gap);
    if (!(rising > 0.0)) return 0.0;
    gap = (p - 1.0) / rising;
  }
  return gap - gap == 0.0 ? gap : 0.0;
}

}  // namespace pearson6
