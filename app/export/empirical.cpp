/*
 * Turns the fields' texts and the data into exported rows of value and probability.
 * BuildEmpiricalTable parses and checks the fields and settles the class count, then runs Build,
 * which counts the points per class and writes both columns as text. Build relies on those checks:
 * a minimum below the maximum and 1 to 5000 classes. EmpiricalText joins the finished rows, and an
 * empty table gives an empty text.
 */
#include "app/export/empirical.h"

#include <cmath>

#include "distributions/brcdist.h"
#include "platform/numscan.h"
#include "platform/realtext.h"
#include "shared/calculate.h"

namespace {

// A real field: one number at its start (blanks before it allowed).
std::optional<double> RealField(const std::string& text) {
  double value = 0.0;
  if (!ScanReal(text.c_str(), &value, nullptr)) return std::nullopt;
  return value;
}

// An integer field: blanks, a sign and at least one digit.
std::optional<long long> IntegerField(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Further digits are dropped once the value reaches 1000000000, so a long entry cannot
    // overflow and still lies far above the largest class count.
    if (value < 1000000000LL) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

void Build(const std::vector<double>& data, double minimum, double maximum, long long classes,
           const EmpiricalFields& fields, EmpiricalTable& table) {
  const int n = static_cast<int>(classes);
  std::vector<double> values, frequencies(static_cast<std::size_t>(n), 0.0);
  int m = 0;
  if (!fields.discrete) {
    const double width = (maximum - minimum) / n;
    values.resize(static_cast<std::size_t>(n) + 1);
    values[0] = minimum;
    for (int i = 1; i < n; ++i) values[i] = values[i - 1] + width;
    // Set directly, since repeated adding of the width may miss the maximum by a rounding error.
    values[n] = maximum;
    for (double x : data) {
      if (!(x >= minimum && x <= maximum)) continue;
      const double place = std::floor((x - minimum) / width);
      // The maximum belongs to the last class: with 0 to 10 in 5 classes, 10 gives place 5 and
      // goes into class 4.
      const int k = place >= n ? n - 1 : (place < 0 ? 0 : static_cast<int>(place));
      frequencies[k] += 1.0;
      ++m;
    }
  } else {
    const double first = std::ceil(minimum);
    values.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) values[i] = first + i;
    for (double x : data) {
      if (!(x >= minimum && x <= maximum)) continue;
      const double place = std::floor(x - first);
      // A point between the minimum and its ceiling has no row and is not counted: from 0.5 the
      // first row is 1, so 0.7 gives place -1.
      if (place < 0 || place >= n) continue;
      frequencies[static_cast<int>(place)] += 1.0;
      ++m;
    }
  }
  table.points = m;
  if (m == 0) return;
  for (double& f : frequencies) f /= m;

  // Probabilities: continuous rows start with 0 at the minimum.
  std::vector<double> probabilities;
  // This makes n + 1 entries for the n + 1 edges; each later row holds the share of the class that
  // ends at its value.
  if (!fields.discrete) probabilities.push_back(0.0);
  double sum = 0.0;
  for (double f : frequencies) {
    sum += f;
    probabilities.push_back(fields.cumulative ? sum : f);
  }
  if (fields.cumulative) probabilities.back() = 1.0;

  const int digits = fields.precision;
  for (std::size_t i = 0; i < values.size(); ++i) {
    table.values.push_back(RealText(values[i], digits));
    table.probabilities.push_back(RealText(probabilities[i], digits));
  }
}

}  // namespace

EmpiricalTable BuildEmpiricalTable(const std::vector<double>& data, const EmpiricalFields& fields) {
  EmpiricalTable table;
  const std::optional<double> minimum = RealField(fields.minimum);
  const std::optional<double> maximum = RealField(fields.maximum);
  const std::optional<long long> intervals = IntegerField(fields.intervals);
  if (!minimum || !maximum || !intervals || !(*minimum < *maximum)) return table;
  // A range wider than the largest double has no classes.
  if (!std::isfinite(*maximum - *minimum)) return table;
  long long classes = *intervals;
  if (fields.discrete) {
    // Whole numbers from the minimum's ceiling to the maximum.
    const double span = std::floor(*maximum) - std::ceil(*minimum);
    // Compared as a double, before the cast, because the span may exceed any integer type. From
    // 0.5 to 3.7 it is 3 - 1 = 2, giving the classes 1, 2 and 3.
    if (!(span < kMostEmpiricalClasses)) return table;
    classes = static_cast<long long>(span) + 1;
  }
  if (classes < 1 || classes > kMostEmpiricalClasses) return table;
  const CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [&] {
    Build(data, *minimum, *maximum, classes, fields, table);
  });
  if (outcome != CalcOutcome::Ok) {
    // Rows may be half written when the calculation fails; only the point count is kept.
    const int points = table.points;
    table = EmpiricalTable{};
    table.points = points;
  }
  return table;
}

std::string EmpiricalText(const EmpiricalTable& table) {
  std::string text;
  for (std::size_t i = 0; i < table.Rows(); ++i) {
    text += table.values[i] + " " + table.probabilities[i] + "\r\n";
  }
  return text;
}
