// The environment of the hostile-input tests: every calculating library and
// the translators opened, and an error log of the program's own.
#include "tests/support/environment.h"
#include "translators/brcapp.h"

namespace {

std::vector<Handshake> HostileHandshakes() {
  std::vector<Handshake> handshakes = CalculatingHandshakes();
  handshakes.push_back({&OpenBrcappInterface, &kBrcappInterfaceId});
  return handshakes;
}

const auto* const g_environment = AddLibraryEnvironment("hostile", HostileHandshakes());

}  // namespace
