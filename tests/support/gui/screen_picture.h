// What the screen shows, read from the X server itself.
//
// A screen device context is no reading of the screen under GTK 3: its
// cairo surface of the root window, which GDK keeps for the life of the
// program, answers a copy from the first picture taken through it, so every
// later picture shows the screen as it was then (a page loaded later, a
// graph drawn again). The screen is therefore read with the X server's own
// request for the root window's pixels, on the program's own connection,
// after everything the program sent before has been handled.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// The screen's pixels inside `rect` (screen coordinates) as the X server
// holds them now; parts outside the screen stay black. An empty image when
// the program has no X display.
wxImage ScreenPicture(const wxRect& rect);
