// The logical drawing space of every graph picture: 2000 units wide and
// 1200 high, y up, origin at the bottom left, stretched onto a device
// rectangle of the Surface (pixels, y down). Positions, lengths, pen widths
// and font heights are converted here and rounded to the nearest pixel or
// unit, halves away from zero. Positions far outside the picture are held to
// a band wide enough for any clipping, so that no conversion overflows.
#pragma once

#include "graphs/graphtypes.h"
#include "graphs/surface.h"
#include "platform/api.h"

inline constexpr int kLogicalWidth = 2000;
inline constexpr int kLogicalHeight = 1200;
// Logical positions are held within +-kLogicalBand.
inline constexpr int kLogicalBand = 100000;

// a * b / c rounded to the nearest integer, halves away from zero; 0 for c 0.
ORV_EXPORT long long RoundMulDiv(long long a, long long b, long long c);
// v held within +-kLogicalBand and rounded down; NaN gives false.
ORV_EXPORT bool LogicalFromReal(double v, int* out);

class ORV_EXPORT LogicalSpace {
 public:
  // The space over `device`; Usable() is false when it has no area.
  explicit LogicalSpace(const RECT& device);

  bool Usable() const { return width_ > 0 && height_ > 0; }
  const RECT& Device() const { return device_; }

  // Logical to device and back.
  int ToDeviceX(int x) const;
  int ToDeviceY(int y) const;
  POINT ToDevice(int x, int y) const { return {ToDeviceX(x), ToDeviceY(y)}; }
  int ToLogicalX(int px) const;
  int ToLogicalY(int py) const;
  // A logical rectangle (top above bottom) as the device rectangle it
  // covers (top above bottom on the device).
  RECT ToDeviceRect(const RECT& logical) const;

  // Lengths: logical units to pixels and back.
  int PixelsX(int length) const;
  int PixelsY(int length) const;
  int LogicalX(int pixels) const;
  int LogicalY(int pixels) const;

  // A pen width in logical units as pixels: converted along x, at least 1.
  int PenPixels(int width) const;

  // Device pixels per logical unit, as the marker size rule reads them.
  double ScaleX() const;
  double ScaleY() const;  // negative: y points up

 private:
  RECT device_;
  int width_;
  int height_;
};

// Half sizes in pixels of a point marker: a base of `base` logical units
// taken to pixels on each axis (at least `minimum`), the larger halved, then
// stretched for the device's pixel aspect. `signedY` takes the vertical term
// without its absolute value (the dots of the scatter graph), so that it is
// always the minimum.
struct MarkerHalf {
  int hx;
  int hy;
};
ORV_EXPORT MarkerHalf MarkerHalfSizes(const LogicalSpace& space, const SurfaceDevice& device,
                                      int base, int minimum, bool signedY = false);
