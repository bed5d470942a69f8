#include "tests/support/gui/display_state.h"

#include <dlfcn.h>
#include <wx/window.h>

// Last: Xlib's macros (None, Bool, Status) would clash with the names of
// other headers.
#include <X11/Xlib.h>

// Through the toolkit's own calls.
unsigned long XWindowOf(wxWindow& window) {
  using WidgetWindow = void* (*)(void*);
  using WindowId = unsigned long (*)(void*);
  static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto windowId = reinterpret_cast<WindowId>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  if (widgetWindow == nullptr || windowId == nullptr || window.GetHandle() == nullptr) return 0;
  void* gdkWindow = widgetWindow(window.GetHandle());
  return gdkWindow != nullptr ? windowId(gdkWindow) : 0;
}

namespace {

// Whether `inner` is `outer` or lies inside it.
bool Inside(Display* display, Window inner, Window outer) {
  while (inner != 0) {
    if (inner == outer) return true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, inner, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    if (inner == root) return false;
    inner = parent;
  }
  return false;
}

}  // namespace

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

bool KeysGoTo(wxWindow& window) {
  const Window own = XWindowOf(window);
  if (own == 0) return false;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == PointerRoot) {
    // The keys go to the deepest window under the pointer.
    Window at = DefaultRootWindow(display);
    for (;;) {
      Window root = 0, child = 0;
      int rx = 0, ry = 0, x = 0, y = 0;
      unsigned mask = 0;
      if (XQueryPointer(display, at, &root, &child, &rx, &ry, &x, &y, &mask) == 0 || child == 0) break;
      at = child;
    }
    focus = at;
  }
  const bool inside = focus != 0 && Inside(display, focus, own);
  XCloseDisplay(display);
  return inside;
}
