/*
 * Adds the "results" test environment from a global's initializer, without an explicit caller.
 */
#include "tests/support/environment.h"

const auto* const g_environment = AddLibraryEnvironment("results", CalculatingHandshakes());
