// The Kolmogorov-Smirnov test of variates: the largest distance between a
// sample's empirical distribution function and a distribution function, and
// its p-value from Kolmogorov's limit law.
#pragma once

#include <functional>
#include <vector>

#include "distributions/brcdist.h"

// The distance for a continuous law.
double KsDistance(std::vector<double> sample, const std::function<double(double)>& cdf);
// The distance for a law on the whole numbers: the two step functions are
// compared at and just below every value the sample holds, which takes the
// largest distance over all whole numbers. A value that is not whole fails
// the test and gives 1.
double KsDistanceDiscrete(std::vector<double> sample, const std::function<double(double)>& cdf);
// The distance against the member's distribution function, discrete or
// continuous by the member's type.
double KsDistance(std::vector<double> sample, Distribution& d);

// The asymptotic Kolmogorov p-value of distance `distance` for n values,
// with Stephens' finite-sample correction of sqrt(n) D; 1 where the series
// does not converge (a distance far below the sampling noise).
double KolmogorovPValue(double distance, std::size_t n);

// The p-value of `sample` against `cdf` (the discrete distance when
// `discrete`), or against the member's distribution function.
double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf,
                bool discrete = false);
double KsPValue(std::vector<double> sample, Distribution& d);
