// The ascent of the beta distribution's likelihood near the normal law
// (DistBeta::LikelihoodFit::NormalRidge): the coordinates it holds next to the gamma and
// normal laws, its start, and its steps on a thinned sample and on all the
// values with their hand-overs to the climb.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "distributions/continuous/beta_fit.h"
#include "distributions/continuous/beta_near_normal.h"
#include "distributions/continuous/beta_sums.h"
#include "distributions/continuous/dist_beta.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "shared/checkedmath.h"

namespace {

using beta_fit::kBig;
using beta_fit::kDirectSpread;
using beta_fit::kInf;
using beta_fit::kLargestNearNormalShape;
using beta_fit::kLeastSpread;
using beta_fit::NearNormalLocal;
using beta_fit::NearNormalParameters;
using beta_fit::NearNormalTerms;

// The coordinates of the ascent near the normal law. It runs in all four
// (kFree), there in terms in which the likelihood near the normal law is
// close to quadratic: the mean, the spread, a = g (1 - 2r) (about half the
// skewness) and b = 2 g sqrt(r (1 - r)), so that g^2 = a^2 + b^2 (b = 0 are
// the gamma laws, a = b = 0 the normal law; b and -b give the same law).
// Next to the gamma law (a shape past kLargestNearNormalShape, or steps
// that stall on their way there) it runs in the mean, spread and g, the
// larger shape held at its largest (kGamma, `side` +1 for p, -1 for q):
// lambda = side ln(K g^2 - 1); next to the normal law (g below
// kLeastSpread, or steps held next to the gamma law that stall) in the
// mean and spread alone, both shapes held at K (kNormal).
struct NearNormalHold {
  enum class Hold { kFree, kGamma, kNormal };
  static constexpr double K = kLargestNearNormalShape * (1.0 - 1e-9);
  // The derivatives of phi in the coordinates th of the hold: m[k][i] =
  // d phi_k / d th_i, second[k][i][j] those of phi_2 and phi_3 (k = 0, 1).
  struct Chain {
    double m[4][4] = {};
    double second[2][4][4] = {};
  };

  NearNormalHold(const NearNormalTerms& t, double* p, double lowest, double highest)
      : terms(t), phi(p), low(lowest), high(highest), normalSpread(mx::sqrt(2.0 / K)) {}

  int Dimension() const { return hold == Hold::kFree ? 4 : (hold == Hold::kGamma ? 3 : 2); }

  // phi (all) of the coordinates th of the hold, with the chain where
  // given; false where they give no law.
  bool Whole(const double* th, double* all, Chain* chain) const {
    for (int i = 0; i < 4; ++i) all[i] = phi[i];
    Chain c;
    c.m[0][0] = c.m[1][1] = 1.0;
    all[0] = th[0];
    all[1] = th[1];
    if (hold == Hold::kFree) {
      // g = t = sqrt(a^2 + b^2), lambda = ln((t - a) / (t + a)), the
      // smaller of t - a and t + a from b^2 / (the larger).
      const double a = th[2], b = th[3];
      const double G = a * a + b * b;
      if (!(G > 0.0) || !(b != 0.0)) return false;
      const double t = mx::sqrt(G);
      const double below = a > 0.0 ? b * b / (t + a) : t - a;
      const double above = a > 0.0 ? t + a : b * b / (t - a);
      if (!(below > 0.0) || !(above > 0.0)) return false;
      all[2] = t;
      all[3] = mx::log(below) - mx::log(above);
      const double t3 = G * t;
      c.m[2][2] = a / t;
      c.m[2][3] = b / t;
      c.m[3][2] = -2.0 / t;
      c.m[3][3] = 2.0 * a / (t * b);
      c.second[0][2][2] = b * b / t3;
      c.second[0][2][3] = c.second[0][3][2] = -a * b / t3;
      c.second[0][3][3] = a * a / t3;
      c.second[1][2][2] = 2.0 * a / t3;
      c.second[1][2][3] = c.second[1][3][2] = 2.0 * b / t3;
      c.second[1][3][3] = -2.0 * a * (b * b + G) / (t3 * b * b);
    } else if (hold == Hold::kGamma) {
      const double g = th[2];
      const double e = K * g * g - 1.0;
      if (!(g > 0.0) || !(e > 0.0)) return false;
      all[2] = g;
      all[3] = side * mx::log(e);
      c.m[2][2] = 1.0;
      c.m[3][2] = side * 2.0 * K * g / e;
      c.second[1][2][2] = -side * 2.0 * K * (1.0 + K * g * g) / (e * e);
    } else {
      all[2] = normalSpread;
      all[3] = 0.0;
    }
    if (chain != nullptr) *chain = c;
    return true;
  }

