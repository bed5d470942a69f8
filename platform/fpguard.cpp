/*
 * Keeps the one guard state, set up before any dynamic initialization.
 */
#include "platform/fpguard.h"

namespace {
constinit FloatGuardState g_state{0, 0};
}  // namespace

FloatGuardState& ProcessFloatGuardState() { return g_state; }
