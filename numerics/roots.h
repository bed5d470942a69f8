// Root finders of the numerical library: Brent's method for one equation in a
// bracket, Newton-Raphson kept inside a shrinking bracket, and a globally
// convergent Newton method for systems of equations.
//
// Each takes its equations either as plain function pointers or as
// references to callables (FunctionRef: a lambda that captures its data);
// the two versions run the same search. An exception thrown by an equation
// passes through the solvers unchanged; their work arrays are released.
#pragma once

#include "numerics/function_ref.h"
#include "platform/api.h"

using RootEquation = FunctionRef<double(double)>;
using RootSystem = FunctionRef<void(int n, double* x, double* fx)>;

// A root of f in the bracket [a, b]. f(a) and f(b) are evaluated first.
// Returns the number of iterations used (1 to 100) with *root set; -2 when
// 100 iterations pass without convergence (*root holds the last estimate);
// -1 when a equals b, when f(a) f(b) > 0 or is not a number, or while the
// library's handshake has not succeeded (*root untouched). Convergence: half the bracket below
// 6e-8 |root| + tol / 2, or f exactly 0 at the estimate.
ORV_EXPORT int BrentRoot(double (*f)(double), double a, double b, double* root, double tol);
ORV_EXPORT int BrentRoot(RootEquation f, double a, double b, double* root, double tol);

// A root of f in [a, b] by Newton steps with derivative df, falling back to
// bisection whenever a step would leave the bracket or converge too slowly.
// tol is the absolute tolerance on the last step (3e-9 when tol <= 0).
// Returns the number of completed iterations before convergence (0 to 99)
// with *root set; -2 after 100 iterations (*root holds the last estimate);
// -1 when a equals b, when f(a) f(b) > 0 or is not a number, or while the
// handshake has not succeeded (*root untouched).
ORV_EXPORT int NewtonRaphson(double (*f)(double), double (*df)(double), double a, double b,
                             double* root, double tol);
ORV_EXPORT int NewtonRaphson(RootEquation f, RootEquation df, double a, double b, double* root, double tol);

// Solves F(x) = 0 for n equations in n unknowns by Newton steps with a
// forward-difference Jacobian and a backtracking line search on half the sum
// of squares of F. x holds the start on entry and the last iterate on return;
// F writes its n values into fx.
// *check on return: 0 normal convergence (largest residual below 1e-4, or a
// step that moved x by less than 1e-7 relative); 1 the search stalled where the
// gradient of the sum of squares vanishes (a spurious solution) or the
// Jacobian has a row of zeros; -1 no convergence in 200 iterations, the last
// line search broke down, or F is not a number at the start. Like the
// underlying method, 0 is also given when the line search stalls where the
// gradient does not vanish. An empty system (n = 0) gives 0 at once, a
// negative n gives -1; F is not called for either. While the handshake has not
// succeeded nothing is done and *check is left as it was.
ORV_EXPORT void BackNewton(double* x, int n, int* check, void (*F)(int n, double* x, double* fx));
ORV_EXPORT void BackNewton(double* x, int n, int* check, RootSystem F);
