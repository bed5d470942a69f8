// Checks shared by the tests of the two-parameter likelihood models (a
// location or lower end and a scale: Cauchy, Laplace, Rayleigh, the extreme
// value laws), on top of model_check.h: the derivatives across a table's
// cases and extreme parameters, the family's own fit as the model's top,
// and a model with no limit row and no pole.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model_check.h"

// The derivative checks (ExpectDerivativesMatch, first two parameters) at
// each case of the table `table` but those labelled in `skip`, and beside
// it: the first parameter moved
// by `shift` of the scale (for a lower end, down by half its gap to the
// smallest value instead) and the scale times 1.6 and 0.4; then on the
// committed sample `sample` times 1e150 and 1e-150 (the member `p` scaled
// with it).
struct TwoParameterCases {
  int family;
  std::string table;
  std::vector<std::string> skip;
  bool lowerEnd;
  double shift;
  std::string sample;
  std::array<double, 4> p;
};
void ExpectDerivativesOnTwo(const TwoParameterCases& cases);

// Expects the family's own likelihood fit to x to be a top of the model:
// its gradient below 1e-5 in the natural units 1 / sqrt(|H_kk|) of each
// parameter (a move that changes the log-likelihood by about 1; the fits
// end within some 1e-8 of a parameter's spread) and, where `curved`, the
// Hessian negative definite. Without `curved` only the scale's curvature
// is asked to be negative (the first parameter has none to judge by).
void ExpectOwnFitIsTop(int family, const std::vector<double>& x, bool curved);

// Expects the family's model to list no limit row and no pole, with both
// of its parameters free and the others held.
void ExpectNoLimitsNorPoles(int family);
