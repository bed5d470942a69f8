// Helpers of the tests of the Poisson, geometric, discrete uniform,
// exponential and extreme value families: the test support library (the
// program's environment, documents, distribution objects and the
// Kolmogorov-Smirnov test of variates).
#pragma once

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"

// Euler's constant and pi, for the extreme value families' moments.
inline constexpr double kGammaE = 0.5772156649015329;
inline constexpr double kPi = 3.141592653589793;
