// The inverse Weibull distribution: location minimum, shape alpha, rate
// beta: x - minimum is 1/Y for a Weibull variable Y of shape alpha and scale
// beta, so F(x) = exp(-(beta (x - minimum))^(-alpha)) for x > minimum.
//
// Moments use g_k = G(1 - k/alpha) with G(z) = exp(gammaln(z)); they exist
// for alpha above 1, 2, 3 and 4. The moment fits solve one shape equation
// with Brent's method; the likelihood fit takes Newton steps on the
// location and the shape together, beta always at its optimum, and falls
// back on alternating a root of the shape equation at a fixed minimum with
// a root of the location equation at a fixed shape.
#include "distributions/continuous/dist_inverseweibull.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// ln(DBL_MAX).
constexpr double kLnMax = 709.782712893384;
constexpr double kUpperLimit = 1.7976931348623156e306;
constexpr double kLowerLimit = 2.2250738585072014e-306;
constexpr double kGrowth = 1.6;
// As the shape grows the skewness falls towards that of the largest-extreme-
// value law, 12 sqrt(6) zeta(3) / pi^3; no shape reaches it.
constexpr double kSkewnessLimit = 1.1395470994046486;

// The root finder places a root to about 6e-8 of its size: the alternation
// of shape and location cannot settle more finely than twice that, whatever
// accuracy is asked for.
constexpr double kRootResolution = 1.2e-7;

constexpr int kMomNoSolution = 258;
constexpr int kMomShapeSmall = 259;
constexpr int kMomSkewness = 260;
constexpr int kMleNoSolution = 261;
constexpr int kMleNoData = 262;
constexpr int kMleSkewness = 263;
constexpr int kMleIterations = 264;
constexpr int kMlePoorShape = 309;
constexpr int kMleShapeLarge = 312;

double G(double z) { return mx::exp(gammaln(z)); }

// g_k = G(1 - k/alpha) for the k up to `upTo`, and the central moments in
// units of 1/beta that they give: V the variance, N the third and K the
// fourth central moment.
struct ShapeTerms {
  double g1 = 0, g2 = 0, g3 = 0, g4 = 0;
  double V = 0, N = 0, K = 0;
};

ShapeTerms TermsOfShape(double a, int upTo) {
  ShapeTerms t;
  t.g1 = G(1.0 - 1.0 / a);
  if (upTo >= 2) {
    t.g2 = G(1.0 - 2.0 / a);
    t.V = t.g2 - t.g1 * t.g1;
  }
  if (upTo >= 3) {
    t.g3 = G(1.0 - 3.0 / a);
    t.N = t.g3 - 3.0 * t.g2 * t.g1 + 2.0 * t.g1 * t.g1 * t.g1;
  }
  if (upTo >= 4) {
    t.g4 = G(1.0 - 4.0 / a);
    const double g1sq = t.g1 * t.g1;
    t.K = t.g4 - 4.0 * t.g3 * t.g1 + 6.0 * t.g2 * g1sq - 3.0 * g1sq * g1sq;
  }
  return t;
}

// ---- the viewer's shape solvers ----


double IWeiAlphaEquation(double a, double s) {
  if (a <= 3.0) return DBL_MAX;
  const ShapeTerms t = TermsOfShape(a, 3);
  return s * s * t.V * t.V * t.V - t.N * t.N;
}

double IWeiAlphaFixedEquation(double a, double v, double c) {
  if (a <= 2.0) return DBL_MAX;
  const double g1 = G(1.0 - 1.0 / a);
  return (G(1.0 - 2.0 / a) - g1 * g1) * c - g1 * g1 * v;
}

// ---- the estimators' equations ----

// Sums of t^(-alpha) weights over the points t = x - g > 0, kept as
// exp(top) * sum: the largest weight is 1, so no power overflows whatever
// the shape and the distances.
struct WeightedSums {
  int n = 0;
  double top = 0.0;     // the largest -alpha ln t
  double weights = 0.0;  // sum exp(-alpha ln t - top)
  double first = 0.0;    // sum of weight * the averaged quantity
  double logs = 0.0;     // sum ln t
  double inverses = 0.0;  // sum 1/t
};

// What a pass sums besides the weights: ln(1/t) averaged with the weights,
// and sum ln t (the shape equation); 1/t averaged, and sum 1/t (the
// location equation); or nothing more (the rate).
enum class Averaged { LogInverse, Inverse, Nothing };

