#include "distributions/continuous/location_profile.h"

#include "statistics/tallydoc.h"

OffsetPoints ReadOffsetPoints(tallyDoc* doc) {
  OffsetPoints p;
  const int n = doc->Size();
  if (n <= 0) return p;
  p.y.resize(static_cast<std::size_t>(n));
  double smallest = doc->InputData(0), largest = smallest;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputData(i);
    p.y[static_cast<std::size_t>(i)] = x;
    if (x < smallest) smallest = x;
    if (x > largest) largest = x;
  }
  double sum = 0.0;
  for (double& y : p.y) {
    y -= smallest;
    sum += y;
  }
  p.smallest = smallest;
  p.range = largest - smallest;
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
