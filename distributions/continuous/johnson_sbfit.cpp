// The estimators of the Johnson SB family. All four start from the
// percentile estimates of the ends (Slifker and Shapiro's four-percentile
// method) and from the normal moments of the data carried through the
// inverse transformation. The moment fits then solve the skewness and
// kurtosis equations for the shapes and take the width and minimum from the
// standard deviation and mean; the likelihood fits climb the likelihood
// profiled over the two ends by Newton steps (on a thinned sample of many
// values first), in the inverse gaps of the ends from the data once an end
// lies a few ranges out, where the ridges towards the lognormal laws (one
// end gone) and the normal law (both) end at an edge of the region of the
// laws, and minimise the negative log-likelihood by the simplex method in
// restarted cycles until lamda settles only where that ascent ends neither
// at a maximum nor far out on such a ridge. With the minimum held at the
// smallest value, where the density is 0, the likelihood fits are those of
// the values above it.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "distributions/continuous/dist_johnsonsb.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/fit_context.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the moment and likelihood fits.
struct FitIds {
  int repeating;  // a percentile difference is 0, or no spread after the transformation
  int lamda;      // the percentiles point to an unbounded law, or too few values
  int range;      // the upper end lies below the data's mode
};
constexpr FitIds kMomentIds = {308, 299, 310};
constexpr FitIds kLikelihoodIds = {307, 302, 311};
constexpr int kLikelihoodFailedId = 300;
constexpr int kTooManyCyclesId = 301;
constexpr int kMaxCycles = 5000;

// The largest residual of the moment equations that counts as solved.
constexpr double kSolvedResidual = 1e-4;
// The second attempt of the moment solver starts from this fraction of the
// first start.
constexpr double kRetryFactor = 0.8;
// The restart of each cycle moves each coordinate by this factor.
constexpr double kRestartFactor = 0.995;
// Where the percentile ends leave data outside the support, the likelihood
// fit starts from ends this part of the data's range beyond the extremes.
constexpr double kEndPadding = 0.05;

// Objective values from here on stand for no likelihood at all; a simplex
// vertex with one is pulled towards the centre at most this many times.
constexpr double kNoLikelihood = DBL_MAX / 2.0;
constexpr int kPullLimit = 60;
// A simplex search whose vertices and their values have stayed the same
// over this many of its iterations (each at most 2 + the free coordinates'
// evaluations) has collapsed to within rounding, as onto a pile of equal
// values at an end, where points a unit of rounding apart differ in the
// whole likelihood: its reflections, contractions and shrinks give back
// the simplex they started from, and every iteration after repeats them
// until the minimiser's limit without reaching the tolerance. It ends
// there, not converged.
constexpr int kStalledIterations = 3;

bool Finite(double v) { return v - v == 0.0; }

struct Start {
  double minimum;
  double lamda;
  double gamma;
  double delta;
};

// gamma and delta from the normal moments of the transformed values of the
// data strictly inside (minimum, minimum + lamda): delta is the reciprocal of
// their population standard deviation, gamma their negated standardised mean.
void TransformedStart(tallyDoc* doc, Start& s, int repeatingId) {
  johnson::Spread spread;
  const int n = doc->Size();
  for (int i = 0; i < n; ++i) {
    const double v = doc->InputValues()[i] - s.minimum;
    const double y = v / s.lamda;
    if (y <= 0.0 || y >= 1.0) continue;
    spread.Add(mx::log(v) - mx::log(s.lamda - v));
  }
  // Fewer than two values inside, or all on one point: no spread to scale by.
  if (spread.Count() < 2 || !(spread.Squares() > 0.0)) throw CalcException(repeatingId);
  s.delta = 1.0 / mx::sqrt(spread.Squares() / spread.Count());
  s.gamma = -s.delta * spread.Mean();
}

// Refuses as repeating values (repeatingId) the ends of `s` where
// TransformedStart would: fewer than two of the ascending values `sorted`
// strictly inside them, or no spread in their transformed values (the
// transformation rises with the value: the first and last inside differ).
// A search over the sorted values, no pass over them.
void CheckTransformable(johnson::Values sorted, const Start& s, int repeatingId) {
  const auto outsideBelow = [&](double x) { return !((x - s.minimum) / s.lamda > 0.0); };
  const auto belowTop = [&](double x) { return (x - s.minimum) / s.lamda < 1.0; };
  const auto first = std::partition_point(sorted.begin(), sorted.end(), outsideBelow);
  const auto end = std::partition_point(first, sorted.end(), belowTop);
  if (end - first < 2) throw CalcException(repeatingId);
  const double low = *first - s.minimum;
  const double high = *(end - 1) - s.minimum;
  if (!(mx::log(high) - mx::log(s.lamda - high) != mx::log(low) - mx::log(s.lamda - low))) {
    throw CalcException(repeatingId);
  }
}

