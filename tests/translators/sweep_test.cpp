// Every translator over every distribution index, precisions 0-15 and
// parameter sets with zeros, negatives, extreme and non-finite values: the
// text always fits and ends inside the buffer, the common contract holds,
// the numeric flag and the data range change only what their targets read,
// and packages with one syntax write the same text.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "support.h"

using namespace transl_test;

namespace {

const std::array<double, 4> kParameterSets[] = {
    {0, 0, 0, 0},
    {1, 2, 3, 4},
    {-1, -2, -3, -4},
    {1e300, 1e300, 1e300, 1e300},
    {-1e300, -1e300, -1e300, -1e300},
    {1e-300, 1e-300, 1e-300, 1e-300},
    {-1e-300, -1e-300, -1e-300, -1e-300},
    {2.5, 1e-300, 1e300, -1},
    {-3.7, 0, 1, 0.5},
    {0.1, 0.25, 1e-5, 1e5},
    {1.0 / 3, 2.0 / 3, std::numbers::pi, std::numbers::e},
    {-1.2345678901234567e-123, -9.8765432109876543e-234, -1.1111111111111111e-111,
     -7.7777777777777777e-277},
    {kInf, -kInf, kNan, 1},
    {0, 1, 0.5, 40},
};

// Round and square brackets pair up in order.
bool Balanced(const std::string& text) {
  std::string open;
  for (char c : text) {
    if (c == '(' || c == '[') open.push_back(c);
    if (c == ')' || c == ']') {
      if (open.empty() || open.back() != (c == ')' ? '(' : '[')) return false;
      open.pop_back();
    }
  }
  return open.empty();
}

// The sentences of Flexsim 2.5 and the statements of Orca/VSE may pass 188
// characters with long values; every other text stays within them.
bool MayBeLong(int app) { return app == 23 || app == 30; }

std::string Whole(int app, Distribution* d, int precision, bool numeric, double dataMin,
                  double dataMax) {
  TranslatorPtr t = MakeTranslator(app);
  return t == nullptr ? "<no translator>"
                      : t->TranslateWhole(d, precision, numeric, dataMin, dataMax);
}

class TranslatorSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenLibraries();
    for (const auto& p : kParameterSets) {
      for (int index = 0; index < kDistributionCount; ++index) {
        dists.push_back(MakeDist(index, p[0], p[1], p[2], p[3]));
      }
    }
  }
  std::vector<DistPtr> dists;
};

TEST_F(TranslatorSweep, TextsFitTheBufferAndAgreeWithTheWholeText) {
  for (int app : AllApplications()) {
    for (const DistPtr& d : dists) {
      for (int precision = 0; precision <= 15; ++precision) {
        const std::string text = Translate(app, d.get(), precision);
        const std::string whole = Whole(app, d.get(), precision, false, 0, 1);
        if (!MayBeLong(app)) {
          EXPECT_LE(whole.size(), 188u) << "application " << app << ", index " << d->Index();
        }
        EXPECT_EQ(text, whole.substr(0, 188));
        EXPECT_TRUE(Balanced(whole)) << "application " << app << ": " << whole;
      }
    }
  }
}

TEST_F(TranslatorSweep, NumericFlagAndDataRangeChangeOnlyTheirReaders) {
  const std::pair<double, double> ranges[] = {{-5, 1e10}, {3, 3}, {kNan, kInf}};
  for (int app : AllApplications()) {
    if (app == 36) continue;  // RiskyProject reads both
    for (const DistPtr& d : dists) {
      for (int precision : {0, 1, 6, 15}) {
        const std::string plain = Translate(app, d.get(), precision, false, 0, 1);
        for (const auto& [lo, hi] : ranges) {
          EXPECT_EQ(Translate(app, d.get(), precision, false, lo, hi), plain)
              << "application " << app << ", index " << d->Index();
          const std::string numeric = Translate(app, d.get(), precision, true, lo, hi);
          if (app != 10) {
            EXPECT_EQ(numeric, plain) << "application " << app << ", index " << d->Index();
          } else if (const std::size_t comma = plain.find(','); comma != std::string::npos) {
            // Palvorn: the numeric head is the index, the rest is the same.
            EXPECT_EQ(numeric, std::to_string(d->Index()) + plain.substr(comma));
          } else {
            EXPECT_EQ(numeric, plain);  // no text, or the refusal of a family it lacks
          }
        }
      }
    }
  }
}

TEST_F(TranslatorSweep, SharedSyntaxesWriteTheSameText) {
  const std::vector<std::vector<int>> groups = {
      {1, 2, 3, 7, 25}, {5, 6}, {11, 37}, {26, 31}, {20, 28}};
  for (const auto& group : groups) {
    for (const DistPtr& d : dists) {
      for (int precision : {0, 2, 6, 15}) {
        const std::string first = Translate(group[0], d.get(), precision);
        for (int app : group) EXPECT_EQ(Translate(app, d.get(), precision), first) << app;
      }
    }
  }
}

// FACTOR/AIM writes what AweSim 2.0 writes with its own sampler names.
TEST_F(TranslatorSweep, AweSimAndFactorAimShareTheirProcedure) {
  const std::pair<const char*, const char*> names[] = {
      {"UNFRM(", "UNIFORM("},     {"(1/UNIFORM", "(1./UNIFORM"}, {"ERLNG(", "ERLANG("},
      {"EXPON(", "EXPONENTIAL("}, {"RLOGN(", "LOGNORMAL("},      {"RNORM(", "NORMAL("},
      {"NPSSN(", "POISSON("},     {"TRIAG(", "TRIANGULAR("},     {"WEIBL(", "WEIBULL("},
  };
  for (const DistPtr& d : dists) {
    for (int precision : {1, 6}) {
      std::string text = Translate(12, d.get(), precision);
      for (const auto& [from, to] : names) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + std::strlen(to))) {
          text.replace(at, std::strlen(from), to);
        }
      }
      EXPECT_EQ(Translate(13, d.get(), precision), text) << "index " << d->Index();
    }
  }
}

TEST_F(TranslatorSweep, CommonContract) {
  DistPtr d = MakeDist(13, 1, 2);
  for (int app : AllApplications()) {
    EXPECT_EQ(Translate(app, nullptr, 6), "") << app;
    for (int index : {-1, static_cast<int>(kDistributionCount), 1000}) {
      d->Index(index);
      d->EstimateDone(true);
      if (app != 0) {
        EXPECT_EQ(Translate(app, d.get(), 6), "") << app;
      }
      d->EstimateDone(false);
      EXPECT_EQ(Translate(app, d.get(), 6), "no fit") << app;
    }
  }
  d->Index(13);
  for (const DistPtr& fitted : dists) {
    fitted->EstimateDone(false);
    for (int app : AllApplications()) EXPECT_EQ(Translate(app, fitted.get(), 6), "no fit");
  }
}

}  // namespace