  // g at least 0 (g and -g, lambda and -lambda give the same law).
  void Unsigned() {
    if (phi[2] < 0.0) {
      phi[2] = -phi[2];
      phi[3] = -phi[3];
    }
  }

  // The coordinates of the hold at phi.
  void Coordinates(double* th) {
    Unsigned();
    th[0] = phi[0];
    th[1] = phi[1];
    th[2] = phi[2];
    th[3] = phi[3];
    if (hold == Hold::kFree) {
      const double r = 1.0 / (1.0 + mx::exp(-phi[3]));
      const double rc = 1.0 / (1.0 + mx::exp(phi[3]));
      th[2] = phi[2] * (rc - r);
      th[3] = 2.0 * phi[2] * mx::sqrt(r * rc);
    }
  }

  // Past the law next to a limit the ascent stops, to hold what ran there.
  bool Beyond(const double* all) const {
    double shown[4];
    if (!NearNormalParameters(terms, all, shown)) return true;
    if (hold == Hold::kFree) {
      const double largest = skewedLargest > 0.0 && std::fabs(all[2]) > kDirectSpread
                                 ? skewedLargest
                                 : kLargestNearNormalShape;
      return std::fabs(all[2]) < kLeastSpread || shown[2] > largest || shown[3] > largest;
    }
    return hold == Hold::kGamma && K * all[2] * all[2] < 2.0;
  }

  // The terms of the ascent at th over the count values x: the law's ends
  // outside every value (those the steps do not see included).
  bool Terms(const double* x, int count, const double* th, likelihood::Local& at) const {
    if (kept.x != nullptr && kept.x == x && kept.count == count && kept.hold == hold &&
        std::equal(th, th + Dimension(), kept.th)) {
      at = kept.at;
      kept.x = nullptr;
      return true;
    }
    double all[4], ends[4];
    Chain c;
    if (!Whole(th, all, &c) || !NearNormalParameters(terms, all, ends) || !(ends[0] < low) ||
        !(ends[1] > high)) {
      return false;
    }
    likelihood::Local own;
    if (!NearNormalLocal(x, count, terms, all, own)) return false;
    const int dim = Dimension();
    at.value = own.value;
    for (int i = 0; i < dim; ++i) {
      double gi = 0.0;
      for (int k = 0; k < 4; ++k) gi += own.gradient[k] * c.m[k][i];
      at.gradient[i] = gi;
      for (int j = 0; j < dim; ++j) {
        double hij = own.gradient[2] * c.second[0][i][j] + own.gradient[3] * c.second[1][i][j];
        for (int k = 0; k < 4; ++k) {
          for (int l = 0; l < 4; ++l) hij += c.m[k][i] * own.hessian[k][l] * c.m[l][j];
        }
        at.hessian[i][j] = hij;
      }
    }
    return true;
  }

  // The terms of the free ascent from phi over the count values x, into
  // `start` (false where the law's ends leave a value outside, or it has
  // none); Keep(start) hands them to that ascent's first pass.
  struct Start {
    const double* x = nullptr;
    int count = 0;
    Hold hold = Hold::kFree;
    double th[4] = {};
    likelihood::Local at;
  };
  bool FreeStart(const double* x, int count, Start* start) {
    hold = Hold::kFree;
    Coordinates(start->th);
    start->x = x;
    start->count = count;
    start->hold = hold;
    return Terms(x, count, start->th, start->at);
  }
  void Keep(const Start& start) { kept = start; }

