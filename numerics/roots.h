// Root finders of the numerical library: Brent's method for one equation in a
// bracket, Newton-Raphson kept inside a shrinking bracket, and a globally
// convergent Newton method for systems of equations.
//
// The equations are plain function pointers without a context argument: a
// caller keeps the data of its problem in file-level variables for the
// duration of the call, so a solver call must not start another solve of the
// same problem from inside its callback. An exception thrown by a callback
// passes through the solvers unchanged; their work arrays are released.
#pragma once

#include "platform/api.h"

// A root of f in the bracket [a, b]. f(a) and f(b) are evaluated first.
// Returns the number of iterations used (1 to 100) with *root set; -2 when
// 100 iterations pass without convergence (*root holds the last estimate);
// -1 when a equals b, when f(a) f(b) > 0 or is not a number, or while the
// library's handshake has not succeeded (*root untouched). Convergence: half the bracket below
// 6e-8 |root| + tol / 2, or f exactly 0 at the estimate.
ORV_EXPORT int BrentRoot(double (*f)(double), double a, double b, double* root, double tol);

// A root of f in [a, b] by Newton steps with derivative df, falling back to
// bisection whenever a step would leave the bracket or converge too slowly.
// tol is the absolute tolerance on the last step (3e-9 when tol <= 0).
// Returns the number of completed iterations before convergence (0 to 99)
// with *root set; -2 after 100 iterations (*root holds the last estimate);
// -1 when a equals b, when f(a) f(b) > 0 or is not a number, or while the
// handshake has not succeeded (*root untouched).
ORV_EXPORT int NewtonRaphson(double (*f)(double), double (*df)(double), double a, double b,
                             double* root, double tol);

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
