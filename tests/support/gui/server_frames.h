// Where a top-level window stands as the X server shows it to a person: its
// window manager's frame (title bar and borders, _NET_FRAME_EXTENTS)
// around the window's own X window, read on a connection of the test's own,
// not the toolkit's idea of the place. And the work area the window
// manager announces (_NET_WORKAREA).
#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <vector>

#include "tests/support/gui/display_state.h"

// Last: Xlib's macros would clash with the names of other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace serverframes {

// The cardinals of `property` on `window` (empty when it has none).
inline std::vector<long> Cardinals(Display* display, Window window, const char* property, long most) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, most, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

// The frame of `window` on the screen, decorations included (empty when
// the server does not know the window); `titleBar`, when given, receives
// the height of the frame above the window (its title bar, 0 without one).
inline wxRect FrameOnServer(wxWindow& window, int* titleBar = nullptr) {
  if (titleBar != nullptr) *titleBar = 0;
  const Window own = ::XWindowOf(window);
  Display* display = own != 0 ? XOpenDisplay(nullptr) : nullptr;
  if (display == nullptr) return wxRect();
  wxRect frame;
  XWindowAttributes attributes;
  int x = 0, y = 0;
  Window child = 0;
  if (XGetWindowAttributes(display, own, &attributes) != 0 &&
      XTranslateCoordinates(display, own, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0) {
    const std::vector<long> extents = Cardinals(display, own, "_NET_FRAME_EXTENTS", 4);
    const long left = extents.size() == 4 ? extents[0] : 0, right = extents.size() == 4 ? extents[1] : 0;
    const long top = extents.size() == 4 ? extents[2] : 0, bottom = extents.size() == 4 ? extents[3] : 0;
    frame = wxRect(x - static_cast<int>(left), y - static_cast<int>(top),
                   attributes.width + static_cast<int>(left + right), attributes.height + static_cast<int>(top + bottom));
    if (titleBar != nullptr) *titleBar = static_cast<int>(top);
  }
  XCloseDisplay(display);
  return frame;
}

// The work area of the first desktop as the window manager announces it
// (empty: none announced).
inline wxRect AnnouncedWorkArea() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return wxRect();
  const std::vector<long> area = Cardinals(display, DefaultRootWindow(display), "_NET_WORKAREA", 4);
  XCloseDisplay(display);
  if (area.size() < 4) return wxRect();
  return wxRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]), static_cast<int>(area[3]));
}

}  // namespace serverframes
