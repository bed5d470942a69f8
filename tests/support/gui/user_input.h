// A person's pointer and keys in window tests: real events through the
// virtual X server (wxUIActionSimulator), so that they reach the window
// under the pointer and the window with the focus as a person's do, with
// the program's own focus handling, key hooks and accelerators on the way:
// focus, cursor, selection and the control's notification. They arrive in
// order; a test waits for the state it checks (wait.h), never for a time.
#pragma once

#include <wx/listbox.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <algorithm>

#include "tests/support/gui/program_window.h"

namespace userinput {

// Moves the pointer to `at` (client coordinates of `window`) and clicks
// there. Two clicks at one place within the double-click time are a
// double-click, as a person's are.
inline void Click(wxWindow& window, const wxPoint& at) {
  wxUIActionSimulator person;
  person.MouseMove(window.ClientToScreen(at));
  person.MouseClick();
}

// Presses and releases `key` with the modifier keys `modifiers` held.
inline void Press(int key, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator person;
  person.Char(key, modifiers);
}

// Types the plain characters of `text` one key after another.
inline void Type(const char* text) {
  wxUIActionSimulator person;
  for (; *text != '\0'; ++text) person.Char(static_cast<unsigned char>(*text));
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
// false when it does not come on show. The toolkit may scroll the list in
// steps, as an animation: the click waits until the entry has stood at one
// place for five turns of the event loop, so that it lands where the entry
// is when the press arrives.
inline bool ClickEntry(wxListBox& list, int n) {
  if (n < 0 || n >= static_cast<int>(list.GetCount())) return false;
  list.EnsureVisible(n);
  wxPoint at = wxDefaultPosition;
  int still = 0;
  ProgramWindowTest::PumpUntil([&] {
    const wxPoint now = EntryPoint(list, n);
    still = now != wxDefaultPosition && now == at ? still + 1 : 0;
    at = now;
    return still >= 5;
  });
  if (at == wxDefaultPosition || still < 5) return false;
  Click(list, at);
  return true;
}

}  // namespace userinput
