// The logistic distribution: location alpha, scale beta,
// F(x) = 1 / (1 + exp(-(x - alpha) / beta)).
#include "distributions/continuous/dist_logistic.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/simplex_search.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kPi = 3.141592653589793;
// ln(DBL_MAX): beyond this many scale units from alpha the exponential term
// is not evaluated.
constexpr double kLogMax = 709.782712893384;
// ln(1.0000000000000004): closer to alpha than this the exponential term is
// taken as 1.
constexpr double kLogOne = 4.440892098500625e-16;
// Below this exponent e^a underflows to 0 (below DBL_MIN): the likelihood's
// terms take 0 there without the checked exponential's underflow path.
constexpr double kUnderflow = -708.0;
// The excess kurtosis of every logistic law.
constexpr double kKurtosis = 4.2 - 3.0;

// ProbToPoint and PointToProb answer this while beta is not positive.
constexpr double kRefusal = 0.0;

// The simplex search did not converge.
constexpr int kMleFailedId = 268;

// The Newton ascents' answers on each sample to likelihood::AscendThinned:
// settled, or none (its own 0).
constexpr int kNoAnswer = 0;
constexpr int kSettledAnswer = 1;

// The restart moves each coordinate of the first search's result by this
// fraction.
constexpr double kRestartFactor = 0.995;

using brcdist::Put;

// ln(1 + exp(v)) without overflow for large v and without losing the small
// values for very negative v.
double SoftPlus(double v) {
  if (v > 0.0) return v + mx::log1p(mx::exp(-v));
  return mx::log1p(mx::exp(v));
}

// The density, distribution function or upper tail at x.
class LogisticValue {
 public:
  LogisticValue(double alpha, double beta) : alpha_(alpha), beta_(beta) {}

  double operator()(double x, int kind) const {
    const double v = -(x - alpha_) / beta_;
    if (v > kLogMax) {
      // Far below alpha: the limits.
      return kind == kFunctionUpperTail ? 1.0 : 0.0;
    }
    double e;
    if (std::fabs(v) < kLogOne) {
      e = 1.0;
    } else if (v < -kLogMax) {
      e = 0.0;
    } else {
      e = mx::exp(v);
    }
    switch (kind) {
      case kFunctionDensity: {
        const double onePlus = 1.0 + e;
        if (onePlus > kSqrtMax) return 1.0 / (beta_ * e);
        return e / (onePlus * onePlus * beta_);
      }
      case kFunctionCumulative:
        return 1.0 / (1.0 + e);
      case kFunctionUpperTail:
        return e / (1.0 + e);
      default:
        return 0.0;
    }
  }

 private:
  static constexpr double kSqrtMax = 1.3407807929942596e154;  // sqrt(DBL_MAX)
  double alpha_;
  double beta_;
};

// The step of a simplex coordinate: `fraction` of the coordinate, but never
// less than that fraction of `scale`, so that a coordinate at or near 0
// still spans the simplex.
double Step(double coordinate, double scale, double fraction) {
  if (std::fabs(coordinate) >= scale) return coordinate * fraction;
  return coordinate < 0.0 ? -scale * fraction : scale * fraction;
}

}  // namespace


DistLogistic::DistLogistic() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistLogistic);
}

DistLogistic::DistLogistic(const DistLogistic& other)
    : Distribution(other) {}

DistLogistic::~DistLogistic() = default;

DistLogistic& DistLogistic::operator=(const DistLogistic& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLogistic::ParameterNumber() { return 2; }

char* DistLogistic::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistLogistic::Admissible() const { return P2() > 0; }

int DistLogistic::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double alpha = P1();
  const double beta = P2();
  // One uniform per value, by inversion of the distribution function.
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      out[i] = alpha - beta * mx::log(1.0 / u - 1.0);
    }
  });
  return ok ? 1 : 3;
}

