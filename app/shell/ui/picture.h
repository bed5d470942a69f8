// The toolbar buttons' pictures: the program's own are its vector files
// (app/kit/ui/programpicture.h), drawn at the size and display scale asked;
// the standard commands' buttons take the desktop theme's icons.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

#include <string>

#include "app/kit/ui/programpicture.h"

// The picture of a toolbar button named `name`, `size` logical pixels large:
// for the standard commands ("new", "open", "save", "cut", "copy", "paste",
// "print", "help") the desktop theme's icon, else the program's own picture
// of that name. Not IsOk() for a name that has none.
wxBitmapBundle ToolPicture(const std::string& name, const wxSize& size);

// `picture` greyed and faded, as a disabled button shows it.
wxBitmapBundle DisabledPicture(const wxBitmapBundle& picture);