// Adds the point at distance t (logarithm lnT) to the sums.
template <Averaged kind>
inline void AddPoint(WeightedSums& s, double t, double lnT, double a) {
  const double w = -a * lnT;
  if (s.n == 0) {
    s.top = w;
  } else if (w > s.top) {
    const double scale = mx::exp(s.top - w);
    s.weights *= scale;
    s.first *= scale;
    s.top = w;
  }
  const double weight = mx::exp(w - s.top);
  s.weights += weight;
  if constexpr (kind == Averaged::LogInverse) {
    s.first += weight * -lnT;
    s.logs += lnT;
  } else if constexpr (kind == Averaged::Inverse) {
    const double inverse = 1.0 / t;
    s.first += weight * inverse;
    s.inverses += inverse;
  }
  ++s.n;
}

// The logarithms of the distances of the points above a location, in data
// order.
struct PointsAbove {
  bool valid = false;
  double g = 0.0;
  std::vector<double> lnT;
};

// The sums over the points of `data` above g. With `keep`, the logarithms
// are kept for later sums at the same location.
template <Averaged kind>
WeightedSums SumWeights(const std::vector<double>& data, double g, double a, PointsAbove* keep) {
  WeightedSums s;
  if (keep != nullptr) {
    keep->valid = false;
    keep->lnT.clear();
    keep->lnT.reserve(data.size());
  }
  for (const double x : data) {
    if (!(x > g)) continue;
    const double t = x - g;
    const double lnT = mx::log(t);
    if (keep != nullptr) keep->lnT.push_back(lnT);
    AddPoint<kind>(s, t, lnT, a);
  }
  if (keep != nullptr) {
    keep->g = g;
    keep->valid = true;
  }
  return s;
}

// The same sums with the kept logarithms (the distances are taken again:
// x - g is exact to the same bits).
template <Averaged kind>
WeightedSums SumWeights(const std::vector<double>& data, const PointsAbove& points, double a) {
  WeightedSums s;
  const double g = points.g;
  const double* lnT = points.lnT.data();
  for (const double x : data) {
    if (!(x > g)) continue;
    AddPoint<kind>(s, x - g, *lnT++, a);
  }
  return s;
}

// The same sums over a document's points.
template <Averaged kind>
WeightedSums SumWeights(tallyDoc* doc, double g, double a) {
  const int n = doc->Size();
  std::vector<double> data(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) data[static_cast<std::size_t>(i)] = doc->InputValues()[i];
  return SumWeights<kind>(data, g, a, nullptr);
}

// The latest values of an equation of the location g and the shape a: a
// root search evaluates the ends of its bracket again after the bracket
// search has.
class EquationMemo {
 public:
  bool Find(double g, double a, double* value) const {
    for (const Entry& e : entries_) {
      if (e.used && Same(e.g, g) && Same(e.a, a)) {
        *value = e.value;
        return true;
      }
    }
    return false;
  }
  void Store(double g, double a, double value) {
    entries_[next_] = {true, g, a, value};
    next_ = (next_ + 1) % kSize;
  }

 private:
  static constexpr int kSize = 4;
  struct Entry {
    bool used = false;
    double g = 0.0;
    double a = 0.0;
    double value = 0.0;
  };
  static bool Same(double u, double v) {
    return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
  }
  Entry entries_[kSize];
  int next_ = 0;
};

// The rate at its likelihood optimum: (sum t^(-alpha) / n)^(1/alpha).
double RateOf(const WeightedSums& s, double a) {
  return mx::exp((s.top + mx::log(s.weights / s.n)) / a);
}

