// The state of the virtual display that one window test can leave to the
// next in the same process (where the pointer stands and where the keys
// go), and where the keys go now, as the X server decides it.
#pragma once

class wxWindow;

// Puts the pointer back in the middle of the screen and the keyboard's focus
// back on the window under the pointer, as a fresh display has them: a test
// that clicked in a corner, or a window manager that handed the focus to a
// window of its own before it ended, changes where the next test's keys go.
// (A process's toolkit also takes a while to notice that a window manager
// has gone, and meanwhile asks the absent one to give its windows the
// focus.) Nothing happens without a display.
void GiveBackPointerAndFocus();

// Whether a key pressed now reaches the shown top-level window `window`:
// the X server's keyboard focus is on it or inside it (or, where the focus
// follows the pointer, the pointer is). The toolkit's own idea that a window
// is active can run ahead of the server: a window under the pointer counts
// as active for it while a window manager that has just started still
// holds the focus on a window of its own.
bool KeysGoTo(wxWindow& window);

// The X window of the shown top-level window `window` (0: none).
unsigned long XWindowOf(wxWindow& window);
