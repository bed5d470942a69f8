// Hostile parameters: every evaluating member of every family and every
// translator, at parameter sets built from the catalogue's sample values with
// one parameter (or all of them) replaced by an extreme value: 0, negative,
// the smallest doubles, the largest double, 2^31, 1e15, NaN and infinities.
// Each call must end; a success never carries a NaN or an infinity where a
// number is expected; distribution functions are probabilities, monotone in
// x; quantiles are monotone in p; a failure carries a message id with a text.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"
#include "tests/support/documents.h"
#include "translators/brcapp.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kTwo31 = 2147483648.0;
// CalcError before a call: still there afterwards means the parameter test
// refused the call without running it.
constexpr int kUntouched = -424242;

struct TranslatorDeleter {
  void operator()(ApplicationTranslator* t) const { DestroyApplicationTranslator(t); }
};
using TranslatorPtr = std::unique_ptr<ApplicationTranslator, TranslatorDeleter>;

using Params = std::array<double, 4>;

std::string Text(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

std::string Describe(int index, const Params& p) {
  char name[64] = {0};
  DistributionName(name, index, sizeof name);
  std::string text = std::string(name) + "(";
  const int n = DistributionParameterNumber(index);
  for (int k = 0; k < n; ++k) text += (k > 0 ? ", " : "") + Text(p[static_cast<std::size_t>(k)]);
  return text + ")";
}

DistPtr Make(int index, const Params& p) {
  DistPtr d(CreateDistribution(index));
  if (d != nullptr) {
    d->P1(p[0]);
    d->P2(p[1]);
    d->P3(p[2]);
    d->P4(p[3]);
    d->EstimateDone(true);
  }
  return d;
}

bool Discrete(int index) { return DistributionType(index) == 2; }

// The extreme values put into the parameters.
const std::vector<double>& Extremes() {
  static const std::vector<double> kValues = {
      0.0, -1.0, kTiny, DBL_MIN, DBL_MAX, -DBL_MAX, kTwo31, 1e15, -1e15, kNan, kInf, -kInf};
  return kValues;
}

// The parameter sets of a family: the sample values, each parameter in turn
// replaced by every extreme value, and every parameter at once set to one.
std::vector<Params> ParameterSets(int index) {
  const int n = DistributionParameterNumber(index);
  Params sample{0, 0, 0, 0};
  for (int k = 1; k <= n; ++k) sample[static_cast<std::size_t>(k - 1)] =
      DistributionParameterSampleValue(index, k);
  std::vector<Params> sets = {sample};
  for (int k = 0; k < n; ++k) {
    for (double v : Extremes()) {
      Params p = sample;
      p[static_cast<std::size_t>(k)] = v;
      sets.push_back(p);
    }
  }
  for (double v : {0.0, kTiny, DBL_MIN, 1.0, kTwo31, 1e15, DBL_MAX}) {
    Params p{0, 0, 0, 0};
    for (int k = 0; k < n; ++k) p[static_cast<std::size_t>(k)] = v;
    sets.push_back(p);
  }
  return sets;
}

// Checks the outcome of one guarded call: a failure carries an id with a
// text. Answers true when the call succeeded (CalcError 0).
bool Succeeded(Distribution* d, const std::string& where) {
  const int error = d->CalcError();
  if (error == 0) return true;
  if (error == kUntouched) return false;  // refused by the parameter test
  EXPECT_GT(error, 0) << where;
  char text[256] = {0};
  d->GetLastCalcError(text, sizeof text);
  EXPECT_GT(std::strlen(text), 0u) << where << ": id " << error << " has no text";
  return false;
}

// The points at which the functions are evaluated: the display range, the
// parameters and values across the whole range, sorted (whole numbers only
// for a discrete family, whose distribution function is a step function on
// them).
std::vector<double> Points(Distribution* d, int index, const Params& p) {
  std::vector<double> x = {-DBL_MAX, -1e15, -kTwo31, -1.0, -0.5, 0.0, kTiny, DBL_MIN, 0.25,
                           0.5,      1.0,   2.0,     3.5,  10.0, kTwo31, 1e15, 1e300, DBL_MAX};
  for (double v : p) {
    if (std::isfinite(v)) {
      x.push_back(v);
      x.push_back(v + 1.0);
      x.push_back(v - 1.0);
    }
  }
  double lo = 0.0, hi = 0.0;
  d->DisplayLimits(&lo, &hi);
  if (std::isfinite(lo) && std::isfinite(hi) && lo < hi) {
    for (int i = 0; i <= 8; ++i) x.push_back(lo + (hi - lo) / 8.0 * i);
  }
  std::vector<double> out;
  for (double v : x) {
    if (!std::isfinite(v)) continue;
    out.push_back(Discrete(index) ? std::floor(v) : v);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool IsProbability(double v) { return v >= 0.0 && v <= 1.0; }

// A small slack for the rounding of a function evaluated by two formulas on
// either side of a switch point.
constexpr double kSlack = 1e-13;

class Family : public ::testing::TestWithParam<int> {};

// Test names by catalogue index (the catalogue answers only after the
// handshake, later than the names are made).
std::string FamilyName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[32] = {
      "Beta",         "Binomial",     "DiscreteUniform", "Erlang",         "Exponential",
      "ExtremeValueIA", "Gamma",      "Geometric",       "InverseGaussian", "Logistic",
      "LogLogistic",  "Lognormal",    "NegativeBinomial", "Normal",        "Pareto",
      "Pearson5",     "Pearson6",     "Poisson",         "Triangular",     "Uniform",
      "Weibull",      "ExtremeValueIB", "JohnsonSB",     "JohnsonSU",      "Laplace",
      "Rayleigh",     "InverseWeibull", "Logarithmic",   "Hypergeometric", "Chisquared",
      "PowerFunction", "Cauchy"};
  return kNames[info.param];
}

// PointToProb of every kind and PointGenerator: probabilities, monotone in
// x, finite densities.
TEST_P(Family, DistributionFunctions) {
  const int index = GetParam();
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    const std::vector<double> xs = Points(d.get(), index, p);
    double lastF = -1.0, lastQ = 2.0;
    double lastFx = 0.0, lastQx = 0.0;
    for (double x : xs) {
      for (int kind = 0; kind <= 2; ++kind) {
        const std::string at = where + " kind " + std::to_string(kind) + " x " + Text(x);
        d->CalcError(kUntouched);
        const double v = d->PointToProb(x, kind);
        EXPECT_FALSE(std::isnan(v)) << at;
        if (!Succeeded(d.get(), at)) {
          EXPECT_TRUE(std::isfinite(v)) << at << " refused with " << v;
          continue;
        }
        if (kind == 0) {
          EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << at << " density " << v;
        } else {
          EXPECT_TRUE(IsProbability(v)) << at << " value " << v;
        }
        if (kind == 1) {
          EXPECT_GE(v, lastF - kSlack) << at << ": F falls from " << lastF << " at " << Text(lastFx);
          lastF = v;
          lastFx = x;
        } else if (kind == 2) {
          EXPECT_LE(v, lastQ + kSlack) << at << ": upper tail rises from " << lastQ << " at "
                                       << Text(lastQx);
          lastQ = v;
          lastQx = x;
        }
      }
    }
    double lo = 0.0, hi = 0.0;
    d->DisplayLimits(&lo, &hi);
    EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << where << " display limits " << lo
                                                         << ", " << hi;
    const std::pair<double, double> ranges[] = {
        {std::isfinite(lo) ? lo : 0.0, std::isfinite(hi) ? hi : 1.0},
        {-DBL_MAX, DBL_MAX},
        {0.0, kTiny},
        {1e15, 1e15 + 8.0}};
    for (const auto& [a, b] : ranges) {
      for (int kind = 0; kind <= 2; ++kind) {
        const std::string at = where + " generator kind " + std::to_string(kind) + " [" + Text(a) +
                               ", " + Text(b) + "]";
        constexpr int kCount = 9;
        double x[kCount], y[kCount];
        d->CalcError(kUntouched);
        const int r = d->PointGenerator(kCount, x, y, a, b, kind);
        if (!Succeeded(d.get(), at) || r != 0) continue;
        for (int i = 0; i < kCount; ++i) {
          EXPECT_TRUE(std::isfinite(x[i])) << at << " x[" << i << "] " << x[i];
          if (kind == 0) {
            EXPECT_TRUE(std::isfinite(y[i]) && y[i] >= 0.0) << at << " y[" << i << "] " << y[i];
          } else {
            EXPECT_TRUE(IsProbability(y[i])) << at << " y[" << i << "] " << y[i];
          }
        }
      }
    }
  }
}

// ProbToPoint of both kinds over p in and out of [0, 1].
TEST_P(Family, Quantiles) {
  const int index = GetParam();
  const double inside[] = {0.0, 1e-300, 1e-10, 0.5, 1.0 - 1e-10, 1.0 - DBL_EPSILON / 2, 1.0};
  const double outside[] = {kNan, -1.0, 2.0, -kInf, kInf};
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    for (int kind = 1; kind <= 2; ++kind) {
      double last = kind == 1 ? -DBL_MAX : DBL_MAX;
      double lastP = 0.0;
      for (double prob : inside) {
        const std::string at = where + " kind " + std::to_string(kind) + " p " + Text(prob);
        d->CalcError(kUntouched);
        const double x = d->ProbToPoint(prob, kind);
        EXPECT_TRUE(std::isfinite(x)) << at << " point " << x;
        if (!Succeeded(d.get(), at) || !std::isfinite(x)) continue;
        if (kind == 1) {
          EXPECT_GE(x, last) << at << ": quantile falls from " << last << " at p " << Text(lastP);
        } else {
          EXPECT_LE(x, last) << at << ": upper quantile rises from " << last << " at p "
                             << Text(lastP);
        }
        last = x;
        lastP = prob;
      }
      for (double prob : outside) {
        const std::string at = where + " kind " + std::to_string(kind) + " p " + Text(prob);
        d->CalcError(kUntouched);
        const double x = d->ProbToPoint(prob, kind);
        Succeeded(d.get(), at);
        EXPECT_TRUE(std::isfinite(x)) << at << " point " << x;
      }
    }
  }
}

