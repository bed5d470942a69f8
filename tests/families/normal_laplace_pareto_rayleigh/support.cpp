/*
 * Registers the test program's library environment during static initialization.
 */
#include "support.h"

namespace {

// Nothing here reads the pointer; its initializer's call matters.
const auto* const g_environment =
    AddLibraryEnvironment("normal_laplace_pareto_rayleigh", CalculatingHandshakes());

}  // namespace
