// What the pipeline benchmarks share: the processor-time clock of the
// benchmark's thread, the unit of one pass of log over the values, the
// continuous families, a document with every one of them as candidate, the
// pipeline's steps and a family's name as a tag.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "bench_samples.h"
#include "distributions/brcdist.h"
#include "statistics/tallydoc.h"

namespace bench {

// The time the benchmark's own thread spends on the processor: on a machine
// shared with other work the wall time grows with the load, while this
// time and the ratios formed from it (log passes, the steps' counters) do
// not.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<Clock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(static_cast<rep>(t.tv_sec) * 1000000000 + t.tv_nsec));
  }
};

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The shortest of a few passes of log over the values, in seconds.
inline double LogPass(const std::vector<double>& x) {
  double best = 1e300;
  for (int repeat = 0; repeat < 5; ++repeat) {
    const Clock::time_point start = Clock::now();
    double sum = 0.0;
    for (double v : x) sum += std::log(std::fabs(v));
    benchmark::DoNotOptimize(sum);
    const double t = Seconds(start);
    if (t < best) best = t;
  }
  return best;
}

// The continuous families' indices. The libraries are opened first: before
// the handshake no family has a type, and the list would be empty.
inline std::vector<int> ContinuousFamilies() {
  std::vector<int> indices;
  if (!OpenLibraries()) return indices;
  for (int index = 0; index < 32; ++index) {
    if (DistributionType(index) == kDistContinuous) indices.push_back(index);
  }
  return indices;
}

// A document holding the sample with every family of `families` as moment,
// likelihood and goodness-of-fit candidate, all three tests chosen.
inline tallyDoc* SampleDoc(const std::vector<double>& x, const std::vector<int>& families) {
  tallyDoc* doc = CreateTallyDoc();
  for (double v : x) doc->Add(v);
  for (int index : families) {
    doc->momentList->Add(CreateDistribution(index));
    doc->mleList->Add(CreateDistribution(index));
    doc->gofList->Add(CreateDistribution(index));
  }
  doc->ContinuousDistributions(true);
  doc->MleEstimatesUsed(true);
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);
  return doc;
}

// The pipeline's steps in order, by their calculation codes, with the name
// of each one's counter.
struct Step {
  int code;
  const char* counter;
};
inline constexpr Step kSteps[] = {{1, "intervals_ms"}, {2, "statistics_ms"}, {3, "histograms_ms"},
                                  {4, "moments_ms"},   {5, "mle_ms"},        {6, "gof_ms"},
                                  {9, "ranking_ms"}};

// A family's display name with everything but letters and digits left out.
inline std::string FamilyTag(int index) {
  char name[64] = {};
  DistributionName(name, index, sizeof name);
  std::string tag;
  for (const char* c = name; *c != '\0'; ++c) {
    if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')) {
      tag += *c;
    }
  }
  return tag;
}

}  // namespace bench
