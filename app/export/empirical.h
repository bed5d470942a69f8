// Export Empirical without a display: the empirical distribution of the
// input data as rows of value and probability, continuous (n classes of
// equal width, n + 1 rows from the minimum to the maximum) or discrete (one
// row per whole number), as densities or cumulative probabilities.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What the dialog's fields ask for.
struct EmpiricalFields {
  std::string minimum, maximum, intervals;  // the fields' texts
  bool discrete = false;
  bool cumulative = false;
  int precision = 3;  // significant digits of the rows (ExportPrecision reads the field)
};

struct EmpiricalTable {
  std::vector<std::string> values, probabilities;  // one entry per row
  int points = 0;  // the data points inside the range
  std::size_t Rows() const { return values.size(); }
};

// The largest class count, continuous or discrete.
inline constexpr int kMostEmpiricalClasses = 5000;

// The table of `data` for the fields: empty when the minimum is not below
// the maximum, a field is empty or no number, the class count lies outside
// 1-5000, or no point lies in the range. `points` is set in the last case
// too. A fault of the arithmetic is logged and gives an empty table.
EmpiricalTable BuildEmpiricalTable(const std::vector<double>& data, const EmpiricalFields& fields);

// The exported text: row i is value i, a blank, probability i and CR LF.
std::string EmpiricalText(const EmpiricalTable& table);
