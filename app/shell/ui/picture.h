// The program's picture (About box and splash screen) and its icon (the
// Fit Setup sheet's Distributions page), drawn rather than loaded so the
// program carries no image files.
#pragma once

#include <wx/bitmap.h>

// A histogram with a fitted density over it and the program's name.
wxBitmap ProgramPicture();

// The program's 32 by 32 icon: the picture's histogram and curve, made small.
wxBitmap ProgramIcon();
