// Density, distribution function, upper tail, quantiles and moments of the
// three families against scipy.stats (invgamma, betaprime and fisk with
// loc and scale; make_references.py writes the tables and the parameter mapping).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

struct Table {
  int index;
  const char* file;
  int parameters;
};

const Table kTables[] = {
    {kDistPearson5, "pearson5_functions.txt", 3},
    {kDistPearson6, "pearson6_functions.txt", 4},
    {kDistLoglogistic, "loglogistic_functions.txt", 3},
};

// Relative closeness with a floor for values near 0.
void ExpectClose(double got, double want, double rel, const std::string& what) {
  // For want = 0.5 and rel = 2e-7 the tolerance is 1e-7; for want = 0 it is 1e-300, so practically
  // only an exact 0 passes.
  const double tol = rel * std::fabs(want) + 1e-300;
  EXPECT_NEAR(got, want, tol) << what;
}

class FunctionTable : public ::testing::TestWithParam<Table> {
 protected:
  DistPtr Make(const std::vector<double>& row) {
    // Columns 1 to 4 are read for every family, so rows of the three-parameter families need a
    // fourth column too.
    return NewDist(GetParam().index, row[1], row[2], row[3], row[4]);
  }
  static std::string Where(const std::vector<double>& row, double arg) {
    std::string s = "(";
    for (int k = 1; k <= 4; ++k) s += std::to_string(row[k]) + (k < 4 ? ", " : ") at ");
    return s + std::to_string(arg);
  }
};

TEST_P(FunctionTable, DensityAndTailsMatchScipy) {
  int rows = 0;
  for (const auto& row : ReadRows(GetParam().file)) {
    // Column 0 tells the row's kind, 0 for functions, 1 for quantiles and 2 for moments, so the
    // three tests share one table per family.
    if (row[0] != 0.0) continue;
    ++rows;
    DistPtr d = Make(row);
    const double x = row[5];
    const std::string at = Where(row, x);
    ExpectClose(d->PointToProb(x, kFunctionDensity), row[6], 2e-7, "density " + at);
    ExpectClose(d->PointToProb(x, kFunctionCumulative), row[7], 3e-7, "cdf " + at);
    // The tail has its own reference because 1 - cdf loses digits: at a tail of 1e-12, rounding
    // near 1e-16 is already a relative 1e-4, far beyond 3e-7.
    ExpectClose(d->PointToProb(x, kFunctionUpperTail), row[8], 3e-7, "upper tail " + at);
    EXPECT_EQ(d->CalcError(), 0) << at;
  }
  // Without this count a table holding no rows of this kind would pass unchecked.
  EXPECT_GT(rows, 30);
}

TEST_P(FunctionTable, QuantilesMatchScipy) {
  int rows = 0;
  for (const auto& row : ReadRows(GetParam().file)) {
    if (row[0] != 1.0) continue;
    ++rows;
    DistPtr d = Make(row);
    const double p = row[5];
    const std::string at = Where(row, p);
    // Quantiles are compared as distances from the minimum, which is where
    // their relative accuracy lives.
    const double m = row[1];
    // With a minimum of 1000 and a quantile of 1000.001, a tolerance relative to the quantile
    // itself would be 3e-4, almost a third of the distance.
    ExpectClose(d->ProbToPoint(p, kFunctionCumulative) - m, row[6] - m, 3e-7, "ppf " + at);
    ExpectClose(d->ProbToPoint(p, kFunctionUpperTail) - m, row[7] - m, 3e-7, "isf " + at);
    EXPECT_EQ(d->CalcError(), 0) << at;
  }
  EXPECT_GT(rows, 30);
}

TEST_P(FunctionTable, MomentsMatchScipy) {
  int rows = 0;
  for (const auto& row : ReadRows(GetParam().file)) {
    if (row[0] != 2.0) continue;
    ++rows;
    DistPtr d = Make(row);
    // The number of leading moments that exist for this row; reference columns from 6 on are read
    // only below it.
    const int count = static_cast<int>(row[5]);
    double m[4] = {0, 0, 0, 0};
    EXPECT_EQ(d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
    for (int k = 0; k < 4; ++k) {
      const std::string what = "moment " + std::to_string(k + 1) + " " + Where(row, 0);
      if (k < count) {
        ExpectClose(m[k], row[6 + k], 1e-7, what);
      } else {
        // DBL_MIN marks a moment that does not exist. As m starts at 0, a moment left unwritten
        // fails here too.
        EXPECT_EQ(m[k], DBL_MIN) << what;
      }
    }
  }
  EXPECT_GE(rows, 5);
}

INSTANTIATE_TEST_SUITE_P(Families, FunctionTable, ::testing::ValuesIn(kTables),
                         [](const auto& info) {
                           // Test names may not contain the file name's dot. Eight characters give
                           // "pearson5" or "pearson6", while "loglogis" is spelled out.
                           return std::string(info.param.file).substr(0, 8) == "loglogis"
                                      ? std::string("loglogistic")
                                      : std::string(info.param.file).substr(0, 8);
                         });

}  // namespace
