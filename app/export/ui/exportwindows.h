// File/Export/Export Fit and Export Empirical as the project runs them: the
// dialog, then the delivery to the clipboard, a text file chosen in a file
// dialog, or the data-exchange server.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/export/exportcommands.h"
#include "app/kit/ui/savedialog.h"

class COrvantaDoc;
class DdeServer;
class Distribution;
class wxWindow;

// The desktop side of the export commands.
class WxExportHost : public ExportHost {
 public:
  // The file dialog starts at `place`.
  WxExportHost(wxWindow* parent, DdeServer* server, SavePlace place = {})
      : m_parent(parent), m_server(server), m_place(std::move(place)) {}
  bool WriteClipboard(const std::string& text) override;
  std::optional<std::string> ChooseFile(bool replacing) override;
  void Post(const std::string& text, int topic, const std::string& item) override;

  // Replaces the file dialog (null: the dialog again); the window tests
  // answer with a name of their own, which then takes the dialog's road
  // (default extension, the question before a file is replaced).
  using FileChooser = std::optional<std::string> (*)(bool replacing);
  static void SetFileChooser(FileChooser chooser);

 private:
  wxWindow* m_parent;
  DdeServer* m_server;
  SavePlace m_place;
};

// The export commands; `server` (null: none) is the data-exchange server
// the links are offered from, and the file dialog starts at `place`.
void RunExportFit(COrvantaDoc& doc, DdeServer* server, wxWindow* parent, const SavePlace& place);
// Export Fit of a distribution shown outside any project (the viewer's).
void RunExportFit(Distribution& shown, DdeServer* server, wxWindow* parent, const SavePlace& place);
void RunExportEmpirical(COrvantaDoc& doc, DdeServer* server, wxWindow* parent, const SavePlace& place);
