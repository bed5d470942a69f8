// Minimisers of the numerical library: the downhill simplex (plain and on an
// integer lattice), a quasi-Newton method and Powell's direction-set method
// inside box bounds, and the line searches they are built from.
//
// Objectives, gradients and iteration callbacks are plain functions without
// a context argument, or, in the second version of each routine, references
// to callables (FunctionRef: a lambda that captures its data); both run the
// same search. Every routine returns a non-negative count on success
// and a negative code otherwise; while the library's handshake has not
// succeeded each returns -1 and calls nothing. An exception thrown by an
// objective, gradient or callback passes through unchanged, with every work
// array released.
//
// Box bounds: a point is inside when lower[i] <= x[i] <= upper[i] for every i;
// a null lower or upper array stands for no bound on that side. Hold flags:
// a set flag keeps that parameter at its value; a null array holds nothing.
//
// Lines: a line is a point and a direction. Positions along it are compared
// by their projections on the direction (sum of direction[i] * point[i]) and
// distances are Euclidean norms of differences of points.
//
// Codes:
//   -1  handshake closed; simplex: n <= 1; BrentMin/DBrentMin: a equals c in
//       every coordinate; MBrack: a coordinate of a, c or the step limit
//       beyond 1.7976931348623156e306 in magnitude; all routines: memory for
//       the work arrays ran out (nothing of the library's own is thrown)
//   -2  iteration limit (500 simplex iterations, 99 line iterations); MBrack:
//       a equals b in every coordinate, or f(a) equals f(b)
//   -3  simplex: nfree < 2 or nfree > n; BrentMin/DBrentMin: direction all
//       zero; MBrack: a coordinate whose direction component exceeds 1e-6
//       has a equal to b there
//   -4  simplex: a held index outside 0..n-1; BrentMin/DBrentMin: a and c
//       equal on the first coordinate the direction moves; MBrack: the
//       direction all zero or its length outside [0.9999999999, 1.0000000001]
//   -5  simplex: null objective, simplex or y, held missing while nfree < n,
//       integers missing while nint != 0; line routines: the direction moves a
//       held parameter; all routines: a null function or required array
//   -6  simplex: vertices disagree on a held parameter; DFPMin/PowellMin: 200
//       iterations reached; MBrack: stopped at a bound while f still falls
//   -7  DFPMin/PowellMin: every parameter held; NelderMeadeInteger: nint < 0
//       or nint > n
//   -8  DFPMin/PowellMin: the iteration callback answered false;
//       NelderMeadeInteger: an integer index outside 0..n-1
//   -9  DFPMin/PowellMin: the start lies outside the bounds;
//       NelderMeadeInteger: a vertex after the first is not integral on an
//       integer parameter
// DFPMin and PowellMin also pass on the negative codes of their line
// searches (MBrack's -6 excepted, which they handle).
#pragma once

#include "numerics/function_ref.h"
#include "platform/api.h"

// Called with the current point after each iteration that does not stop
// (DFPMin also after each restart at a bound); false ends the search with -8.
using IterationCallback = bool (*)(double* x);

using MinObjective = FunctionRef<double(double*)>;
using MinGradient = FunctionRef<void(double*, double*)>;
using MinIterationCheck = FunctionRef<bool(double* x)>;

// Downhill simplex over n coordinates with nfree + 1 vertices, the rows of
// simplex; y[i] must hold f(simplex[i]) on entry. held lists the n - nfree
// indices kept at vertex 0's value (may be null when nfree >= n). Stops when
// 2 |y_hi - y_lo| / (|y_hi| + |y_lo|) < tol (3e-9 when tol <= 0) and returns
// the iterations used; the rows and y then hold the final simplex, not
// reordered (the minimum is the row with the lowest y).
ORV_EXPORT int NelderMeade(double (*f)(double*), double** simplex, double* y, int n, int nfree,
                           int* held, double tol);
ORV_EXPORT int NelderMeade(MinObjective f, double** simplex, double* y, int n, int nfree, int* held,
                           double tol);

// NelderMeade with the tolerance 3e-9 on a lattice: the nint parameters
// listed in integers stay integral (reflected, expanded and shrunk vertices
// are rounded up, contracted ones down). Vertices 1..nfree must be integral
// on those parameters on entry.
ORV_EXPORT int NelderMeadeInteger(double (*f)(double*), double** simplex, double* y, int n, int nfree,
                                  int* held, int nint, int* integers);
ORV_EXPORT int NelderMeadeInteger(MinObjective f, double** simplex, double* y, int n, int nfree,
                                  int* held, int nint, int* integers);

// Quasi-Newton minimisation of f from start inside the box; x receives the
// point reached. grad writes n values and gives the search directions; each
// line search brackets with MBrack and refines with BrentMin (noDerivative)
// or DBrentMin. tol 0 means 1e-10. Returns the iterations used.
ORV_EXPORT int DFPMin(double (*f)(double*), void (*grad)(double*, double*), double* start, double* x,
                      double* lower, double* upper, bool* hold, int n, double tol, bool noDerivative,
                      IterationCallback valid = nullptr);
ORV_EXPORT int DFPMin(MinObjective f, MinGradient grad, double* start, double* x, double* lower,
                      double* upper, bool* hold, int n, double tol, bool noDerivative,
                      MinIterationCheck valid = nullptr);

// Powell's direction-set minimisation of f from start inside the box, without
// derivatives; x receives the point reached. tol 0 means 1e-10. Returns the
// iterations used.
ORV_EXPORT int PowellMin(double (*f)(double*), double* start, double* x, double* lower, double* upper,
                         bool* hold, int n, double tol, IterationCallback valid = nullptr);
ORV_EXPORT int PowellMin(MinObjective f, double* start, double* x, double* lower, double* upper,
                         bool* hold, int n, double tol, MinIterationCheck valid = nullptr);

// One bracketing step along the unit direction xi, inside the box: a, b and c
// are updated in place (the search runs downhill from a to b towards c).
// Returns 1 after a step, 0 when a, b, c already bracket a minimum, -6 (with
// b moved to c) when the step stopped at a bound without f rising.
ORV_EXPORT int MBrack(double (*f)(double*), double* xi, double* a, double* b, double* c, double* lower,
                      double* upper, bool* hold, int n);
ORV_EXPORT int MBrack(MinObjective f, double* xi, double* a, double* b, double* c, double* lower,
                      double* upper, bool* hold, int n);

// Brent's line minimisation along xi within the bracket a, b, c (b the
// inner point); xmin receives the minimum. tol 0 means 3e-8. Returns the
// iterations used.
ORV_EXPORT int BrentMin(double (*f)(double*), double* xi, double* a, double* b, double* c, double* xmin,
                        bool* hold, int n, double tol);
ORV_EXPORT int BrentMin(MinObjective f, double* xi, double* a, double* b, double* c, double* xmin,
                        bool* hold, int n, double tol);

// BrentMin using the derivative along the line (xi . grad).
ORV_EXPORT int DBrentMin(double (*f)(double*), void (*grad)(double*, double*), double* xi, double* a,
                         double* b, double* c, double* xmin, bool* hold, int n, double tol);
ORV_EXPORT int DBrentMin(MinObjective f, MinGradient grad, double* xi, double* a, double* b, double* c,
                         double* xmin, bool* hold, int n, double tol);
