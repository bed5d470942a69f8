// The damped Newton step of the likelihood refinement.
#include "distributions/continuous/likelihood_newton.h"

#include "distributions/internal.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace likelihood {

// Builds the reduced samples a fit climbs on, supplies block sums for a pass over the data, and
// solves for the step between passes. The samplers share the stride n / kThinnedSize and yield
// nothing when it is below kLeastStride. In an ascent, Store puts the sums of a pass into a Local,
// and DampedStep turns that gradient and Hessian into a step or refuses, upon which Maximise
// raises the damping.
ValuesView::ValuesView(const std::vector<double>& values) {
  // The view borrows the vector's block: the vector must outlive it and must not reallocate
  // meanwhile. The cast drops const, so nothing may write through the package.
  package_.data = const_cast<double*>(values.data());
  package_.count = static_cast<int>(values.size());
}

// The package does not own the block.
ValuesView::~ValuesView() {
  package_.data = nullptr;
  package_.count = 0;
}

std::vector<double> ThinnedSorted(std::span<const double> sorted) {
  return EveryKthSorted(sorted, sorted.size() / kThinnedSize);
}

std::vector<double> EveryKthSorted(std::span<const double> sorted, std::size_t k) {
  std::vector<double> thinned;
  const std::size_t n = sorted.size();
  // Also keeps k = 0 away from the divisions below.
  if (k < static_cast<std::size_t>(kLeastStride)) return thinned;
  thinned.reserve(n / k + 2);
  for (std::size_t i = 0; i < n; i += k) thinned.push_back(sorted[i]);
  // With n = 10 and k = 4 the loop takes indices 0, 4 and 8, and 9 is added; with n = 9 the last
  // index, 8, is already in.
  if ((n - 1) % k != 0) thinned.push_back(sorted[n - 1]);
  return thinned;
}

int Thinned(const DoublePackage& data, int n, bool withLargest, Thinnings& thinnings) {
  thinnings.levels = 0;
  if (n / kThinnedSize < kLeastStride) return 0;
  // The smallest value (and the largest), which a fitted end cannot pass.
  int least = 0, most = 0;
  for (int i = 1; i < n; ++i) {
    if (data[i] < data[least]) least = i;
    if (data[i] > data[most]) most = i;
  }
  int levels = 0;
  // For n = 2,000,000 k is 800, then 100, which ends the loop; for n = 1,000,000 k is 400 and
  // there is one level.
  for (int k = n / kThinnedSize; k >= kLeastStride && levels < Thinnings::kMostLevels;
       k /= kThinnedGrowth) {
    // An index that is a multiple of k is picked up by the stride loop, so adding it again would
    // count that value twice.
    const bool addLeast = least % k != 0;
    const bool addMost = withLargest && most % k != 0 && most != least;
    DoublePackage& level = thinnings.values[levels];
    level.Resize((n + k - 1) / k + (addLeast ? 1 : 0) + (addMost ? 1 : 0));
    int j = 0;
    for (int i = 0; i < n; i += k) level[j++] = data[i];
    if (addLeast) level[j++] = data[least];
    if (addMost) level[j++] = data[most];
    thinnings.counts[levels++] = j;
    if (k <= kFarStride) break;
  }
  thinnings.levels = levels;
  return levels;
}

namespace {

// The sample of the values `sorted` (ascending) that keeps `ends` of them at
// their upper end (`upper`) or their lower end whole, and every stride-th of
// the others from that end on.
void FillEndSample(const std::vector<double>& sorted, bool upper, int stride, int ends,
                   EndSample& sample) {
  const int n = static_cast<int>(sorted.size());
  // Counts inwards from the kept end, so index 0 is its outermost value.
  const auto at = [&](int i) { return upper ? sorted[n - 1 - i] : sorted[i]; };
  sample.end.Resize(ends);
  for (int i = 0; i < ends; ++i) sample.end[i] = at(i);
  const int rests = (n - ends + stride - 1) / stride;
  sample.rest.Resize(rests);
  for (int i = 0; i < rests; ++i) sample.rest[i] = at(ends + i * stride);
  // The weight is not quite the stride, because rests is rounded up: n = 10,000, ends = 1,250 and
  // stride 4 give 2,188 values of weight 8,750 / 2,188, so the weights still add up to n - ends.
  sample.weight = static_cast<double>(n - ends) / rests;
}

}  // namespace

bool MakeEndSample(const std::vector<double>& sorted, bool upper, EndSample& sample) {
  const int n = static_cast<int>(sorted.size());
  if (!Thinnable(n)) return false;
  FillEndSample(sorted, upper, n / kThinnedSize, EndSample::kEndCount, sample);
  return true;
}

int MakeEndSamples(const std::vector<double>& sorted, bool upper, EndSamples& samples) {
  samples.count = 0;
  if (!MakeEndSample(sorted, upper, samples.levels[0])) return 0;
  samples.count = 1;
  const int n = static_cast<int>(sorted.size());
  if (VeryMany(n)) {
    FillEndSample(sorted, upper, n / kThinnedSize / kThinnedGrowth, EndSamples::kDenseEndCount,
                  samples.levels[samples.count++]);
  }
  return samples.count;
}