// The density (kind 0), distribution function (1) or upper tail (2) at
// x >= minimum.
double InverseWeibullValue(double x, int kind, double minimum, double a, double b) {
  const double t = x - minimum;
  if (t <= 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  const double lnD = -mx::log(t * b);  // d = 1 / ((x - minimum) beta)
  const double lnE = a * lnD;           // e = d^alpha
  if (lnE > mx::log(kLnMax)) {
    return kind == kFunctionUpperTail ? 1.0 : 0.0;
  }
  const double e = mx::exp(lnE);
  if (kind == kFunctionDensity) return a * b * mx::exp(lnD * (a + 1.0) - e);
  if (kind == kFunctionCumulative) return mx::exp(-e);
  return -mx::expm1(-e);
}

// minimum + (-ln q)^(-1/alpha) / beta, the largest double when it lies
// beyond.
double InverseWeibullQuantile(double q, double minimum, double a, double b) {
  const double lnT = -mx::log(-mx::log(q)) / a - mx::log(b);
  if (lnT > kLnMax) return DBL_MAX;
  const double x = minimum + mx::exp(lnT);
  return x < DBL_MAX ? x : DBL_MAX;
}

// The log-likelihood of every point at location g, shape a and rate b:
// minus infinity when a point lies at or below g or so close above it that
// its density is 0 in double precision.
double InverseWeibullLogLikelihood(const OffsetPoints& points, double g, double a, double b) {
  if (!(a > 0 && b > 0)) return -HUGE_VAL;
  const double d = points.smallest - g;
  const double lnB = mx::log(b);
  double sumLog = 0.0, sumPower = 0.0;
  for (const double y : points.y) {
    const double t = d + y;
    if (!(t > 0)) return -HUGE_VAL;
    const double l = lnB + mx::log(t);  // ln(b t)
    if (-a * l > kLnMax) return -HUGE_VAL;
    sumLog += l;
    sumPower += mx::exp(-a * l);
  }
  const double n = static_cast<double>(points.y.size());
  return n * (mx::log(a) + lnB) - (a + 1.0) * sumLog - sumPower;
}

}  // namespace

// The working data of a likelihood fit: the points, the logarithms of the
// distances above the two latest locations (kept by every pass over the
// points: the shape equation at a fixed location then takes no logarithm,
// and the location the root finder settles on is mostly the latest or the
// one before), and the latest values of the two equations.
struct DistInverseWeibull::FitData {
  std::vector<double> data;
  PointsAbove points[2];
  int latest = 0;
  EquationMemo alphaValues;
  EquationMemo minValues;

  template <Averaged kind>
  WeightedSums Sums(double g, double a) {
    for (const PointsAbove& p : points) {
      if (p.valid && std::bit_cast<std::uint64_t>(p.g) == std::bit_cast<std::uint64_t>(g)) {
        return SumWeights<kind>(data, p, a);
      }
    }
    latest = 1 - latest;
    return SumWeights<kind>(data, g, a, &points[latest]);
  }
};

// Reads the document's points and makes them the working data of the
// object for the scope of one estimate.
class DistInverseWeibull::FitScope {
 public:
  FitScope(DistInverseWeibull& self, tallyDoc* doc) : self_(self) {
    const int n = doc->Size();
    fit_.data.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) fit_.data[static_cast<std::size_t>(i)] = doc->InputValues()[i];
    self_.fit_ = &fit_;
  }
  FitScope(const FitScope&) = delete;
  FitScope& operator=(const FitScope&) = delete;
  ~FitScope() { self_.fit_ = nullptr; }

 private:
  DistInverseWeibull& self_;
  FitData fit_;
};

DistInverseWeibull::DistInverseWeibull()
    : FitDocument(nullptr),
      FixedMinimum(0.0),
      TargetMean(0.0),
      TargetVariance(0.0),
      TargetSkewness(0.0) {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistInverseWeibull);
}

DistInverseWeibull::DistInverseWeibull(const DistInverseWeibull& other)
    : Distribution(other),
      FitDocument(other.FitDocument),
      FixedMinimum(other.FixedMinimum),
      TargetMean(other.TargetMean),
      TargetVariance(other.TargetVariance),
      TargetSkewness(other.TargetSkewness) {}

DistInverseWeibull::~DistInverseWeibull() = default;

DistInverseWeibull& DistInverseWeibull::operator=(const DistInverseWeibull& other) {
  if (this == &other) return *this;
  Distribution::operator=(other);
  FitDocument = other.FitDocument;
  FixedMinimum = other.FixedMinimum;
  TargetMean = other.TargetMean;
  TargetVariance = other.TargetVariance;
  TargetSkewness = other.TargetSkewness;
  return *this;
}

int DistInverseWeibull::ParameterNumber() { return 3; }

char* DistInverseWeibull::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistInverseWeibull::Admissible() const { return P2() > 0 && P3() > 0; }

// ---------------------------------------------------------------------------
// Functions of the distribution

int DistInverseWeibull::Variates(double* out, int n, rannum* gen, int stream) {
  if (!(P3() > 0 && P2() > 0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double minimum = P1(), a = P2(), b = P3();
  bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      out[i] = InverseWeibullQuantile(gen->dRand(stream), minimum, a, b);
    }
  });
  return ok ? 1 : 3;
}

