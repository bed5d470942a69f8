#include "support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/numscan.h"

namespace {

const auto* const g_environment =
    AddLibraryEnvironment("binomial_hypergeometric_cauchy", CalculatingHandshakes());

}  // namespace

std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, ',')) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

double ToNumber(const std::string& field) {
  double v = 0.0;
  const char* end = nullptr;
  EXPECT_TRUE(ScanReal(field.c_str(), &v, &end)) << field;
  return v;
}

ScriptedRannum::ScriptedRannum(std::vector<double> script)
    : script_(std::move(script)), real_(CreateRannum(0)) {}

double ScriptedRannum::dRand(int stream) {
  const std::size_t i = static_cast<std::size_t>(used_++);
  if (i < script_.size()) return script_[i];
  return real_->dRand(stream);
}

unsigned long ScriptedRannum::lRand(int stream) { return real_->lRand(stream); }
