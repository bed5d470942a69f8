// The logarithmic series distribution on 1, 2, 3, ... with parameter theta.
#include "distributions/discrete/dist_logarithmic.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the estimators: the moment estimate and the
// maximum-likelihood estimate solve the same equation.
struct EstimateIds {
  int belowOne;    // data minimum below 1
  int noRoot;      // the root search failed
  int outOfRange;  // theta outside (0, 1)
};
constexpr EstimateIds kMomentIds = {212, 210, 211};
constexpr EstimateIds kMleIds = {267, 265, 266};

// The growth factor of the upper end of the bracket.
constexpr double kWidening = 1.6;

using brcdist::IsWhole;

// The logarithmic-series mass at whole x >= 1.
// -theta^x / (x ln(1 - theta)), in logarithms: for a tiny theta, 1 - theta
// rounds to 1 and theta^x underflows, while the mass at 1 is near 1.
double LogarithmicMass(double theta, double x) {
  double d = -mx::log1p(-theta);
  if (d == 0.0) d = theta;  // ln(1 - theta) underflowed: it is -theta there
  return mx::exp(x * mx::log(theta) - mx::log(x) - mx::log(d));
}

}  // namespace

DistLogarithmic::DistLogarithmic() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistLogarithmic);
}

DistLogarithmic::DistLogarithmic(const DistLogarithmic& other)
    : Distribution(other) {}

DistLogarithmic::~DistLogarithmic() = default;

DistLogarithmic& DistLogarithmic::operator=(const DistLogarithmic& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLogarithmic::ParameterNumber() { return 1; }

char* DistLogarithmic::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistLogarithmic::Admissible() const { return P1() > 0 && P1() < 1; }

double DistLogarithmic::expbBuffered(double b, double mean) {
  return (1.0 + b * mean) - mx::exp(b);
}

namespace {

enum class ThetaSolve { kSolved, kNoRoot, kOutOfRange };

// theta of the distribution whose mean is `mean`: the
// root b of (1 + b mean) = exp(b), searched by Brent's method between a few
// times 1e-13 and an upper end grown by 1.6 until the function is no longer
// positive, then theta = b mean / (1 + b mean).
ThetaSolve SolveTheta(double mean, double* theta) {
  auto equation = [mean](double b) { return DistLogarithmic::expbBuffered(b, mean); };
  double b = 1.0;
  while (equation(b) > 0) {
    if (b > DBL_MAX / 100.0) break;
    b *= kWidening;
  }
  const double a = 1000.0 * mx::log(1.0 + 2.0 * DBL_EPSILON);
  double root = 0.0;
  if (BrentRoot(equation, a, b, &root, 0.0) < 0) return ThetaSolve::kNoRoot;
  const double t = root * mean / (1.0 + root * mean);
  if (!(t > 0 && t < 1)) return ThetaSolve::kOutOfRange;
  *theta = t;
  return ThetaSolve::kSolved;
}

}  // namespace

// ---------------------------------------------------------------------------
// Estimators: the moment estimate and the maximum-likelihood estimate are the
// same root of the first-moment equation.

namespace {

template <class Object>
void EstimateTheta(Object* object, tallyDoc* doc, const EstimateIds& ids) {
  if (doc->InputMinimum() < 1) throw CalcException(ids.belowOne);
  double theta = 0.0;
  switch (SolveTheta(doc->InputMean(), &theta)) {
    case ThetaSolve::kNoRoot:
      throw CalcException(ids.noRoot);
    case ThetaSolve::kOutOfRange:
      object->P1(0.0);
      throw CalcException(ids.outOfRange);
    case ThetaSolve::kSolved:
      object->P1(theta);
      break;
  }
}

}  // namespace

void DistLogarithmic::Mom(tallyDoc* doc) {
  RunEstimator(
      doc, [&] { EstimateTheta(this, doc, kMomentIds); }, kMomentIds.outOfRange);
}

void DistLogarithmic::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistLogarithmic::Mle(tallyDoc* doc) {
  RunEstimator(
      doc, [&] { EstimateTheta(this, doc, kMleIds); }, kMleIds.outOfRange);
}

void DistLogarithmic::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

// ---------------------------------------------------------------------------
// Variates

int DistLogarithmic::Variates(double* out, int count, rannum* gen, int stream) {
  const double theta = P1();
  if (!(theta >= 0 && theta < 1)) return 3;
  if (out == nullptr || gen == nullptr || count < 0) return 3;
  const bool ok = GuardedVariates(out, count, gen, stream, [&] {
    // Two uniforms per variate at most: V decides between 1 and the rest;
    // given U, q = 1 - (1 - theta)^U, and the variate is 1 + floor(ln V / ln q)
    // when V <= q^2, 2 when q^2 < V <= q, and 1 when V > q.
    const double r = mx::log(1.0 - theta);
    for (int i = 0; i < count; ++i) {
      const double v = gen->dRand(stream);
      if (v >= theta) {
        out[i] = 1.0;
        continue;
      }
      const double u = gen->dRand(stream);
      const double q = 1.0 - mx::exp(r * u);
      if (q * q >= v) {
        out[i] = std::floor(mx::log(v) / mx::log(q) + 1.0);
      } else if (v <= q) {
        out[i] = 2.0;
      } else {
        out[i] = 1.0;
      }
    }
  });
  return ok ? 1 : 3;
}

// ---------------------------------------------------------------------------
// Evaluations

double DistLogarithmic::ProbToPoint(double prob, int kind) {
  const double theta = P1();
  if (!(theta > 0 && theta < 1)) return 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        if (kind == kFunctionCumulative) {
          result = CheckedQuantile(prob, logarithmicinv(prob, theta), 1.0, kOpenEnd);
        } else if (kind == kFunctionUpperTail) {
          result = CheckedQuantile(prob, logarithmicinv(1.0 - prob, theta), 1.0, kOpenEnd);
        } else {
          result = 0.0;
        }
      })) {
    return 0.0;
  }
  return result;
}

