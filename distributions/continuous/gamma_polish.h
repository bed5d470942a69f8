// The polishing step of the gamma-family likelihood fits (gamma, Erlang,
// chi squared). After the alternating iteration of a fit, the profile
// likelihood over the location is searched: at each location the other
// parameters have a closed form or a one-dimensional solution that reads no
// data, and the sums over the points that a location needs are taken in
// one pass and kept (GammaFitData). The answer of the iteration is replaced
// only by a point that is strictly more likely.
#pragma once

#include <functional>

#include "distributions/continuous/dist_gamma.h"

// The profile at one location: the log-likelihood maximised over the other
// parameters, its derivative with respect to the location, and the
// maximising shape and scale. `ok` false where the profile is not defined
// (a point not above the location, a shape equation without a root).
struct ProfilePoint {
  double location = 0.0;
  double value = 0.0;
  double slope = 0.0;
  double curvature = 0.0;  // the derivative of the slope with respect to the location
  double shape = 0.0;
  double scale = 0.0;
  bool ok = false;
};
using LocationProfile = std::function<ProfilePoint(double location)>;

// The local maximum of `profile` over the locations below the smallest
// point x1 that the search from `start` reaches, searched in the logarithm
// of the distance to x1 (`spread`, the mean minus x1, sets the scale). It
// brackets the maximum by growing steps uphill, then closes the bracket on
// the root of the derivative until it can gain less than `tolerance` of
// log-likelihood (an absolute amount, whatever the number of points).
// Answers the most likely point evaluated;
// `interior` tells whether a maximum was bracketed, false when the profile
// rises to the end of the search range (towards x1, where the likelihood
// of a shape below 1 grows without bound, or towards minus infinity) or
// cannot be evaluated.
ProfilePoint MaximiseLocationProfile(const LocationProfile& profile, double x1, double spread,
                                     double start, double tolerance, bool* interior);
// The same search by Newton steps in the logarithm of the distance to x1,
// from the profile's curvature (one evaluation, one pass over the points,
// per step), kept inside the bracket of the maximum once the slope has
// changed sign and inside a trust radius that halves where a step loses.
// It ends where the quadratic model or the bracket can gain less than
// `tolerance`.
// `hopeless(a)`, where given, may end the climb early at a point a it
// stands on that rises towards x1 (a the best seen, every later step
// between a and x1): it then answers a, *interior false.
using ClimbEnd = std::function<bool(const ProfilePoint& a)>;
ProfilePoint ClimbLocationProfile(const LocationProfile& profile, double x1, double spread,
                                  double start, double tolerance, bool* interior,
                                  const ClimbEnd& hopeless = ClimbEnd());
// ClimbLocationProfile of `profile(points, m)` over the points of `fit`,
// on many points from the maximum of the profile over a thinned sample of
// them (GammaFitData::Thinned), climbed first from `start`, and on very
// many from that over a denser one (GammaFitData::DenserThinned) climbed
// next from there: a few passes over all the points where the climb from
// the start would take many.
// `hopeless`, where given, may end either climb as in ClimbLocationProfile;
// where it ends the climb on the thinned sample, the climb on all the
// points starts where that one stood.
using SampleProfile = std::function<ProfilePoint(GammaFitData& points, double location)>;
ProfilePoint ClimbThinnedFirst(GammaFitData& fit, const SampleProfile& profile, double x1,
                               double start, double tolerance, bool* interior,
                               const ClimbEnd& hopeless = ClimbEnd());
// The tolerance of a finished fit, and the coarser one that tells shapes
// apart while the Erlang shape is searched.
constexpr double kProfileTolerance = 1e-9;
constexpr double kShapeChoiceTolerance = 1e-4;

// The shape a > 0 with ln a - psi(a) = s (s > 0): the likelihood shape of a
// gamma sample whose log of the mean exceeds the mean log by s. NaN when
// s is not positive.
double GammaShapeForLogRatio(double s);
// The a > 0 with psi(a) = y. NaN where none is found.
double DigammaInverse(double y);

// The gamma log-likelihood of (m, alpha, beta) over every point: minus
// infinity when a point lies below m, or on m with alpha above 1 (density
// 0); plus infinity when a point lies on m with alpha below 1 (a density
// pole: the likelihood grows without bound there). `mean` is the mean of
// the points and x1 the smallest.
double GammaLogLikelihood(GammaFitData& fit, double mean, double x1, double m, double alpha,
                          double beta);

// The profiles over the location m below every point: the gamma family with
// its continuous shape (ln a - psi(a) = ln(mean - m) - mean ln(x - m),
// scale (mean - m) / a), the Erlang family with the shape k held (scale
// (mean - m) / k), and the chi-squared family (nu / 2 = a with psi(a) =
// mean ln(x - m) - ln 2, scale 2; `shape` holds nu).
ProfilePoint GammaProfile(GammaFitData& fit, double mean, double m);
ProfilePoint ErlangProfile(GammaFitData& fit, double mean, double m, double k);
ProfilePoint ChisquaredProfile(GammaFitData& fit, double mean, double m);
// The Erlang profile at m over every integer shape at once: the shape most
// likely for the sums at m (the likelihood is concave in the shape there,
// so the walk from the gamma shape for m ends at it). The maximum of this
// envelope over m is a maximum of one shape's profile: where the best shape
// changes the envelope has a kink that opens upwards.
ProfilePoint ErlangEnvelopeProfile(GammaFitData& fit, double mean, double m);