double DistInverseWeibull::ProbToPoint(double p, int kind) {
  if (!(P2() > 0 && P3() > 0)) return 0.0;
  const double minimum = P1(), a = P2(), b = P3();
  return ContinuousProbToPoint(p, kind, 0.0, minimum, kOpenEnd, [&](double q) {
    return InverseWeibullQuantile(q, minimum, a, b);
  });
}

double DistInverseWeibull::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistInverseWeibull::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!(P2() > 0 && P3() > 0)) return FillValues(out, n, 0.0);
  const double minimum = P1(), a = P2(), b = P3();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, minimum, kOpenEnd, [&](double t, int k) {
    return InverseWeibullValue(t, k, minimum, a, b);
  });
}

int DistInverseWeibull::PointGenerator(int n, double* x, double* y, double lo, double hi,
                                       int kind) {
  if (!(P2() > 0 && P3() > 0)) return -1;
  const double minimum = P1(), a = P2(), b = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, minimum, kOpenEnd, [&](double t, int k) {
    return InverseWeibullValue(t, k, minimum, a, b);
  });
}

void DistInverseWeibull::DisplayLimits(double* lo, double* hi) {
  const double minimum = P1(), a = P2(), b = P3();
  double top = minimum + 5.0 * a / b;
  if (a > 1.0) {
    try {
      top = minimum + 5.0 / (mx::log(a + 1.0) * b);
    } catch (...) {
      top = DBL_MAX;
    }
  }
  PutLimits(lo, hi, minimum, top);
}

// ---------------------------------------------------------------------------
// The distribution viewer

int DistInverseWeibull::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2(), b = P3();
    const int exist = a > 4.0 ? 4 : a > 3.0 ? 3 : a > 2.0 ? 2 : a > 1.0 ? 1 : 0;
    double mu = kMissingMomentSmall, s = kMissingMomentSmall;
    double g = kMissingMomentSmall, k = kMissingMomentSmall;
    if (exist >= 1) {
      const ShapeTerms t = TermsOfShape(a, exist);
      mu = P1() + t.g1 / b;
      if (exist >= 2) s = mx::sqrt(t.V / (b * b));
      if (exist >= 3) g = mx::sqrt(t.N * t.N / (t.V * t.V * t.V));
      if (exist >= 4) k = t.K / (t.V * t.V) - 3.0;
    }
    if (mean != nullptr) *mean = mu;
    if (sd != nullptr) *sd = s;
    if (skewness != nullptr) *skewness = g;
    if (kurtosis != nullptr) *kurtosis = k;
  });
}

int DistInverseWeibull::CalculateParameters(double mean, double sd, double skewness, double,
                                            int which, bool fixBound) {
  return ViewerParameters([&]() -> bool {
    if (mean == P1()) return false;
    if (fixBound) {
      // The mean of the law lies above its minimum.
      const double distance = mean - P1();
      if (!(distance > 0)) return false;
      const double a = IWeiAlphaFixed(sd * sd, distance * distance, -1.0);
      if (!(a > 1.0)) return false;
      P2(a);
      P3(G(1.0 - 1.0 / a) / distance);
      return true;
    }
    double a = P2();
    double b = P3();
    switch (which) {
      case 1:
        if (!(a > 1.0)) return false;
        break;
      case 3:
        a = IWeiAlpha(skewness, -1.0);
        if (!(a > 2.0)) return false;
        [[fallthrough]];
      case 2: {
        if (!(a > 2.0)) return false;
        const ShapeTerms t = TermsOfShape(a, 2);
        const double b2 = t.V / (sd * sd);
        if (!(b2 > 0)) return false;
        b = mx::sqrt(b2);
        break;
      }
      default:
        return true;
    }
    P1(mean - G(1.0 - 1.0 / a) / b);
    P2(a);
    P3(b);
    return true;
  });
}

