// A family's search written as one list, its plan: the attempts in the
// order they run, each named and each with the test of whether it runs on
// the fit at hand, run by one driver (RunPlan). An attempt starts from the
// plan's start, never from where an attempt before it stopped, or (a
// polish) from the likeliest point answered so far. The driver compares
// the log-likelihood of every point the attempts answer and keeps the
// likeliest, so that no answer is given up for a less likely one after it:
// "never less likely" is the driver's rule, not each attempt's. The plan
// ends at the first attempt that answers a maximum (or a fit of its own);
// the likeliest point answered by then is its answer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace fitplan {

// What an attempt answers.
enum class Outcome : std::uint8_t {
  kNone,     // no answer: the plan goes on with the next attempt
  kPoint,    // a point not shown to be a maximum: kept where the likeliest,
             // the plan goes on
  kMaximum,  // a maximum at its point: the plan ends
  kOwnFit,   // a fit of its own (an end held, say), which the attempt has
             // stored as the family's answer itself: the plan ends with it
};

// Where an attempt starts: from the plan's start, or from the likeliest
// point answered so far (the plan's start where none is).
enum class From : std::uint8_t { kStart, kAnswer };

// One attempt of the plan of a fit of type Fit: `runs` (null: always)
// tells from the point it starts from whether it runs; `run` climbs from
// there (`from`, and v holds it too: the plan's count of parameters) into v
// and answers what it reached. A polish that leaves the point where it was
// answers nothing.
template <class Fit>
struct Attempt {
  const char* name;
  bool (*runs)(const Fit& fit, const double* from);
  Outcome (*run)(Fit& fit, const double* from, double* v);
  From from = From::kStart;
};

// The log-likelihood a plan compares, from a family's negative
// log-likelihood that answers the largest double where there is none.
inline double FromNegative(double negative) {
  return negative == std::numeric_limits<double>::max() ? -std::numeric_limits<double>::infinity()
                                                         : -negative;
}

// The largest count of parameters a plan's point holds.
inline constexpr int kMostParameters = 4;

// The answer of a plan: the outcome of the attempt whose point it is (none
// where no attempt answered), that attempt's name, and the point (for
// kPoint and kMaximum).
struct Answer {
  Outcome outcome = Outcome::kNone;
  const char* by = nullptr;
  double v[kMostParameters] = {};
};

// Runs `plan` on `fit` from `start` (count parameters): the likeliest of
// the points the attempts answer up to the first that answers a maximum or
// a fit of its own, by `logLikelihood(fit, v)` (minus infinity where v has
// none). The points are compared only where there are two (a single
// answer, or a polish that stays where it started, costs no evaluation);
// the first of equally likely points stays.
template <class Fit, std::size_t N>
Answer RunPlan(const Attempt<Fit> (&plan)[N], Fit& fit, const double* start, int count,
               double (*logLikelihood)(Fit& fit, const double* v)) {
  constexpr double kNoValue = -std::numeric_limits<double>::infinity();
  Answer best;
  double bestValue = kNoValue;
  bool bestValued = false;
  for (const Attempt<Fit>& attempt : plan) {
    const double* from = attempt.from == From::kAnswer && best.outcome != Outcome::kNone ? best.v : start;
    if (attempt.runs != nullptr && !attempt.runs(fit, from)) continue;
    double at[kMostParameters] = {};
    double v[kMostParameters] = {};
    for (int k = 0; k < count && k < kMostParameters; ++k) at[k] = v[k] = from[k];
    const Outcome outcome = attempt.run(fit, at, v);
    if (outcome == Outcome::kNone) continue;
    if (outcome == Outcome::kOwnFit) return Answer{outcome, attempt.name, {}};
    // A polish that stayed on the answer: no comparison (a maximum there
    // ends the plan).
    if (from == best.v && std::equal(v, v + count, at)) {
      if (outcome != Outcome::kMaximum) continue;
      best.outcome = outcome;
      break;
    }
    bool take = best.outcome == Outcome::kNone;
    if (!take) {
      if (!bestValued) {
        bestValue = logLikelihood(fit, best.v);
        bestValued = true;
      }
      const double value = logLikelihood(fit, v);
      // A point with a likelihood over one without (a NaN is none).
      take = value > bestValue || (std::isnan(bestValue) && value > kNoValue);
      if (take) bestValue = value;
    }
    if (take) {
      best.outcome = outcome;
      best.by = attempt.name;
      for (int k = 0; k < kMostParameters; ++k) best.v[k] = v[k];
    }
    if (outcome == Outcome::kMaximum) break;
  }
  return best;
}

}  // namespace fitplan
