/*
 * Reads reference text files for tests and splits them into rows of numbers, named rows or text
 * fields. The three row readers fetch the whole file through ReadTextAt, drop empty lines and
 * lines starting with '#', and split the rest; the two numeric ones pass each word to ScanNumber.
 * A file that cannot be opened marks the running test as failed and yields no rows.
 */
#include "tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/numscan.h"

bool ScanNumber(const std::string& text, double* value) {
  const char* end = nullptr;
  if (!ScanReal(text.c_str(), value, &end)) return false;
  // Only blanks may follow the number: "2.5 " passes, "2.5x" does not, though *value may already
  // be set by then.
  for (const char* p = end; *p != '\0'; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  }
  return true;
}

std::string ReadTextAt(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::vector<double>> ReadRowsAt(const std::string& path) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(ReadTextAt(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    std::vector<double> row;
    bool numbers = true;
    // One word that is no number drops the whole line: "1 2 x" adds no row.
    while (numbers && words >> word) {
      double v = 0.0;
      numbers = ScanNumber(word, &v);
      row.push_back(v);
    }
    if (numbers && !row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<DataRow> ReadNamedRowsAt(const std::string& path) {
  std::vector<DataRow> rows;
  std::istringstream in(ReadTextAt(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    DataRow row;
    // A line of blanks alone has no name and gives no row.
    if (!(fields >> row.name)) continue;
    std::string field;
    while (fields >> field) {
      double v = 0.0;
      EXPECT_TRUE(ScanNumber(field, &v)) << "not a number: " << field << " in " << path;
      row.values.push_back(v);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::vector<std::string>> ReadFieldsAt(const std::string& path, char separator) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ReadTextAt(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<std::string> row;
    std::string field;
    // The separator branch keeps empty fields between separators but adds none after a trailing
    // one: "a,,b," gives a, an empty field and b.
    if (separator == '\0') {
      while (fields >> field) row.push_back(field);
    } else {
      while (std::getline(fields, field, separator)) row.push_back(field);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<double> RowValues(const std::vector<DataRow>& rows, const std::string& name) {
  std::vector<double> values;
  for (const DataRow& row : rows) {
    if (row.name == name) values.insert(values.end(), row.values.begin(), row.values.end());
  }
  return values;
}