int DistInverseWeibull::UpdateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis, int, bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2();
    auto put = [](double* field, double v) {
      if (field != nullptr) *field = v;
    };
    if (a <= 1.0) {
      SetMoments(mean, sd, skewness, kurtosis, kMissingMomentSmall);
    } else if (a <= 2.0) {
      put(sd, kMissingMomentSmall);
      put(skewness, kMissingMomentSmall);
      put(kurtosis, kMissingMomentSmall);
    } else if (a <= 3.0) {
      put(skewness, kMissingMomentSmall);
      put(kurtosis, kMissingMomentSmall);
    } else if (a <= 4.0) {
      put(kurtosis, kMissingMomentSmall);
    }
    if (fixBound && skewness != nullptr && *skewness != kMissingMomentSmall) {
      const ShapeTerms t = TermsOfShape(a, 3);
      *skewness = mx::sqrt(t.N * t.N / (t.V * t.V * t.V));
    }
    if (kurtosis != nullptr && *kurtosis != kMissingMomentSmall) {
      const ShapeTerms t = TermsOfShape(a, 4);
      *kurtosis = t.K / (t.V * t.V) - 3.0;
    }
  });
}

double DistInverseWeibull::IWeiAlpha(double skewness, double fallback) {
  auto equation = [skewness](double x) { return IWeiAlphaEquation(x, skewness); };
  if (!(skewness > kSkewnessLimit)) return fallback;
  // The equation is negative where the skewness of the shape exceeds the
  // target (just above 3) and positive beyond the root.
  double lo = 0.0, hi = 0.0;
  if (equation(4.0) < 0) {
    lo = 4.0;
    hi = 6.4;
    while (equation(hi) < 0) {
      hi *= kGrowth;
      if (hi > kUpperLimit) break;
    }
  } else {
    hi = 4.0;
    lo = 3.625;
    while (equation(lo) > 0) {
      // Next to 3 the steps stop changing lo (the doubles there lie 4.4e-16
      // apart): a skewness beyond the reach of the doubles has no bracket.
      const double previous = lo;
      lo = (lo - 3.0) / kGrowth + 3.0;
      if (lo - 3.0 < kLowerLimit || lo == previous) break;
    }
  }
  double root = 0.0;
  if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) return fallback;
  return root;
}

double DistInverseWeibull::IWeiAlphaFixed(double variance, double squaredDistance,
                                          double fallback) {
  auto equation = [variance, squaredDistance](double x) {
    return IWeiAlphaFixedEquation(x, variance, squaredDistance);
  };
  double lo = 0.0, hi = 0.0;
  if (equation(3.0) >= 0) {
    lo = 3.0;
    hi = 4.8;
    while (equation(hi) >= 0) {
      hi *= kGrowth;
      if (hi > kUpperLimit) break;
    }
  } else {
    hi = 3.0;
    lo = 2.625;
    while (equation(lo) <= 0) {
      const double previous = lo;
      lo = (lo - 2.0) / kGrowth + 2.0;
      if (lo - 2.0 < kLowerLimit || lo == previous) break;
    }
  }
  double root = 0.0;
  if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) return fallback;
  return root;
}

// ---------------------------------------------------------------------------
// Equations of the estimators

double DistInverseWeibull::iwskeweq2Buffered(double a) {
  if (a <= 3.0) return DBL_MAX;
  const ShapeTerms t = TermsOfShape(a, 3);
  return t.N * t.N / (t.V * t.V * t.V) - TargetSkewness * TargetSkewness;
}

double DistInverseWeibull::iwvareq2Buffered(double a) {
  if (a <= 2.0) return DBL_MAX;
  const double d = TargetMean - FixedMinimum;
  const double g1 = G(1.0 - 1.0 / a);
  return 1.0 + TargetVariance / (d * d) - G(1.0 - 2.0 / a) / (g1 * g1);
}

double DistInverseWeibull::iwalphaBuffered(double a) {
  if (!(a > 0) || FitDocument == nullptr) return DBL_MAX;
  // n/a - sum ln t - n (sum t^-a ln(1/t)) / (sum t^-a)
  constexpr Averaged kind = Averaged::LogInverse;
  double known = 0.0;
  if (fit_ != nullptr && fit_->alphaValues.Find(FixedMinimum, a, &known)) return known;
  const WeightedSums s = fit_ != nullptr ? fit_->Sums<kind>(FixedMinimum, a)
                                         : SumWeights<kind>(FitDocument, FixedMinimum, a);
  const double result = s.n / a - s.logs - s.n * (s.first / s.weights);
  if (fit_ != nullptr) fit_->alphaValues.Store(FixedMinimum, a, result);
  return result;
}