void DistLogistic::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    // Constant data have no spread (the document's variance of them may keep
    // a rounding residue): beta 0, which the estimate check refuses.
    const bool spread = doc->InputMinimum() < doc->InputMaximum();
    P1(spread ? doc->InputMean() : doc->InputMinimum());
    P2(spread ? mx::sqrt(3.0 * doc->InputVariance() / (kPi * kPi)) : 0.0);
  });
}

void DistLogistic::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}

namespace {

// The negative log-likelihood of the data of doc at p = (alpha, beta);
// DBL_MAX when beta is not above 0. A fit passes its document to what
// reads it (here and in the lambdas that capture it): the family object
// holds only its parameters.
double LogisticLikelihood(tallyDoc* doc, const double* p) {
  const double alpha = p[0];
  const double beta = p[1];
  if (!(beta > 0.0)) return DBL_MAX;
  const int n = doc->Size();
  // ln f(x) = -z - 2 ln(1 + exp(-z)) - ln beta with z = (x - alpha) / beta;
  // the sum of -z is taken term by term, so that data far from 0 keep their
  // precision.
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double z = (doc->InputValues()[i] - alpha) / beta;
    sum += -z - 2.0 * SoftPlus(-z);
  }
  const double logLikelihood = sum - n * mx::log(beta);
  return -logLikelihood;
}

// The log-likelihood of the n values of `data` at theta = (alpha, ln beta)
// with its gradient and Hessian, from one pass. With z = (x - alpha) / beta
// and t = tanh(z / 2), each value adds -z - 2 ln(1 + e^-z) - ln beta, whose
// derivative in z is -t and second derivative -(1 - t^2) / 2. The values go
// in blocks: the exponentials of a block are independent calls, and the
// block's logarithms one logarithm of a product.
bool LogisticLocal(const DoublePackage& data, int n, const double* theta, likelihood::Local& at) {
  if (!(theta[1] > -700.0 && theta[1] < 700.0) || !(theta[0] - theta[0] == 0.0)) return false;
  const double alpha = theta[0];
  const double beta = mx::exp(theta[1]);
  const double inv = 1.0 / beta;
  double value = 0.0;
  double ga = 0.0, gt = 0.0, haa = 0.0, hat = 0.0, htt = 0.0;
  double zs[likelihood::kBlock], es[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) zs[j] = (data[first + j] - alpha) * inv;
    // e^-|z|; beyond the exponential's range the term is 0.
    for (int j = 0; j < k; ++j) {
      const double a = zs[j] < 0.0 ? zs[j] : -zs[j];
      es[j] = a > kUnderflow ? mx::exp(a) : 0.0;
    }
    // -z - 2 ln(1 + e^-z) = -|z| - 2 ln(1 + e^-|z|).
    value -= 2.0 * likelihood::SumLogOnePlus(es, k);
    for (int j = 0; j < k; ++j) {
      const double z = zs[j];
      const double e = es[j];
      value -= z < 0.0 ? -z : z;
      const double t = (z < 0.0 ? -1.0 : 1.0) * (1.0 - e) / (1.0 + e);
      const double c = (1.0 - t * t) / 2.0;
      ga += t;
      gt += t * z;
      haa -= c;
      hat -= c * z + t;
      htt -= c * z * z + t * z;
    }
  }
  const double dn = static_cast<double>(n);
  at.value = value - dn * theta[1];
  at.gradient[0] = ga * inv;
  at.gradient[1] = gt - dn;
  at.hessian[0][0] = haa * inv * inv;
  at.hessian[0][1] = hat * inv;
  at.hessian[1][0] = at.hessian[0][1];
  at.hessian[1][1] = htt;
  return at.value - at.value == 0.0;
}

}  // namespace

