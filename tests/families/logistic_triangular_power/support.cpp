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

namespace {

std::string g_logFolder;

// Opens the handshakes and points the error log at a fresh temporary folder
// for the whole program.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-logistic_triangular_power-XXXXXX";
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

std::string DataPath(const std::string& file) { return std::string(ORV_TEST_DATA) + "/" + file; }

// One whole-token number (locale-free); false when the token is no number.
bool Number(const std::string& token, double* value) {
  const char* end = nullptr;
  return ScanReal(token.c_str(), value, &end) && *end == '\0';
}

}  // namespace

std::vector<std::string> StatusLog::texts;
Distribution* StatusLog::cancelTarget = nullptr;

void StatusLog::Receive(char* text) {
  if (text != nullptr) texts.emplace_back(text);
  if (cancelTarget != nullptr) cancelTarget->UserCancel(true);
}

DocPtr NewDoc(const std::vector<double>& values) {
  DocPtr doc(CreateTallyDoc());
  if (doc) {
    for (double v : values) doc->Add(v);
  }
  return doc;
}

DistPtr Make(int index, double p1, double p2, double p3) {
  DistPtr d(CreateDistribution(index));
  if (d) {
    d->P1(p1);
    d->P2(p2);
    d->P3(p3);
  }
  return d;
}

std::string LastError(Distribution& d) {
  char text[256];
  d.GetLastCalcError(text, sizeof text);
  return text;
}

std::vector<double> DataSet(const std::string& name) {
  std::ifstream in(DataPath("values_" + name + ".txt"));
  std::vector<double> values;
  std::string token;
  double v = 0.0;
  while (in >> token && Number(token, &v)) values.push_back(v);
  EXPECT_FALSE(values.empty()) << "no data set " << name;
  return values;
}

MleReference Reference(const std::string& name) {
  std::ifstream in(DataPath("mle_refs.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    MleReference r;
    std::string token;
    fields >> r.name >> r.family >> token;
    if (r.name != name) continue;
    EXPECT_TRUE(Number(token, &r.logLikelihood)) << line;
    double p = 0.0;
    while (fields >> token && Number(token, &p)) r.parameters.push_back(p);
    return r;
  }
  ADD_FAILURE() << "no reference " << name;
  return {};
}

double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double d = 0.0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const double f = cdf(sample[i]);
    d = std::max(d, std::max((i + 1) / n - f, f - i / n));
  }
  const double root = std::sqrt(n);
  const double t = (root + 0.12 + 0.11 / root) * d;
  // Q(t) = 2 sum (-1)^(k-1) exp(-2 k^2 t^2).
  double sum = 0.0;
  for (int k = 1; k <= 100; ++k) {
    const double term = std::exp(-2.0 * k * k * t * t);
    sum += (k % 2 == 1 ? term : -term);
    if (term < 1e-16) break;
  }
  return std::clamp(2.0 * sum, 0.0, 1.0);
}