double DistInverseWeibull::iwminBuffered(double g, double a) {
  if (!(a > 0) || FitDocument == nullptr) return DBL_MAX;
  if (g > FitDocument->InputMinimum()) return DBL_MAX;
  // (a + 1) sum 1/t - a n (sum t^-(a+1)) / (sum t^-a)
  constexpr Averaged kind = Averaged::Inverse;
  double known = 0.0;
  if (fit_ != nullptr && fit_->minValues.Find(g, a, &known)) return known;
  const WeightedSums s =
      fit_ != nullptr ? fit_->Sums<kind>(g, a) : SumWeights<kind>(FitDocument, g, a);
  double result = DBL_MAX;
  if (!(s.inverses > 0 && a * mx::log(s.inverses) > kLnMax)) {
    result = (a + 1.0) * s.inverses - a * s.n * (s.first / s.weights);
  }
  if (fit_ != nullptr) fit_->minValues.Store(g, a, result);
  return result;
}

// ---------------------------------------------------------------------------
// Estimators

// The moment estimate from the data skewness (TargetSkewness), variance and
// mean: the root of the skewness equation (its BrentRoot answer, negative
// when there is none), the rate from the variance and the minimum from the
// mean, lowered to the data minimum.
int DistInverseWeibull::MomentStart(tallyDoc* doc, double tol, double* minimum, double* alpha,
                                    double* beta) {
  // No shape reaches a skewness at or below the family's limit; near it the
  // equation is lost in rounding.
  if (!(TargetSkewness > kSkewnessLimit)) return -1;
  double hi = 4.9;
  while (iwskeweq2Buffered(hi) >= 0) {
    hi *= kGrowth;
    if (hi > 1e21) break;
  }
  double root = 0.0;
  const int result =
      BrentRoot([this](double a) { return iwskeweq2Buffered(a); }, 3.05, hi, &root, tol);
  if (result < 0) return result;
  const ShapeTerms t = TermsOfShape(root, 2);
  const double b = mx::sqrt(t.V / doc->InputVariance());
  double g = doc->InputMean() - t.g1 / b;
  if (g > doc->InputMinimum()) g = doc->InputMinimum();
  *minimum = g;
  *alpha = root;
  *beta = b;
  return result;
}

void DistInverseWeibull::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { MomWork(doc); }, kMomNoSolution);
}

void DistInverseWeibull::MomWork(tallyDoc* doc) {
  const double s = doc->InputSkewness();
  if (!(s > 0)) throw CalcException(kMomSkewness);
  TargetSkewness = s;
  if (s * s > 2000.0) throw CalcException(kMomShapeSmall);
  double g = 0.0, a = 0.0, b = 0.0;
  if (MomentStart(doc, 0.0, &g, &a, &b) < 0) throw CalcException(kMomNoSolution);
  P1(g);
  P2(a);
  P3(b);
}

void DistInverseWeibull::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] { MomBoundWork(doc, bound); },
                    kMomNoSolution);
}

void DistInverseWeibull::MomBoundWork(tallyDoc* doc, double bound) {
  const double mean = doc->InputMean();
  const double variance = doc->InputVariance();
  // The squared coefficient of variation above the bound may not exceed 9.
  const double c = variance / ((mean - bound) * (mean - bound)) + 1.0;
  if (c > 10.0) throw CalcException(kMomShapeSmall);
  FixedMinimum = bound;
  TargetMean = mean;
  TargetVariance = variance;
  double hi = 3.2;
  while (iwvareq2Buffered(hi) <= 0) {
    hi *= kGrowth;
    if (hi > kUpperLimit) break;
  }
  double root = 0.0;
  if (BrentRoot([this](double a) { return iwvareq2Buffered(a); }, 2.05, hi, &root, 0.0) < 0) {
    throw CalcException(kMomNoSolution);
  }
  P1(bound);
  P2(root);
  P3(G(1.0 - 1.0 / root) / (mean - bound));
}

