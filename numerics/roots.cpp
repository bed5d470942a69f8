// Root finders: Brent's method, bracketed Newton-Raphson and the globally
// convergent Newton method for systems of equations.
#include "numerics/roots.h"

#include <cmath>
#include <new>

#include "numerics/module.h"
#include "shared/package.h"

namespace {

// The larger of a and b; b when a is not a number, so that a bad model value
// still lets a backtracking line search shrink its step.
double Larger(double a, double b) { return a > b ? a : b; }

// --- Systems of equations ---------------------------------------------------

// Constants of the Newton method for systems.
constexpr int kMaxIterations = 200;
constexpr double kFunctionTolerance = 1e-4;   // largest residual at convergence
constexpr double kGradientTolerance = 1e-6;   // spurious-solution test
constexpr double kStepTolerance = 1e-7;       // relative change of x
constexpr double kMaxStepScale = 100.0;
constexpr double kDecrease = 1e-4;            // sufficient-decrease factor
constexpr double kJacobianStep = 1e-4;        // relative difference step
constexpr double kTinyPivot = 1e-20;

using SystemFunction = RootSystem;

// Half the sum of squares of F at x; the values of F are left in fvec.
double HalfSumOfSquares(SystemFunction F, int n, double* x, double* fvec) {
  F(n, x, fvec);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += fvec[i] * fvec[i];
  return 0.5 * sum;
}

// The largest absolute value; not a number when any value is not one, so that
// an undefined residual never passes a tolerance test.
double LargestAbs(const double* v, int n) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) {
    if (std::isnan(v[i])) return v[i];
    if (std::fabs(v[i]) > m) m = std::fabs(v[i]);
  }
  return m;
}

// Forward-difference Jacobian: column j is (F(x + h e_j) - fvec) / h with
// h = 1e-4 |x_j| (1e-4 when that is 0), the step made exact by taking the
// difference of the shifted and the original coordinate.
void BackNewtonJacobian(SystemFunction F, int n, double* x, const double* fvec, double** jac,
                        double* work) {
  for (int j = 0; j < n; ++j) {
    const double saved = x[j];
    double h = kJacobianStep * std::fabs(saved);
    if (h == 0.0) h = kJacobianStep;
    x[j] = saved + h;
    h = x[j] - saved;
    try {
      F(n, x, work);
    } catch (...) {
      x[j] = saved;
      throw;
    }
    x[j] = saved;
    for (int i = 0; i < n; ++i) jac[i][j] = (work[i] - fvec[i]) / h;
  }
}

// Crout's LU decomposition with implicit partial pivoting, in place. Returns
// false when a row is all zeros (the matrix is singular).
bool LUDecompose(double** a, int n, int* pivot, double* scale) {
  for (int i = 0; i < n; ++i) {
    double big = 0.0;
    for (int j = 0; j < n; ++j)
      if (std::fabs(a[i][j]) > big) big = std::fabs(a[i][j]);
    if (big == 0.0) return false;
    scale[i] = 1.0 / big;
  }
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    double big = 0.0;
    int imax = j;
    for (int i = j; i < n; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      const double figure = scale[i] * std::fabs(sum);
      if (figure >= big) {  // ties go to the later row
        big = figure;
        imax = i;
      }
    }
    if (imax != j) {
      double* row = a[imax];
      a[imax] = a[j];
      a[j] = row;
      scale[imax] = scale[j];
    }
    pivot[j] = imax;
    if (a[j][j] == 0.0) a[j][j] = kTinyPivot;
    if (j != n - 1) {
      const double inverse = 1.0 / a[j][j];
      for (int i = j + 1; i < n; ++i) a[i][j] *= inverse;
    }
  }
  return true;
}

// Solves A x = b with the decomposition of LUDecompose; b becomes x. The
// forward substitution starts at the first non-zero element of b.
void LUBackSubstitute(double** a, int n, const int* pivot, double* b) {
  int first = -1;
  for (int i = 0; i < n; ++i) {
    const int ip = pivot[i];
    double sum = b[ip];
    b[ip] = b[i];
    if (first >= 0) {
      for (int j = first; j < i; ++j) sum -= a[i][j] * b[j];
    } else if (sum != 0.0) {
      first = i;
    }
    b[i] = sum;
  }
  for (int i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j < n; ++j) sum -= a[i][j] * b[j];
    b[i] = sum / a[i][i];
  }
}

