// The program's picture (About box and splash screen), drawn rather than
// loaded so the program carries no image files.
#pragma once

#include <wx/bitmap.h>

// A histogram with a fitted density over it and the program's name.
wxBitmap ProgramPicture();
