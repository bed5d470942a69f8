// Process-wide bookkeeping of the floating-point signal guards. Every
// library compiles its own guard and handler, but the signal disposition is
// one per process: the outermost guard alive installs its handler and a
// guard nested inside it (of any library) leaves the action alone, so a
// calculation that evaluates a distribution function a million times does
// not pay two system calls per evaluation.
#pragma once

#include <csignal>

#include "platform/api.h"

struct FloatGuardState {
  int depth;                                 // guards alive in the process
  volatile std::sig_atomic_t explicitSignal;  // a SIGFPE sent by raise()/kill()
};

ORV_EXPORT FloatGuardState& ProcessFloatGuardState();