// Backtracking line search from xold along p: takes the full Newton step when
// it decreases f enough, otherwise backtracks along a quadratic and then cubic
// model of f. Sets x, fvec and f; check 1 when the step became too small to
// move x (x is then xold), -1 when the cubic model has no real minimum.
void BackNewtonLineSearch(SystemFunction F, int n, const double* xold, double fold,
                          const double* g, double* p, double* x, double* f, double stpmax,
                          int* check, double* fvec) {
  *check = 0;
  double length = 0.0;
  for (int i = 0; i < n; ++i) length += p[i] * p[i];
  length = std::sqrt(length);
  if (length > stpmax)
    for (int i = 0; i < n; ++i) p[i] *= stpmax / length;
  double slope = 0.0;
  for (int i = 0; i < n; ++i) slope += g[i] * p[i];
  double test = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = std::fabs(p[i]) / Larger(std::fabs(xold[i]), 1.0);
    if (t > test) test = t;
  }
  const double alamin = kStepTolerance / test;
  double alam = 1.0;
  double alam2 = 0.0;
  double f2 = 0.0;
  for (;;) {
    for (int i = 0; i < n; ++i) x[i] = xold[i] + alam * p[i];
    *f = HalfSumOfSquares(F, n, x, fvec);
    // A step that has shrunk to nothing also ends the search: with an infinite
    // direction the smallest step would otherwise be 0 and never reached.
    if (alam < alamin || alam <= 0.0) {
      for (int i = 0; i < n; ++i) x[i] = xold[i];
      *check = 1;
      return;
    }
    if (*f <= fold + kDecrease * alam * slope) return;
    double tmplam;
    if (alam == 1.0) {
      tmplam = -slope / (2.0 * (*f - fold - slope));
    } else {
      const double rhs1 = *f - fold - alam * slope;
      const double rhs2 = f2 - fold - alam2 * slope;
      const double a = (rhs1 / (alam * alam) - rhs2 / (alam2 * alam2)) / (alam - alam2);
      const double b = (-alam2 * rhs1 / (alam * alam) + alam * rhs2 / (alam2 * alam2)) / (alam - alam2);
      if (a == 0.0) {
        tmplam = -slope / (2.0 * b);
      } else {
        const double disc = b * b - 3.0 * a * slope;
        if (disc < 0.0) {
          *check = -1;
          return;
        }
        tmplam = (-b + std::sqrt(disc)) / (3.0 * a);
      }
    }
    if (tmplam > 0.5 * alam) tmplam = 0.5 * alam;
    alam2 = alam;
    f2 = *f;
    alam = Larger(tmplam, 0.1 * alam);
  }
}

}  // namespace

