// What the screen shows, read from the X server itself.
//
// A screen device context is no reading of the screen under GTK 3: it
// keeps answering the pixels of the first picture taken through it (the
// root window's drawing surface outlives the device context), so every
// later picture shows the screen as it was then, even where another X
// client reads the new page or the graph drawn again. The screen is
// therefore read with the X server's own request for the root window's
// pixels, on the program's own connection, after everything the program
// sent before has been handled.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// The screen's pixels inside `rect` (screen coordinates) as the X server
// holds them now; parts outside the screen stay black. An empty image when
// the program has no X display.
wxImage ScreenPicture(const wxRect& rect);