// UpdateMoments after an edit of `edited`: every moment it writes (the
// edited ones pass through as the viewer gave them) is a number.
void ExpectUpdatedMoments(Distribution* d, const std::array<double, 4>& edited, int which,
                          bool fix, const std::string& at) {
  double u[4] = {edited[0], edited[1], edited[2], edited[3]};
  d->CalcError(kUntouched);
  if (d->UpdateMoments(&u[0], &u[1], &u[2], &u[3], which, fix) != 1) {
    Succeeded(d, at + " update");
    return;
  }
  for (int k = 0; k < 4; ++k) {
    if (std::memcmp(&u[k], &edited[static_cast<std::size_t>(k)], sizeof(double)) == 0) continue;
    EXPECT_TRUE(std::isfinite(u[k])) << at << " updated moment " << k + 1 << ": " << u[k];
  }
}

// The viewer: the moments, the parameters from edited moments (a success
// leaves an admissible member of the family, a refusal leaves the parameters
// as they were) and the moments that follow.
TEST_P(Family, Viewer) {
  const int index = GetParam();
  const int n = DistributionParameterNumber(index);
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    double m[4] = {0, 0, 0, 0};
    d->CalcError(kUntouched);
    const int r = d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]);
    if (r == 1) {
      for (double v : m) EXPECT_TRUE(std::isfinite(v)) << where << " moments " << v;
    } else {
      Succeeded(d.get(), where + " moments");
    }
    std::vector<std::array<double, 4>> edits = {
        {0, 0, 0, 0},          {0, 1, 0, 0},          {1, 2, 3, 4},
        {-1, -1, -1, -1},      {1e15, 1e15, 1e15, 1e15}, {DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX},
        {DBL_MIN, DBL_MIN, DBL_MIN, DBL_MIN}, {kTiny, kTiny, kTiny, kTiny},
        {kNan, kNan, kNan, kNan}, {kInf, kInf, -kInf, kInf}, {5, 1e-300, 0.5, 1e300},
        {-DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX}};
    if (r == 1) edits.push_back({m[0], m[1], m[2], m[3]});
    for (const auto& e : edits) {
      for (int which = 1; which <= 4; ++which) {
        for (bool fix : {false, true}) {
          const std::string at = where + " edit (" + Text(e[0]) + ", " + Text(e[1]) + ", " +
                                 Text(e[2]) + ", " + Text(e[3]) + ") which " +
                                 std::to_string(which) + (fix ? " fixed" : "");
          DistPtr v = Make(index, p);
          v->CalcError(kUntouched);
          const int solved = v->CalculateParameters(e[0], e[1], e[2], e[3], which, fix);
          if (solved != 1) {
            EXPECT_EQ(solved, 0) << at;
            Succeeded(v.get(), at);
            const Params now{v->P1(), v->P2(), v->P3(), v->P4()};
            EXPECT_EQ(std::memcmp(now.data(), p.data(), sizeof now), 0)
                << at << " changed the parameters to " << Describe(index, now);
            continue;
          }
          const Params now{v->P1(), v->P2(), v->P3(), v->P4()};
          for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(std::isfinite(now[static_cast<std::size_t>(k)]))
                << at << " gave " << Describe(index, now);
          }
          // The new parameters describe a member of the family: the viewer
          // gets its moments instead of a refusal.
          double check[4];
          v->CalcError(kUntouched);
          const int known = v->CalculateMoments(&check[0], &check[1], &check[2], &check[3]);
          EXPECT_TRUE(known == 1 || v->CalcError() != kUntouched)
              << at << " gave the refused " << Describe(index, now);
          ExpectUpdatedMoments(v.get(), e, which, fix, at);
        }
      }
    }
    // The moments that follow an edit, straight on the hostile parameters.
    for (int which = 1; which <= 4; ++which) {
      ExpectUpdatedMoments(d.get(), {1, 1, 1, 1}, which, false, where);
    }
  }
}


