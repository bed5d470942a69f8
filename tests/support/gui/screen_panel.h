// A panel on the test's own display, as a desktop's task bar is: a dock
// window along the top edge that reserves its height (_NET_WM_STRUT and
// _NET_WM_STRUT_PARTIAL), so that a window manager makes the work area
// smaller than the screen by that much. It lives on a connection of its
// own and goes with it when the test ends. Made before the program starts,
// it is in place for the program's first look at the display.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "tests/support/gui/wait.h"

class ScreenPanel {
 public:
  explicit ScreenPanel(int height) : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr) return;
    const int screen = DefaultScreen(m_display);
    const int width = DisplayWidth(m_display, screen);
    const Window root = RootWindow(m_display, screen);
    m_window = XCreateSimpleWindow(m_display, root, 0, 0, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, 0, 0x2f4f6f);
    const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the top strut's start and end across.
    long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    // At the top edge, where a panel puts itself: no window manager's placement.
    XSizeHints hints{};
    hints.flags = USPosition | PPosition;
    XSetWMNormalHints(m_display, m_window, &hints);
    XMapWindow(m_display, m_window);
    XFlush(m_display);
    m_height = height;
  }
  ~ScreenPanel() {
    if (m_display != nullptr) XCloseDisplay(m_display);
  }
  ScreenPanel(const ScreenPanel&) = delete;
  ScreenPanel& operator=(const ScreenPanel&) = delete;

  // Waits until the window manager has taken the panel's height off the
  // work area it announces (_NET_WORKAREA); false when it never does.
  bool Reserved() {
    if (m_display == nullptr) return false;
    // A window manager still starting can miss the panel's first showing:
    // it is shown again every half second until its room is taken.
    int turns = 0;
    const auto turn = [this, &turns] {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (++turns % 50 != 0) return;
      XUnmapWindow(m_display, m_window);
      XMapWindow(m_display, m_window);
      XFlush(m_display);
    };
    return guiwait::PumpUntil(turn, [this] { return AnnouncedTop() == m_height; }, guiwait::kWaitLimit);
  }

 private:
  // The top of the first desktop's work area (-1: none announced).
  long AnnouncedTop() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_WORKAREA", False),
                           0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    long top = -1;
    if (status == Success && data != nullptr && format == 32 && count >= 4) top = reinterpret_cast<long*>(data)[1];
    if (data != nullptr) XFree(data);
    return top;
  }

  Display* m_display;
  Window m_window = 0;
  int m_height = 0;
};