// Only the upper triangle of h is read, and it is mirrored. Coordinates before `first` are
// dropped: first = 1 and total = 3 fill a 2 by 2 Hessian.
void Store(double value, const double* g, const double* h, int stride, int total, int first,
           Local& at) {
  at.value = value;
  for (int i = first; i < total; ++i) {
    at.gradient[i - first] = g[i];
    for (int j = i; j < total; ++j) {
      at.hessian[i - first][j - first] = h[i * stride + j];
      at.hessian[j - first][i - first] = h[i * stride + j];
    }
  }
}

void AfterPass() {
  ::CountPass();
  ::RepeatFitStatus();
}

void RepeatStatus() { ::RepeatFitStatus(); }

QuietPasses::QuietPasses() { ::QuietFitPasses(true); }

QuietPasses::~QuietPasses() { ::QuietFitPasses(false); }

// Without the leading :: this would call itself.
void CountPass() { ::CountPass(); }

double LogOf(double x) { return mx::log(x); }

double ExpOf(double x) { return mx::exp(x); }

void SoftplusBlock(const double* s, int k, double* e, double* l) {
  // The exponent is never positive, so e cannot overflow. log(1 + exp(s)) is then l plus the
  // larger of s and 0.
  for (int j = 0; j < k; ++j) e[j] = mx::exp(s[j] > 0.0 ? -s[j] : s[j]);
  for (int j = 0; j < k; ++j) l[j] = mx::log1p(e[j]);
}

// One logarithm serves the whole block, so the product itself must stay finite: with e between 0
// and 1 it is at most 2^k.
double SumLogOnePlus(const double* e, int k) {
  double product = 1.0;
  for (int j = 0; j < k; ++j) product *= 1.0 + e[j];
  return mx::log(product);
}

double SumLog(const double* d, int k) {
  constexpr double kLeast = 0x1p-1000;
  constexpr double kMost = 0x1p1000;
  double least = 1.0;
  double most = 1.0;
  for (int j = 0; j < k; ++j) {
    least = d[j] < least ? d[j] : least;
    most = d[j] > most ? d[j] : most;
  }
  // Values beyond these bounds, zero included, go to the slower sum of single logarithms.
  if (least >= kLeast && most <= kMost) {
    LogSum product;
    for (int j = 0; j < k; ++j) product.Add(j, d[j]);
    return product.Value();
  }
  double sum = 0.0;
  for (int j = 0; j < k; ++j) sum += mx::log(d[j]);
  return sum;
}

int Offsets(const DoublePackage& data, int n, int first, double c, bool refuseBelow,
            double* ts) {
  const int last = n - first < kBlock ? n : first + kBlock;
  int k = 0;
  for (int i = first; i < last; ++i) {
    const double t = data[i] - c;
    // Written as a negation so that NaN is caught too. Skipped values leave no hole, so positions
    // in ts need not match those in data.
    if (!(t > 0.0)) {
      if (refuseBelow) return -1;
      continue;
    }
    ts[k++] = t;
  }
  return k;
}

bool DampedStep(int n, const Local& at, double mu, double* s) {
  // M = A + mu D with A = -hessian, factored as L diag(d) L^T.
  double m[kMaxDimension][kMaxDimension];
  double largest = 0.0;
  for (int i = 0; i < n; ++i) {
    const double a = -at.hessian[i][i];
    const double magnitude = a < 0.0 ? -a : a;
    if (magnitude > largest) largest = magnitude;
  }
  const double floor = largest > 0.0 ? largest * 1e-12 : 1e-12;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) m[i][j] = -at.hessian[i][j];
    const double a = m[i][i] < 0.0 ? -m[i][i] : m[i][i];
    // The magnitude of the diagonal is used, so damping raises even a negative entry: -2 with mu =
    // 3 becomes 4.
    m[i][i] += mu * (a > floor ? a : floor);
  }
  double l[kMaxDimension][kMaxDimension] = {};
  double d[kMaxDimension];
  for (int j = 0; j < n; ++j) {
    double v = m[j][j];
    for (int k = 0; k < j; ++k) v -= l[j][k] * l[j][k] * d[k];
    // A pivot that is negative, NaN or tiny beside the largest diagonal entry means the matrix is
    // not usably positive definite; s is still unwritten here.
    if (!(v > floor * 1e-6)) return false;
    d[j] = v;
    l[j][j] = 1.0;
    for (int i = j + 1; i < n; ++i) {
      double w = m[i][j];
      for (int k = 0; k < j; ++k) w -= l[i][k] * l[j][k] * d[k];
      l[i][j] = w / v;
    }
  }
  // Forward, diagonal and backward substitution.
  double y[kMaxDimension];
  for (int i = 0; i < n; ++i) {
    double v = at.gradient[i];
    for (int k = 0; k < i; ++k) v -= l[i][k] * y[k];
    y[i] = v;
  }
  for (int i = 0; i < n; ++i) y[i] /= d[i];
  // Runs from the last coordinate up, since each s[i] needs the later ones; l[k][i] reads L as its
  // transpose.
  for (int i = n - 1; i >= 0; --i) {
    double v = y[i];
    for (int k = i + 1; k < n; ++k) v -= l[k][i] * s[k];
    s[i] = v;
  }
  for (int i = 0; i < n; ++i) {
    // The difference is 0 only for a finite number; infinity and NaN both give NaN.
    if (!(s[i] - s[i] == 0.0)) return false;
  }
  return true;
}

}  // namespace likelihood
