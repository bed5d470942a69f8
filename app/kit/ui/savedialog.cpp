/*
 * Gets a save path from the file dialog or from an installed function. AskSavePath gives
 * ChooseSavePath a callback that runs g_saveDialog when it is set, and otherwise ShowSaveDialog
 * over the application's top window. That pointer is shared by the whole program, so a caller
 * replacing it for a while must put back what SetSaveDialog returned.
 */
#include "app/kit/ui/savedialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/kit/savepath.h"
#include "platform/desktop/filenames.h"

namespace {

SaveDialogFunction g_saveDialog = nullptr;

}  // namespace

std::optional<std::string> ShowSaveDialog(wxWindow* parent, const std::string& folder, const std::string& name,
                                          const wxString& filter, const std::string& shown) {
  // Names are bytes: one that is not UTF-8 goes to the dialog and comes back
  // as the same bytes.
  wxString startFolder = FileNameText(folder);
  wxString startName = FileNameText(name);
  // A path shown before replaces both starting values: "/a/b.txt" opens in "/a" with "b.txt".
  if (!shown.empty()) {
    const wxFileName again(FileNameText(shown));
    startFolder = again.GetPath();
    startName = again.GetFullName();
  }
  wxFileDialog dialog(parent, "Save As", startFolder, startName, filter, wxFD_SAVE);
  if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return std::nullopt;
  return FileNameBytes(dialog.GetPath());
}

SaveDialogFunction SetSaveDialog(SaveDialogFunction dialog) {
  const SaveDialogFunction previous = g_saveDialog;
  g_saveDialog = dialog;
  return previous;
}

std::optional<std::string> AskSavePath(const SaveDialogRequest& request, const std::string& folder) {
  return ChooseSavePath(
      [&](const std::string& shown) {
        // An installed function is not given `shown`, so it gets the same request and folder at
        // each call.
        if (g_saveDialog != nullptr) return g_saveDialog(request, folder);
        return ShowSaveDialog(wxTheApp->GetTopWindow(), folder, request.name, request.filter, shown);
      },
      request.extension, true);
}
