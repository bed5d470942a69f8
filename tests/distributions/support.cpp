#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "errorlog/brclog.h"
#include "shared/checkedmath.h"

namespace {

std::string g_logFolder;

// Opens the handshakes and points the error log at a fresh temporary folder
// for the whole program.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-dist-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    g_logFolder = made;
    SetErrorLogFolder(g_logFolder.c_str());
    ASSERT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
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

std::string LastError(Distribution& d) {
  char text[256];
  d.GetLastCalcError(text, sizeof text);
  return text;
}

// ---------------------------------------------------------------------------

int Probe::destroyed = 0;

Probe::Probe() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistUniform);
}

Probe::~Probe() { ++destroyed; }

char* Probe::Name(char* buf, int size) { return DistributionName(buf, kDistUniform, size); }

int Probe::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Admissible()) return 3;
  bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      out[i] = P1() + (P2() - P1()) * (i + 0.5) / n;
      if (i == n / 2 && work) work(*this);
    }
  });
  return ok ? 1 : 3;
}

void Probe::Mom(tallyDoc* doc) {
  auto step = [&] {
    if (work) work(*this);
  };
  RunEstimator(doc, step, inadmissibleId);  // a named callable works as well
}

void Probe::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    P1(bound);
    if (work) work(*this);
  });
}

void Probe::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        if (work) work(*this);
      },
      inadmissibleId);
}

void Probe::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMleBoundAboveMinimumId, [&] {
    P1(bound);
    if (work) work(*this);
  });
}

double Probe::ProbToPoint(double p, int kind) {
  return ContinuousProbToPoint(p, kind, -1.0, P1(), P2(), [&](double q) {
    if (work) work(*this);
    return P1() + q * (P2() - P1());
  });
}

namespace {

double UniformValue(const Probe& probe, double x, int kind) {
  const double a = probe.P1();
  const double b = probe.P2();
  if (kind == kFunctionDensity) {
    if (x == a && probe.densityAtLower >= 0) return probe.densityAtLower;
    return 1.0 / (b - a);
  }
  if (kind == kFunctionCumulative) return (x - a) / (b - a);
  return (b - x) / (b - a);
}

}  // namespace

double Probe::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void Probe::PointsToProbs(const double* x, int n, double* out, int kind) {
  const auto value = [&](double t, int k) {
    if (work) work(*this);
    if (t == faultAt) {
      volatile double minusOne = -1.0;
      mx::sqrt(minusOne);
    }
    return UniformValue(*this, t, k);
  };
  ContinuousPointsToProbs(x, n, out, kind, -1.0, P1(), P2(), value);
}

int Probe::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, P1(), P2(), [&](double t, int k) {
    if (work) work(*this);
    return UniformValue(*this, t, k);
  });
}

void Probe::DisplayLimits(double* lo, double* hi) {
  *lo = P1();
  *hi = P2();
}

int Probe::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    *mean = (P1() + P2()) / 2;
    if (work) work(*this);
    *sd = (P2() - P1()) / std::sqrt(12.0);
    *skewness = 0.0;
    *kurtosis = -1.2;
  });
}

int Probe::CalculateParameters(double mean, double sd, double, double, int, bool) {
  return SolveParameters([&](Probe& p) {
    const double half = sd * std::sqrt(3.0);
    p.P1(mean - half);
    p.P2(mean + half);
    return sd > 0;
  });
}

int Probe::SolveParameters(const std::function<bool(Probe&)>& step) {
  return ViewerParameters([&] { return step(*this); });
}

int Probe::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int, bool) {
  return CalculateMoments(mean, sd, skewness, kurtosis);
}
