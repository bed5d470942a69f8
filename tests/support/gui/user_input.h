// The user's own hand in window tests: the pointer moved onto a control and
// clicked through the desktop's input (the X server's test extension under
// the virtual display), so that the toolkit's own handling of the click
// runs: focus, cursor, selection and the control's notification. The test
// then waits for the state it expects (wait.h), never for a time.
#pragma once

#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "tests/support/gui/program_window.h"

namespace userinput {

// Moves the pointer to `at` (client coordinates of `window`) and clicks the
// left button there.
inline void ClickAt(wxWindow& window, const wxPoint& at) {
  wxUIActionSimulator hand;
  hand.MouseMove(window.ClientToScreen(at));
  hand.MouseClick();
}

// A client point inside entry `n` of `list`, found by the list's own hit
// test; wxDefaultPosition when the entry is not on show.
inline wxPoint EntryPoint(const wxListBox& list, int n) {
  const wxSize size = list.GetClientSize();
  const int x = std::min(12, size.x / 2);
  for (int y = 0; y < size.y; ++y) {
    if (list.HitTest(wxPoint(x, y)) != n) continue;
    int bottom = y;
    while (bottom + 1 < size.y && list.HitTest(wxPoint(x, bottom + 1)) == n) ++bottom;
    return wxPoint(x, (y + bottom) / 2);
  }
  return wxDefaultPosition;
}

// Scrolls entry `n` of `list` into view, as the user does, and clicks it;
// false when it does not come on show.
inline bool ClickEntry(wxListBox& list, int n) {
  if (n < 0 || n >= static_cast<int>(list.GetCount())) return false;
  list.EnsureVisible(n);
  wxPoint at = wxDefaultPosition;
  ProgramWindowTest::PumpUntil([&] { return (at = EntryPoint(list, n)) != wxDefaultPosition; });
  if (at == wxDefaultPosition) return false;
  ClickAt(list, at);
  return true;
}

}  // namespace userinput