void DistLogistic::Mle(tallyDoc* doc) {
  constexpr int kNewtonPasses = 40;
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    const int n = doc->Size();
    if (n < 1) throw CalcException(kDistMathFaultId);
    if (!(doc->InputMinimum() < doc->InputMaximum())) {
      // Constant data: no scale to fit; the estimate check refuses beta 0.
      P1(doc->InputMinimum());
      P2(0.0);
      return;
    }

    // The moment estimates start the search.
    const double beta0 = mx::sqrt(3.0 * doc->InputVariance() / (kPi * kPi));
    const double mean = doc->InputMean();
    RegisterProgress();
    double start[2] = {mean, beta0};
    Report(start);

    // The plan's run: the fit, its values and the Newton ascent (its passes
    // counted over both ascents).
    struct Run {
      DistLogistic& family;
      tallyDoc* doc;
      const DoublePackage& data;
      int n;
      likelihood::Climb<2> climb;

      // Newton steps in theta = (alpha, ln beta) on `count` values from
      // where theta is: whether they settled (converged, or stalled in
      // rounding).
      bool Settled(const DoublePackage& values, int count, double* theta) {
        const likelihood::Ascent end = climb.Run(
            2, theta,
            [&](const double* th, likelihood::Local& local) {
              return LogisticLocal(values, count, th, local);
            },
            [](const double* th, double* p) {
              p[0] = th[0];
              p[1] = mx::exp(th[1]);
            },
            [](const double*) { return true; });
        return end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled;
      }
      // theta's law into v = (alpha, beta): a maximum where the steps settled.
      static fitplan::Outcome Answered(bool settled, const double* theta, double* v) {
        if (!settled) return fitplan::Outcome::kNone;
        v[0] = theta[0];
        v[1] = mx::exp(theta[1]);
        return fitplan::Outcome::kMaximum;
      }
      static double LogLikelihood(Run& r, const double* v) {
        return fitplan::FromNegative(LogisticLikelihood(r.doc, v));
      }
    };
    const likelihood::ValuesView documentValues(doc->InputValues());
    likelihood::Limits limits;
    limits.maxPasses = kNewtonPasses;
    Run run{*this, doc, documentValues.Package(), n, likelihood::Climb<2>(*this, limits)};
    using fitplan::Outcome;
    // Newton steps from the moment estimates, one pass over the values each
    // (the likelihood is concave in the location and the reciprocal
    // scale); the simplex only where they do not settle.
    static constexpr fitplan::Attempt<Run> kPlan[] = {
        // On many values: on a thinned sample first and then on all of
        // them from where those ended (none where too few to thin).
        {"Newton ascent on a thinned sample, then all the values", nullptr,
         [](Run& r, const double* from, double* v) {
           double theta[2] = {from[0], mx::log(from[1])};
           const auto ascend = [&](const DoublePackage& values, int count, int) {
             return r.Settled(values, count, theta) ? kSettledAnswer : kNoAnswer;
           };
           return Run::Answered(likelihood::AscendThinned(r.data, r.n, false, ascend) == kSettledAnswer,
                                theta, v);
         }},
        // Too few values to thin, or the steps on the thinned sample did
        // not settle.
        {"Newton ascent on all the values from the moments", nullptr,
         [](Run& r, const double* from, double* v) {
           double theta[2] = {from[0], mx::log(from[1])};
           return Run::Answered(r.Settled(r.data, r.n, theta), theta, v);
         }},
        // The simplex search from the moment estimates, with its restart
        // (a fit of its own: it stores its best vertex).
        {"simplex", nullptr,
         [](Run& r, const double* from, double*) {
           r.family.SimplexMle(r.doc, from[0], from[1]);
           return Outcome::kOwnFit;
         }},
    };
    const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 2, &Run::LogLikelihood);
    if (answer.outcome == Outcome::kMaximum) {
      P1(answer.v[0]);
      P2(answer.v[1]);
    }
  });
}

