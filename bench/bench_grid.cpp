// The fitting pipeline over a grid of samples. The first part: four laws
// (gamma, Weibull, lognormal, normal), each at four parameter sets around the
// pipeline bench's, each drawn with five seeds. The second: the laws users
// bring that look like none of those (exponential, uniform, U-shaped beta,
// log-logistic, Pareto tails, two-normal mixtures, gamma and Weibull shapes
// below 1, a large mean with a small spread), three seeds each. Both at 10^5
// and 10^6 values. Where a fit's maximum lies on a ridge towards a limit law
// depends on the sample, so one sample per law says little about how long a
// user waits.
//
// Two registrations per (sample, n), each run once (the names end in
// /iterations:1):
//   Pipeline/<law>/<parameters>/seed<k>/<n>
//       the whole pipeline (as bench_pipeline's Pipeline): "log_passes",
//       and the likelihood and goodness-of-fit steps in log passes
//       ("mle_logp", "gof_logp")
//   Fits/<law>/<parameters>/seed<k>/<n>
//       every continuous family's likelihood fit alone on the sample, with
//       three counters per family: <Family>_passes (LikelihoodPassCount, the
//       passes its iterations made), <Family>_logp (its time in log passes)
//       and <Family>_loglik (the log-likelihood it reached, from the
//       family's own density; absent where the fit failed)
// Both also give "log_pass_s", the seconds of one log pass over the sample,
// so that growth with n can be read in seconds. The growth part registers
// the same two on a few laws at 10^4, 10^5, 10^6 and 10^7 values, seeds 1-6,
// under Growth/Pipeline/... and Growth/Fits/...; grid_summary.py --growth
// gives each step's ratio (10 where the time is linear in n).
// Times are the processor time of the benchmark's thread; a log pass is the
// shortest of a few passes of log over the same values, measured before and
// after the registration's work, the shorter kept.
//
// The 10^6 half takes long: choose parts with a filter, for example
//   taskset -c 3 bench_grid --benchmark_filter='Fits/weibull/.*/1000000/'
//       --benchmark_format=json --benchmark_out=grid.json
// and bench/grid_summary.py grid.json ... gives the worst case per family;
// GRID_FAMILIES=Erlang,Lognormal (the counters' tags) fits only those.
// GRID_SAMPLE_FILE=path writes the sample of each registration run to that
// file, one value a line, instead of timing it (with a filter naming one
// sample: the program can then open it, as the long-calculation scenario
// does with ORVANTA_LONG_DATA).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_samples.h"
#include "bench_timing.h"
#include "distributions/brcdist.h"
#include "distributions/passes.h"
#include "statistics/tallydoc.h"

