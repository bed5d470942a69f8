// Committed reference data of a test program (its folder's data/, named by
// ORV_TEST_DATA): whole texts, rows of numbers, rows led by a name, and rows
// of text fields.
// Numbers are read by ScanReal; lines starting with '#' are comments.
#pragma once

#include <string>
#include <vector>

// The path of `name` in the program's data folder.
#ifdef ORV_TEST_DATA
inline std::string DataFile(const std::string& name) {
  return std::string(ORV_TEST_DATA) + "/" + name;
}
#endif

// The whole text of a file (fails the test when it cannot be read).
std::string ReadTextAt(const std::string& path);

// The numbers of every line made of numbers only, one row a line; comment
// lines, empty lines and lines holding anything else are skipped.
std::vector<std::vector<double>> ReadRowsAt(const std::string& path);

// One row of a table whose lines start with a name: the name, then numbers.
struct DataRow {
  std::string name;
  std::vector<double> values;
};
// The rows of such a table (fails the test when the file is missing).
std::vector<DataRow> ReadNamedRowsAt(const std::string& path);
// The numbers of the rows named `name`, concatenated (a sample split over
// several lines).
std::vector<double> RowValues(const std::vector<DataRow>& rows, const std::string& name);

// The fields of every line that is neither empty nor a comment, one row a
// line: split at blanks, or, with a separator, at each separator (a field
// may then be empty). Fails the test when the file cannot be read.
std::vector<std::vector<std::string>> ReadFieldsAt(const std::string& path, char separator = '\0');

// A whole text as a number (ScanReal; false when anything but blanks
// follows the number).
bool ScanNumber(const std::string& text, double* value);

#ifdef ORV_TEST_DATA
inline std::string ReadText(const std::string& name) { return ReadTextAt(DataFile(name)); }
inline std::vector<std::vector<double>> ReadRows(const std::string& name) {
  return ReadRowsAt(DataFile(name));
}
// All the numbers of ReadRows, in order.
inline std::vector<double> ReadNumbers(const std::string& name) {
  std::vector<double> values;
  for (const auto& row : ReadRows(name)) values.insert(values.end(), row.begin(), row.end());
  return values;
}
inline std::vector<DataRow> ReadNamedRows(const std::string& name) {
  return ReadNamedRowsAt(DataFile(name));
}
inline std::vector<std::vector<std::string>> ReadFields(const std::string& name, char separator = '\0') {
  return ReadFieldsAt(DataFile(name), separator);
}
#endif
