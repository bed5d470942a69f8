// The functions of large shapes that the likelihood models of the beta
// laws (beta_model.cpp, pearson6_model.cpp) share: differences of the
// log-gamma, digamma and trigamma functions taken from their asymptotic
// series where the shape is large, so that a difference of 10^-16 between
// functions of 10^16 keeps its digits instead of cancelling.
#pragma once

namespace fitframe::shapes {

// ln(1 + u) - u, its digits kept for small u.
double LogOnePlusMinus(double u);

// ln Gamma(a), psi(a) and psi'(a) for a positive, to some 15 digits: the
// series from 12 on, carried below by the recurrences.
double LogGamma(double a);
double Digamma(double a);
double Trigamma(double a);

// ln B(p, q), its digits kept where one shape is large: taken as
// ln Gamma(s) - s ln l - D, s the smaller shape, l the larger and D =
// ln Gamma(l + s) - ln Gamma(l) - s ln l from Stirling's series.
double LogBeta(double p, double q);

// psi(a + s) - psi(a), a and s positive.
double DigammaGap(double a, double s);

// psi'(a + s) - psi'(a), a and s positive.
double TrigammaGap(double a, double s);

// psi(a) - ln a, a positive, its digits kept where a is large.
double DigammaLessLog(double a);

// (p - 1) ln(p / (p + q)) + (q - 1) ln(q / (p + q)) - ln B(p, q): the beta
// law's normalisation with its mean's terms taken out, of some ln(p + q)
// where ln B(p, q) is of p + q, its digits kept where both shapes are
// large (Stirling's series: each of their terms cancels but for that).
double CentredLogBeta(double p, double q);

}  // namespace fitframe::shapes
