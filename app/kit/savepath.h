// The road every save dialog of the program takes, without a display: the
// name the user chose becomes the final path (the dialog's default extension
// added), and the user is asked before a file already at that final path is
// replaced. The question is asked here, never by the platform's dialog,
// which would check the name before the extension is added.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The file a save dialog writes for the name `chosen`: `extension` (without
// its dot) is added when the file name has none, that is no dot after its
// first character ("p1" gives "p1.ovp", "p1.ovp", "p1.OVP" and "a.b" stay).
std::string FinalSavePath(const std::string& chosen, const std::string& extension);

// Shows a save dialog once: `shown` is empty the first time (the dialog's
// own initial name), else the path to show again. The chosen name, or
// nothing for Cancel.
using SaveDialogRun = std::function<std::optional<std::string>(const std::string& shown)>;

// Runs `dialog` until the user cancels or chooses a path the command may
// write, and answers that final path. With `replaces` (the command writes
// the file anew) a file already there is replaced only when the user
// answers Yes to "<path> already exists. Do you want to replace it?"
// (caption "Save As"); No shows the dialog again, any other answer cancels.
// Without it (the command appends) an existing file is no question. A name
// with the wildcards '*' or '?' names no file: the dialog shows again.
std::optional<std::string> ChooseSavePath(const SaveDialogRun& dialog, const std::string& extension,
                                          bool replaces);
