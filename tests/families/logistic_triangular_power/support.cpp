/*
 * Registers the test environment during static initialisation and reads the committed data sets
 * and likelihood references, failing the running test when a data set is empty or a name has no
 * entry.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const auto* const g_environment =
    AddLibraryEnvironment("logistic_triangular_power", CalculatingHandshakes());

}  // namespace

std::vector<double> DataSet(const std::string& name) {
  std::vector<double> values = ReadNumbers("values_" + name + ".txt");
  EXPECT_FALSE(values.empty()) << "no data set " << name;
  return values;
}

MleReference Reference(const std::string& name) {
  std::istringstream in(ReadText("mle_refs.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    MleReference r;
    std::string token;
    fields >> r.name >> r.family >> token;
    // The first line with the name wins; its remaining tokens are parameters up to one that is no
    // number.
    if (r.name != name) continue;
    EXPECT_TRUE(ScanNumber(token, &r.logLikelihood)) << line;
    double p = 0.0;
    while (fields >> token && ScanNumber(token, &p)) r.parameters.push_back(p);
    return r;
  }
  ADD_FAILURE() << "no reference " << name;
  return {};
}
