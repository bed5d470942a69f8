// Reads the committed reference tables of data/ (comma-separated numbers, one
// header line).
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/numscan.h"

namespace mathstat {

// The rows of data/<name> below its header; empty when the file is missing or
// a row does not hold `columns` numbers.
inline std::vector<std::vector<double>> ReadTable(const std::string& name, size_t columns) {
  std::vector<std::vector<double>> rows;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + name);
  std::string line;
  if (!std::getline(in, line)) return {};
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<double> row;
    const char* p = line.c_str();
    while (row.size() < columns) {
      double v = 0.0;
      const char* end = nullptr;
      if (!ScanReal(p, &v, &end)) return {};
      row.push_back(v);
      p = *end == ',' ? end + 1 : end;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace mathstat
