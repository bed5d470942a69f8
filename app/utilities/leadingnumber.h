// Numbers read from the start of an edit's text, as the utility dialogs
// judge their fields while the user types: the longest number at the start
// counts and whatever follows is ignored; a text with no number at its
// start reads as 0.
#pragma once

#include <string>

// The real at the start of `text` (ScanReal's grammar); false when it
// overflows a double.
bool LeadingReal(const std::string& text, double& value);

// The base-10 integer at the start of `text` (white space, a sign, digits);
// false when it lies outside the 32-bit range.
bool LeadingInteger(const std::string& text, long long& value);
