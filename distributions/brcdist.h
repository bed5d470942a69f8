// The distributions library: the distribution framework, the catalogue and
// factory, and the 32 distribution families.
#pragma once

#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/api.h"
#include "platform/strings.h"

inline constexpr GUID kBrcdistInterfaceId = {
    0x6f72766e, 0x0006, 0x4469, {0x73, 0x74, 0x72, 0x69, 0x62, 0x75, 0x74, 0x65}};

// The library's instance handle: its string table (display names, parameter
// names, estimator messages and the floating-point fault texts 2011-2028).
ORV_EXPORT extern HINSTANCE g_hBrcdistModule;

// Handshake: compares `id` with kBrcdistInterfaceId, stores the answer (1 or
// 0) in the library's flag and returns it. Each call replaces the flag.
ORV_EXPORT int OpenBrcdistInterface(const GUID& id);
