// Gauss-Hermite quadrature and the psi (digamma and trigamma) functions.
#pragma once

#include "platform/api.h"

// Nodes x[0..n-1] (ascending) and weights w[0..n-1] of the n-point
// Gauss-Hermite rule for the weight exp(-t^2), mapped by
// t -> (a + b)/2 - (b - a)/2 t on the nodes and scaled by (b - a)/2 on the
// weights. Answers 0; -1 when the library is not opened or x or w is null;
// -2 when n < 2; -3 unless a < b.
ORV_EXPORT int HermiteQuads(double a, double b, double* x, double* w, int n);
// Computes an n-point rule on (a, b) into arrays of its own and answers
// HermiteQuads' code (-1 also when the arrays cannot be allocated).
ORV_EXPORT int HermiteTest(double a, double b, int n);
// Digamma function psi(x); the largest double at 0 and the negative integers.
// 0 while the library is not opened.
ORV_EXPORT double psif(double x);
// Trigamma function psi'(x); the largest double at 0 and the negative
// integers. 0 while the library is not opened.
ORV_EXPORT double tpsif(double x);