// A gamma estimate (location, shape, scale).
struct GammaEstimate {
  double location;
  double shape;
  double scale;
};

// A law's location, shape and scale (a GammaEstimate, a ProfilePoint) into
// a plan's point v.
template <class Law>
void PutLaw(const Law& law, double* v) {
  v[0] = law.location;
  v[1] = law.shape;
  v[2] = law.scale;
}

// GammaLikelihoodIteration into *estimate, with its failures other than the
// user's cancel answered as their id (0 on success; *estimate then stays as
// it was): where the iteration fails the polishing can still reach a
// maximum.
int IterateGammaLikelihood(Distribution& self, tallyDoc* doc, GammaFitData& fit, double acc,
                           double* v, const GammaIterationSetup& setup, GammaEstimate* estimate);

// The polishing of a three-parameter gamma estimate: the profile maximum
// searched from its location (from `start` when the estimate's location
// lies on the smallest point), answered when strictly more likely than the
// estimate and bracketed; otherwise the estimate itself. An estimate whose
// likelihood is unbounded (a shape below 1 on the smallest point) stays.
GammaEstimate PolishGammaEstimate(GammaFitData& fit, double mean, double x1,
                                  const GammaEstimate& estimate, double start,
                                  double tolerance = kProfileTolerance);

// An estimate far out on the ridge towards the normal law (a shape above
// kNormalRidgeShape: the iteration and the polishing may stop anywhere on
// it, the profile there nearly flat) is compared with the gamma profile at
// the laws of the data's mean and standard deviation `sd` whose shapes lie
// a factor of 10 from the estimate's, and on the way the likelihood rises,
// a factor of 10 further while it rises (one pass each); from the
// likeliest of these the profile is climbed. The most likely of these is
// answered (the estimate where none is more likely).
constexpr double kNormalRidgeShape = 1e4;
GammaEstimate ClimbAlongTheNormalRidge(GammaFitData& fit, double x1, double sd,
                                       const GammaEstimate& estimate);

// The same for an Erlang estimate: the continuous shape's maximum found so,
// then the profiles of the integer shapes on either side of it climbed from
// its location; the most likely of these and the estimate is answered.
GammaEstimate ErlangAlongTheNormalRidge(GammaFitData& fit, double x1, double sd,
                                        const GammaEstimate& estimate);

// The Erlang estimate most likely over the integer shapes and the location
// together: the shape 1 with the location on the smallest point, and, from
// the nearest integer to `shape` (at least 2), the shapes up and down while
// the profile over the location (searched from `start`) improves; the
// profile of the shape chosen is then finished to kProfileTolerance.
// `checkCancel` runs between shapes. Writes the log-likelihood of the
// answer into *value (minus infinity when nothing could be evaluated).
GammaEstimate BestErlangEstimate(GammaFitData& fit, double mean, double x1, double shape,
                                 double start, const std::function<void()>& checkCancel,
                                 double* value);

// Whether the shape of the likelihood equations with the location on the
// smallest point x1 (the mean log over the points above it) is above 1:
// where it is not, the alternating iteration can end on x1 with a shape
// below 1, where the likelihood has no upper bound.
bool GammaShapeAtSmallestAboveOne(GammaFitData& fit, double mean, double x1);

// The Erlang estimate by Newton climbs: the envelope of the best integer
// shape at each location climbed from `start`, then the shapes beside the
// one it ends at while their own profiles gain, and shape 1 on the smallest
// point. On many points (shapes up to 100) the climbs run on a thinned
// sample first (GammaFitData::Thinned), on very many then on a denser one
// (GammaFitData::DenserThinned), and on all the points from where they
// ended there. `visit` sees every profile evaluated (one pass over the points
// each; it may throw to cancel). False where the envelope has no interior
// maximum on that climb (*estimate and *value then untouched).
bool ClimbErlangEstimate(GammaFitData& fit, double mean, double x1, double start,
                         const std::function<void(const ProfilePoint&)>& visit,
                         GammaEstimate* estimate, double* value);

// The best integer shape with the location fixed at a bound: S the sum of
// ln(x - bound) over the `count` points above the bound and total the sum
// of (x - bound). The log-likelihood (k - 1) S - count k ln beta - count
// ln Gamma(k) - total / beta with beta = total / (count k) is concave in k,
// so the walk from the nearest integer to `shape` ends at the optimum.
// Answers k and writes its value.
double BestErlangShapeAtBound(double S, double count, double total, double shape, double* value);
// The same walk from the shape `shape` for the points' ln(mean) - mean ln,
// `ratio` (the log-likelihood per point is GammaStirlingGap(k) - (k - 1)
// ratio up to terms free of k).
double BestErlangShapeForLogRatio(double ratio, double shape);

// The shape of a gamma fit with the location fixed at a bound: `alpha`, the
// root of ln a - psi(a) = c found to the fit's accuracy, refined to full
// precision. The refined shape is answered when it is strictly more likely:
// per point, the log-likelihood is (a - 1) meanLog - a ln(spread / a) -
// ln Gamma(a) - a, with meanLog the mean of ln(x - bound) and ln spread =
// c + meanLog.
double PolishFixedBoundShape(double alpha, double c, double meanLog);