// The percentile estimates of the ends (the minimum held at `bound` when
// `bounded`) and, where `transform`, the transformed start of the shapes
// (else its refusal alone, CheckTransformable).
Start PercentileStart(tallyDoc* doc, bool bounded, double bound, const FitIds& ids,
                     bool transform = true) {
  if (doc->Size() < johnson::kMinimumSample) throw CalcException(ids.lamda);
  const johnson::Percentiles x = johnson::SortedPercentiles(doc);
  const double m = x.Upper();
  const double nn = x.Lower();
  const double p = x.Middle();
  if (m == 0.0 || nn == 0.0 || p == 0.0) throw CalcException(ids.repeating);
  if (m * nn / (p * p) > 1.0) throw CalcException(ids.lamda);
  const double t = p * p / (m * nn) - 1.0;
  if (t == 0.0) throw CalcException(ids.repeating);
  if (!(t > 0.0)) throw CalcException(ids.lamda);
  const double a = (1.0 + p / m) * (1.0 + p / nn) - 2.0;
  Start s;
  s.lamda = p * mx::sqrt(a * a - 4.0) / t;
  s.minimum =
      bounded ? bound
              : (x.highInner + x.lowInner) / 2.0 - s.lamda / 2.0 + p * (p / nn - p / m) / (2.0 * t);
  if (s.minimum + s.lamda < doc->InputMode()) throw CalcException(ids.range);
  if (transform) {
    TransformedStart(doc, s, ids.repeating);
  } else {
    CheckTransformable(johnson::Values(doc->SortedValues()), s, ids.repeating);
  }
  return s;
}

// The sorted values of doc a likelihood fit counts: all of them, or with
// the minimum held at `bound`, those above it. Fewer than two distinct
// values there refuse as repeating values (where the percentile step has
// values enough to refuse them itself).
johnson::Values AboveHeldMinimum(tallyDoc* doc, bool bounded, double bound) {
  const johnson::Values all(doc->SortedValues());
  if (!bounded) return all;
  std::size_t on = 0;
  while (on < all.size() && !(all[on] > bound)) ++on;
  const johnson::Values above = all.subspan(on);
  const bool enough = doc->Size() >= johnson::kMinimumSample;
  if (enough && (above.size() < 2 || !(above.back() > above.front()))) {
    throw CalcException(kLikelihoodIds.repeating);
  }
  return above;
}

}  // namespace

double JohnsonSBNegativeLogLikelihood(tallyDoc* doc, std::span<const double> counted,
                                      const double* p) {
  const double minimum = p[0];
  const double lamda = p[1];
  const double gamma = p[2];
  const double delta = p[3];
  if (!(lamda > 0.0) || !(delta > 0.0)) return DBL_MAX;
  if (doc == nullptr) return DBL_MAX;
  const bool all = counted.empty();
  const int n = all ? doc->Size() : static_cast<int>(counted.size());
  // With v = x - minimum: ln y + ln(1 - y) = ln v + ln(lamda - v) - 2 ln lamda
  // and z = gamma + delta (ln v - ln(lamda - v)).
  double logs = 0.0;
  double squares = 0.0;
  // The values go in blocks, the logarithms of a block in loops of their
  // own; the sums take them in the order of the values.
  double vs[likelihood::kBlock], rs[likelihood::kBlock], lvs[likelihood::kBlock],
      lrs[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) {
      vs[j] = (all ? doc->InputData(first + j) : counted[first + j]) - minimum;
      rs[j] = lamda - vs[j];
      if (!(vs[j] > 0.0) || !(rs[j] > 0.0)) return DBL_MAX;
    }
    for (int j = 0; j < k; ++j) lvs[j] = mx::log(vs[j]);
    for (int j = 0; j < k; ++j) lrs[j] = mx::log(rs[j]);
    for (int j = 0; j < k; ++j) {
      const double z = gamma + delta * (lvs[j] - lrs[j]);
      logs += lvs[j] + lrs[j];
      squares += z * z;
    }
  }
  const double dn = static_cast<double>(n);
  const double logLamda = mx::log(lamda);
  const double logLikelihood = dn * mx::log(delta) - dn * mx::log(johnson::kTwoPi) / 2.0 -
                               (logs - 2.0 * dn * logLamda) - squares / 2.0 - dn * logLamda;
  return -logLikelihood;
}

