// The program's pictures: its toolbar buttons', its icon and the picture of
// the About box and the splash screen. The program's own pictures are the
// vector files of app/resources (compiled in), drawn at the size and display
// scale asked; the standard commands' buttons take the desktop theme's icons.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

#include <string>

// The picture of a toolbar button named `name`, `size` logical pixels large:
// for the standard commands ("new", "open", "save", "cut", "copy", "paste",
// "print", "help") the desktop theme's icon, else the program's own picture
// of that name. Not IsOk() for a name that has none.
wxBitmapBundle ToolPicture(const std::string& name, const wxSize& size);

// `picture` greyed and faded, as a disabled button shows it.
wxBitmapBundle DisabledPicture(const wxBitmapBundle& picture);

// A histogram with a fitted density over it and the program's name (400 by
// 240 pixels).
wxBitmap ProgramPicture();

// The program's 32 by 32 icon.
wxBitmap ProgramIcon();

// The program's icon at the sizes a window manager asks for.
wxIconBundle ProgramIcons();
