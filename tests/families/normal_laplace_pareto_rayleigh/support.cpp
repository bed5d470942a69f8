#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "distributions/distribution.h"
#include "errorlog/brclog.h"
#include "numerics/brcmath.h"

namespace {

std::string g_logFolder;

// Opens the handshakes and points the error log at a fresh temporary folder
// for the whole program.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-normal_laplace_pareto_rayleigh-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    g_logFolder = made;
    SetErrorLogFolder(g_logFolder.c_str());
    ASSERT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
    ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
    ASSERT_EQ(OpenBrcrannumInterface(kBrcrannumInterfaceId), 1);
    ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
    ASSERT_EQ(OpenTallydocInterface(kTallydocInterfaceId), 1);
  }
  void TearDown() override {
    SetErrorLogFolder(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(g_logFolder, ec);
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

DocPtr NewDoc(const std::vector<double>& values) {
  DocPtr doc(CreateTallyDoc());
  if (doc) {
    for (double v : values) doc->Add(v);
  }
  return doc;
}

DistPtr NewDist(int index, double p1, double p2) {
  DistPtr d(CreateDistribution(index));
  if (d) {
    d->P1(p1);
    d->P2(p2);
  }
  return d;
}

std::vector<std::string> LogMessages() {
  std::vector<std::string> messages;
  std::ifstream in(g_logFolder + "/brclog.txt", std::ios::binary);
  std::string line;
  // "MM/DD/YYYY   hh:mm:ss   " precedes each message.
  constexpr std::size_t kStampLength = 24;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    messages.push_back(line.size() >= kStampLength ? line.substr(kStampLength) : line);
  }
  return messages;
}

std::vector<DataRow> ReadTable(const std::string& file) {
  std::vector<DataRow> rows;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + file);
  EXPECT_TRUE(in.good()) << "missing reference table " << file;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    DataRow row;
    if (!(fields >> row.name)) continue;
    std::string field;
    while (fields >> field) row.values.push_back(std::stod(field));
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

double KolmogorovPValue(double d, int n) {
  const double rn = std::sqrt(static_cast<double>(n));
  const double lambda = (rn + 0.12 + 0.11 / rn) * d;
  const double a2 = -2.0 * lambda * lambda;
  double sum = 0.0;
  double sign = 2.0;
  double previous = 0.0;
  for (int j = 1; j <= 100; ++j) {
    const double term = sign * std::exp(a2 * j * j);
    sum += term;
    if (std::fabs(term) <= 1e-3 * previous || std::fabs(term) <= 1e-8 * sum) return sum;
    sign = -sign;
    previous = std::fabs(term);
  }
  return 1.0;  // the series does not converge for tiny lambda: a perfect fit
}

double KsStatistic(std::vector<double> sample, Distribution& dist) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double d = 0.0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const double f = dist.PointToProb(sample[i], kFunctionCumulative);
    d = std::max({d, f - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - f});
  }
  return d;
}
