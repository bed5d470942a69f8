// The count table and the guided Poisson table of the binomial and negative
// binomial families.
#include "distributions/discrete/count_search.h"

#include "numerics/special.h"
#include "statistics/tallydoc.h"

namespace brcdist {

namespace {

// Largest table of upper cumulative counts built for the likelihood.
constexpr double kCountTableLimit = 1048576.0;

// The Poisson table grows by this many entries until its upper tail is at
// most kPoissonTail.
constexpr int kPoissonTableStep = 20;
constexpr double kPoissonTail = 3e-6;

}  // namespace

UpperCounts::UpperCounts(tallyDoc* doc) {
  const int size = doc->Size();
  const double top = std::ceil(doc->InputMaximum());
  if (size > 0 && doc->InputMinimum() >= 0 && top >= 1 && top <= kCountTableLimit &&
      top <= 2.0 * size + 256) {
    const int m = static_cast<int>(top);
    counts.assign(static_cast<std::size_t>(m) + 1, 0);
    for (int i = 0; i < size; ++i) {
      const double x = std::floor(doc->InputData(i));
      int j = x >= m ? m : static_cast<int>(x);
      if (j < 0) j = 0;
      ++counts[static_cast<std::size_t>(j)];
    }
    for (int j = m - 1; j >= 0; --j) counts[j] += counts[j + 1];
  }
}

bool GuidedPoissonTable::Build(double lam, int maxLength) {
  int n = 0;
  while (gammap(n + 1.0, lam) > kPoissonTail) {
    n += kPoissonTableStep;
    if (n > maxLength) return false;
  }
  if (table.size() < static_cast<std::size_t>(n)) table.resize(static_cast<std::size_t>(n));
  length = n;
  for (int i = 0; i < length; ++i) table[i] = 1.0 - gammap(i + 1.0, lam);
  guide[0] = 0;
  for (int j = 1; j < kGuideSize; ++j) {
    int g = guide[j - 1];
    while (g < length && static_cast<double>(j) / kGuideSize > table[g]) ++g;
    guide[j] = g;
  }
  return true;
}

int GuidedPoissonTable::Draw(double u) const {
  if (length == 0) return 0;
  int start = static_cast<int>(std::floor(kGuideSize * u));
  if (start < 0) start = 0;
  if (start >= kGuideSize) start = kGuideSize - 1;
  int i = guide[start];
  if (i > length - 1) i = length - 1;
  while (i < length - 1 && u >= table[i]) ++i;
  return i;
}

}  // namespace brcdist
