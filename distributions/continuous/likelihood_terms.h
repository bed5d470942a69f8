// The terms of a likelihood ascent: the log-likelihood at a point with its
// first and second derivatives, gathered from a pass or carried from a
// family's own coordinates to the ascent's.
#pragma once

namespace likelihood {

// At most this many coordinates.
inline constexpr int kMaxDimension = 4;

// The log-likelihood at one point with its first and second derivatives.
struct Local {
  double value = 0.0;
  double gradient[kMaxDimension] = {};
  double hessian[kMaxDimension][kMaxDimension] = {};
};

// The log-likelihood in coordinates phi (dim of them) that `map(phi, theta)`
// carries to the coordinates theta of a family's own likelihood
// (`native(theta, local)`, one pass over the data): its derivatives carried
// over by the map's first and second derivatives, taken by central
// differences with the steps `steps` (no pass over the data). False where
// the map or the likelihood has no value at phi.
template <class Map, class Native>
bool Carried(int dim, const double* phi, const double* steps, Map&& map, Native&& native,
             Local& at) {
  double theta[kMaxDimension];
  if (!map(phi, theta)) return false;
  Local own;
  if (!native(theta, own)) return false;
  // jac[k][i]: d theta_k / d phi_i; second[k][i][j]: d2 theta_k / d phi_i d phi_j.
  double jac[kMaxDimension][kMaxDimension];
  double second[kMaxDimension][kMaxDimension][kMaxDimension];
  const auto shifted = [&](int i, double di, int j, double dj, double* out) {
    double moved[kMaxDimension];
    for (int k = 0; k < dim; ++k) moved[k] = phi[k];
    moved[i] += di;
    moved[j] += dj;
    return map(moved, out);
  };
  for (int i = 0; i < dim; ++i) {
    const double hi = steps[i];
    double up[kMaxDimension], down[kMaxDimension];
    if (!shifted(i, hi, i, 0.0, up) || !shifted(i, -hi, i, 0.0, down)) return false;
    for (int k = 0; k < dim; ++k) {
      jac[k][i] = (up[k] - down[k]) / (2.0 * hi);
      second[k][i][i] = (up[k] - 2.0 * theta[k] + down[k]) / (hi * hi);
    }
    for (int j = 0; j < i; ++j) {
      const double hj = steps[j];
      double pp[kMaxDimension], pm[kMaxDimension], mp[kMaxDimension], mm[kMaxDimension];
      if (!shifted(i, hi, j, hj, pp) || !shifted(i, hi, j, -hj, pm) ||
          !shifted(i, -hi, j, hj, mp) || !shifted(i, -hi, j, -hj, mm)) {
        return false;
      }
      for (int k = 0; k < dim; ++k) {
        second[k][i][j] = second[k][j][i] = (pp[k] - pm[k] - mp[k] + mm[k]) / (4.0 * hi * hj);
      }
    }
  }
  at.value = own.value;
  for (int i = 0; i < dim; ++i) {
    double gi = 0.0;
    for (int k = 0; k < dim; ++k) gi += own.gradient[k] * jac[k][i];
    at.gradient[i] = gi;
    for (int j = 0; j <= i; ++j) {
      double hij = 0.0;
      for (int k = 0; k < dim; ++k) {
        hij += own.gradient[k] * second[k][i][j];
        for (int l = 0; l < dim; ++l) hij += jac[k][i] * own.hessian[k][l] * jac[l][j];
      }
      at.hessian[i][j] = at.hessian[j][i] = hij;
    }
  }
  return at.value - at.value == 0.0;
}

// Fills `at` with the value and with the derivatives in the coordinates
// first..total-1 of g and of the upper triangle of h (rows of `stride`
// values): a likelihood gathered with the lower end's coordinate first
// that drops it where the end is held.
void Store(double value, const double* g, const double* h, int stride, int total, int first,
           Local& at);

// The gradient g and the upper triangle of the Hessian h of a likelihood in
// four coordinates whose last two are positive parameters a and b, carried
// to the logarithms of a and b.
inline void LastTwoToLogs(double a, double b, double* g, double (*h)[4]) {
  const double scale[4] = {1.0, 1.0, a, b};
  for (int i = 0; i < 4; ++i) {
    for (int j = i; j < 4; ++j) h[i][j] *= scale[i] * scale[j];
  }
  h[2][2] += a * g[2];
  h[3][3] += b * g[3];
  g[2] *= a;
  g[3] *= b;
}

}  // namespace likelihood
