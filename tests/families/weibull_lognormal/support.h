// Helpers of the Weibull, lognormal, inverse Gaussian and inverse Weibull
// tests: the test support library (the program's environment, documents,
// distribution objects, the committed reference tables and the
// Kolmogorov-Smirnov test).
#pragma once

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/tables.h"