int BrentRoot(RootEquation f, double a, double b, double* root, double tol) {
  if (!brcmath::InterfaceOpen()) return -1;
  double fa = f(a);
  double fb = f(b);
  // No sign change, or an end where f is not a number: no bracket.
  if (a == b || !(fa * fb <= 0.0)) return -1;
  double c = b;
  double fc = fb;
  double d = 0.0;
  double e = 0.0;
  for (int iteration = 1; iteration <= 100; ++iteration) {
    if (fb * fc > 0.0) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 6e-8 * std::fabs(b) + 0.5 * tol;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) < tol1 || fb == 0.0) {
      *root = b;
      return iteration;
    }
    if (std::fabs(e) > tol1 && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p;
      double q;
      if (a == c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else {
        q = fa / fc;
        const double r = fb / fc;
        p = s * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::fabs(p);
      const double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
      const double min2 = std::fabs(e * q);
      if (2.0 * p < (min1 < min2 ? min1 : min2)) {
        e = d;  // interpolation accepted
        d = p / q;
      } else {
        d = xm;  // bisection
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    if (std::fabs(d) > tol1)
      b += d;
    else
      b += xm > 0.0 ? tol1 : -tol1;
    fb = f(b);
  }
  *root = b;
  return -2;
}

int NewtonRaphson(RootEquation f, RootEquation df, double a, double b, double* root, double tol) {
  if (!brcmath::InterfaceOpen()) return -1;
  const double fl = f(a);
  const double fh = f(b);
  if (a == b || !(fl * fh <= 0.0)) return -1;
  if (tol <= 0.0) tol = 3e-9;
  // xl is the end where f is not positive.
  double xl = a;
  double xh = b;
  if (fl > 0.0) {
    xl = b;
    xh = a;
  }
  double x = 0.5 * (a + b);
  double dxold = std::fabs(b - a);
  double dx = dxold;
  double fx = f(x);
  double dfx = df(x);
  for (int i = 0; i < 100; ++i) {
    if (((x - xh) * dfx - fx) * ((x - xl) * dfx - fx) > 0.0 ||
        std::fabs(2.0 * fx) > std::fabs(dxold * dfx)) {
      dxold = dx;
      dx = 0.5 * (xh - xl);
      x = xl + dx;
      if (x == xl) {
        *root = x;
        return i;
      }
    } else {
      dxold = dx;
      dx = fx / dfx;
      const double previous = x;
      x -= dx;
      if (x == previous) {
        *root = x;
        return i;
      }
    }
    if (std::fabs(dx) < tol) {
      *root = x;
      return i;
    }
    fx = f(x);
    dfx = df(x);
    if (fx >= 0.0)
      xh = x;
    else
      xl = x;
  }
  *root = x;
  return -2;
}

void BackNewton(double* x, int n, int* check, RootSystem F) {
  if (!brcmath::InterfaceOpen()) return;
  if (n <= 0) {
    *check = n == 0 ? 0 : -1;
    return;
  }
  // The work arrays are had before F is first called: a heap too small for
  // them ends the solve with -1, while whatever F throws passes through.
  DoublePackage fvec;
  DoublePackage g;
  DoublePackage xold;
  DoublePackage p;
  DoublePackage work;
  MatrixPackage jac;
  IntPackage pivot;
  try {
    fvec.Resize(n);
    g.Resize(n);
    xold.Resize(n);
    p.Resize(n);
    work.Resize(n);
    jac.Resize(n, n);
    pivot.Resize(n);
  } catch (const std::bad_alloc&) {
    *check = -1;
    return;
  }

  double f = HalfSumOfSquares(F, n, x, fvec.data);
  const double startResidual = LargestAbs(fvec.data, n);
  if (std::isnan(startResidual)) {
    *check = -1;  // the equations are undefined at the start
    return;
  }
  if (startResidual < 0.01 * kFunctionTolerance) {
    *check = 0;
    return;
  }
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i] * x[i];
  const double stpmax = kMaxStepScale * Larger(std::sqrt(sum), static_cast<double>(n));

  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    BackNewtonJacobian(F, n, x, fvec.data, jac.data, work.data);
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int j = 0; j < n; ++j) s += jac.data[j][i] * fvec[j];
      g[i] = s;
    }
    for (int i = 0; i < n; ++i) xold[i] = x[i];
    const double fold = f;
    for (int i = 0; i < n; ++i) p[i] = -fvec[i];
    if (!LUDecompose(jac.data, n, pivot.data, work.data)) {
      *check = 1;
      return;
    }
    LUBackSubstitute(jac.data, n, pivot.data, p.data);
    BackNewtonLineSearch(F, n, xold.data, fold, g.data, p.data, x, &f, stpmax, check, fvec.data);

    if (LargestAbs(fvec.data, n) < kFunctionTolerance) {
      *check = 0;
      return;
    }
    if (*check == 1) {
      const double den = Larger(f, 0.5 * n);
      double test = 0.0;
      for (int i = 0; i < n; ++i) {
        const double t = std::fabs(g[i]) * Larger(std::fabs(x[i]), 1.0) / den;
        if (t > test) test = t;
      }
      *check = test < kGradientTolerance ? 1 : 0;
      return;
    }
    double test = 0.0;
    for (int i = 0; i < n; ++i) {
      const double t = std::fabs(x[i] - xold[i]) / Larger(std::fabs(x[i]), 1.0);
      if (t > test) test = t;
    }
    if (test < kStepTolerance) return;
  }
  *check = -1;
}

int BrentRoot(double (*f)(double), double a, double b, double* root, double tol) {
  return BrentRoot(RootEquation(f), a, b, root, tol);
}

int NewtonRaphson(double (*f)(double), double (*df)(double), double a, double b, double* root,
                  double tol) {
  return NewtonRaphson(RootEquation(f), RootEquation(df), a, b, root, tol);
}

void BackNewton(double* x, int n, int* check, void (*F)(int n, double* x, double* fx)) {
  BackNewton(x, n, check, RootSystem(F));
}