  // Past a limit, or stalled on the way to one: the hold next to it
  // (false where the steps were held next to the normal law already).
  bool HoldNearer() {
    Unsigned();
    if (hold == Hold::kFree && K * phi[2] * phi[2] > 2.0) {
      hold = Hold::kGamma;
      side = phi[3] > 0.0 ? 1.0 : -1.0;
    } else if (hold != Hold::kNormal) {
      hold = Hold::kNormal;
      phi[2] = normalSpread;
      phi[3] = 0.0;
    } else {
      return false;
    }
    return true;
  }

  // The hold `start` for a new ascent from phi; false where phi has no
  // coordinates in it.
  bool Begin(Hold start) {
    hold = start;
    if (hold == Hold::kGamma) {
      const double e = K * phi[2] * phi[2] - 1.0;
      if (!(phi[2] > 0.0) || !(e > 0.0)) return false;
      phi[3] = side * mx::log(e);
    }
    return true;
  }

  const NearNormalTerms& terms;
  double* phi;
  double low, high;
  // g of the law next to the normal one.
  const double normalSpread;
  Hold hold = Hold::kFree;
  // Where positive, the largest shape of the free steps on a skewed law (g
  // above kDirectSpread): past it they are on their way along the ridge
  // towards the gamma law, which the law held next to it reaches at once.
  double skewedLargest = 0.0;
  double side = 1.0;
  // Terms already taken at the start of the next ascent (Keep).
  mutable Start kept;
};

// phi's origin (the mean and s of the law v) and its start for v: the
// shapes raised (the mean and s kept) until the law's ends lie clear of
// the data (a start's end on a data extreme gives that value no
// likelihood). False where none is found.
bool NearNormalStart(const double* v, double low, double high, NearNormalTerms* terms,
                     double* phi) {
  const double p = v[2];
  const double q = v[3];
  if (!(p > 0.0) || !(q > 0.0) || !(v[0] < v[1]) || !(low < high)) return false;
  const double range = v[1] - v[0];
  terms->m0 = v[0] + range * p / (p + q);
  terms->s0 = range * mx::sqrt(p * q / (p + q)) / (p + q);
  if (!(terms->s0 > 0.0) || !std::isfinite(terms->s0) || !std::isfinite(terms->m0)) return false;
  phi[0] = 0.0;
  phi[1] = 0.0;
  phi[2] = mx::sqrt(1.0 / p + 1.0 / q);
  phi[3] = mx::log(p / q);
  for (int k = 0;; ++k) {
    double ends[4];
    if (k == 60) return false;
    const double margin = 1e-6 * (high - low);
    if (NearNormalParameters(*terms, phi, ends) && ends[0] < low - margin &&
        ends[1] > high + margin) {
      return true;
    }
    phi[2] *= 0.5;
  }
}

}  // namespace

// The steps of NormalRidge over phi (the coordinates near the normal law,
// its start `start`), with what their ascents reached and where they hand
// over to the climb.
struct DistBeta::LikelihoodFit::NormalSteps {
  using Hold = NearNormalHold::Hold;

  NormalSteps(const LikelihoodFit& fit, const NearNormalTerms& t, double* p)
      : terms(t), phi(p), n(fit.n_), low(fit.points_.low), high(fit.points_.high),
        h(t, p, low, high), start{p[0], p[1], p[2], p[3]},
        limits(StepLimits(fit.tolerance_)), climb(fit.family_, limits) {}

  static likelihood::Limits StepLimits(double tolerance) {
    likelihood::Limits stepLimits;
    stepLimits.stop = 1e-6 * tolerance;
    stepLimits.fullStepTest = true;
    return stepLimits;
  }

  // The steps over the count values of a pass of AscendThinned (the n
  // values of `data` last), `before` as it gives it.
  int OnValues(const DoublePackage& data, const DoublePackage& values, int count, int before) {
    if (count < n) sampled = true;
    // Where the steps on a thinned sample ended held next to the gamma
    // law, a skewed one (far from the normal law), the likelihood rises
    // along the ridge towards the gamma law, which the ridge's own
    // coordinates follow on all the values (Climb), not the free steps
    // here (theirs lose their scale next to the gamma law).
    if (count == n && before == 1 && h.hold == Hold::kGamma && phi[2] > kDirectSpread) {
      handOver = NormalEnd::kGammaSide;
      return 0;
    }
    // Where the steps on a thinned sample ran out of passes short of a
    // maximum, the likelihood of all the values, as a rule, has none near
    // the normal law either (data with a pole or a long tail, whose
    // likelihood rises towards another limit): no steps on all of them,
    // which would run out of theirs too.
    if (count == n && before == 2) return 0;
    if (count == n && before != 0) FromLikelierStart(data);
    return Ascend(values, count, before);
  }

