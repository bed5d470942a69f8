#include "distributions/continuous/location_profile.h"

#include "statistics/tallydoc.h"

OffsetPoints ReadOffsetPoints(tallyDoc* doc) {
  OffsetPoints p;
  const int n = doc->Size();
  if (n <= 0) return p;
  p.smallest = doc->InputMinimum();
  p.range = doc->InputMaximum() - p.smallest;
  p.y.resize(static_cast<std::size_t>(n));
  double sum = 0.0, least = 0.0;
  for (int i = 0; i < n; ++i) {
    const double y = doc->InputData(i) - p.smallest;
    p.y[static_cast<std::size_t>(i)] = y;
    sum += y;
    if (y < least) least = y;
  }
  if (least < 0) {
    // Statistics that do not hold the data's minimum: the offsets from the
    // smallest value itself.
    p.smallest += least;
    p.range -= least;
    sum = 0.0;
    for (double& y : p.y) {
      y -= least;
      sum += y;
    }
  }
  p.meanOffset = sum / n;
  return p;
}

ProfileRange SearchRange(const OffsetPoints& p) {
  ProfileRange r;
  double least = 1e-12 * p.range;
  const double place = 1e-14 * std::fabs(p.smallest);
  if (least < place) least = place;
  if (least < 1e-300) least = 1e-300;
  r.least = least;
  r.most = 1e7 * p.range;
  if (r.most < least) r.most = least;
  return r;
}

double StartDistance(const OffsetPoints& p, const ProfileRange& r, double g) {
  double d = p.smallest - g;
  if (!(d > 0) || !std::isfinite(d)) d = 0.1 * p.range;
  if (d < r.least) d = r.least;
  if (d > r.most) d = r.most;
  return d;
}

bool SolveWeightedShape(const std::vector<double>& z, const std::vector<double>& f, double start,
                        WeightedShape* shape) {
  const std::size_t n = z.size();
  if (n == 0 || f.size() != n) return false;
  double sumZ = 0.0;
  for (const double v : z) sumZ += v;
  const double meanZ = sumZ / static_cast<double>(n);
  const auto pass = [&](double a, double* h, double* dh) {
    double w0 = 0.0, wz = 0.0, wz2 = 0.0, wf = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double v = z[i];
      const double w = mx::exp(-a * v);
      w0 += w;
      wz += w * v;
      wz2 += w * v * v;
      wf += w * f[i];
    }
    const double mz = wz / w0;
    double variance = wz2 / w0 - mz * mz;
    if (variance < 0) variance = 0.0;
    *h = 1.0 / a - meanZ + mz;
    *dh = -1.0 / (a * a) - variance;
    shape->weights = w0;
    shape->weightedF = wf;
  };
  return FallingRoot(start > 0 && std::isfinite(start) ? start : 1.0, pass, &shape->alpha);
}
