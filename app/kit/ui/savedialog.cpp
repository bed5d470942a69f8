#include "app/kit/ui/savedialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/kit/savepath.h"

namespace {

SaveDialogFunction g_saveDialog = nullptr;

}  // namespace

std::optional<std::string> ShowSaveDialog(wxWindow* parent, const std::string& folder, const std::string& name,
                                          const wxString& filter, const std::string& shown) {
  wxString startFolder = wxString::FromUTF8(folder);
  wxString startName = wxString::FromUTF8(name);
  if (!shown.empty()) {
    const wxFileName again(wxString::FromUTF8(shown));
    startFolder = again.GetPath();
    startName = again.GetFullName();
  }
  wxFileDialog dialog(parent, "Save As", startFolder, startName, filter, wxFD_SAVE);
  if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

SaveDialogFunction SetSaveDialog(SaveDialogFunction dialog) {
  const SaveDialogFunction previous = g_saveDialog;
  g_saveDialog = dialog;
  return previous;
}

std::optional<std::string> AskSavePath(const SaveDialogRequest& request, const std::string& folder) {
  return ChooseSavePath(
      [&](const std::string& shown) {
        if (g_saveDialog != nullptr) return g_saveDialog(request, folder);
        return ShowSaveDialog(wxTheApp->GetTopWindow(), folder, request.name, request.filter, shown);
      },
      request.extension, true);
}