namespace {

// Gaps between an end and the nearest data value beyond this many times the
// data's range mean that the ascent follows the likelihood towards an
// unbounded law (the lognormal or normal limit) rather than a maximum: the
// law it reaches there is that limit to within rounding.
constexpr double kLimitGap = 100.0;
// The ascent from the start follows such a ridge this far before it stops
// (it converges long before on the samples seen: a maximum far out, or the
// limit within the digits its sums carry). The law there is the fit.
constexpr double kRidgeGap = 1e7;

// Whether a simplex search goes on changing its simplex: the vertices (rows
// of 4 coordinates) and their values as the last evaluation found them, and
// how many evaluations in a row have found them the same.
class StallWatch {
 public:
  StallWatch(double** s, const double* y, int vertices, int evaluations)
      : s_(s), y_(y), vertices_(vertices), evaluations_(evaluations) {}
  // At an evaluation: whether the simplex has now been the same at more
  // than `evaluations` evaluations in a row.
  bool Stalled() {
    bool same = true;
    for (int i = 0; i < vertices_; ++i) {
      for (int j = 0; j < 4; ++j) {
        same = same && SameDouble(s_[i][j], seen_[i][j]);
        seen_[i][j] = s_[i][j];
      }
      same = same && SameDouble(y_[i], seen_[i][4]);
      seen_[i][4] = y_[i];
    }
    unchanged_ = same ? unchanged_ + 1 : 0;
    return unchanged_ > evaluations_;
  }

 private:
  // Equal bits: values that compare unequal to themselves count as the same.
  static bool SameDouble(double a, double b) { return a == b || (a != a && b != b); }
  double** s_;
  const double* y_;
  int vertices_;
  int evaluations_;
  double seen_[5][5] = {};
  int unchanged_ = 0;
};

}  // namespace

void DistJohnsonSB::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { MomentFit(doc, false, 0.0); });
}

void DistJohnsonSB::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] { MomentFit(doc, true, bound); });
}

void DistJohnsonSB::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) { LikelihoodFit(doc, false, 0.0); });
}

void DistJohnsonSB::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId,
                    [&](tallyDoc* doc, double bound) { LikelihoodFit(doc, true, bound); });
}

void DistJohnsonSB::MomentFit(tallyDoc* doc, bool bounded, double bound) {
  const double skewness = doc->InputSkewness();
  const double kurtosis = doc->InputKurtosis();
  auto equations = [this, skewness, kurtosis](int, double* x, double* r) {
    SkewnessKurtosisEquations(skewness, kurtosis, x, r);
  };
  const double beta1 = skewness * skewness;
  const double lognormalLine = Beta1ToBeta2(beta1);
  const double beta2 = kurtosis + 3.0;

  Start start = PercentileStart(doc, bounded, bound, kMomentIds);
  // Data without skewness start the solver at gamma 0 itself, not at the
  // rounding residue of the transformed mean: the solver's difference steps
  // are relative to the coordinate and vanish at a residue.
  if (skewness == 0.0) start.gamma = 0.0;

  // Solve the skewness and kurtosis equations for the shapes.
  double v[2] = {start.gamma, start.delta};
  int check = -1;
  BackNewton(v, 2, &check, equations);
  bool accepted;
  if (check < 0) {
    v[0] = kRetryFactor * start.gamma;
    v[1] = kRetryFactor * start.delta;
    BackNewton(v, 2, &check, equations);
    accepted = check >= 0;
  } else {
    double r[2];
    SkewnessKurtosisEquations(skewness, kurtosis, v, r);
    const bool solved = r[0] <= kSolvedResidual && r[0] >= -kSolvedResidual &&
                        r[1] <= kSolvedResidual && r[1] >= -kSolvedResidual;
    // Inside the SB region (below the lognormal line, above the limit
    // beta2 = beta1 + 1) the solver's point is taken even when it stalled.
    accepted = solved || (beta2 <= lognormalLine && beta2 > beta1 + 1.0);
  }
  // A solver point without a distribution falls back to the start as well.
  if (accepted && (!Finite(v[0]) || !Finite(v[1]) || !(v[1] > 0.0))) accepted = false;

  double minimum = bounded ? bound : start.minimum;
  double lamda = start.lamda;
  double gamma = start.gamma;
  double delta = start.delta;
  if (accepted) {
    // The equations carry no sign: of the two mirror-image solutions the one
    // whose skewness has the data's sign (gamma's) is taken.
    gamma = v[0];
    if ((skewness > 0.0 && gamma < 0.0) || (skewness < 0.0 && gamma > 0.0)) gamma = -gamma;
    delta = v[1];
    P3(gamma);
    P4(delta);
    double u[4];
    RawMoments(u);
    if (bounded) {
      lamda = (doc->InputMean() - bound) / u[0];
    } else {
      lamda = doc->InputStandardDeviation() / mx::sqrt(u[1] - u[0] * u[0]);
      minimum = doc->InputMean() - lamda * u[0];
      if (!(minimum < doc->InputMinimum())) minimum = doc->InputMinimum();
    }
  }
  P1(minimum);
  P2(lamda);
  P3(gamma);
  P4(delta);
}

