// The state of the virtual display that one window test can leave to the
// next in the same process: where the pointer stands and where the keys go.
#pragma once

// Puts the pointer back in the middle of the screen and the keyboard's focus
// back on the window under the pointer, as a fresh display has them: a test
// that clicked in a corner, or a window manager that handed the focus to a
// window of its own before it ended, changes where the next test's keys go.
// (A process's toolkit also takes a while to notice that a window manager
// has gone, and meanwhile asks the absent one to give its windows the
// focus.) Nothing happens without a display.
void GiveBackPointerAndFocus();
