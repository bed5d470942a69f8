/*
 * Turns a sample into offsets above its smallest value and evaluates from them the Weibull and
 * inverse Weibull likelihoods for a location a distance d below that value. ReadOffsetPoints comes
 * first; ThinnedOffsets can then reduce the points to a weighted sample. PowerLawLocal gives
 * value, gradient and Hessian in (ln d, ln a) for Newton steps and counts those weights, while
 * PowerLawProfile::At solves the shape at a fixed d, counts each point once and leaves the slope
 * in ln d. AtTop, SharpTop and RisingToTheSmallest judge from a Newton evaluation whether the
 * steps can end.
 */
#include "distributions/continuous/location_profile.h"

#include <algorithm>

#include "statistics/tallydoc.h"

OffsetPoints ReadOffsetPoints(tallyDoc* doc) {
  OffsetPoints p;
  const int n = doc->Size();
  // An empty document gives zero fields and no offsets, which also keeps the mean below from
  // dividing by 0.
  if (n <= 0) return p;
  p.smallest = doc->InputMinimum();
  p.range = doc->InputMaximum() - p.smallest;
  p.y.resize(static_cast<std::size_t>(n));
  double sum = 0.0, least = 0.0;
  for (int i = 0; i < n; ++i) {
    const double y = doc->InputValues()[i] - p.smallest;
    p.y[static_cast<std::size_t>(i)] = y;
    sum += y;
    if (y < least) least = y;
  }
  if (least < 0) {
    // Statistics that do not hold the data's minimum: the offsets from the
    // smallest value itself.
    p.smallest += least;
    // With a stated minimum of 5 and a data value of 3, least is -2: smallest becomes 3, the range
    // grows by 2 and each offset rises by 2, so the lowest offset is 0 again.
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

// `values` must not point into `kept`, which is cleared before the values are read a second time.
// The result holds the tails first and the middle values after them, so data order is lost.
bool ThinnedByTails(const double* values, int n, std::vector<double>* kept,
                    std::vector<double>* weights, int stride) {
  if (n / likelihood::kThinnedSize < likelihood::kLeastStride) return false;
  const int k = stride > 0 ? stride : n / likelihood::kThinnedSize;
  // The tails: below the tenth smallest and above the tenth largest of every
  // k-th value (about ten k values each).
  constexpr int kTail = 10;
  std::vector<double> every;
  every.reserve(static_cast<std::size_t>(n / k + 1));
  for (int i = 0; i < n; i += k) every.push_back(values[i]);
  std::sort(every.begin(), every.end());
  // The index needs more than kTail sampled values, which bounds how large a stride may be. Values
  // equal to low or high count as middle, because the tail test is strict.
  const double low = every[kTail];
  const double high = every[every.size() - 1 - kTail];
  // The smallest and the largest value, in four lanes so that one value's
  // comparisons need not wait for the last's.
  double lows[4] = {values[0], values[0], values[0], values[0]};
  double highs[4] = {values[0], values[0], values[0], values[0]};
  int j = 0;
  for (; j + 4 <= n; j += 4) {
    for (int l = 0; l < 4; ++l) {
      const double v = values[j + l];
      lows[l] = v < lows[l] ? v : lows[l];
      highs[l] = v > highs[l] ? v : highs[l];
    }
  }
  for (; j < n; ++j) {
    lows[0] = values[j] < lows[0] ? values[j] : lows[0];
    highs[0] = values[j] > highs[0] ? values[j] : highs[0];
  }
  double least = lows[0], largest = highs[0];
  for (int l = 1; l < 4; ++l) {
    least = lows[l] < least ? lows[l] : least;
    largest = highs[l] > largest ? highs[l] : largest;
  }
  kept->clear();
  std::vector<double> between;
  bool seenLeast = false, seenLargest = false;
  // The middle values counted, and how many more until the next one kept
  // (every k-th from the first: a count down, not a division a value).
  int middle = 0, untilKept = 0;
  for (int i = 0; i < n; ++i) {
    const double v = values[i];
    bool tail = v < low || v > high;
    // Where many values tie at an end, none may lie strictly outside low and high. The first
    // occurrence of each extreme is therefore forced into the tail, so that the sample keeps the
    // true range.
    if (v == least && !seenLeast) tail = seenLeast = true;
    if (v == largest && !seenLargest) tail = seenLargest = true;
    if (tail) {
      kept->push_back(v);
    } else {
      if (untilKept == 0) {
        between.push_back(v);
        untilKept = k;
      }
      --untilKept;
      ++middle;
    }
  }
  weights->assign(kept->size(), 1.0);
  // The weight is the exact share, not k, so that the weights add up to n. With k = 4 and 10
  // middle values, 3 are kept (the 1st, 5th and 9th) and each weighs 10/3, where 4 would count 12.
  const double each = between.empty() ? 0.0 : static_cast<double>(middle) / between.size();
  for (const double v : between) {
    kept->push_back(v);
    weights->push_back(each);
  }
  return true;
}

int DenserTailStride(int n, int growth) {
  return likelihood::VeryMany(n) ? n / likelihood::kThinnedSize / growth : 0;
}

bool ThinnedOffsets(const OffsetPoints& p, OffsetPoints* thinned, int stride) {
  if (!ThinnedByTails(p.y.data(), static_cast<int>(p.y.size()), &thinned->y, &thinned->weight,
                      stride)) {
    return false;
  }
  // Both carry over unchanged because the thinned sample holds the smallest and the largest value.
  // A distance d therefore means the same location on either set.
  thinned->smallest = p.smallest;
  thinned->range = p.range;
  double sum = 0.0, count = 0.0;
  for (std::size_t i = 0; i < thinned->y.size(); ++i) {
    sum += thinned->weight[i] * thinned->y[i];
    count += thinned->weight[i];
  }
  thinned->meanOffset = sum / count;
  return true;
}

double InverseOffsetSum(const OffsetPoints& p) {
  double sum = 0.0;
  for (std::size_t i = 0; i < p.y.size(); ++i) {
    // Points tied with the smallest value have offset 0 and are left out, as their inverse is
    // infinite.
    if (p.y[i] > 0.0) sum += (p.weight.empty() ? 1.0 : p.weight[i]) / p.y[i];
  }
  return sum;
}

bool RisingToTheSmallest(double sign, double inverseSum, const double* theta,
                         const likelihood::Local& at) {
  if (!(sign > 0) || !(at.hessian[1][1] < 0.0)) return false;
  // One Newton step in ln a from theta: the shape there, and the profile's
  // slope in u.
  const double shape = mx::exp(theta[1] - at.gradient[1] / at.hessian[1][1]);
  // The slope is carried to first order along the same step in ln a, which makes it the slope of
  // the profile and not of the likelihood at the present shape. With a shape of 0.6 there, the
  // last condition asks d times the inverse sum to be at most 0.04.
  const double slope = at.gradient[0] - at.hessian[0][1] * at.gradient[1] / at.hessian[1][1];
  return shape < 1.0 && slope < 0.0 && mx::exp(theta[0]) * inverseSum <= 0.1 * (1.0 - shape);
}

double LeastDistance(const OffsetPoints& p) {
  const double place = 1e-14 * std::fabs(p.smallest);
  // The floor keeps ln d finite when the smallest value is 0. For a smallest value of 100 the
  // distance is 1e-12.
  return place < 1e-300 ? 1e-300 : place;
}

ProfileRange SearchRange(const OffsetPoints& p) {
  ProfileRange r;
  double least = 1e-12 * p.range;
  const double place = LeastDistance(p);
  // The larger limit wins: for a smallest value of 1e6 and a range of 1, 1e-12 gives way to 1e-8.
  if (least < place) least = place;
  r.least = least;
  r.most = 1e7 * p.range;
  // With a range of 0 the upper limit would fall below the lower one; both are then the same
  // distance.
  if (r.most < least) r.most = least;
  return r;
}

double StartDistance(const OffsetPoints& p, const ProfileRange& r, double g) {
  double d = p.smallest - g;
  // Written as a negation so that a NaN location also takes the default start.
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
  // Each pass overwrites the sums in `shape`. FallingRoot answers the very a of its last pass, so
  // on success they belong to alpha. As the smallest z is 0, one weight is 1 and w0 cannot vanish.
  // If all z are 0, h is 1/a, each step doubles a and the search ends false.
  const auto pass = [&](double a, double* h, double* dh) {
    double w0 = 0.0, wz = 0.0, wz2 = 0.0, wf = 0.0;
    // In blocks: the exponentials of a block in a loop of their own, the
    // sums in the order of the values.
    constexpr std::size_t kBlock = likelihood::kBlock;
    double ws[kBlock];
    for (std::size_t first = 0; first < n; first += kBlock) {
      const std::size_t k = n - first < kBlock ? n - first : kBlock;
      for (std::size_t j = 0; j < k; ++j) ws[j] = mx::exp(-a * z[first + j]);
      for (std::size_t j = 0; j < k; ++j) {
        const double v = z[first + j];
        const double w = ws[j];
        w0 += w;
        wz += w * v;
        wz2 += w * v * v;
        wf += w * f[first + j];
      }
    }
    const double mz = wz / w0;
    double variance = wz2 / w0 - mz * mz;
    // Rounding can push a tiny variance below 0; clamping it keeps the derivative negative, as
    // FallingRoot's Newton step requires.
    if (variance < 0) variance = 0.0;
    *h = 1.0 / a - meanZ + mz;
    *dh = -1.0 / (a * a) - variance;
    shape->weights = w0;
    shape->weightedF = wf;
  };
  return FallingRoot(start > 0 && std::isfinite(start) ? start : 1.0, pass, &shape->alpha);
}

bool PowerLawLocal(const OffsetPoints& points, double sign, const double* theta,
                   likelihood::Local& at, double* third) {
  // Within these bounds both exponentials are finite and above 0. A NaN coordinate fails the
  // comparisons too.
  if (!(theta[0] > -700.0 && theta[0] < 700.0 && theta[1] > -700.0 && theta[1] < 700.0)) {
    return false;
  }
  const double u = theta[0];
  const double d = mx::exp(u);
  const double a = mx::exp(theta[1]);
  const bool far = d > points.range;
  // The reference is the largest exponent of either law, so no weight exceeds 1 however large the
  // shape. This relies on points.range being the largest offset, for thinned points too.
  const double rRef = sign > 0 ? OffsetLog(points.range, d, u, far) : 0.0;
  const double power = sign * a;
  double v0 = 0.0, vr = 0.0, vr2 = 0.0, vq = 0.0, vq2 = 0.0, vqr = 0.0;
  double sr = 0.0, sq = 0.0, sq2 = 0.0;
  // The values go in blocks, the logarithms and exponentials of a block in
  // loops of their own; the sums take them in the order of the values.
  const int count = static_cast<int>(points.y.size());
  const double* ys = points.y.data();
  // A thinned sample's points each stand for their weight's worth.
  const double* weights = points.weight.empty() ? nullptr : points.weight.data();
  double n = weights == nullptr ? static_cast<double>(count) : 0.0;
  double rs[likelihood::kBlock], vs[likelihood::kBlock];
  for (int first = 0; first < count; first += likelihood::kBlock) {
    const int k = count - first < likelihood::kBlock ? count - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) rs[j] = OffsetLog(ys[first + j], d, u, far);
    for (int j = 0; j < k; ++j) vs[j] = mx::exp(power * (rs[j] - rRef));
    for (int j = 0; j < k; ++j) {
      const double y = ys[first + j];
      const double c = weights == nullptr ? 1.0 : weights[first + j];
      const double r = rs[j];
      // This ratio is minus the derivative of r in u, and its own derivative is -q (1 - q). That
      // is why the second derivative in u below needs the sums of both q and q squared.
      const double q = y / (d + y);
      const double v = c * vs[j];
      v0 += v;
      vr += v * r;
      vr2 += v * r * r;
      vq += v * q;
      vq2 += v * q * q;
      vqr += v * q * r;
      sr += c * r;
      sq += c * q;
      sq2 += c * q * q;
      if (weights != nullptr) n += c;
    }
  }
  if (!(v0 > 0) || !(n > 0)) return false;
  const double er = vr / v0, eq = vq / v0;
  const double varR = vr2 / v0 - er * er;
  const double varQ = vq2 / v0 - eq * eq;
  const double covQR = vqr / v0 - eq * er;
  // The last terms put back what the reference took out of the exponents, so the value does not
  // depend on rRef.
  const double value = n * (mx::log(a) + mx::log(n) - 1.0 - u - mx::log(v0) - power * rRef) +
                       (power - 1.0) * sr;
  // In u and a.
  const double gu = -n + sign * n * a * eq - (power - 1.0) * sq;
  const double ga = n / a + sign * (sr - n * er);
  const double huu =
      -sign * n * a * (eq - vq2 / v0) - n * a * a * varQ + (power - 1.0) * (sq - sq2);
  const double hua = sign * (n * eq - sq) + n * a * covQR;
  const double haa = -n / (a * a) - n * varR;
  // To ln a.
  const double g[2] = {gu, a * ga};
  // The chain rule multiplies by a for each derivative in ln a, and the second one gains the extra
  // term a ga, which fades as the gradient goes to 0.
  const double h[4] = {huu, a * hua, 0.0, a * a * haa + a * ga};
  likelihood::Store(value, g, h, 2, 2, 0, at);
  *third = mx::exp(sign * (u + rRef) + mx::log(v0 / n) / a);
  // The difference is 0 for a finite value only; an infinity or NaN gives NaN and the evaluation
  // is refused.
  return value - value == 0.0 && *third > 0 && std::isfinite(*third);
}

bool AtTop(const likelihood::Local& at, int n, double stop) {
  const double magnitude = at.value < 0.0 ? -at.value : at.value;
  // For a log-likelihood of -5000 and a stop of 3e-7 the rounding share, 5e-7, is the larger and
  // decides.
  const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
  double step[likelihood::kMaxDimension];
  if (!likelihood::DampedStep(n, at, 0.0, step)) return false;
  double gain = 0.0;
  // Half the product of gradient and undamped step is the rise that the quadratic model predicts.
  for (int i = 0; i < n; ++i) gain += at.gradient[i] * step[i];
  return 0.5 * gain <= enough;
}

bool SharpTop(const likelihood::Local& at, int dim, double stop) {
  const double magnitude = at.value < 0.0 ? -at.value : at.value;
  const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
  double curvature = at.hessian[0][0];
  if (dim == 2) {
    if (!(at.hessian[1][1] < 0.0)) return false;
    // Eliminating ln a leaves the curvature of the profile in u: a likelihood sharp in u alone can
    // still be flat along a path on which the shape moves with it.
    curvature -= at.hessian[0][1] * at.hessian[0][1] / at.hessian[1][1];
  }
  return -curvature > 100.0 * enough;
}

double PowerLawProfile::StartShape(double u) const {
  if (fitted_ < 2 || !(u_[1] != u_[0])) return alpha_;
  // Along the line no further than twice the last step beyond the last fit.
  const double step = u_[1] - u_[0];
  if (!(std::fabs(u - u_[1]) <= 2.0 * std::fabs(step))) return alpha_;
  // After shapes 2 at u = 1 and 3 at u = 2, a fit at u = 2.5 starts from 3 times the square root
  // of 1.5, about 3.67.
  const double start = mx::exp(lnAlpha_[1] + (lnAlpha_[1] - lnAlpha_[0]) * (u - u_[1]) / step);
  return start > 0 && std::isfinite(start) ? start : alpha_;
}

bool PowerLawProfile::At(double d) {
  if (held_ && d == Distance()) return true;
  // Cleared before the fit, so that a failure is not taken for a held answer. Slope, parameters
  // and the recorded shapes then remain those of the last success.
  held_ = false;
  const std::vector<double>& y = points_.y;
  const std::size_t n = y.size();
  const double u = mx::log(d);
  const bool far = d > points_.range;
  z_.resize(n);
  f_.resize(n);
  double sumF = 0.0, top = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    z_[i] = OffsetLog(y[i], d, u, far);
    f_[i] = -y[i] / (d + y[i]);
    sumF += f_[i];
    if (z_[i] > top) top = z_[i];
  }
  likelihood::AfterPass();
  if (sign_ > 0) {
    // Reversing the logarithms gives the Weibull law the same falling weights as the inverse one,
    // with the smallest z at 0 as SolveWeightedShape expects.
    for (double& z : z_) z = top - z;
  }
  WeightedShape shape;
  if (!SolveWeightedShape(z_, f_, StartShape(u), &shape)) return false;
  const double a = shape.alpha, count = static_cast<double>(n);
  alpha_ = a;
  // Slot 1 holds the newest fit once there are two. The first fit fills slot 0, the second slot 1,
  // and each later one moves slot 1 down before writing.
  if (fitted_ == 2) {
    u_[0] = u_[1];
    lnAlpha_[0] = lnAlpha_[1];
  }
  fitted_ = fitted_ < 2 ? fitted_ + 1 : 2;
  u_[fitted_ - 1] = u;
  lnAlpha_[fitted_ - 1] = mx::log(a);
  // The logarithm of the mean weight over a is what the power mean of the distances adds to its
  // reference point: ln d + top for the Weibull scale, -ln d for the inverse Weibull rate.
  const double spread = mx::log(shape.weights / count) / a;
  const double averaged = count * (shape.weightedF / shape.weights);
  if (sign_ > 0) {
    Set(d, a, mx::exp(u + top + spread), -count - sumF + a * (sumF - averaged));
  } else {
    Set(d, a, mx::exp(-u + spread), -count - sumF + a * (averaged - sumF));
  }
  held_ = true;
  return true;
}
