// Inside brcmath: the handshake flag that every export tests first.
#pragma once

namespace brcmath {
bool InterfaceOpen();
}  // namespace brcmath
