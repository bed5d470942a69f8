#include "calc_support.h"

#include <iterator>

#include "shared/floattexts.h"

namespace {

// The error log only: the calculation tests use no other library.
const auto* const g_environment =
    AddLibraryEnvironment("calc", {{&OpenBrclogInterface, &kBrclogInterfaceId}});

}  // namespace

HINSTANCE FaultTextModule() {
  static const StringTable table{kFloatErrorStrings, std::size(kFloatErrorStrings)};
  return &table;
}
