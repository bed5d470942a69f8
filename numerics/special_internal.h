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
// Both tails of the incomplete gamma function, P(a, x) and Q(a, x), each
// computed where it is the smaller so that it keeps its relative accuracy
// (either pointer may be null). NaN for a <= 0 or a NaN; 0 and 1 for x <= 0.
void GammaTails(double a, double x, double* p, double* q);
// Both tails of the incomplete beta function, I_x(a, b) and 1 - I_x(a, b),
// for a, b > 0 and 0 < x < 1 with y = 1 - x given apart (it may carry more
// digits); the tail on the side of x away from the mean is computed
// directly, the other as its complement.
void BetaTails(double a, double b, double x, double y, double* lower, double* upper);
// ln of the gamma density x^(a-1) e^-x / Gamma(a) at x > 0, formed without
// the cancellation of its large terms at large shapes.
double LogGammaDensity(double a, double x);
// ln of the beta density x^(a-1) y^(b-1) / B(a, b) at 0 < x < 1, y = 1 - x
// given apart, formed without the cancellation of its large terms.
double LogBetaDensity(double a, double b, double x, double y);
}  // namespace brcmath::detail
