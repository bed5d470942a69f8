// File errors, reported by cause in a "FILE ERROR" box without an owner.
#pragma once

#include <string>

// A file's content is not what its reader expects (no errno says so).
inline constexpr int kInvalidFileError = -1;

// The text of a failure: an errno value or kInvalidFileError. The ten causes
// have texts of their own; any other failure gives the system's text.
std::string FileErrorText(int error);

// Shows the failure's text with the caption "FILE ERROR" and an OK button.
void ReportFileError(int error);
