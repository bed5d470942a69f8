#include "tests/support/gui/screen_picture.h"

#include <wx/utils.h>

#include <algorithm>

// Last: Xlib's macros (None, Bool, Status) would clash with the names of
// other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// How far `mask` is shifted and how many bits it holds.
void MaskBits(unsigned long mask, int& shift, int& bits) {
  shift = 0;
  bits = 0;
  if (mask == 0) return;
  while ((mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  while ((mask & 1u) != 0) {
    mask >>= 1;
    ++bits;
  }
}

// The channel of `pixel` under `mask`, scaled to 8 bits.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0, bits = 0;
  MaskBits(mask, shift, bits);
  if (bits == 0) return 0;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = (1ul << bits) - 1;
  return static_cast<unsigned char>(value * 255 / top);
}

}  // namespace

wxImage ScreenPicture(const wxRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return wxImage();
  Display* display = wxGetX11Display();
  if (display == nullptr) return wxImage();
  wxImage picture(rect.width, rect.height, true);  // black
  // The part of `rect` on the screen: the server refuses a request outside.
  const int screen = DefaultScreen(display);
  const wxRect whole(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
  const wxRect part = rect.Intersect(whole);
  if (part.IsEmpty()) return picture;
  // A round trip on the program's own connection: every drawing request the
  // program sent before it has reached the screen.
  XSync(display, False);
  XImage* image = XGetImage(display, RootWindow(display, screen), part.x, part.y, static_cast<unsigned>(part.width),
                            static_cast<unsigned>(part.height), AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.SetRGB(part.x - rect.x + x, part.y - rect.y + y, Channel(pixel, image->red_mask),
                     Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return picture;
}