namespace {

using bench::Clock;
using bench::Seconds;

enum Law {
  kGamma, kWeibull, kLognormal, kNormal,
  kExponential, kUniform, kBeta, kLogLogistic, kPareto, kMixture, kShifted
};
const char* const kLawNames[] = {"gamma",    "weibull",     "lognormal", "normal",
                                 "exponential", "uniform", "beta",      "loglogistic",
                                 "pareto",   "mixture",     "shifted"};

// One parameter set of a law: gamma (shape a, scale b, location c), Weibull (shape a,
// scale b, location c), lognormal (log mean a, log sd b), normal (mean a,
// sd b), exponential (scale a), uniform (from a to b), beta (shapes a and b),
// log-logistic (shape a, scale b), Pareto (shape a, scale b: values from b
// on), a mixture of two normal laws (the first (a, b) with weight w, the
// second (c, d)), a normal (0, b) shifted by a.
struct Parameters {
  Law law;
  double a, b, c;
  const char* tag;
  double d = 0.0;
  double w = 0.0;
};

const Parameters kGrid[] = {
    {kGamma, 2.0, 3.0, 0.0, "k2"},
    {kGamma, 5.0, 3.0, 0.0, "k5"},
    {kGamma, 10.0, 3.0, 0.0, "k10"},
    {kGamma, 20.0, 3.0, 0.0, "k20"},
    {kWeibull, 1.5, 2.0, 0.0, "k1.5"},
    {kWeibull, 2.0, 4.0, 10.0, "k2_loc10"},
    {kWeibull, 2.5, 4.0, 10.0, "k2.5_loc10"},
    {kWeibull, 4.0, 4.0, 10.0, "k4_loc10"},
    {kLognormal, 1.0, 0.25, 0.0, "s0.25"},
    {kLognormal, 1.0, 0.5, 0.0, "s0.5"},
    {kLognormal, 1.0, 0.75, 0.0, "s0.75"},
    {kLognormal, 1.0, 1.0, 0.0, "s1"},
    {kNormal, 10.0, 2.0, 0.0, "m10_sd2"},
    {kNormal, 20.0, 5.0, 0.0, "m20_sd5"},
    {kNormal, 50.0, 5.0, 0.0, "m50_sd5"},
    {kNormal, 200.0, 5.0, 0.0, "m200_sd5"},
};
constexpr int kSeeds = 5;

const Parameters kUsersLaws[] = {
    {kExponential, 2.0, 0.0, 0.0, "scale2"},
    {kUniform, 0.0, 1.0, 0.0, "0_1"},
    {kBeta, 0.5, 0.5, 0.0, "a0.5_b0.5"},
    {kLogLogistic, 3.0, 2.0, 0.0, "k3"},
    {kLogLogistic, 1.5, 2.0, 0.0, "k1.5"},
    {kPareto, 2.5, 1.0, 0.0, "k2.5"},
    {kPareto, 1.5, 1.0, 0.0, "k1.5"},
    {kMixture, 10.0, 2.0, 18.0, "m10_m18", 3.0, 0.6},
    {kMixture, 0.0, 1.0, 6.0, "m0_m6", 1.0, 0.5},
    {kGamma, 0.4, 3.0, 0.0, "k0.4"},
    {kGamma, 1.0, 3.0, 0.0, "k1"},
    {kWeibull, 0.6, 2.0, 0.0, "k0.6"},
    {kWeibull, 1.0, 2.0, 0.0, "k1"},
    {kShifted, 1e6, 1.0, 0.0, "1e6_sd1"},
};
constexpr int kUsersSeeds = 3;

const int kSizes[] = {100000, 1000000};

// The growth with n: these laws at 10^4 ... 10^7 values, seeds 1-6 (the
// gamma law of shape 3 from 1 is the data-file bench's gamma-like law).
const Parameters kGrowthLaws[] = {
    {kGamma, 2.0, 3.0, 0.0, "k2"},
    {kGamma, 3.0, 2.0, 1.0, "k3_loc1"},
    {kGamma, 0.4, 3.0, 0.0, "k0.4"},
    {kLognormal, 1.0, 0.5, 0.0, "s0.5"},
    {kExponential, 2.0, 0.0, 0.0, "scale2"},
};
const int kGrowthSizes[] = {10000, 100000, 1000000, 10000000};
// Six seeds a law: how a fit of very many values ends (a maximum, a
// ridge, the pole) depends on the sample, as it does at 10^5 and 10^6.
constexpr int kGrowthSeeds = 6;

// Fills x with draws of `law` moved by `offset`.
template <class Law>
void Fill(std::vector<double>& x, Law law, std::mt19937_64& gen, double offset = 0.0) {
  for (double& v : x) v = offset + law(gen);
}

std::vector<double> Draw(const Parameters& p, int seed, int n) {
  std::mt19937_64 gen(0x5eed0000u + 7919u * static_cast<unsigned>(seed) +
                      static_cast<unsigned>(p.law));
  std::vector<double> x(static_cast<std::size_t>(n));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  switch (p.law) {
    case kGamma: Fill(x, std::gamma_distribution<double>(p.a, p.b), gen, p.c); break;
    case kWeibull: Fill(x, std::weibull_distribution<double>(p.a, p.b), gen, p.c); break;
    case kLognormal: Fill(x, std::lognormal_distribution<double>(p.a, p.b), gen); break;
    case kNormal: Fill(x, std::normal_distribution<double>(p.a, p.b), gen); break;
    case kExponential: Fill(x, std::exponential_distribution<double>(1.0 / p.a), gen); break;
    case kUniform: Fill(x, std::uniform_real_distribution<double>(p.a, p.b), gen); break;
    case kShifted: Fill(x, std::normal_distribution<double>(0.0, p.b), gen, p.a); break;
    case kBeta: {
      std::gamma_distribution<double> g1(p.a, 1.0);
      std::gamma_distribution<double> g2(p.b, 1.0);
      for (double& v : x) {
        const double y1 = g1(gen);
        v = y1 / (y1 + g2(gen));
      }
      break;
    }
    case kLogLogistic:
      for (double& v : x) {
        double r = 0.0;
        while (r <= 0.0) r = unit(gen);
        v = p.b * std::pow(r / (1.0 - r), 1.0 / p.a);
      }
      break;
    case kPareto:
      for (double& v : x) v = p.b * std::pow(1.0 - unit(gen), -1.0 / p.a);
      break;
    case kMixture: {
      std::normal_distribution<double> first(p.a, p.b);
      std::normal_distribution<double> second(p.c, p.d);
      std::bernoulli_distribution pick(p.w);
      for (double& v : x) v = pick(gen) ? first(gen) : second(gen);
      break;
    }
  }
  return x;
}

// The sample, its document with every continuous family as candidate and
// the log pass measured before the work; null after a failed handshake.
struct Prepared {
  std::vector<double> values;
  double logPass = 0.0;
  tallyDoc* doc = nullptr;
};

Prepared Prepare(benchmark::State& state, const Parameters& p, int seed, int n,
                 const std::vector<int>& families) {
  Prepared prepared;
  if (!bench::OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return prepared;
  }
  prepared.values = Draw(p, seed, n);
  if (const char* path = std::getenv("GRID_SAMPLE_FILE")) {
    std::FILE* file = std::fopen(path, "w");
    for (double v : prepared.values) {
      if (file != nullptr) std::fprintf(file, "%.17g\n", v);
    }
    if (file == nullptr || std::fclose(file) != 0) {
      state.SkipWithError("the sample could not be written");
    } else {
      state.SkipWithError("sample written");
    }
    return prepared;
  }
  prepared.logPass = bench::LogPass(prepared.values);
  prepared.doc = bench::SampleDoc(prepared.values, families);
  return prepared;
}

// The log pass after the work, the shorter of the two kept.
double LogUnit(const Prepared& prepared) {
  return std::min(prepared.logPass, bench::LogPass(prepared.values));
}

// The log-likelihood of `d`'s parameters on `values` by its own density.
double LogLikelihood(Distribution* d, const std::vector<double>& values) {
  std::vector<double> density(values.size());
  d->PointsToProbs(values.data(), static_cast<int>(values.size()), density.data(),
                   kFunctionDensity);
  double sum = 0.0;
  for (double f : density) sum += std::log(f);
  return sum;
}

void Pipeline(benchmark::State& state, Parameters p, int seed, int n) {
  Prepared prepared = Prepare(state, p, seed, n, bench::ContinuousFamilies());
  if (prepared.doc == nullptr) return;
  double total = 0.0;
  double mle = 0.0;
  double gof = 0.0;
  for (auto _ : state) {
    prepared.doc->ClearState(0);
    for (const bench::Step& step : bench::kSteps) {
      const Clock::time_point start = Clock::now();
      prepared.doc->Calculate(step.code);
      const double t = Seconds(start);
      total += t;
      if (step.code == 5) mle += t;
      if (step.code == 6) gof += t;
    }
  }
  // A step that failed leaves the later ones nothing to do: such a run is
  // no measure of the pipeline.
  const unsigned wanted = kStateMle | kStateGof | kStateRankwise;
  if ((prepared.doc->CalculationState() & wanted) != wanted) {
    char text[80];
    std::snprintf(text, sizeof text, "a step failed (state 0x%x)", prepared.doc->CalculationState());
    state.SkipWithError(text);
  }
  const double unit = LogUnit(prepared) * static_cast<double>(state.iterations());
  state.counters["log_passes"] = total / unit;
  state.counters["mle_logp"] = mle / unit;
  state.counters["gof_logp"] = gof / unit;
  state.counters["log_pass_s"] = LogUnit(prepared);
  DestroyTallyDoc(prepared.doc);
}

void Fits(benchmark::State& state, Parameters p, int seed, int n) {
  Prepared prepared = Prepare(state, p, seed, n, {});
  if (prepared.doc == nullptr) return;
  prepared.doc->Calculate(2);
  struct Outcome {
    int family;
    double seconds = 0.0;
    long passes = 0;
    bool done = false;
    double loglik = 0.0;
  };
  std::vector<Outcome> outcomes;
  // GRID_FAMILIES (tags separated by commas) narrows the fits to those families.
  const char* only = std::getenv("GRID_FAMILIES");
  for (int family : bench::ContinuousFamilies()) {
    const std::string tag = "," + bench::FamilyTag(family) + ",";
    if (only == nullptr || ("," + std::string(only) + ",").find(tag) != std::string::npos) {
      outcomes.push_back({family});
    }
  }
  for (auto _ : state) {
    for (Outcome& o : outcomes) {
      Distribution* d = CreateDistribution(o.family);
      const long before = LikelihoodPassCount();
      const Clock::time_point start = Clock::now();
      d->Mle(prepared.doc);
      o.seconds += Seconds(start);
      o.passes += LikelihoodPassCount() - before;
      o.done = d->EstimateDone();
      if (o.done) o.loglik = LogLikelihood(d, prepared.values);
      DestroyDistribution(d);
    }
  }
  const double iterations = static_cast<double>(state.iterations());
  const double unit = LogUnit(prepared);
  state.counters["log_pass_s"] = unit;
  for (const Outcome& o : outcomes) {
    const std::string tag = bench::FamilyTag(o.family);
    state.counters[tag + "_passes"] = static_cast<double>(o.passes) / iterations;
    state.counters[tag + "_logp"] = o.seconds / iterations / unit;
    if (o.done) state.counters[tag + "_loglik"] = o.loglik;
  }
  DestroyTallyDoc(prepared.doc);
}

void Register(const std::string& prefix, const Parameters& p, int seed, int n) {
  const std::string tail = std::string("/") + kLawNames[p.law] + "/" + p.tag + "/seed" +
                           std::to_string(seed) + "/" + std::to_string(n);
  benchmark::RegisterBenchmark((prefix + "Pipeline" + tail).c_str(), Pipeline, p, seed, n)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((prefix + "Fits" + tail).c_str(), Fits, p, seed, n)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
  for (int n : kSizes) {
    for (const Parameters& p : kGrid) {
      for (int seed = 1; seed <= kSeeds; ++seed) Register("", p, seed, n);
    }
    for (const Parameters& p : kUsersLaws) {
      for (int seed = 1; seed <= kUsersSeeds; ++seed) Register("", p, seed, n);
    }
  }
  for (const Parameters& p : kGrowthLaws) {
    for (int seed = 1; seed <= kGrowthSeeds; ++seed) {
      for (int n : kGrowthSizes) Register("Growth/", p, seed, n);
    }
  }
  return true;
}();

}  // namespace
