// The shape every distribution function and quantile must have, checked on
// grids for one parameter set: values of kinds 1 and 2 inside [0, 1] and
// adding up to 1, the distribution function rising and the upper tail
// falling in x (up to the last digits of the values where two grid points
// lie closer than the values resolve), quantiles rising in p for kind 1 and falling for kind 2, no
// NaN, and every failed call marked with the floating-point or math error
// (35 or 36). Shared by the family test programs.
#pragma once

#include <string>
#include <vector>

#include "distributions/brcdist.h"

// The probabilities of the quantile grid: from 1e-300 through the centre to
// 1 - 1.1e-16.
const std::vector<double>& ShapeProbabilities();

// Points of the x grid for families on the positive half line: around 0
// and 1 (5e-12 beyond each), and out to 1e300.
const std::vector<double>& PositiveShapePoints();

// Checks the shape of `d`'s functions with GoogleTest expectations; `label`
// names the parameter set in the messages. The x grid is `points` together
// with the quantiles of the probability grid that the object answers.
void ExpectProbabilityShape(Distribution* d, const std::vector<double>& points,
                            const std::string& label);

// "Name(p1, p2, ...)" with every parameter to 17 digits, for messages.
std::string ParameterLabel(const char* name, const std::vector<double>& params);

// The extreme values a parameter is tried with: 0, -1, the smallest double,
// the largest double, 2^31 and 1e15.
const std::vector<double>& ExtremeParameterValues();