  // On all the values the start (of their own moments) may lie nearer
  // their maximum than where the thinned sample's steps ended (whose
  // likelihood is flat along the ridge towards the normal law): the steps
  // go on from the more likely of the two.
  void FromLikelierStart(const DoublePackage& data) {
    const double sample[4] = {phi[0], phi[1], phi[2], phi[3]};
    NearNormalHold::Start fromStart, fromSample;
    for (int i = 0; i < 4; ++i) phi[i] = start[i];
    const bool startValued = h.FreeStart(data.data, n, &fromStart);
    for (int i = 0; i < 4; ++i) phi[i] = sample[i];
    const bool sampleValued = h.FreeStart(data.data, n, &fromSample);
    // The ascent's first pass takes the terms of its start from here: the
    // other one's pass alone is counted now.
    if (startValued && sampleValued) {
      likelihood::AfterPass();
    } else {
      likelihood::RepeatStatus();
    }
    if (startValued && (!sampleValued || fromStart.at.value > fromSample.at.value)) {
      for (int i = 0; i < 4; ++i) phi[i] = start[i];
      h.Keep(fromStart);
    } else if (sampleValued) {
      h.Keep(fromSample);
    }
  }

  // One ascent over the count values from phi in the hold startHold: 0
  // where it has no answer, 1 at a maximum, 2 where its passes ran out.
  int Ascend(const DoublePackage& values, int count, int before) {
    // Every coordinate free again (phi holds all four): the law next to a
    // limit on fewer values may lie short of a maximum on more.
    if (!h.Begin(startHold)) return 0;
    h.skewedLargest = count < n ? kSkewedLargestShape : 0.0;
    int left = before == 0 ? kClimbSteps : kFinishSteps;
    // Where the steps end less likely than they began (held next to a limit
    // that lies lower than the start), phi goes back to the start and the
    // ascent has no answer.
    const double begun[4] = {phi[0], phi[1], phi[2], phi[3]};
    likelihood::Local first;
    const auto answer = [&](int reached) {
      if (reachedValue < first.value) {
        for (int i = 0; i < 4; ++i) phi[i] = begun[i];
        return 0;
      }
      return reached;
    };
    double shownAll[4];
    for (int round = 0; round < 4 && left > 0; ++round) {
      const int reached = Round(values, count, round, &left, &first, shownAll);
      if (reached >= 0) return answer(reached);
    }
    return answer(2);
  }

  // One round of an ascent in the coordinates of the hold, at most `left`
  // passes (those taken counted off): -1 where the next round goes on,
  // held nearer a limit; else the ascent's answer. The first round's start
  // goes into `first`; shownAll holds the law of the latest parameters.
  int Round(const DoublePackage& values, int count, int round, int* left,
            likelihood::Local* first, double* shownAll) {
    const int dim = h.Dimension();
    double th[4];
    h.Coordinates(th);
    climb.Limited().maxPasses = *left;
    const likelihood::Ascent end = climb.Run(
        dim, th,
        [&](const double* t, likelihood::Local& at) { return h.Terms(values.data, count, t, at); },
        [&](const double* t, double* p) {
          return h.Whole(t, shownAll, nullptr) && NearNormalParameters(terms, shownAll, p);
        },
        [&](const double*) { return !h.Beyond(shownAll); }, round == 0 ? first : nullptr);
    *left -= climb.Passes();
    if (end == likelihood::Ascent::Outside) return 0;
    double all[4];
    if (!h.Whole(th, all, nullptr)) return 0;
    for (int i = 0; i < 4; ++i) phi[i] = all[i];
    reachedValue = climb.At().value;
    if (end == likelihood::Ascent::Converged) return 1;
    if (end == likelihood::Ascent::Stalled && AtTop(climb.At(), dim, limits.stop)) return 1;
    // Stalled short of a top (on many values): held next to a skewed gamma
    // law, the ridge's own ascent goes on towards it; free on all the
    // values, where the thinned sample's maximum led, or on the thinned
    // sample without a step taken, the climb on all the values from the
    // start (NormalRidgeOrGamma).
    if (sampled && end == likelihood::Ascent::Stalled && h.hold == Hold::kGamma &&
        phi[2] > kDirectSpread) {
      handOver = NormalEnd::kGammaSide;
      return 0;
    }
    if (sampled && end == likelihood::Ascent::Stalled && h.hold == Hold::kFree &&
        (count == n ? !h.Beyond(all) : !(reachedValue > first->value))) {
      handOver = NormalEnd::kStalled;
      return 0;
    }
    if (!h.Beyond(all) && end == likelihood::Ascent::Limit) return 2;
    if (!h.HoldNearer()) return 0;
    return -1;
  }

