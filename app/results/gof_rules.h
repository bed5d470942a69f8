// The display-free rules of the goodness-of-fit report: the verdict of a
// test and the summary cell of one test of one distribution.
#pragma once

#include <string>

class Distribution;

enum class GofTest { kChiSquared, kKolmogorovSmirnov, kAndersonDarling };

// A test rejects when its statistic exceeds its critical value; a statistic
// or critical value that is not a number rejects too.
bool GofRejects(double statistic, double critical);
// "REJECT" or "DO NOT REJECT" for one test of `d` (Kolmogorov-Smirnov
// compares with its critical value as stored, sign and all).
std::string GofVerdict(const Distribution& d, GofTest test);
// Whether the test of `d` failed (its error value is not 0).
bool GofTestFailed(const Distribution& d, GofTest test);
// The summary cell of one test: "no fit" when the fit failed or there is no
// entry at all; "not available" when the test failed; otherwise the
// statistic (chi-squared with its degrees of freedom, Kolmogorov-Smirnov
// "use p-value" when its critical value is negative).
std::string GofSummaryCell(const Distribution* d, GofTest test);
