// The program's own pictures: the vector files of app/resources (compiled
// in), its icon and the picture of the About box and the splash screen.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include <string_view>

// The .svg text of the program's picture `name` (its file name without
// ".svg"); null for none.
const char* FindVectorPicture(std::string_view name);

// A histogram with a fitted density over it and the program's name (400 by
// 240 pixels).
wxBitmap ProgramPicture();

// The program's 32 by 32 icon.
wxBitmap ProgramIcon();

// The program's icon at the sizes a window manager asks for.
wxIconBundle ProgramIcons();
