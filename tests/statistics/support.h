// Helpers of the statistics document tests: the test support library (the
// program's environment, documents and committed data files) and the data
// a document holds.
#pragma once

#include <vector>

#include "statistics/tallydoc.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/recorders.h"
#include "tests/support/tables.h"

// The document's data, in order.
std::vector<double> DataOf(tallyDoc& doc);