namespace {

// The ascent over the ends holds the upper end as its distance from the
// largest value xn, and the point it answers (minimum, lamda) as a span:
// where that distance is within the span's rounding, the largest value
// read from the span (lamda - (xn - minimum), as the likelihood reads it)
// may fall on or beyond the end. The span then moves out to the next that
// keeps it inside, as the ascent's end did.
void KeepLargestInside(double xn, double* point) {
  for (int k = 0; k < 64 && !(point[1] - (xn - point[0]) > 0.0); ++k) {
    point[1] = std::nextafter(point[1], HUGE_VAL);
  }
}

}  // namespace

void DistJohnsonSB::LikelihoodFit(tallyDoc* doc, bool bounded, double bound) {
  // With the minimum held at the smallest value the density there is 0:
  // the values on it are left out, and the fit is that of the values above.
  const johnson::Values sorted = AboveHeldMinimum(doc, bounded, bound);
  // The values the likelihood counts: empty where they are all of doc's.
  const johnson::Values counted =
      static_cast<int>(sorted.size()) < doc->Size() ? sorted : johnson::Values();
  const int n = static_cast<int>(sorted.size());
  Start start;
  try {
    // The shapes' start waits for the ends the search starts from (below):
    // one pass over the values where the percentile ends are padded.
    start = PercentileStart(doc, bounded, bound, kLikelihoodIds, false);
  } catch (const CalcException& e) {
    // Percentiles that point to an unbounded law, or to an upper end below
    // the mode, say nothing of where the likelihood is highest: the ascent
    // from ends just beyond the data decides whether it has a maximum.
    const bool startOnly = e.Code() == kLikelihoodIds.lamda || e.Code() == kLikelihoodIds.range;
    if (!startOnly || n < johnson::kMinimumSample) throw;
    if (!FitFromPaddedEnds(sorted, bounded, bound)) {
      // No maximum: the refusal of the percentile step, with nothing stored.
      for (int k = 1; k <= 4; ++k) Parameter(k, 0.0);
      throw;
    }
    return;
  }
  // The likelihood is 0 while a value lies on or beyond an end: where the
  // percentile ends leave data outside, the search starts from ends beyond
  // the extremes (the fixed minimum stays).
  const double low = sorted[0];
  const double high = sorted[n - 1];
  if (!(low > start.minimum) || !(high < start.minimum + start.lamda)) {
    const double pad = kEndPadding * (high - low);
    double lower = start.minimum;
    double upper = start.minimum + start.lamda;
    if (!bounded && !(low - pad > lower)) lower = low - pad;
    if (!(high + pad < upper)) upper = high + pad;
    start.minimum = lower;
    start.lamda = upper - lower;
  }
  TransformedStart(doc, start, kLikelihoodIds.repeating);
  const double point[4] = {start.minimum, start.lamda, start.gamma, start.delta};

  // The plan's run: the fit, its values, and what the attempts learn for
  // those after them.
  struct Run {
    DistJohnsonSB& fit;
    tallyDoc* doc;
    johnson::Values sorted, counted;
    bool bounded;
    double bound;
    // Where the ascent of the profile stopped on a ridge nearer the data
    // than kLimitGap ranges: the simplex cycles start from there, not from
    // the plan's start.
    bool stoppedOnRidge = false;
    double ridge[4] = {};

    // The log-likelihood of every value counted (minus infinity where the
    // data have none).
    static double LogLikelihood(Run& r, const double* v) {
      const double value = JohnsonSBNegativeLogLikelihood(r.doc, r.counted, v);
      likelihood::AfterPass();
      return value < kNoLikelihood ? -value : -HUGE_VAL;
    }
  };
  Run run{*this, doc, sorted, counted, bounded, bound};
  using fitplan::Outcome;
  static constexpr fitplan::Attempt<Run> kPlan[] = {
      // The Newton ascent of the profile over the ends straight from the
      // start, also along a ridge towards a limit law: a maximum, or a
      // ridge more than kLimitGap ranges out, is the fit.
      {"ascent of the profile over the ends", nullptr,
       [](Run& r, const double*, double* v) {
         r.fit.RegisterProgress();
         r.fit.Report(v);
         const Climb climb = r.fit.Refine(r.sorted, v, r.bounded, true, kRidgeGap, true);
         const double low = r.sorted.front();
         const double high = r.sorted.back();
         const double far = kLimitGap * (high - low);
         const bool onRidge =
             climb == Climb::Ridge && (!(v[0] > low - far) || !(v[0] + v[1] < high + far));
         if (climb == Climb::Maximum || onRidge) return Outcome::kMaximum;
         if (climb == Climb::Ridge) {
           r.stoppedOnRidge = true;
           for (int j = 0; j < 4; ++j) r.ridge[j] = v[j];
         }
         return Outcome::kNone;
       }},
      // The simplex cycles, restarted until lamda settles, and the closing
      // ascent: from where the ascent stopped on a nearer ridge, else from
      // the start. On many values the cycles explore a thinned sample of
      // them (every k-th, the extremes among them), each evaluation there
      // counting its share of a pass, and the closing ascent on all the
      // values goes on from their answer (its span kept clear of the
      // largest value: KeepLargestInside). The sample keeps the data's
      // shape, piles of equal values included in their share: cycles that
      // find no maximum there end the fit as they would on all the values.
      // Where the closing ascent leaves a value without a likelihood, the
      // cycles run on all the values. A search that found no point where
      // the data have a likelihood has not fitted them.
      {"simplex cycles and the closing ascent", nullptr,
       [](Run& r, const double*, double* v) {
         if (r.stoppedOnRidge) {
           for (int j = 0; j < 4; ++j) v[j] = r.ridge[j];
         }
         // f - 1 of the first simplex.
         const double spread = 1.0 / (5.0 * mx::log(static_cast<double>(r.sorted.size())));
         const std::vector<double> thinned = likelihood::ThinnedSorted(r.sorted);
         if (!thinned.empty()) {
           double explored[4] = {v[0], v[1], v[2], v[3]};
           {
             const PassShare share(static_cast<double>(thinned.size()) /
                                   static_cast<double>(r.sorted.size()));
             r.fit.SimplexCycles(r.doc, thinned, thinned, r.bounded, spread, explored, false);
           }
           r.fit.Refine(r.sorted, explored, r.bounded, false, kLimitGap);
           KeepLargestInside(r.sorted.back(), explored);
           const double fitted = JohnsonSBNegativeLogLikelihood(r.doc, r.counted, explored);
           likelihood::AfterPass();
           if (fitted < kNoLikelihood) {
             for (int j = 0; j < 4; ++j) v[j] = explored[j];
             return Outcome::kPoint;
           }
         }
         r.fit.SimplexCycles(r.doc, r.counted, r.sorted, r.bounded, spread, v);
         const double fitted = JohnsonSBNegativeLogLikelihood(r.doc, r.counted, v);
         likelihood::AfterPass();
         return fitted < kNoLikelihood ? Outcome::kPoint : Outcome::kNone;
       }},
  };
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, point, 4, &Run::LogLikelihood);
  if (answer.outcome == Outcome::kNone) throw CalcException(kLikelihoodFailedId);
  StoreFit(answer.v, bounded, bound);
}

