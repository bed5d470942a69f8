// The program's save dialogs: the platform's file dialog, and the dialogs
// of projects, input data and variates files in the default output
// directory. Every one takes the road of app/kit/savepath.h: the final
// path gets the default extension, and the user is asked before an existing
// file there is replaced.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

class wxWindow;

// The platform's save dialog, titled "Save As", with no overwrite check of
// its own (it would check the name before the extension is added). It opens
// in `folder` (empty: the platform's choice) with `name`, or, when `shown`
// is not empty, on that path again. The chosen path, or nothing for Cancel.
std::optional<std::string> ShowSaveDialog(wxWindow* parent, const std::string& folder, const std::string& name,
                                          const wxString& filter, const std::string& shown);

// Where a save dialog starts: its folder (with its trailing '/'; empty: the
// platform's choice) and the name it proposes.
struct SavePlace {
  std::string folder;
  std::string name;
};
// A save dialog in the default output directory: its default extension,
// initial file name and filter.
struct SaveDialogRequest {
  const char* extension;
  const char* name;
  const char* filter;
};
// Runs a save dialog starting in `folder`: the chosen path, or nothing for Cancel.
using SaveDialogFunction = std::optional<std::string> (*)(const SaveDialogRequest& request, const std::string& folder);
// Installs what the save dialogs run (null: the platform's file dialog);
// answers the previous one. Tests answer with a path of their choice.
SaveDialogFunction SetSaveDialog(SaveDialogFunction dialog);
// The save dialog SetSaveDialog installed (else the platform's) in `folder`
// (the default output directory): the final path, asked before it replaces
// a file (nothing for Cancel).
std::optional<std::string> AskSavePath(const SaveDialogRequest& request, const std::string& folder);