// Variates on valid and invalid streams of both generators, and the full
// name.
TEST_P(Family, VariatesAndNames) {
  const int index = GetParam();
  RannumPtr modular(CreateRannum(0));
  RannumPtr combined(CreateRannum(7));
  ASSERT_NE(modular, nullptr);
  ASSERT_NE(combined, nullptr);
  struct Stream {
    rannum* gen;
    int stream;
    bool valid;
  };
  const Stream streams[] = {{modular.get(), 0, true},    {modular.get(), 99, true},
                            {modular.get(), 100, false}, {modular.get(), -1, false},
                            {modular.get(), 1 << 30, false}, {combined.get(), 999, true},
                            {combined.get(), 1000, false}, {combined.get(), -5, false}};
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    for (const Stream& s : streams) {
      const std::string at = where + " stream " + std::to_string(s.stream);
      constexpr int kCount = 16;
      double out[kCount];
      std::fill(out, out + kCount, 0.0);
      const int r = d->Variates(out, kCount, s.gen, s.stream);
      EXPECT_TRUE(r == 1 || r == 3) << at << " answered " << r;
      if (!s.valid) {
        EXPECT_EQ(r, 3) << at << ": a stream the generator does not have";
      }
      for (double v : out) EXPECT_TRUE(std::isfinite(v)) << at << " variate " << v;
    }
    for (int digits : {0, 3, 17}) {
      std::vector<char> buf(1024, 'x');
      d->FullName(buf.data(), 130, digits);
      EXPECT_NE(std::memchr(buf.data(), '\0', 130), nullptr) << where << " full name";
    }
  }
}

