/*
 * Adds the library environment from a static initializer, so no test does.
 */
#include "support.h"

namespace {

const auto* const g_environment =
    AddLibraryEnvironment("poisson_exponential_extreme", CalculatingHandshakes());

}  // namespace
