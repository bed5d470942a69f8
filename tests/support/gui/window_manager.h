// A window manager on the test's own virtual display, for the tests of what
// a person meets only under one: the focus a message dialog takes from the
// window behind it and gives back, windows placed in the work area. It is
// openbox, started as a child process and stopped with the test; the wait
// for it ends when it announces itself on the root window
// (_NET_SUPPORTING_WM_CHECK).
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/gui/wait.h"

class OwnWindowManager {
 public:
  OwnWindowManager() {
    m_pid = ::fork();
    if (m_pid == 0) {
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto pump = [] {
      if (wxTheApp != nullptr) wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    m_running = m_pid > 0 && guiwait::PumpUntil(pump, [this] { return Announced() || Ended(); }, guiwait::kWaitLimit) &&
                !Ended();
  }
  ~OwnWindowManager() {
    if (m_display != nullptr) XCloseDisplay(m_display);
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  OwnWindowManager(const OwnWindowManager&) = delete;
  OwnWindowManager& operator=(const OwnWindowManager&) = delete;

  // Whether it runs and manages the display's windows.
  bool Running() const { return m_running; }

  // The font it draws an active window's title in, as its configuration
  // (rc.xml, the user's or the system's) names it.
  struct TitleFont {
    std::string face = "sans";
    int points = 8;
    bool bold = true;
  };
  static TitleFont ActiveTitleFont() {
    TitleFont font;
    const char* home = std::getenv("XDG_CONFIG_HOME");
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::vector<std::string> places;
    if (home != nullptr && *home != '\0') places.push_back(std::string(home) + "/openbox/rc.xml");
    std::string list = dirs != nullptr && *dirs != '\0' ? dirs : "/etc/xdg";
    for (std::size_t start = 0, end; start <= list.size(); start = end + 1) {
      end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      if (end > start) places.push_back(list.substr(start, end - start) + "/openbox/rc.xml");
    }
    for (const std::string& place : places) {
      std::ifstream in(place);
      if (!in) continue;
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::smatch m;
      static const std::regex active(R"re(<font place="ActiveWindow">([\s\S]*?)</font>)re");
      if (!std::regex_search(text, m, active)) return font;
      const std::string block = m[1];
      std::smatch v;
      if (std::regex_search(block, v, std::regex(R"(<name>\s*([^<]*?)\s*</name>)"))) font.face = v[1];
      if (std::regex_search(block, v, std::regex(R"(<size>\s*(\d+)\s*</size>)"))) font.points = std::stoi(v[1]);
      if (std::regex_search(block, v, std::regex(R"(<weight>\s*([^<]*?)\s*</weight>)"))) font.bold = v[1] == "bold";
      return font;
    }
    return font;
  }

  // Whether it has made the X window `window` its active window
  // (_NET_ACTIVE_WINDOW): it has handed the window the keyboard and has no
  // move of the focus of its own to come. Just started, it may give the
  // focus to a window of its own, or to the window behind, before that.
  bool Activated(unsigned long window) {
    if (m_display == nullptr || window == 0) return false;
    const Atom activeAtom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(m_display, DefaultRootWindow(m_display), activeAtom, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool active = status == Success && count == 1 && data != nullptr &&
                        *reinterpret_cast<unsigned long*>(data) == window;
    if (data != nullptr) XFree(data);
    return active;
  }

 private:
  bool Announced() {
    if (m_display == nullptr) m_display = XOpenDisplay(nullptr);
    Display* display = m_display;
    if (display == nullptr) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    return status == Success && type == XA_WINDOW && count == 1;
  }
  bool Ended() {
    if (m_ended) return true;
    int status = 0;
    m_ended = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
    if (m_ended) m_pid = -1;
    return m_ended;
  }

  Display* m_display = nullptr;  // a connection of its own: it may start before the program
  pid_t m_pid = -1;
  bool m_ended = false;
  bool m_running = false;
};
