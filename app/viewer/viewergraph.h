// The distribution viewer's graph without a display: its one series (a
// filled density of 100 points for a continuous distribution, a line with
// one point per integer for a discrete one) and the axis ranges and title of
// the graph's settings, built from the distribution shown.
#pragma once

#include <vector>

class Distribution;
class datagraph;
struct wingraph;

// The series' x and y values; the series points into them.
struct ViewerSeries {
  std::vector<double> x;
  std::vector<double> y;
};

inline constexpr int kViewerContinuousPoints = 100;
// The most points of a discrete series over a user range.
inline constexpr int kViewerMostDiscretePoints = 5000;

// The number of points of a discrete series over from..to: one per integer,
// counted in double and held to 1..5000; 0 (nothing drawn) for a reversed
// or non-finite range.
int ViewerDiscretePointCount(double from, double to);

// Builds the series and the ranges: x over the rounded scale of the
// distribution's display limits under default x scaling (0..1 when the scale
// rejects them), else exactly over the user's x scale; y from 0 to the
// largest value under default y scaling (an infinite density left out),
// else the user's y scale; the title is the distribution's full name with 3
// significant digits. When the distribution cannot give the points the
// series is left without arrays and the y maximum stays. Runs under the
// caller's floating-point guard: a fault passes to it.
void BuildViewerGraph(Distribution& distribution, wingraph& settings, datagraph& series,
                      ViewerSeries& arrays, double& maxDensity);
