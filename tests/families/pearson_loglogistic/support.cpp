#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "platform/numscan.h"
#include "random/rannum.h"

namespace {

std::string g_logFolder;

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-pearson_loglogistic-XXXXXX";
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

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

}  // namespace

DocPtr NewDoc(const std::vector<double>& values, double accuracy) {
  DocPtr doc(CreateTallyDoc());
  if (doc) {
    for (double v : values) doc->Add(v);
    if (accuracy > 0) doc->FitAccuracy(accuracy);
  }
  return doc;
}

DistPtr NewDist(int index, double p1, double p2, double p3, double p4) {
  DistPtr d(CreateDistribution(index));
  if (d) {
    d->P1(p1);
    d->P2(p2);
    d->P3(p3);
    d->P4(p4);
  }
  return d;
}

std::vector<std::vector<double>> ReadRows(const std::string& name) {
  std::vector<std::vector<double>> rows;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    std::vector<double> row;
    while (words >> word) {
      double v = 0.0;
      const char* end = nullptr;
      if (ScanReal(word.c_str(), &v, &end) && *end == '\0') row.push_back(v);
    }
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

std::vector<double> ReadNumbers(const std::string& name) {
  std::vector<double> values;
  for (const auto& row : ReadRows(name)) values.insert(values.end(), row.begin(), row.end());
  return values;
}

std::vector<std::string> LogMessages() {
  std::vector<std::string> messages;
  std::ifstream in(g_logFolder + "/brclog.txt", std::ios::binary);
  std::string line;
  constexpr std::size_t kStampLength = 24;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    messages.push_back(line.size() >= kStampLength ? line.substr(kStampLength) : line);
  }
  return messages;
}

double KsPValue(std::vector<double> values, Distribution& d) {
  std::sort(values.begin(), values.end());
  const double n = static_cast<double>(values.size());
  double dmax = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double f = d.PointToProb(values[i], kFunctionCumulative);
    dmax = std::max({dmax, (i + 1) / n - f, f - i / n});
  }
  const double t = (std::sqrt(n) + 0.12 + 0.11 / std::sqrt(n)) * dmax;
  double p = 0.0;
  for (int k = 1; k <= 100; ++k) {
    const double term = 2.0 * ((k % 2 == 1) ? 1.0 : -1.0) * std::exp(-2.0 * k * k * t * t);
    p += term;
    if (std::fabs(term) < 1e-16) break;
  }
  return std::clamp(p, 0.0, 1.0);
}

double Pearson5LogLik(const std::vector<double>& x, double m, double a, double b, bool above) {
  double s = 0.0;
  for (double v : x) {
    const double t = v - m;
    if (!(t > 0)) {
      if (above) continue;
      return kMinusInfinity;
    }
    s += a * std::log(b) - std::lgamma(a) - (a + 1) * std::log(t) - b / t;
  }
  return s;
}

double Pearson6LogLik(const std::vector<double>& x, double m, double b, double p, double q,
                      bool above) {
  const double lbeta = std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q);
  double s = 0.0;
  for (double v : x) {
    const double t = v - m;
    if (!(t > 0)) {
      if (above) continue;
      return kMinusInfinity;
    }
    const double z = t / b;
    s += (p - 1) * std::log(z) - (p + q) * std::log1p(z) - lbeta - std::log(b);
  }
  return s;
}

double LoglogisticLogLik(const std::vector<double>& x, double m, double p, double beta,
                         bool above) {
  double s = 0.0;
  for (double v : x) {
    const double t = v - m;
    if (!(t > 0)) {
      if (above) continue;
      return kMinusInfinity;
    }
    const double lz = std::log(t / beta);
    s += std::log(p) - std::log(beta) + (p - 1) * lz - 2 * std::log1p(std::exp(p * lz));
  }
  return s;
}

CountingGenerator::CountingGenerator() : inner_(CreateRannum(0)) {}

CountingGenerator::~CountingGenerator() { DestroyRannum(inner_); }

double CountingGenerator::dRand(int stream) {
  ++count;
  return inner_->dRand(stream);
}

unsigned long CountingGenerator::lRand(int stream) { return inner_->lRand(stream); }

namespace {

Distribution* g_watched = nullptr;
int g_cancelAt = 0;
std::vector<std::vector<double>> g_reports;

void WatchCallback(char* text) {
  if (text == nullptr || g_watched == nullptr) return;
  g_reports.push_back({g_watched->P1(), g_watched->P2(), g_watched->P3(), g_watched->P4()});
  if (g_cancelAt > 0 && static_cast<int>(g_reports.size()) == g_cancelAt) {
    g_watched->UserCancel(true);
  }
}

}  // namespace

void Watch(Distribution* d, int cancelAt) {
  g_watched = d;
  g_cancelAt = cancelAt;
  g_reports.clear();
  d->GetStatus(&WatchCallback);
}

const std::vector<std::vector<double>>& Reports() { return g_reports; }

double FamilyLogLik(int index, const std::vector<double>& x, const Distribution& d) {
  switch (index) {
    case kDistPearson5:
      return Pearson5LogLik(x, d.P1(), d.P2(), d.P3());
    case kDistPearson6:
      return Pearson6LogLik(x, d.P1(), d.P2(), d.P3(), d.P4());
    default:
      return LoglogisticLogLik(x, d.P1(), d.P2(), d.P3());
  }
}