// The shape at the minimum g (the root of the shape equation) and the rate
// at its optimum. With `storeFirst` the shape and g are stored before the
// points are counted.
void DistInverseWeibull::ShapeStep(double g, double hiMax, double loMin, double tol,
                                   double* alpha, double* beta, bool storeFirst) {
  FixedMinimum = g;
  double lo = 2.0, hi = 3.2;
  if (iwalphaBuffered(2.0) > 0) {
    while (iwalphaBuffered(hi) > 0) {
      hi *= kGrowth;
      if (hi > hiMax) break;
    }
  } else {
    while (iwalphaBuffered(lo) < 0) {
      lo /= kGrowth;
      if (lo < loMin) break;
    }
  }
  double a = 0.0;
  if (BrentRoot([this](double shape) { return iwalphaBuffered(shape); }, lo, hi, &a, tol) < 0) {
    throw CalcException(kMleNoSolution);
  }
  if (!(a > 0)) throw CalcException(kMlePoorShape);
  if (storeFirst) {
    P1(g);
    P2(a);
  }
  constexpr Averaged kind = Averaged::Nothing;
  const WeightedSums s =
      fit_ != nullptr ? fit_->Sums<kind>(g, a) : SumWeights<kind>(FitDocument, g, a);
  if (s.n == 0) throw CalcException(kMleNoData);
  *alpha = a;
  *beta = RateOf(s, a);
}

void DistInverseWeibull::Mle(tallyDoc* doc) {
  RunEstimator(doc, [&] { MleWork(doc); }, kMleNoSolution);
}

void DistInverseWeibull::MleWork(tallyDoc* doc) {
  const double tol = Tolerance(doc);
  const double s = doc->InputSkewness();
  if (!(s > 0)) throw CalcException(kMleSkewness);
  TargetSkewness = s;
  if (s * s > 2000.0) throw CalcException(kMomShapeSmall);
  // Newton steps on location and shape from the moment start, confirmed by
  // the profile of the likelihood over the location, find the maximum or
  // the ridge towards a location at minus infinity. Only where they find
  // neither does the alternation of shape and location run, followed by the
  // profile search from its answer (or from its last iterate where it gave
  // up).
  if (ProfileMle(doc, tol)) return;
  const int failure = FailureOf([&] { MleCycles(doc, tol); });
  PolishMle(doc, tol, failure);
}

// Newton steps on location and shape together from the moment start (a
// mean distance of the points below the smallest value where the moment
// equation has no root), confirmed by the profile search over the
// location; one progress report per point tried. Answers true with the fit
// stored at an interior maximum; throws 264 where the likelihood still
// rises 10^7 ranges below the data (no finite maximum); answers false
// otherwise.
bool DistInverseWeibull::ProfileMle(tallyDoc* doc, double tol) {
  double fit[3] = {0.0, 0.0, 0.0};
  const bool moments = MomentStart(doc, tol, &fit[0], &fit[1], &fit[2]) >= 0;
  FitDocument = doc;
  const OffsetPoints points = ReadOffsetPoints(doc);
  // Without a moment estimate the steps start a mean distance of the points
  // above their smallest value below it.
  const double start = moments ? fit[0] : points.smallest - points.meanOffset;
  PowerLawProfile profile(points, -1.0, fit[1]);
  RegisterProgress();
  likelihood::Climb<3> climb(*this, likelihood::Limits());
  switch (FitPowerLaw(
      climb, points, -1.0, tol, start, fit[1], profile,
      [&](const double* p) { return InverseWeibullLogLikelihood(points, p[0], p[1], p[2]); },
      fit)) {
    case PowerLawEnd::Ridge:
      throw CalcException(kMleIterations);
    case PowerLawEnd::None:
      return false;
    case PowerLawEnd::Maximum:
      break;
  }
  P1(fit[0]);
  P2(fit[1]);
  P3(fit[2]);
  return true;
}

// The profile search from the alternation's answer (or from its last
// iterate when it failed with `failure`): an interior maximum more likely
// than the answer replaces it, and one found after a failure is the fit. A
// profile that still rises 10^7 ranges below the data has no finite
// maximum: the fit fails with 264, the alternation's failure for that case.
// Otherwise the alternation's outcome stands, except that an answer giving
// the smallest value density 0 (its location there) fails with 261.
void DistInverseWeibull::PolishMle(tallyDoc* doc, double tol, int failure) {
  const OffsetPoints points = ReadOffsetPoints(doc);
  double fit[3] = {P1(), P2(), P3()};
  PowerLawProfile profile(points, -1.0, fit[1]);
  const LocationPolish polish = PolishLocation(
      points, tol, failure != 0, fit, profile,
      [&](const double* p) { return InverseWeibullLogLikelihood(points, p[0], p[1], p[2]); },
      [&](double) { CheckCancel(); });
  if (polish.end == ProfileEnd::Ridge) throw CalcException(kMleIterations);
  if (!polish.replaced) {
    if (failure != 0) throw CalcException(failure);
    if (polish.zeroDensity) throw CalcException(kMleNoSolution);
    return;
  }
  P1(fit[0]);
  P2(fit[1]);
  P3(fit[2]);
}

