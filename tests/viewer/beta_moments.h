// The moments of the Beta distribution on [a, b] with shapes p and q in
// closed form, the reference the viewer's tests check its moments against.
#pragma once

#include <array>
#include <cmath>

namespace viewertest {

// Mean, standard deviation, skewness and excess kurtosis of Beta(a, b, p, q).
inline std::array<double, 4> BetaMoments(double a, double b, double p, double q) {
  const double s = p + q;
  const double mean = a + (b - a) * p / s;
  const double sd = (b - a) * std::sqrt(p * q / (s * s * (s + 1.0)));
  const double skewness = 2.0 * (q - p) * std::sqrt(s + 1.0) / ((s + 2.0) * std::sqrt(p * q));
  const double kurtosis = 6.0 * ((p - q) * (p - q) * (s + 1.0) - p * q * (s + 2.0)) / (p * q * (s + 2.0) * (s + 3.0));
  return {mean, sd, skewness, kurtosis};
}

}  // namespace viewertest
