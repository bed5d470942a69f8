// Inside brcmath: the handshake flag that every export tests first, and the
// two modes of the exported root-search context functions.
#pragma once

namespace brcmath {
bool InterfaceOpen();

// An exported context function's call: in set mode it keeps the equation it
// was given in its own slot and answers 0; in evaluate mode it answers that
// slot's equation at x. The slots belong to the exported context functions
// alone: every quantile of the library solves an equation of its own call.
template <class Equation>
double ContextCall(Equation& slot, bool set, const Equation& given, double x) {
  if (!InterfaceOpen()) return 0.0;
  if (set) {
    slot = given;
    return 0.0;
  }
  return slot(x);
}
}  // namespace brcmath