  // The likelihood may have a second hump next to the gamma law (on the
  // side of the answer's skewness): the steps held there from the answer
  // (free steps over the n values of `data`), kept where more likely; not
  // where the held law's ends leave values outside (no likelihood to start
  // from).
  void SecondHump(const DoublePackage& data) {
    if (h.hold != Hold::kFree) return;
    h.Unsigned();
    const double e = NearNormalHold::K * phi[2] * phi[2] - 1.0;
    const double side = phi[3] > 0.0 ? 1.0 : -1.0;
    const double held[4] = {phi[0], phi[1], phi[2], e > 0.0 ? side * mx::log(e) : 0.0};
    double ends[4];
    if (e > 1.0 && NearNormalParameters(terms, held, ends) && ends[0] < low && ends[1] > high) {
      const double answer[4] = {phi[0], phi[1], phi[2], phi[3]};
      const double answerValue = reachedValue;
      startHold = Hold::kGamma;
      h.side = side;
      if (Ascend(data, n, 1) == 0 || !(reachedValue > answerValue)) {
        for (int i = 0; i < 4; ++i) phi[i] = answer[i];
      }
    }
  }

  // The law at phi into fit; false where it has none or its ends leave a
  // value outside.
  bool Law(double* fit) const {
    return NearNormalParameters(terms, phi, fit) && fit[0] < low && fit[1] > high;
  }

  const NearNormalTerms& terms;
  double* phi;
  const int n;
  const double low, high;
  NearNormalHold h;
  const double start[4];
  const likelihood::Limits limits;
  likelihood::Climb<4> climb;
  double reachedValue = -kInf;
  // Where the steps hand over to the climb (kGammaSide, kStalled).
  NormalEnd handOver = NormalEnd::kNone;
  // Whether the steps ran on a thinned sample first (the hand-overs are
  // made only then, on many values).
  bool sampled = false;
  // The hold each ascent starts in.
  Hold startHold = Hold::kFree;
};

DistBeta::LikelihoodFit::NormalEnd DistBeta::LikelihoodFit::NormalRidge(double* v) {
  const DoublePackage& data = data_;
  const int n = n_;
  NearNormalTerms terms;
  double phi[4];
  if (!NearNormalStart(v, points_.low, points_.high, &terms, phi)) return NormalEnd::kNone;
  NormalSteps steps(*this, terms, phi);
  // Where the steps on a thinned sample find no maximum near the normal
  // law, the likelihood of all the values, as a rule, has none there
  // either (its ridge leads to the gamma law, which the climb follows): no
  // steps on all the values from the start again.
  int reached = likelihood::AscendThinned(
      data, n, true, [&](const DoublePackage& values, int count, int before) {
        return steps.OnValues(data, values, count, before);
      });
  double fit[4];
  if (steps.handOver != NormalEnd::kNone) {
    if (!steps.Law(fit)) return NormalEnd::kNone;
    for (int i = 0; i < 4; ++i) v[i] = fit[i];
    return steps.handOver;
  }
  if (reached == 0 && !steps.sampled) reached = steps.Ascend(data, n, 0);
  if (reached != 1) return NormalEnd::kNone;
  steps.SecondHump(data);
  if (!steps.Law(fit) || !(fit[2] < kBig) || !(fit[3] < kBig)) return NormalEnd::kNone;
  for (int i = 0; i < 4; ++i) v[i] = fit[i];
  return NormalEnd::kReached;
}
