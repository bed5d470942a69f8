// Helpers of the tests of the Normal, Uniform, Laplace, Pareto and Rayleigh
// families: the test support library (the program's environment,
// documents, distribution objects, the reference tables in data/, the
// Kolmogorov-Smirnov test and a scripted generator).
#pragma once

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/scripted_rannum.h"
#include "tests/support/tables.h"
