// Helpers of the binomial, negative binomial, logarithmic, hypergeometric and
// Cauchy tests: the test support library (the program's environment,
// documents, distribution objects, status recording, the Kolmogorov-Smirnov
// test, the reference tables and the scripted generator) and the reading of
// a table's fields as numbers.
#pragma once

#include <string>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/recorders.h"
#include "tests/support/scripted_rannum.h"
#include "tests/support/tables.h"

// A field of a committed reference table (ReadFields) as a number.
double ToNumber(const std::string& field);