// A package text that holds a number written as NaN or infinity.
bool HasNonNumber(const std::string& text) {
  static const std::regex kNonNumber("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)", std::regex::icase);
  return std::regex_search(text, kNonNumber);
}

TEST_P(Family, Translations) {
  const int index = GetParam();
  std::vector<TranslatorPtr> translators;
  for (int app = 0; app < MaxApplicationNumber(); ++app) {
    translators.emplace_back(CreateApplicationTranslator(app));
    ASSERT_NE(translators.back(), nullptr) << app;
  }
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    for (const TranslatorPtr& t : translators) {
      for (int precision : {0, 6, 15}) {
        std::vector<char> out(ApplicationTranslator::kOutputCapacity, 'x');
        t->Translate(d.get(), out.data(), precision, true, -1.0, 1.0);
        const void* end = std::memchr(out.data(), '\0', out.size());
        ASSERT_NE(end, nullptr) << where << " application " << t->Number();
        const std::string text(out.data());
        EXPECT_FALSE(HasNonNumber(text))
            << where << " application " << t->Number() << " precision " << precision << ": "
            << text;
      }
    }
  }
}

std::vector<int> AllFamilies() {
  std::vector<int> all;
  for (int i = 0; i < kDistributionCount; ++i) all.push_back(i);
  return all;
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, Family, ::testing::ValuesIn(AllFamilies()), FamilyName);

// ---- cases seen in the field ----

TEST(HostileParameters, DensitiesAtTheSmallestDouble) {
  // The catalogue's Inverse Gaussian (0, 1, 1) at the smallest double, and a
  // Normal with the smallest double as its deviation.
  DistPtr ig = Make(kDistInverseGaussian, {0, 1, 1, 0});
  ig->CalcError(kUntouched);
  const double f = ig->PointToProb(kTiny, kFunctionDensity);
  EXPECT_EQ(ig->CalcError(), 0);
  EXPECT_EQ(f, 0.0);
  DistPtr normal = Make(kDistNormal, {0, kTiny, 0, 0});
  for (double x : {0.0, kTiny, 1.0}) {
    normal->CalcError(kUntouched);
    const double v = normal->PointToProb(x, kFunctionDensity);
    EXPECT_TRUE(std::isfinite(v) || normal->CalcError() > 0) << x << ": " << v;
    EXPECT_FALSE(std::isnan(v)) << x;
  }
  // Far from the mean the density is 0.
  normal->CalcError(kUntouched);
  EXPECT_EQ(normal->PointToProb(1.0, kFunctionDensity), 0.0);
}

TEST(HostileParameters, ViewerEditThatLeavesNoMemberIsRefused) {
  DistPtr d = Make(kDistExponential, {0, 1, 0, 0});
  EXPECT_EQ(d->CalculateParameters(0, 0, 0, 0, 1, false), 0);
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_EQ(d->P2(), 1.0);
}

}  // namespace
