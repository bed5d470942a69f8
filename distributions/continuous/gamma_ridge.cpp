// The ridge of the beta and Pearson 6 likelihoods towards the gamma law.
#include "distributions/continuous/gamma_ridge.h"

#include <cfloat>

#include "distributions/continuous/limit_walk.h"

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace likelihood {

namespace {

// The terms of ln Gamma(q + p) - ln Gamma(q) - p ln q at q = 1 / kappa with
// their derivatives in p and kappa: the difference that stays of the beta
// function and the scale on the way to the gamma law (kappa = 0).
struct GammaRatio {
  double value = 0.0, p = 0.0, pp = 0.0, k = 0.0, kk = 0.0, pk = 0.0;
};

GammaRatio GammaRatioAt(double p, double kappa) {
  GammaRatio d;
  if (p * kappa < 1e-3) {
    // The asymptotic series in kappa: the coefficients are the differences
    // of Bernoulli polynomials, (-1)^(k+1) (B_(k+1)(p) - B_(k+1)) / (k (k + 1)).
    const double p2 = p * p, p3 = p2 * p, p4 = p3 * p, p5 = p4 * p;
    const double a[5] = {0.0, (p2 - p) / 2.0, -(p3 - 1.5 * p2 + 0.5 * p) / 6.0,
                         (p4 - 2.0 * p3 + p2) / 12.0,
                         -(p5 - 2.5 * p4 + 5.0 / 3.0 * p3 - p / 6.0) / 20.0};
    const double a1[5] = {0.0, (2.0 * p - 1.0) / 2.0, -(3.0 * p2 - 3.0 * p + 0.5) / 6.0,
                          (4.0 * p3 - 6.0 * p2 + 2.0 * p) / 12.0,
                          -(5.0 * p4 - 10.0 * p3 + 5.0 * p2 - 1.0 / 6.0) / 20.0};
    const double a2[5] = {0.0, 1.0, -(6.0 * p - 3.0) / 6.0, (12.0 * p2 - 12.0 * p + 2.0) / 12.0,
                          -(20.0 * p3 - 30.0 * p2 + 10.0 * p) / 20.0};
    double power = 1.0;  // kappa^(k-1)
    for (int k = 1; k <= 4; ++k) {
      d.value += a[k] * power * kappa;
      d.p += a1[k] * power * kappa;
      d.pp += a2[k] * power * kappa;
      d.k += k * a[k] * power;
      d.pk += k * a1[k] * power;
      if (k >= 2) d.kk += k * (k - 1) * a[k] * power / kappa;
      power *= kappa;
    }
    return d;
  }
  const double q = 1.0 / kappa;
  const double psiSum = psif(q + p), triSum = tpsif(q + p);
  const double lq = mx::log(q);
  d.value = gammaln(q + p) - gammaln(q) - p * lq;
  d.p = psiSum - lq;
  d.pp = triSum;
  const double dq = psiSum - psif(q) - p / q;
  const double dqq = triSum - tpsif(q) + p / (q * q);
  const double dpq = triSum - 1.0 / q;
  d.k = -q * q * dq;
  d.kk = q * q * q * q * dqq + 2.0 * q * q * q * dq;
  d.pk = -q * q * dpq;
  return d;
}

// The coefficients of the tails' series in y below kSeriesEnd: those of
// 1 / (j + 2), (j + 1) / (j + 2) and (j + 1) (j + 2) / (j + 3), j = 0, 1, ...
// (kSeriesEnd^kTerms below the doubles' resolution). Above it the closed
// forms lose no more than about 1e-16 / y^2 of the Hessian's terms.
constexpr double kSeriesEnd = 0.01;
constexpr int kTerms = 9;
struct SeriesTable {
  double h[kTerms], k[kTerms], dk[kTerms];
};
constexpr SeriesTable MakeSeries() {
  SeriesTable t{};
  for (int j = 0; j < kTerms; ++j) {
    t.h[j] = 1.0 / (j + 2.0);
    t.k[j] = (j + 1.0) / (j + 2.0);
    t.dk[j] = (j + 1.0) * (j + 2.0) / (j + 3.0);
  }
  return t;
}
constexpr SeriesTable kSeries = MakeSeries();

// The powers of x that the series take, for Estrin's scheme.
struct Powers {
  double x1, x2, x4, x8;
  explicit Powers(double x) : x1(x), x2(x * x), x4(x2 * x2), x8(x4 * x4) {}
};

// sum of c[j] x^j over the table's first eight terms, and the ninth with
// `ninth`, by Estrin's scheme: the powers are shared by the three series,
// and the sum needs no long chain of dependent steps.
double Series(const double* c, bool ninth, const Powers& w) {
  const double a = c[0] + c[1] * w.x1;
  const double b = c[2] + c[3] * w.x1;
  const double e = c[4] + c[5] * w.x1;
  const double f = c[6] + c[7] * w.x1;
  const double sum = (a + w.x2 * b) + w.x4 * (e + w.x2 * f);
  return ninth ? sum + w.x8 * c[8] : sum;
}
static_assert(kTerms == 9);

// G(y) = (ln(1 + y) - y / (1 + y)) / y^2 and its derivative, by their
// series where the difference would cancel (the Pearson 6 tail). In the
// series' reach l1 = ln(1 + y) is formed from G, and the one given is not
// read.
void TailTerms(double y, double* l1, double inv1, double* g, double* dg) {
  if (y < kSeriesEnd) {
    const Powers w(-y);
    *g = Series(kSeries.k, true, w);
    *dg = -Series(kSeries.dk, false, w);
    *l1 = y * inv1 + y * y * *g;
    return;
  }
  *g = (*l1 - y * inv1) / (y * y);
  *dg = inv1 * inv1 / y - 2.0 * *g / y;
}

// For the beta tail, with l1 = ln(1 - y) and inv1 = 1 / (1 - y):
// H(y) = (-l1 - y) / y^2, K(y) = (y^2 inv1 + l1 + y) / y^2 (the derivative
// of y H) and the derivative of K, by their series where the differences
// would cancel; there l1 is formed from H, as above.
void BetaTailTerms(double y, double* l1, double inv1, double* hy, double* k, double* dk) {
  if (y < kSeriesEnd) {
    const Powers w(y);
    *hy = Series(kSeries.h, true, w);
    *k = Series(kSeries.k, true, w);
    *dk = Series(kSeries.dk, false, w);
    *l1 = -y - y * y * *hy;
    return;
  }
  *hy = (-*l1 - y) / (y * y);
  *k = (y * y * inv1 + *l1 + y) / (y * y);
  *dk = (inv1 * inv1 - 2.0 * *k) / y;
}

// One value's term of the log-likelihood and its derivatives in u = (x -
// c) / s (lu1, luu), p (lp) and kappa (lk, lkk) with the mixed ones (lup,
// luk, lpk), given u, 1 / u, ln u, kappa, p and l1, ln(1 -/+ y) (y = kappa
// u) where the series do not form it.
struct ValueTerms {
  double value, lu1, luu, lp, lup, lk, lkk, luk, lpk;
};

// The beta tail: (q - 1) ln(1 - y) = -u - kappa u^2 H(y) - ln(1 - y).
inline ValueTerms BetaValue(double u, double iu, double lu, double kappa, double p, double l1) {
  const double y = kappa * u;
  const double inv1 = 1.0 / (1.0 - y);
  double H = 0.0, K = 0.0, dK = 0.0;
  BetaTailTerms(y, &l1, inv1, &H, &K, &dK);
  ValueTerms t;
  t.value = (p - 1.0) * lu - u - kappa * u * u * H - l1;
  t.lu1 = (p - 1.0) * iu - (1.0 - kappa) * inv1;
  t.luu = -(p - 1.0) * (iu * iu) - (1.0 - kappa) * kappa * inv1 * inv1;
  t.lp = lu;
  t.lup = iu;
  t.lk = -u * u * K + u * inv1;
  t.lkk = -u * u * u * dK + u * u * inv1 * inv1;
  t.luk = inv1 - (1.0 - kappa) * u * inv1 * inv1;
  t.lpk = 0.0;
  return t;
}

// The Pearson 6 tail, pk1 = 1 + p kappa.
inline ValueTerms Pearson6Value(double u, double iu, double lu, double kappa, double p,
                                double pk1, double l1) {
  const double y = kappa * u;
  const double inv1 = 1.0 / (1.0 + y);
  double G = 0.0, dG = 0.0;
  TailTerms(y, &l1, inv1, &G, &dG);
  const double L = y > 0.0 ? l1 / y : 1.0;
  ValueTerms t;
  t.value = (p - 1.0) * lu - u * L - p * l1;
  t.lu1 = (p - 1.0) * iu - pk1 * inv1;
  t.luu = -(p - 1.0) * (iu * iu) + pk1 * kappa * inv1 * inv1;
  t.lp = lu - l1;
  t.lup = iu - kappa * inv1;
  t.lk = u * u * G - p * u * inv1;
  t.lkk = u * u * u * dG + p * u * u * inv1 * inv1;
  t.luk = 2.0 * u * G + u * y * dG - p * inv1 * inv1;
  t.lpk = -u * inv1;
  return t;
}

// One value's terms in ln s, p and kappa (g and h from index 1 on), its
// u = (x - c) / s moving with ln s by -u.
inline void AddScaleAndShapes(const ValueTerms& t, double u, double* g, double (*h)[4]) {
  g[2] += t.lp;
  g[3] += t.lk;
  h[2][3] += t.lpk;
  h[3][3] += t.lkk;
  g[1] -= t.lu1 * u;
  h[1][1] += t.luu * u * u + t.lu1 * u;
  h[1][2] -= t.lup * u;
  h[1][3] -= t.luk * u;
}

// The law of one evaluation: 1 / s, ln s, kappa, p, 1 + p kappa and r =
// gap / s, with whether the lower end is free.
struct RidgeLaw {
  double invS, ls, kappa, p, pk1, r;
  bool freeBound;
};

// The terms of k values (offsets ts above the lower end, the sum of their
// ln u sumLu, l1s as in the block of GammaRidge) added to the value, g and
// h. The logarithms of u enter the value and the slope in p only, as their
// sum: each value's terms are taken with ln u = 0, and the sum added once.
template <bool kBeta>
void AddValues(const RidgeLaw& law, int k, const double* ts, double sumLu, const double* l1s,
               double* value, double* g, double (*h)[4]) {
  const double r = law.r;
  *value += (law.p - 1.0) * sumLu;
  g[2] += sumLu;
  for (int j = 0; j < k; ++j) {
    const double u = ts[j] * law.invS;
    const double iu = 1.0 / u;
    const ValueTerms t = kBeta ? BetaValue(u, iu, 0.0, law.kappa, law.p, l1s[j])
                               : Pearson6Value(u, iu, 0.0, law.kappa, law.p, law.pk1, l1s[j]);
    *value += t.value;
    AddScaleAndShapes(t, u, g, h);
    const double lu1 = t.lu1, luu = t.luu, lup = t.lup, luk = t.luk;
    if (law.freeBound) {
      g[0] += lu1 * r;
      h[0][0] += luu * r * r + lu1 * r;
      h[0][1] -= luu * r * u + lu1 * r;
      h[0][2] += lup * r;
      h[0][3] += luk * r;
    }
  }
}

// The terms of k values whose reciprocals are ws (the sum of their ln w
// sumLw, l1s as in the block of Pearson5Ridge) added to the value, g and
// h: those of the reciprocals' law (AddValues, the lower end of the
// reciprocals at 0), the values' own 2 ln w, and the derivatives in ln
// gap, through which every w moves (dw / d ln gap = -w e, e = gap w).
void AddReciprocalValues(const RidgeLaw& law, double gap, int k, const double* ws, double sumLw,
                         const double* l1s, double* value, double* g, double (*h)[4]) {
  const double sumLu = sumLw - k * law.ls;
  *value += (law.p - 1.0) * sumLu + 2.0 * sumLw;
  g[2] += sumLu;
  for (int j = 0; j < k; ++j) {
    const double u = ws[j] * law.invS;
    const double iu = 1.0 / u;
    const ValueTerms t = Pearson6Value(u, iu, 0.0, law.kappa, law.p, law.pk1, l1s[j]);
    *value += t.value;
    AddScaleAndShapes(t, u, g, h);
    const double lu1 = t.lu1, luu = t.luu, lup = t.lup, luk = t.luk;
    const double e = gap * ws[j];
    const double ue = u * e;
    g[0] -= lu1 * ue + 2.0 * e;
    h[0][0] += luu * ue * ue + lu1 * ue * (2.0 * e - 1.0) - 2.0 * e * (1.0 - e);
    h[0][1] += (luu * u + lu1) * ue;
    h[0][2] -= lup * ue;
    h[0][3] -= luk * ue;
  }
}

// The terms that every value shares (N of them, of the law of shape p and
// kappa, ls = ln s), added; then the derivatives in p and kappa carried to
// the logarithms of p and of kappa's distance kappaAbove to its least value.
void SharedTerms(double N, double p, double kappa, double kappaAbove, double ls, double* value,
                 double* g, double (*h)[4]) {
  const GammaRatio d = GammaRatioAt(p, kappa);
  *value += N * (d.value - ls - gammaln(p));
  g[1] -= N;
  g[2] += N * (d.p - psif(p));
  g[3] += N * d.k;
  h[2][2] += N * (d.pp - tpsif(p));
  h[2][3] += N * d.pk;
  h[3][3] += N * d.kk;
  LastTwoToLogs(p, kappaAbove, g, h);
}

}  // namespace

double LogBetaOfShapes(double p, double q) {
  const double small = p < q ? p : q;
  const double large = p < q ? q : p;
  if (!(small > 0.0) || !(1e3 * small < large) || !(large < DBL_MAX)) return betaln(p, q);
  return gammaln(small) - GammaRatioAt(small, 1.0 / large).value - small * mx::log(large);
}

bool GammaRidge(const DoublePackage& data, int n, double x1, double heldMinimum, bool freeBound,
                RidgeTail tail, const double* theta, Local& at) {
  const int dim = freeBound ? 4 : 3;
  for (int i = 0; i < dim; ++i) {
    if (!(theta[i] > -700.0 && theta[i] < 700.0)) return false;
  }
  const bool beta = tail == RidgeTail::kBeta;
  const int o = freeBound ? 1 : 0;
  const double gap = freeBound ? mx::exp(theta[0]) : 0.0;
  const double c = freeBound ? x1 - gap : heldMinimum;
  const double ls = theta[o];
  const double s = mx::exp(ls);
  const double p = mx::exp(theta[o + 1]);
  const double kappaAbove = mx::exp(theta[o + 2]);
  const double kappa = kLeastRidgeKappa + kappaAbove;
  const double r = gap / s;
  const double invS = 1.0 / s;
  const double pk1 = 1.0 + p * kappa;
  double value = 0.0;
  // Indices: 0 the gap, 1 ln s, 2 p, 3 kappa (natural p and kappa).
  double g[4] = {0.0, 0.0, 0.0, 0.0};
  double h[4][4] = {};
  int count = 0;
  // The values go in blocks, their logarithms in loops of their own (those
  // of the offsets only as their sum, one logarithm of their product).
  double ts[kBlock], l1s[kBlock];
  for (int first = 0; first < n; first += kBlock) {
    const int k = Offsets(data, n, first, c, freeBound, ts);
    if (k < 0) return false;
    double largest = 0.0;
    for (int j = 0; j < k; ++j) {
      const double y = kappa * (ts[j] * invS);
      if (beta && !(y < 1.0)) return false;
      l1s[j] = beta ? -y : y;
      largest = y > largest ? y : largest;
    }
    const double sumLu = SumLog(ts, k) - k * ls;
    // Within the series' reach the tails' logarithms come from the series.
    if (!(largest < kSeriesEnd)) {
      for (int j = 0; j < k; ++j) l1s[j] = mx::log1p(l1s[j]);
    }
    count += k;
    const RidgeLaw law{invS, ls, kappa, p, pk1, r, freeBound};
    if (beta) {
      AddValues<true>(law, k, ts, sumLu, l1s, &value, g, h);
    } else {
      AddValues<false>(law, k, ts, sumLu, l1s, &value, g, h);
    }
  }
  if (count == 0) return false;
  const double N = count;
  SharedTerms(N, p, kappa, kappaAbove, ls, &value, g, h);
  if (!(value - value == 0.0)) return false;
  Store(value, g, &h[0][0], 4, 4, freeBound ? 0 : 1, at);
  return true;
}

bool Pearson5Ridge(const DoublePackage& data, int n, double x1, const double* theta, Local& at) {
  for (int i = 0; i < 4; ++i) {
    if (!(theta[i] > -700.0 && theta[i] < 700.0)) return false;
  }
  const double gap = mx::exp(theta[0]);
  const double c = x1 - gap;
  const double ls = theta[1];
  const double s = mx::exp(ls);
  const double q = mx::exp(theta[2]);
  const double kappaAbove = mx::exp(theta[3]);
  const double kappa = kLeastRidgeKappa + kappaAbove;
  const double invS = 1.0 / s;
  double value = 0.0;
  double g[4] = {0.0, 0.0, 0.0, 0.0};
  double h[4][4] = {};
  int count = 0;
  double ws[kBlock], l1s[kBlock];
  for (int first = 0; first < n; first += kBlock) {
    const int k = Offsets(data, n, first, c, true, ws);
    if (k < 0) return false;
    const double sumLw = -SumLog(ws, k);
    double largest = 0.0;
    for (int j = 0; j < k; ++j) {
      ws[j] = 1.0 / ws[j];
      const double y = kappa * (ws[j] * invS);
      l1s[j] = y;
      largest = y > largest ? y : largest;
    }
    if (!(largest < kSeriesEnd)) {
      for (int j = 0; j < k; ++j) l1s[j] = mx::log1p(l1s[j]);
    }
    count += k;
    const RidgeLaw law{invS, ls, kappa, q, 1.0 + q * kappa, 0.0, true};
    AddReciprocalValues(law, gap, k, ws, sumLw, l1s, &value, g, h);
  }
  if (count == 0) return false;
  SharedTerms(count, q, kappa, kappaAbove, ls, &value, g, h);
  if (!(value - value == 0.0)) return false;
  Store(value, g, &h[0][0], 4, 4, 0, at);
  return true;
}

namespace {

// The ridge ascent's coordinates (those of GammaRidge) and the family's
// parameters (c, b, p, q) (beta: (c, maximum, p, q)) there.
struct Ridge {
  const DoublePackage& data;
  int n;
  double x1, range, held;  // held: the minimum where it is not free
  bool freeBound;
  RidgeTail tail;
  int dim = freeBound ? 4 : 3;
  int o = freeBound ? 1 : 0;   // the first coordinate after the gap's
  double gap = 0.0;            // below x1, of the parameters formed last

  bool Beta() const { return tail == RidgeTail::kBeta; }
  bool Terms(const double* th, Local& at) const {
    return GammaRidge(data, n, x1, held, freeBound, tail, th, at);
  }
  void Parameters(const double* th, double* p) {
    gap = freeBound ? ExpOf(th[0]) : 0.0;
    p[0] = freeBound ? x1 - gap : held;
    p[2] = ExpOf(th[o + 1]);
    p[3] = 1.0 / (kLeastRidgeKappa + ExpOf(th[o + 2]));
    p[1] = ExpOf(th[o]) * p[3] + (Beta() ? p[0] : 0.0);
  }
  // The coordinates of x into theta; false where x has none.
  bool Start(const double* x, double* theta) const {
    // The gamma law's scale s = b / q (beta: (maximum - c) / q).
    const double s = (Beta() ? x[1] - x[0] : x[1]) / x[3];
    if (!(s > 0.0) || !(x[2] > 0.0) || !(x[3] > 0.0)) return false;
    if (freeBound && !(x[0] < x1)) return false;
    if (freeBound) theta[0] = LogOf(x1 - x[0]);
    theta[o] = LogOf(s);
    theta[o + 1] = LogOf(x[2]);
    const double above = 1.0 / x[3] - kLeastRidgeKappa;
    theta[o + 2] = LogOf(above > 1e-3 * kLeastRidgeKappa ? above : 1e-3 * kLeastRidgeKappa);
    return true;
  }
  // The parameters at theta into x; false (x untouched) where their
  // minimum is not below x1.
  bool Answer(const double* theta, double* x) {
    double fit[4];
    Parameters(theta, fit);
    if (freeBound && !(fit[0] < x1)) return false;
    for (int i = 0; i < 4; ++i) x[i] = fit[i];
    return true;
  }
  // The ridge as the limit walk takes it: the limit coordinate ln(kappa -
  // kLeastRidgeKappa), the gamma law at kappa = kLeastRidgeKappa (q =
  // kLargestRidgeShape, the 1e-3 of kLeastRidgeKappa above it standing for
  // it). Where the steps pass q = 1000 the likelihood keeps rising towards
  // the gamma law, as a rule: they are handed back to it there (they would
  // otherwise creep there by a factor of about e in q each). The steps end
  // too where the minimum runs kFarGap ranges below x1. The model's top is
  // taken between q = 1 and a tenth of the largest.
  LimitRidge Walked() {
    LimitRidge ridge;
    ridge.dim = dim;
    ridge.limit = dim - 1;
    ridge.scale = LimitScale::kLogarithm;
    ridge.atLimit = 1e-3 * kLeastRidgeKappa;
    ridge.floor = kLeastRidgeKappa;
    ridge.handBack = 1e-3;
    ridge.nearestTop = 10.0 * kLeastRidgeKappa;
    ridge.farthestTop = 1.0;
    ridge.terms = [this](const double* th, Local& at) { return Terms(th, at); };
    ridge.parameters = [this](const double* th, double* p) {
      Parameters(th, p);
      return true;
    };
    ridge.within = [this](const double*) { return !freeBound || gap < kFarGap * range; };
    return ridge;
  }
};

// A first shape below this where the law next to the gamma law is tried
// with its other parameters fitted (LimitStart::fitAtLimit): above it the
// law is on the way to the normal law rather than the gamma law, whose
// likelihood rises further with both shapes.
constexpr double kFirstShapeTowardsGamma = 1e3;

}  // namespace

bool RidgeAscent(Climb<4>& climb, const DoublePackage& data, int n, double x1, double range,
                 bool freeBound, RidgeTail tail, double* x) {
  Ridge ridge{data, n, x1, range, x[0], freeBound, tail};
  double theta[4];
  if (!ridge.Start(x, theta)) return false;
  // A start at the gamma law (where the ridge's steps on other values of
  // the same data ended) fits the others there first. Past kRidgeShape the
  // steps would follow the ridge by a factor of a few in q each: the law
  // next to the gamma law, its other parameters fitted there, is the answer
  // where it is the maximum there and more likely than the start.
  LimitStart start;
  start.atLimit = !(x[3] < 0.1 * kLargestRidgeShape);
  start.fitAtLimit = x[2] < kFirstShapeTowardsGamma;
  start.farAlong = x[3] < 0.1 * kLargestRidgeShape && x[3] > kRidgeShape;
  const LimitRidge walked = ridge.Walked();
  LimitWalk<4> walk(climb, walked);
  if (walk.Along(start, theta) == LimitEnd::kNone) return false;
  return ridge.Answer(theta, x);
}

bool GammaLimitAscent(Climb<4>& climb, const DoublePackage& data, int n, double x1, double range,
                      bool freeBound, RidgeTail tail, bool walk, double* x) {
  Ridge ridge{data, n, x1, range, x[0], freeBound, tail};
  double theta[4];
  if (!ridge.Start(x, theta)) return false;
  const LimitRidge walked = ridge.Walked();
  LimitWalk<4> limitWalk(climb, walked);
  if (limitWalk.FromLimit(walk, theta) == LimitEnd::kNone) return false;
  return ridge.Answer(theta, x);
}

}  // namespace likelihood
