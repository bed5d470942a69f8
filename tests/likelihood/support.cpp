/*
 * Reads the committed sample and maxima tables, runs likelihood fits and sums log-densities for
 * the likelihood tests. Tables are parsed on first request and kept in function statics, so the
 * references handed out stay valid for the whole run and tests may hold pointers to rows. A
 * typical check takes a row from Maxima, its data from Sample and its index from FamilyIndex, fits
 * with FitLikelihood, then scores the fitted parameters with LogLikelihood.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "logdensity.h"

namespace {

const auto* const g_environment = AddLibraryEnvironment("likelihood", CalculatingHandshakes());

std::string DataPath(const std::string& file) { return std::string(ORV_TEST_DATA) + "/" + file; }

}  // namespace

const std::vector<double>& Values(const std::string& file) {
  static std::map<std::string, std::vector<double>> samples;
  auto found = samples.find(file);
  if (found != samples.end()) return found->second;
  // The entry exists before the file is opened, so a missing file fails the test once and later
  // calls get the cached empty vector. Map nodes do not move, which keeps earlier references good
  // as samples are added.
  std::vector<double>& values = samples[file];
  std::ifstream in(DataPath(file));
  EXPECT_TRUE(in.good()) << "missing sample " << file;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) values.push_back(std::stod(line));
  }
  return values;
}

const std::vector<double>& Sample(const std::string& name) {
  return Values("sample_" + name + ".txt");
}

std::vector<Maximum> ReadMaxima(const std::string& file) {
  std::vector<Maximum> read;
  std::ifstream in(DataPath(file));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Maximum m;
    // Numbers are read as text and converted by std::stod, which accepts "inf" and "nan" where
    // stream extraction into a double need not.
    std::string method, bound, loglik;
    std::array<std::string, 4> p;
    fields >> m.family >> m.sample >> method >> bound >> m.kind >> loglik >> p[0] >> p[1] >>
        p[2] >> p[3];
    // A row needs all ten columns, so a family with fewer than four parameters must still fill the
    // rest; shorter rows are dropped silently.
    if (!fields) continue;
    m.bounded = method == "mlebound";
    m.bound = std::stod(bound);
    m.loglik = std::stod(loglik);
    for (int k = 0; k < 4; ++k) m.params[k] = std::stod(p[k]);
    read.push_back(m);
  }
  return read;
}

const std::vector<Maximum>& Maxima() {
  static const std::vector<Maximum> rows = [] {
    // The 10^5-point table is made apart (make_references.py 4 large).
    EXPECT_TRUE(std::ifstream(DataPath("maxima.txt")).good()) << "missing table maxima.txt";
    std::vector<Maximum> read = ReadMaxima("maxima.txt");
    // ReadMaxima gives no rows for a file it cannot open, so the large table may be absent.
    for (Maximum& m : ReadMaxima("maxima_large.txt")) read.push_back(m);
    return read;
  }();
  return rows;
}

namespace {

// The estimators' own refusals of data whose skewness rules the family out:
// the family, its id, and the skewness below which the refusal stands.
struct SkewnessRefusal {
  const char* family;
  int id;
  double limit;
};
constexpr SkewnessRefusal kSkewnessRefusals[] = {
    {"gamma", 237, 0.0},          {"erlang", 242, 0.0},          {"chisquared", 247, 0.0},
    {"inversegaussian", 256, 0.01}, {"inverseweibull", 263, 0.0}, {"pearson6", 282, 0.0},
};

// Third central moment over the 1.5th power of the second, both divided by n: 0, 0, 3 has mean 1,
// m2 = 2, m3 = 2 and skewness about 0.71. Constant data gives 0/0, a NaN.
double Skewness(const std::vector<double>& x) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  double m2 = 0.0, m3 = 0.0;
  for (double v : x) {
    const double d = v - mean;
    m2 += d * d;
    m3 += d * d * d;
  }
  m2 /= static_cast<double>(x.size());
  m3 /= static_cast<double>(x.size());
  return m3 / std::pow(m2, 1.5);
}

}  // namespace

bool RefusedForItsSkewness(const std::string& family, int id, const std::vector<double>& x) {
  for (const SkewnessRefusal& r : kSkewnessRefusals) {
    // The negated comparison also accepts a skewness equal to the limit and a NaN.
    if (family == r.family && id == r.id) return !(Skewness(x) > r.limit);
  }
  return false;
}

DistPtr FitLikelihood(int index, const std::vector<double>& data, double accuracy, bool bounded,
                      double bound) {
  DocPtr doc = NewDoc(data);
  DistPtr dist(CreateDistribution(index));
  // Null covers only failed creation; a failed fit still returns its object, so callers must check
  // EstimateDone.
  if (!doc || !dist) return nullptr;
  if (accuracy > 0) doc->FitAccuracy(accuracy);
  if (bounded) {
    dist->MleBound(doc.get(), bound);
  } else {
    dist->Mle(doc.get());
  }
  return dist;
}

int FamilyIndex(const std::string& family) {
  static const std::map<std::string, int> indices = {
      {"beta", kDistBeta},
      {"erlang", kDistErlang},
      {"exponential", kDistExponential},
      {"extremevalueia", kDistExtremeValueIA},
      {"gamma", kDistGamma},
      {"inversegaussian", kDistInverseGaussian},
      {"logistic", kDistLogistic},
      {"loglogistic", kDistLoglogistic},
      {"lognormal", kDistLognormal},
      {"normal", kDistNormal},
      {"pareto", kDistPareto},
      {"pearson5", kDistPearson5},
      {"pearson6", kDistPearson6},
      {"triangular", kDistTriangular},
      {"uniform", kDistUniform},
      {"weibull", kDistWeibull},
      {"extremevalueib", kDistExtremeValueIB},
      {"johnsonsb", kDistJohnsonSB},
      {"johnsonsu", kDistJohnsonSU},
      {"laplace", kDistLaplace},
      {"rayleigh", kDistRayleigh},
      {"inverseweibull", kDistInverseWeibull},
      {"chisquared", kDistChisquared},
      {"powerfunction", kDistPowerFunction},
      {"cauchy", kDistCauchy},
  };
  auto found = indices.find(family);
  return found == indices.end() ? -1 : found->second;
}

double LogLikelihood(int family, const std::array<double, 4>& params,
                     const std::vector<double>& data) {
  double sum = 0.0;
  double carry = 0.0;  // Kahan's compensation
  for (double x : data) {
    const double term = LogDensity(family, params, x) - carry;
    // Stops at the first non-finite term, since an infinity carried on would turn the compensation
    // into NaN.
    if (!std::isfinite(term)) return term;
    const double next = sum + term;
    // Holds what rounding added, negative when digits were lost: 1e16 + 1 stays 1e16, carry
    // becomes -1, and the next term of 1 enters as 2.
    carry = (next - sum) - term;
    sum = next;
  }
  return sum;
}
