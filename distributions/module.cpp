// The library's handshake.
#include "distributions/internal.h"

namespace {
int g_interfaceOpen = 0;
}  // namespace

int OpenBrcdistInterface(const GUID& id) {
  // Each call overwrites the flag, so a wrong id closes an interface that an earlier call opened.
  g_interfaceOpen = SameGuid(id, kBrcdistInterfaceId) ? 1 : 0;
  return g_interfaceOpen;
}

namespace brcdist {

bool InterfaceOpen() { return g_interfaceOpen != 0; }

}  // namespace brcdist
