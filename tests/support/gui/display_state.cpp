#include "tests/support/gui/display_state.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names of
// other headers.
#include <X11/Xlib.h>

void GiveBackPointerAndFocus() {
  // A connection of its own: the program may not have started yet.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  XWarpPointer(display, None, root, 0, 0, 0, 0, DisplayWidth(display, screen) / 2, DisplayHeight(display, screen) / 2);
  XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  XCloseDisplay(display);
}