void DistLogistic::SimplexMle(tallyDoc* doc, double mean, double beta0) {
  const double tolerance = Tolerance(doc);
  const int n = doc->Size();
  const double spread = 1.0 / (5.0 * mx::log(static_cast<double>(n)));
  MatrixPackage simplex(3, 2);
  DoublePackage y(3);
  double** v = simplex.data;
  v[0][0] = mean;
  v[0][1] = beta0;
  v[1][0] = mean;
  v[1][1] = beta0 * (1.0 + spread);
  // The location moves by the same fraction, but by at least that
  // fraction of the scale: a location at (or near) 0 must still span the
  // simplex.
  v[2][0] = mean + Step(mean, beta0, spread);
  v[2][1] = beta0;

  // The minimiser's convergence test is relative to the objective's size;
  // the negative log-likelihood less n ln(sd) does not depend on the unit
  // of the data and stays away from 0 (about 1.4 n at the optimum).
  const double shift = n * mx::log(doc->InputStandardDeviation());

  auto search = [&] {
    int best = 0;
    CheckMinimiser(
        simplex::SearchOf([doc](double* p) { return LogisticLikelihood(doc, p); }, v, y.data, 2,
                          shift, tolerance, &best),
        kMleFailedId);
    return best;
  };

  int best = search();

  // Restart around the best point found, each coordinate moved slightly.
  const double alpha1 = v[best][0];
  const double beta1 = v[best][1];
  v[0][0] = alpha1;
  v[0][1] = beta1;
  v[1][0] = alpha1;
  v[1][1] = beta1 * kRestartFactor;
  v[2][0] = alpha1 + Step(alpha1, beta1, kRestartFactor - 1.0);
  v[2][1] = beta1;
  Report(v[0]);

  best = search();
  P1(v[best][0]);
  P2(v[best][1]);
}

void DistLogistic::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistLogistic::ProbToPoint(double p, int kind) {
  if (!Member()) return kRefusal;
  const double alpha = P1();
  const double beta = P2();
  double result = 0.0;
  // The upper tail is inverted from p itself, so that small tail
  // probabilities keep their precision; a p outside 0 to 1 is a math error.
  const bool ok = Guarded([&] {
    if (kind != kFunctionCumulative && kind != kFunctionUpperTail) {
      result = 0.0;
      return;
    }
    const bool upper = kind == kFunctionUpperTail;
    if (p == 0.0) {
      result = upper ? kOpenEnd : -kOpenEnd;
    } else if (p == 1.0) {
      result = upper ? -kOpenEnd : kOpenEnd;
    } else {
      const double logOdds = mx::log((1.0 - p) / p);  // ln((1 - F) / F) for kind 1
      result = CheckedQuantile(p, upper ? alpha + beta * logOdds : alpha - beta * logOdds,
                               -kOpenEnd, kOpenEnd);
    }
  });
  return ok ? AgreeingQuantile(p, kind, result, -kOpenEnd, kOpenEnd) : 0.0;
}

double DistLogistic::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistLogistic::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, kRefusal);
  const LogisticValue value(P1(), P2());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, -kOpenEnd, kOpenEnd, value);
}

int DistLogistic::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  const LogisticValue value(P1(), P2());
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, -kOpenEnd, kOpenEnd, value);
}

void DistLogistic::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1() - 5.0 * P2(), P1() + 5.0 * P2());
}

int DistLogistic::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    Put(mean, P1());
    Put(sd, P2() * kPi / mx::sqrt(3.0));
    Put(skewness, 0.0);
    Put(kurtosis, kKurtosis);
  });
}

int DistLogistic::CalculateParameters(double mean, double sd, double, double, int, bool) {
  // The location follows the mean and the scale the standard deviation,
  // whatever was edited; the skewness and kurtosis are the family's own.
  return ViewerParameters([&] {
    if (!(mean > -kOpenEnd && mean < kOpenEnd)) return false;
    if (!(sd > 0.0) || sd >= kOpenEnd) return false;
    P1(mean);
    P2(sd * mx::sqrt(3.0) / kPi);
    return true;
  });
}

int DistLogistic::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                bool) {
  // Every logistic law has the moments the user can edit: nothing follows.
  return ViewerMoments(mean, sd, skewness, kurtosis, [] {});
}
