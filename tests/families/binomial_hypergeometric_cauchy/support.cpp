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
    char pattern[] = "/tmp/orvanta-binomial_hypergeometric_cauchy-XXXXXX";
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

std::vector<std::string> g_statusTexts;
Distribution* g_cancelTarget = nullptr;
int g_cancelAt = 0;

}  // namespace

DocPtr NewDoc(const std::vector<double>& values) {
  DocPtr doc(CreateTallyDoc());
  if (doc) {
    for (double v : values) doc->Add(v);
  }
  return doc;
}

DistPtr NewDist(int index) { return DistPtr(CreateDistribution(index)); }

DistPtr NewDist(int index, double p1, double p2, double p3) {
  DistPtr d(CreateDistribution(index));
  d->P1(p1);
  d->P2(p2);
  d->P3(p3);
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

StatusRecorder::StatusRecorder(Distribution* d, Distribution* cancelTarget, int cancelAt) {
  g_statusTexts.clear();
  g_cancelTarget = cancelTarget;
  g_cancelAt = cancelAt;
  d->GetStatus(&StatusRecorder::Receive);
}

StatusRecorder::~StatusRecorder() {
  g_cancelTarget = nullptr;
  g_cancelAt = 0;
}

const std::vector<std::string>& StatusRecorder::Texts() const { return g_statusTexts; }

void StatusRecorder::Receive(char* text) {
  g_statusTexts.push_back(text != nullptr ? text : "");
  if (g_cancelTarget != nullptr && static_cast<int>(g_statusTexts.size()) == g_cancelAt) {
    g_cancelTarget->UserCancel(true);
  }
}

namespace {

// P(sqrt(n) D > lambda) for the Kolmogorov distribution.
double KolmogorovTail(double lambda) {
  if (lambda < 0.2) return 1.0;
  double sum = 0.0;
  for (int k = 1; k <= 100; ++k) {
    const double term = std::exp(-2.0 * k * k * lambda * lambda);
    sum += (k % 2 == 1 ? term : -term);
    if (term < 1e-16) break;
  }
  return std::min(1.0, std::max(0.0, 2.0 * sum));
}

}  // namespace

double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf,
                bool discrete) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double d = 0.0;
  std::size_t i = 0;
  while (i < sample.size()) {
    std::size_t j = i;
    while (j < sample.size() && sample[j] == sample[i]) ++j;
    const double below = i / n;  // empirical function just below sample[i]
    const double at = j / n;     // and at sample[i]
    const double x = sample[i];
    const double f = cdf(x);
    const double fBelow = discrete ? cdf(x - 1.0) : f;
    d = std::max(d, std::fabs(at - f));
    d = std::max(d, std::fabs(below - fBelow));
    i = j;
  }
  return KolmogorovTail(std::sqrt(n) * d);
}

ScriptedRannum::ScriptedRannum(std::vector<double> script)
    : script_(std::move(script)), real_(CreateRannum(0)) {}

double ScriptedRannum::dRand(int stream) {
  const std::size_t i = static_cast<std::size_t>(used_++);
  if (i < script_.size()) return script_[i];
  return real_->dRand(stream);
}

unsigned long ScriptedRannum::lRand(int stream) { return real_->lRand(stream); }
