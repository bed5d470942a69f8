// The library's handshake, the abstract generator and the factory.
#include <new>

#include "random/combined.h"
#include "random/rannum.h"

namespace {
bool g_open = false;
}  // namespace

int OpenBrcrannumInterface(const GUID& id) {
  // Each call overwrites the answer, so a wrong identifier after a right one closes the gate
  // again.
  g_open = SameGuid(id, kBrcrannumInterfaceId);
  return g_open ? 1 : 0;
}

rannum::~rannum() = default;

rannum* CreateRannum(int kind) {
  if (!g_open) return nullptr;
  switch (kind) {
    case 0:
      return new (std::nothrow) PMMLCGrannum();
    case 7:
      return new (std::nothrow) CombinedMLCGrannum();
    default:
      return nullptr;
  }
}

void DestroyRannum(rannum* generator) {
  if (!g_open || generator == nullptr) return;
  // The virtual destructor lets a base pointer delete either kind of generator completely.
  delete generator;
}
