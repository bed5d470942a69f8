// Helpers of the gamma-family and beta tests: the test support library (the
// program's environment, documents, distribution objects, status recording
// and the Kolmogorov-Smirnov test), the committed reference samples and
// tables, and the sample moments the fits start from.
#pragma once

#include <string>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/recorders.h"
#include "tests/support/tables.h"

// The committed sample data/<name>.txt, one value per line.
std::vector<double> ReadSample(const std::string& name);
// A field of a committed table (ReadFields) as a number.
double Number(const std::string& text);

// The sample mean and the moment skewness S3 / (n s^3) with s from divisor
// n - 1 (the statistics document's definitions), computed here.
double Mean(const std::vector<double>& x);
double Skewness(const std::vector<double>& x);
// The sample standard deviation (divisor n - 1) and the smallest value.
double StandardDeviation(const std::vector<double>& x);
double Minimum(const std::vector<double>& x);
