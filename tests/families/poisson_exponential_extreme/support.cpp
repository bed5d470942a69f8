#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "errorlog/brclog.h"
#include "numerics/brcmath.h"

namespace {

std::string g_logFolder;

// Opens the handshakes and points the error log at a fresh temporary folder
// for the whole program.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-poisson_exponential_extreme-XXXXXX";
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

DistPtr Make(int index, double p1, double p2) {
  DistPtr d(CreateDistribution(index));
  if (d) {
    d->P1(p1);
    d->P2(p2);
  }
  return d;
}

std::string LastError(Distribution& d) {
  char text[256];
  d.GetLastCalcError(text, sizeof text);
  return text;
}

double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf,
                bool discrete) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double d = 0.0;
  if (discrete) {
    // Both functions step only at the integers: compare them there, from
    // one below the smallest value to the largest.
    std::size_t i = 0;
    for (double k = sample.front() - 1; k <= sample.back(); k += 1) {
      while (i < sample.size() && sample[i] <= k) ++i;
      d = std::max(d, std::fabs(static_cast<double>(i) / n - cdf(k)));
    }
  } else {
    for (std::size_t i = 0; i < sample.size(); ++i) {
      const double f = cdf(sample[i]);
      d = std::max(d, std::max((i + 1) / n - f, f - i / n));
    }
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
