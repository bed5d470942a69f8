// File names as the file system has them (bytes) and as the windows show
// them (text). A name that is valid UTF-8 is its text; a byte of one that is
// not becomes a character of the Unicode private use area, which turns back
// into the same byte, so that every name the file system allows opens.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

wxString FileNameText(std::string_view bytes);
std::string FileNameBytes(const wxString& text);
// The conversion both take: UTF-8, each other byte a private-use character
// (U+100000 and the byte) that turns back into that byte.
const wxMBConv& BytewiseConversion();

// A name (or a title made of one) as the desktop shows it: its UTF-8, each
// byte that is not UTF-8 as U+FFFD (platform/displayname.h). For showing
// only: it does not turn back into the name.
wxString DisplayNameText(std::string_view bytes);

// Rewrites the arguments of `argv` that are not valid UTF-8 (which wx would
// drop) as the UTF-8 of their FileNameText; `kept` holds the rewritten ones.
void MakeArgumentsText(int argc, char** argv, std::string* kept);