bool DistJohnsonSB::FitFromPaddedEnds(std::span<const double> sorted, bool bounded,
                                      double bound) {
  const int n = static_cast<int>(sorted.size());
  const double pad = kEndPadding * (sorted[n - 1] - sorted[0]);
  double point[4] = {bounded ? bound : sorted[0] - pad, 0.0, 0.0, 1.0};
  point[1] = sorted[n - 1] + pad - point[0];
  RegisterProgress();
  Report(point);
  // A maximum is one the ascent converges to inside the edges of the
  // inverse gaps (it tells the ridges' ends apart from a maximum however
  // far out), or an edge the likelihood is flat from.
  if (Refine(sorted, point, bounded, false, kRidgeGap, true) != Climb::Maximum) {
    return false;
  }
  StoreFit(point, bounded, bound);
  return true;
}

void DistJohnsonSB::StoreFit(const double* point, bool bounded, double bound) {
  P1(bounded ? bound : point[0]);
  P2(point[1]);
  P3(point[2]);
  P4(point[3]);
}

void DistJohnsonSB::SimplexCycles(tallyDoc* doc, std::span<const double> counted,
                                  std::span<const double> sorted, bool bounded, double spread,
                                  double* point, bool closing) {
  const int n = static_cast<int>(sorted.size());
  // The likelihood fits take the object's own accuracy.
  const double accuracy = Accuracy();
  const double dn = static_cast<double>(n);

  // Vertex coordinates: 0 minimum, 1 lamda, 2 gamma, 3 delta. The bounded
  // fit holds the minimum in every vertex and has one vertex fewer.
  const int vertices = bounded ? 4 : 5;
  const int free = bounded ? 3 : 4;
  int held[1] = {0};
  MatrixPackage simplex(vertices, 4);
  DoublePackage y(vertices);
  double** s = simplex.data;

  // Fills the simplex around `centre`, each further vertex moving one
  // coordinate by `fraction` of itself (the minimum and gamma by at least
  // that fraction of lamda and of 1), and minimises; answers the best vertex.
  // Each evaluation is a pass over the values counted, followed by the
  // status and the cancel check (and ended by the fit's budget).
  auto passOver = [doc, counted](double* p) {
    const double value = JohnsonSBNegativeLogLikelihood(doc, counted, p);
    likelihood::AfterPass();
    return value;
  };
  auto search = [&](const double* centre, double fraction) {
    double base[4] = {centre[0], centre[1], centre[2], centre[3]};
    const double origin = passOver(base);
    // The objective less the negative log-likelihood at the start of the
    // search less n: the minimiser's relative test then meets an objective
    // of about n, whatever the unit of the data and the shape of the law
    // (its tolerance is a part of a nat per value), and the objective stays
    // clear of 0, where a relative test cannot be met.
    const double shift = origin < kNoLikelihood ? origin - dn : 0.0;
    auto objective = [&passOver, shift](double* p) { return passOver(p) - shift; };
    for (int i = 0; i < vertices; ++i) {
      for (int j = 0; j < 4; ++j) s[i][j] = centre[j];
    }
    if (bounded) {
      s[1][1] += centre[1] * fraction;
      s[2][2] += johnson::Step(centre[2], 1.0, fraction);
      s[3][3] += centre[3] * fraction;
    } else {
      s[1][0] += johnson::Step(centre[0], centre[1], fraction);
      s[2][2] += johnson::Step(centre[2], 1.0, fraction);
      s[3][3] += centre[3] * fraction;
      s[4][1] += centre[1] * fraction;
    }
    for (int i = 0; i < vertices; ++i) y[i] = objective(s[i]);
    // A vertex that leaves a value outside its support has no likelihood:
    // it is pulled halfway towards the centre until it has one, so that the
    // first steps of the search do not collapse the simplex around it.
    if (y[0] < kNoLikelihood) {
      for (int i = 1; i < vertices; ++i) {
        for (int tries = 0; tries < kPullLimit && !(y[i] < kNoLikelihood); ++tries) {
          for (int j = 0; j < 4; ++j) s[i][j] = (s[i][j] + s[0][j]) / 2.0;
          y[i] = objective(s[i]);
        }
      }
    }
    // The minimiser's evaluations watch its simplex, which ends as not
    // converged once it has stalled (kStalledIterations).
    StallWatch watch(s, y.data, vertices, kStalledIterations * (2 + free));
    auto watched = [&watch, &objective](double* p) {
      if (watch.Stalled()) throw CalcException(kLikelihoodFailedId);
      return objective(p);
    };
    const int result = NelderMeade(watched, s, y.data, 4, free,
                                   bounded ? held : nullptr, accuracy / 10.0);
    CheckMinimiser(result, kLikelihoodFailedId);
    return johnson::BestVertex(y.data, vertices);
  };

  johnson::CycleSimplex(point, spread, kRestartFactor - 1.0, accuracy, kMaxCycles,
                        kTooManyCyclesId, s, search, [&](double* shown) { Report(shown); });
  if (closing) Refine(sorted, point, bounded, false, kLimitGap);
}

