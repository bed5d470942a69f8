// The numerical library: every export of brcmath.
#pragma once

#include "platform/api.h"

inline constexpr GUID kBrcmathInterfaceId = {
    0x6f72766e, 0x0003, 0x4d61, {0x74, 0x68, 0x42, 0x72, 0x63, 0x6d, 0x74, 0x68}};

// Handshake: 1 when `id` is the library's identifier, 0 otherwise. While the
// answer is 0 every export returns its neutral value.
ORV_EXPORT int OpenBrcmathInterface(const GUID& id);

#include "numerics/special.h"
#include "numerics/sorting.h"
#include "numerics/roots.h"
#include "numerics/minimize.h"
#include "numerics/quadrature.h"
#include "numerics/invdist.h"
#include "numerics/discrete.h"
#include "numerics/ksad.h"
