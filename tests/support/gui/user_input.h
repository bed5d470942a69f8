// A person's pointer and keys in window tests: real events through the
// virtual X server (wxUIActionSimulator), so that they reach the window
// under the pointer and the window with the focus as a person's do, with
// the program's own focus handling, key hooks and accelerators on the way.
// They arrive in order; a test waits for the state it checks.
#pragma once

#include <wx/uiaction.h>
#include <wx/window.h>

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

}  // namespace userinput
