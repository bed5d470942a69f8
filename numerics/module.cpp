/*
 * Keeps the library closed until a caller presents the matching id.
 */
#include "numerics/brcmath.h"
#include "numerics/module.h"

namespace {
bool g_open = false;
}  // namespace

namespace brcmath {
bool InterfaceOpen() { return g_open; }
}  // namespace brcmath

int OpenBrcmathInterface(const GUID& id) {
  // A later mismatch closes the interface again.
  g_open = SameGuid(id, kBrcmathInterfaceId);
  return g_open ? 1 : 0;
}
