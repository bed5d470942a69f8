// The log-density of every continuous family, written out independently of
// the library (no underflow in the far tails, where the family's own density
// is 0 in double precision). Parameters in the catalogue's order; the ends of
// the support as the families answer them: minus infinity outside the
// support and at an end where the density vanishes, plus infinity at an end
// where it grows without bound.
#pragma once

#include <array>

double LogDensity(int family, const std::array<double, 4>& params, double x);
