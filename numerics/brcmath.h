// The numerical library: every export of brcmath.
#pragma once

#include "platform/api.h"

inline constexpr GUID kBrcmathInterfaceId = {
    0x6f72766e, 0x0003, 0x4d61, {0x74, 0x68, 0x42, 0x72, 0x63, 0x6d, 0x74, 0x68}};

// Handshake: 1 when `id` is the library's identifier, 0 otherwise. While the
// answer is 0 every export returns its neutral value.
ORV_EXPORT int OpenBrcmathInterface(const GUID& id);

#if __has_include("numerics/special.h")
#include "numerics/special.h"
#endif
#if __has_include("numerics/sorting.h")
#include "numerics/sorting.h"
#endif
#if __has_include("numerics/roots.h")
#include "numerics/roots.h"
#endif
#if __has_include("numerics/minimize.h")
#include "numerics/minimize.h"
#endif
#if __has_include("numerics/quadrature.h")
#include "numerics/quadrature.h"
#endif
#if __has_include("numerics/invdist.h")
#include "numerics/invdist.h"
#endif
#if __has_include("numerics/discrete.h")
#include "numerics/discrete.h"
#endif
#if __has_include("numerics/ksad.h")
#include "numerics/ksad.h"
#endif
