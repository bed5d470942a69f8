#include "support.h"

#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

const auto* const g_environment = AddLibraryEnvironment("every_family", CalculatingHandshakes());

constexpr double kInf = std::numeric_limits<double>::infinity();

// The value of g(x) f(x), 0 where the density is 0 (g may overflow there)
// and at a pole at an end of the support (the marker DBL_MAX; a single
// point adds nothing to the integral).
double Weighted(Distribution& d, const std::function<double(double)>& g, double x) {
  const double f = d.PointToProb(x, kFunctionDensity);
  return f == 0.0 || f == DBL_MAX ? 0.0 : g(x) * f;
}

}  // namespace

Support DiscreteSupport(Distribution& d) {
  const double middle = d.ProbToPoint(0.5, kFunctionCumulative);
  Support s{middle, middle};
  for (int steps = 0; steps < 10000000 && d.PointToProb(s.lo - 1, kFunctionDensity) > 0.0; ++steps) {
    s.lo -= 1;
  }
  for (int steps = 0; steps < 10000000 && d.PointToProb(s.hi, kFunctionUpperTail) > 1e-17; ++steps) {
    s.hi += 1;
  }
  return s;
}

const std::vector<double>& QuadratureCuts() {
  static const std::vector<double> cuts = {1e-9,     1e-7, 1e-5, 1e-3, 0.01, 0.1,  0.25,
                                           0.5,      0.75, 0.9,  0.99, 1 - 1e-3, 1 - 1e-5,
                                           1 - 1e-7, 1 - 1e-9};
  return cuts;
}

Integral Integrate(const std::function<double(double)>& f, double a, double b) {
  if (!(b > a)) return {0.0, 0.0};
  double error = 0.0;
  const double value =
      boost::math::quadrature::gauss_kronrod<double, 61>::integrate(f, a, b, 10, 1e-10, &error);
  if (error <= 1e-6 * std::fabs(value) + 1e-15) return {value, error};
  // Next to a pole of the density, or where it changes by orders of
  // magnitude inside the piece, the Gauss-Kronrod estimate runs to hundreds
  // and would let any error of the density pass: the tanh-sinh rule, made
  // for such ends, is taken where its estimate is the smaller. The ends
  // themselves are points of no mass.
  try {
    double sinhError = 0.0;
    const double sinhValue = boost::math::quadrature::tanh_sinh<double>().integrate(
        [&](double x) { return x > a && x < b ? f(x) : 0.0; }, a, b, 1e-10, &sinhError);
    if (std::isfinite(sinhValue) && sinhError < error) return {sinhValue, sinhError};
  } catch (const std::exception&) {
    // The tanh-sinh rule found no finite value: the first estimate stands.
  }
  return {value, error};
}

Expectation Expect(Distribution& d, const std::function<double(double)>& g) {
  if (d.Type() == kDistDiscrete) {
    const Support s = DiscreteSupport(d);
    double sum = 0.0, size = 0.0;
    for (double k = s.lo; k <= s.hi; ++k) {
      const double term = Weighted(d, g, k);
      sum += term;
      size += std::fabs(term);
    }
    // Rounding of the sum, and what the upper tail beyond s.hi could add for
    // an integrand growing no faster than x^2.
    return {sum, 1e-14 * size + 1e-17 * (1.0 + g(s.hi + 1))};
  }
  auto f = [&](double x) { return Weighted(d, g, x); };
  const std::vector<double>& ps = QuadratureCuts();
  Integral total{0.0, 0.0};
  auto add = [&](Integral part) {
    total.value += part.value;
    total.error += part.error;
  };
  for (std::size_t i = 0; i + 1 < ps.size(); ++i) {
    add(Integrate(f, d.ProbToPoint(ps[i], kFunctionCumulative),
                  d.ProbToPoint(ps[i + 1], kFunctionCumulative)));
  }
  const double a = d.ProbToPoint(ps[0], kFunctionCumulative);
  const double b = d.ProbToPoint(ps.back(), kFunctionCumulative);
  const double lower = d.ProbToPoint(0.0, kFunctionCumulative);
  const double upper = d.ProbToPoint(1.0, kFunctionCumulative);
  boost::math::quadrature::exp_sinh<double> tails;
  if (lower > -DBL_MAX) {
    add(Integrate(f, lower, a));
  } else {
    double error = 0.0;
    add({tails.integrate(f, -kInf, a, 1e-10, &error), error});
  }
  if (upper < DBL_MAX) {
    add(Integrate(f, b, upper));
  } else {
    double error = 0.0;
    add({tails.integrate(f, b, kInf, 1e-10, &error), error});
  }
  return total;
}
