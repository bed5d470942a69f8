/*
 * Adds the tests' library environment during static initialization.
 */
#include "support.h"

namespace {

// The initializer exists for its call; nothing reads the pointer.
const auto* const g_environment =
    AddLibraryEnvironment("weibull_lognormal", CalculatingHandshakes());

}  // namespace