// The alternation of a shape step at a fixed location and a location step
// at a fixed shape; stores the answer.
void DistInverseWeibull::MleCycles(tallyDoc* doc, double tol) {
  double aPrev = -1.0;
  double g = 0.0, a = 0.0, b = 0.0;
  if (MomentStart(doc, tol, &g, &a, &b) < 0) g = doc->DubeyMin();
  const double minX = doc->InputMinimum();
  const double mean = doc->InputMean();
  const double range = doc->InputMaximum() - minX;
  bool atMin = g == minX;
  FitDocument = doc;
  const FitScope scope(*this, doc);
  int flips = 0, moves = 0;
  double gPrev = g;
  RegisterProgress();
  for (int cycles = 0;; ++cycles) {
    if (cycles == 500) throw CalcException(kMleIterations);
    ShapeStep(g, 1e6, 1e-6, tol, &a, &b, false);
    double progress[3] = {g, a, b};
    Report(progress);
    if (flips >= 7) {
      P1(minX);
      P2(a);
      P3(b);
      return;
    }
    if (moves >= 7) {
      P1(g);
      P2(a);
      P3(b);
      return;
    }
    // The location step at this shape.
    const double m0 = minX;
    double d = mean - m0;
    double lo = m0 - d;
    const double atMinimum = iwminBuffered(m0, a);
    if (atMinimum == DBL_MAX) throw CalcException(kMleShapeLarge);
    if (atMinimum > 0) {
      g = g - d;
      ++moves;
    } else {
      while (iwminBuffered(lo, a) < 0) {
        d *= kGrowth;
        lo = m0 - d;
        if (lo < -1e21) break;
      }
      double r = 0.0;
      if (BrentRoot([this, a](double g) { return iwminBuffered(g, a); }, lo, m0, &r, tol) < 0) {
        throw CalcException(kMleIterations);
      }
      g = r > minX ? minX : r;
    }
    // Converged when the shape and the location settle; the location is
    // measured against the data's range, so that a minimum near 0 and a
    // shift of the data change nothing.
    const double scale = std::fabs(g) > range ? std::fabs(g) : range;
    const double settle = tol > kRootResolution ? tol : kRootResolution;
    if (aPrev > 0 && std::fabs(aPrev - a) / a < settle && std::fabs(gPrev - g) < settle * scale) {
      P1(g);
      P2(a);
      P3(b);
      return;
    }
    aPrev = a;
    gPrev = g;
    if ((atMin && g != minX) || (!atMin && g == minX)) ++flips;
    atMin = g == minX;
  }
}

void DistInverseWeibull::MleBound(tallyDoc* doc, double bound) {
  // The skewness is tested before the bound.
  RunBoundEstimator(doc, bound, 0, [&] { MleBoundWork(doc, bound); }, kMleNoSolution);
}

void DistInverseWeibull::MleBoundWork(tallyDoc* doc, double bound) {
  const double tol = Tolerance(doc);
  if (!(doc->InputSkewness() > 0)) throw CalcException(kMleSkewness);
  if (bound > doc->InputMinimum()) throw CalcException(kDistMleBoundAboveMinimumId);
  FitDocument = doc;
  // The root search of the shape equation is the start; below the data the
  // conditional fit of the profile, Newton steps on the same root from the
  // search's answer, then makes sure of the maximum to the digits of the
  // doubles (or finds it where the search failed).
  const int failure = FailureOf([&] {
    const FitScope scope(*this, doc);
    double a = 0.0, b = 0.0;
    ShapeStep(bound, kUpperLimit, 1e-5, tol, &a, &b, true);
    P1(bound);
    P2(a);
    P3(b);
  });
  if (!(bound < doc->InputMinimum())) {
    if (failure != 0) throw CalcException(failure);
    return;
  }
  const OffsetPoints points = ReadOffsetPoints(doc);
  double fit[3] = {P1(), P2(), P3()};
  PowerLawProfile profile(points, -1.0, fit[1]);
  if (PolishAtBound(points, bound, failure != 0, fit, profile)) {
    P1(fit[0]);
    P2(fit[1]);
    P3(fit[2]);
    return;
  }
  if (failure != 0) throw CalcException(failure);
}
