// Inside brcmath: the special functions without the handshake test, for the
// library's own calls in tight loops.
#pragma once

namespace brcmath::detail {
double GammaLn(double x);
double GammaSer(double a, double x);
double GammaQ(double a, double x);
double GammaP(double a, double x);
double BetaCf(double a, double b, double x);
double BetaI(double a, double b, double x);
}  // namespace brcmath::detail
