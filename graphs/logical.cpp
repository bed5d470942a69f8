/*
 * Converts between the logical picture and device pixels. LogicalSpace takes its width and height
 * once from the device rectangle, and its integer conversions scale through RoundMulDiv, with
 * positions offset from the left edge or the bottom. Inputs are held to a band on the way to the
 * device and results to a range inside int, so extreme values saturate instead of overflowing.
 * MarkerHalfSizes builds on the same scales.
 */
#include "graphs/logical.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Works on magnitudes and restores the sign last: 5 * 1 / 2 gives (10 + 2) / 4 = 3, and -5 * 1 / 2
// gives -3. Twice the product a * b must fit in long long.
long long RoundMulDiv(long long a, long long b, long long c) {
  if (c == 0) return 0;
  const long long n = a * b;
  const bool negative = (n < 0) != (c < 0);
  const long long an = n < 0 ? -n : n;
  const long long ac = c < 0 ? -c : c;
  const long long q = (2 * an + ac) / (2 * ac);
  return negative ? -q : q;
}

bool LogicalFromReal(double v, int* out) {
  if (std::isnan(v)) return false;
  // Holding comes before the cast because converting an out-of-range double to int is undefined;
  // infinities end at the band's edges. The floor takes -0.5 to -1, where a bare cast would give
  // 0.
  const double held = std::clamp(v, -double{kLogicalBand}, double{kLogicalBand});
  *out = static_cast<int>(std::floor(held));
  return true;
}

namespace {

int Held(long long v) {
  // Device positions of held logical positions stay far inside int.
  return static_cast<int>(std::clamp<long long>(v, -2000000000LL, 2000000000LL));
}

int HeldLogical(int v) { return std::clamp(v, -kLogicalBand, kLogicalBand); }

}  // namespace

// The differences are taken in long long so that extreme edges cannot overflow. A reversed
// rectangle gives -1, which Usable() rejects.
LogicalSpace::LogicalSpace(const RECT& device)
    : device_(device),
      width_(static_cast<int>(std::clamp<long long>(
          static_cast<long long>(device.right) - device.left, -1, 1000000))),
      height_(static_cast<int>(std::clamp<long long>(
          static_cast<long long>(device.bottom) - device.top, -1, 1000000))) {}

// With left 100 and width 500, x = 50 is 12.5 pixels, rounded to 13, giving 113.
int LogicalSpace::ToDeviceX(int x) const {
  return Held(device_.left + RoundMulDiv(HeldLogical(x), width_, kLogicalWidth));
}

// Subtracted from the bottom because device y grows downwards: with bottom 400 and height 300, y =
// 1200 gives 100.
int LogicalSpace::ToDeviceY(int y) const {
  return Held(device_.bottom - RoundMulDiv(HeldLogical(y), height_, kLogicalHeight));
}

int LogicalSpace::ToLogicalX(int px) const {
  return Held(RoundMulDiv(static_cast<long long>(px) - device_.left, kLogicalWidth, width_));
}

int LogicalSpace::ToLogicalY(int py) const {
  return Held(RoundMulDiv(static_cast<long long>(device_.bottom) - py, kLogicalHeight, height_));
}

// Sorting the converted edges yields an ordered rectangle whichever way round the logical corners
// come.
RECT LogicalSpace::ToDeviceRect(const RECT& logical) const {
  const int x0 = ToDeviceX(logical.left);
  const int x1 = ToDeviceX(logical.right);
  const int y0 = ToDeviceY(logical.top);
  const int y1 = ToDeviceY(logical.bottom);
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

int LogicalSpace::PixelsX(int length) const {
  return Held(RoundMulDiv(HeldLogical(length), width_, kLogicalWidth));
}

int LogicalSpace::PixelsY(int length) const {
  return Held(RoundMulDiv(HeldLogical(length), height_, kLogicalHeight));
}

int LogicalSpace::LogicalX(int pixels) const {
  return Held(RoundMulDiv(pixels, kLogicalWidth, width_));
}

int LogicalSpace::LogicalY(int pixels) const {
  return Held(RoundMulDiv(pixels, kLogicalHeight, height_));
}

// Over a width of 300 pixels, a pen of 2 units is 0.3 pixels and rounds to 0; the minimum keeps it
// at 1.
int LogicalSpace::PenPixels(int width) const { return std::max(1, PixelsX(width)); }

double LogicalSpace::ScaleX() const { return double(width_) / kLogicalWidth; }

double LogicalSpace::ScaleY() const { return -double(height_) / kLogicalHeight; }

// For base 15 and minimum 7 on 1000 by 600 pixels, both axes give 7.5, rounded up to 8 and halved
// to 4. At 600 by 300 pixels per inch, hx is then stretched to 4 * 600 / 300 = 8 while hy stays 4.
MarkerHalf MarkerHalfSizes(const LogicalSpace& space, const SurfaceDevice& device, int base,
                           int minimum, bool signedY) {
  const auto side = [minimum](double s) {
    return s <= minimum ? minimum : static_cast<int>(std::ceil(s));
  };
  const int ax = side(std::fabs(base * space.ScaleX()));
  const double sy = base * space.ScaleY();
  const int ay = side(signedY ? sy : std::fabs(sy));
  const int h = std::max(ax, ay) / 2;
  MarkerHalf half{h, h};
  // A pixel's width and height go as the inverse of the resolutions.
  const int aspectX = device.pixelsPerInchY > 0 ? device.pixelsPerInchY : 1;
  const int aspectY = device.pixelsPerInchX > 0 ? device.pixelsPerInchX : 1;
  if (aspectX > aspectY) {
    // Multiplied in long long and capped before narrowing, so an extreme ratio of resolutions
    // cannot overflow int.
    half.hy = static_cast<int>(std::min<long long>(1000000, 1LL * half.hy * aspectX / aspectY));
  } else {
    half.hx = static_cast<int>(std::min<long long>(1000000, 1LL * half.hx * aspectY / aspectX));
  }
  return half;
}
