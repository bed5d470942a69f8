#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "platform/numscan.h"
#include "random/rannum.h"

namespace {

std::string g_logFolder;

// Opens the handshakes and points the error log at a fresh temporary folder
// for the whole program.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-gamma_beta-XXXXXX";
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

DistPtr NewDist(int index, const std::vector<double>& params) {
  DistPtr d(CreateDistribution(index));
  if (d) {
    for (std::size_t k = 0; k < params.size(); ++k) {
      switch (k) {
        case 0: d->P1(params[k]); break;
        case 1: d->P2(params[k]); break;
        case 2: d->P3(params[k]); break;
        case 3: d->P4(params[k]); break;
        default: break;
      }
    }
  }
  return d;
}

double Number(const std::string& text) {
  double v = 0.0;
  const char* end = nullptr;
  EXPECT_TRUE(ScanReal(text.c_str(), &v, &end)) << text;
  return v;
}

std::vector<double> ReadSample(const std::string& name) {
  std::vector<double> values;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + name + ".txt");
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) values.push_back(Number(line));
  }
  return values;
}

std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<std::string> row;
    std::string field;
    while (fields >> field) row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> StatusProbe::texts;
std::function<void(int)> StatusProbe::onReport;

void StatusProbe::Callback(char* text) {
  texts.emplace_back(text != nullptr ? text : "");
  if (onReport) onReport(static_cast<int>(texts.size()));
}

void StatusProbe::Reset() {
  texts.clear();
  onReport = nullptr;
}

double KolmogorovPValue(std::vector<double> sample, const std::function<double(double)>& cdf) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double d = 0.0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const double f = cdf(sample[i]);
    d = std::max(d, std::max(f - i / n, (i + 1) / n - f));
  }
  // Q_KS(lambda) = 2 sum (-1)^(k-1) exp(-2 k^2 lambda^2), with the usual
  // finite-sample correction of lambda.
  const double rn = std::sqrt(n);
  const double lambda = (rn + 0.12 + 0.11 / rn) * d;
  if (lambda < 0.2) return 1.0;
  double sum = 0.0;
  for (int k = 1; k <= 100; ++k) {
    const double term = std::exp(-2.0 * k * k * lambda * lambda);
    sum += (k % 2 == 1 ? 1.0 : -1.0) * term;
    if (term < 1e-16) break;
  }
  return std::min(1.0, std::max(0.0, 2.0 * sum));
}

double Mean(const std::vector<double>& x) {
  double s = 0.0;
  for (double v : x) s += v;
  return s / static_cast<double>(x.size());
}

double Skewness(const std::vector<double>& x) {
  const double m = Mean(x);
  const double n = static_cast<double>(x.size());
  double s2 = 0.0;
  double s3 = 0.0;
  for (double v : x) {
    s2 += (v - m) * (v - m);
    s3 += (v - m) * (v - m) * (v - m);
  }
  const double s = std::sqrt(s2 / (n - 1.0));
  return s3 / (n * s * s * s);
}