double DistLogarithmic::PointToProb(double x, int kind) {
  const double theta = P1();
  if (!(theta > 0 && theta < 1)) return 0.0;
  if (x < 1 && kind != kFunctionUpperTail) return 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        const bool whole = IsWhole(x);
        if (kind == kFunctionDensity) {
          result = whole ? LogarithmicMass(theta, x) : 0.0;
        } else if (kind == kFunctionCumulative) {
          result = whole ? cumlog(x, theta) : 0.0;
        } else if (kind == kFunctionUpperTail) {
          if (!whole) {
            result = 0.0;
          } else if (x < 1) {
            result = 1.0;
          } else {
            result = 1.0 - cumlog(x, theta);
          }
        } else {
          result = 0.0;
        }
        result = CheckedFunctionValue(result, kind, x);
      })) {
    return 0.0;
  }
  return result;
}

int DistLogarithmic::PointGenerator(int count, double* x, double* y, double lo, double, int kind) {
  const double theta = P1();
  if (!(theta > 0 && theta < 1)) return -1;
  return DiscretePointGenerator(count, x, y, lo, 1.0, kind, [&](double k, int which) {
    double v = 0.0;
    if (which == kFunctionDensity) {
      v = LogarithmicMass(theta, k);
    } else if (which == kFunctionCumulative) {
      v = cumlog(k, theta);
    } else {
      v = 1.0 - cumlog(k, theta);
    }
    return CheckedFunctionValue(v, which, k);
  });
}

void DistLogarithmic::DisplayLimits(double* lo, double* hi) {
  const double theta = P1();
  double high = 20.0;
  if (theta > 0 && theta < 1) {
    // Five times the mean (which is at least 1, the lowest point).
    high = std::floor(5.0 * theta / ((theta - 1.0) * mx::log1p(-theta)));
    if (!(high >= 5.0)) high = 5.0;
  }
  PutLimits(lo, hi, 0.0, high);
}

namespace {

// The four moments of theta in (0, 1); the mean only when `mean` is not null.
void LogarithmicMoments(double theta, double* mean, double* sd, double* skewness,
                        double* kurtosis) {
  const double a = -1.0 / mx::log1p(-theta);
  const double at = a * theta;
  const double q = 1.0 - theta;
  if (mean != nullptr) *mean = at / q;
  const double var = at * (1.0 - at) / (q * q);
  if (sd != nullptr) *sd = mx::sqrt(var);
  const double mu3 = at * (1.0 + theta - 3.0 * at + 2.0 * at * at) / (q * q * q);
  if (skewness != nullptr) *skewness = mx::sqrt(mu3 * mu3 / (var * var * var));
  const double mu4 = at *
                     (1.0 + 4.0 * theta + theta * theta - 4.0 * at * (1.0 + theta) + 6.0 * at * at -
                      3.0 * at * at * at) /
                     (q * q * q * q);
  if (kurtosis != nullptr) *kurtosis = mu4 / (var * var) - 3.0;
}

}  // namespace

int DistLogarithmic::CalculateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis) {
  const double theta = P1();
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (theta == 0.0 || theta == 1.0) {
      SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
      return;
    }
    LogarithmicMoments(theta, mean, sd, skewness, kurtosis);
  });
}

int DistLogarithmic::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                   int, bool) {
  const double theta = P1();
  // The mean keeps the value passed in.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (theta == 0.0 || theta == 1.0) {
      SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
      return;
    }
    LogarithmicMoments(theta, nullptr, sd, skewness, kurtosis);
  });
}

int DistLogarithmic::CalculateParameters(double mean, double, double, double, int, bool) {
  return ViewerParameters([&] {
    double theta = 0.0;
    if (SolveTheta(mean, &theta) != ThetaSolve::kSolved) return false;
    P1(theta);
    return true;
  });
}
