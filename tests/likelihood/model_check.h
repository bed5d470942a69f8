// Checks of the likelihood models of the fitting frame (fit_models.h),
// shared by the families' model tests: the model's value against the
// family's own density and against committed scipy tables, its gradient
// and Hessian against central differences of its value, and its limit rows
// against the limit laws fitted by their own families.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "distributions/continuous/fit_models.h"

// One line of a model table (data/<family>_model.txt, made by
// data/make_<family>_model.py): the parameters, the values and scipy's sum
// of their log-densities.
struct ModelCase {
  std::string label;
  std::array<double, 4> p{};
  double loglik = 0.0;
  std::vector<double> x;
};
std::vector<ModelCase> ReadModelCases(const std::string& file);

// Expects the model's value at each case of the table `file` to be scipy's
// sum (to 1e-13 of |sum| + n) and, but at the far values (labels from
// "far" on), where the family's own density leaves the doubles, that of
// the family's own density (to 1e-12).
void ExpectTableValues(int family, const std::string& file);

// Expects the model to give no value over {1, 2, 3.5} at any of `outside`
// (parameters outside the support or the family).
void ExpectNoValueAt(int family, const std::vector<std::array<double, 4>>& outside);

// The values x times `by`.
std::vector<double> Scaled(const std::vector<double>& x, double by);

// The model of `family` at p over x; false where it gives no value.
bool ModelAt(int family, const std::vector<double>& x, const std::array<double, 4>& p,
             likelihood::Local& at);

// The sum of the logarithms of the family's own density (PointToProb) at p
// over x.
double OwnLogLikelihood(int family, const std::array<double, 4>& p, const std::vector<double>& x);

// Expects the model's gradient and Hessian in the first `count` parameters
// at p to match central differences of its value. Each step is the one
// that moves the value by about 1e-6 S along that parameter (from the
// model's own curvature; S the larger of n and 1e-4 |value|, so that the
// move is some 10^6 times the value's rounding), at most a thousandth of
// the parameter for the others than the first and a hundredth of the gap
// to the smallest value for the first where it is the lower end
// (`lowerEnd`), and made exact in the doubles. Errors are judged on the
// natural scale of each entry, sqrt(S |H_kk|) for the gradient and
// sqrt(|H_jj H_kk|) for the Hessian: the differences' truncation is of
// order 1e-6 of it, their rounding 1e-10 (1e-6 for a value of 10^30 over
// a few values). Every entry must be a finite double.
void ExpectDerivativesMatch(int family, const std::vector<double>& x, const std::array<double, 4>& p,
                            int count, bool lowerEnd, const std::string& where);

// A place to check a model's derivatives at: the values and the
// parameters, and what to call it.
struct DerivativePoint {
  std::string where;
  std::vector<double> x;
  std::array<double, 4> p{};
};

// The cases of the table `file` (ReadModelCases) as points ("table
// <label>"), each followed by itself with the shape and the scale (the
// second and third parameters) times `offShape` and `offScale` ("off
// <label>": away from the law the values were drawn from); none of the
// cases labelled in `skip`.
std::vector<DerivativePoint> TablePoints(const std::string& file, double offShape, double offScale,
                                         const std::vector<std::string>& skip = {});

// ExpectDerivativesMatch in the first three parameters, the first the
// lower end, at each point.
void ExpectDerivativesMatchAt(int family, const std::vector<DerivativePoint>& points);

// ExpectDerivativesMatch (as ExpectDerivativesMatchAt) at the members of the
// limit row `row` beside its law, fitted to the sample `lawSample` by its
// own family, at t = 1e-2 and 1e-4.
void ExpectDerivativesBesideLaw(int family, const fitframe::LimitRow& row, const std::string& lawSample);

// The derivative checks (ExpectDerivativesMatch) of a family with a lower
// end, a shape and a scale.
struct DerivativeCases {
  int family;
  // At each case of its table but those labelled in `skip`, and there with
  // the shape and the scale times `offShape` and `offScale` (away from the
  // law the values were drawn from).
  std::string table;
  std::vector<std::string> skip;
  double offShape, offScale;
  // On the committed sample `sample`: the end 1e-9 below its smallest value
  // at shape 0.6, the end 0.5 below it at shapes 0.01 and 300 (scales 2 and
  // `wideScale`), the values and the scale times 1e150 and 1e-150 (shape
  // `shape`).
  std::string sample;
  double wideScale, shape;
  // Beside the law of the limit row `row`, fitted to `lawSample` by its
  // own family, at t = 1e-2 and 1e-4.
  fitframe::LimitRow row;
  std::string lawSample;
};
void ExpectDerivativesAcross(const DerivativeCases& cases);

// The limit row `name` of the family's model.
const fitframe::LimitRow* LimitRowOf(int family, const std::string& name);

// The parameters of `law` fitted to x by its own family's likelihood fit.
std::array<double, 4> LawFit(int law, const std::vector<double>& x);


// Expects the members of the limit row `row` next to its law (location
// q0, scale q1: the law of (x - q0) / q1 = u), fitted to x by its own
// family, to tend to it as t falls from 0.1 to 1e-8: their log-likelihood
// within the bound below of the law's (summed from the law's own density),
// and its distance falling as t does (some ten times less from t = 1e-3 to
// 1e-4), at t = 1e-8 within what the certification counts as equally
// likely (EquallyLikely). With tau = 1 / shape the member's log-density differs from the
// law's by -L + g(w) - g(u), L = ln(1 + tau u) and w = L / tau: for
// tau |u| up to 1/2, |L| <= 2 tau |u| and |w - u| <= tau u^2, so by at most
// 2 tau |u| + slope(u) tau u^2 with slope(u) a bound of |g'| between w and
// u. To it come the roundings of the member's parameters (its end and
// scale of order q1 shape: a shift of w of a few eps shape, eps |q0| / q1
// and eps |u|, times slope(u)) and of the sums. Values t with tau |u| above
// 1/2 are left out (there the member may not hold every value).
void ExpectTendsToLaw(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                      double (*slope)(double u));

// Expects each value's log-density under the members of the limit row
// `row` next to its law fitted to x, at shapes 1e7 and 1e8 (end and scale
// as many spreads from the values), to be `reference`'s (the family's
// log-density in long double at the member's parameters as doubles) to
// 1e-10 absolute: the long double's own rounding of x - m is some
// eps_ld shape = 1e-11 there, where a model that rounds x - m or
// (x - m) / scale in double loses 1e-8.
void ExpectMemberKeepsItsDigits(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                                long double (*reference)(const std::array<double, 4>& p, double x));

// Expects the members of the special-case row `row` to be its law fitted
// to x by its own family, at every t: the member's log-likelihood that of
// the law's own density to 1e-12 of it.
void ExpectSpecialCase(int family, const fitframe::LimitRow& row, const std::vector<double>& x);

// Expects the likelihood of shape `shape` and scale `scale` to rise without
// bound as the lower end nears the smallest value where `pole` (by more
// than 1 each time the gap shrinks a hundredfold, from 1e-6 to 1e-10 of
// the scale: |shape - 1| ln 100 from the smallest value's term, the end's
// move too small to change the others by much), and to fall there as
// much otherwise.
void ExpectPoleAtLowerEnd(int family, const std::vector<double>& x, double shape, double scale, bool pole);

// Expects the model to have no pole at either end, and its likelihood at
// each of `shapes` (scale `scale`) to fall as the lower end nears the
// smallest value (ExpectPoleAtLowerEnd).
void ExpectNoPoleAtLowerEnd(int family, const std::vector<double>& x, const std::vector<double>& shapes,
                            double scale);
