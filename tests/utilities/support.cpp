/*
 * Registers the environment these tests share, through a namespace-scope initializer.
 */
#include "tests/support/environment.h"

const auto* const g_environment = AddLibraryEnvironment("utilities", CalculatingHandshakes());
