// File/Export/Export Fit and Export Empirical as the project runs them: the
// dialog, then the delivery to the clipboard, a text file chosen in a file
// dialog, or the data-exchange server.
#pragma once

#include <optional>
#include <string>

#include "app/export/exportcommands.h"

class COrvantaDoc;
class DdeServer;
class Distribution;
class wxWindow;

// The desktop side of the export commands.
class WxExportHost : public ExportHost {
 public:
  WxExportHost(wxWindow* parent, DdeServer* server) : m_parent(parent), m_server(server) {}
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
};

// The export commands; `server` (null: none) is the data-exchange server
// the links are offered from.
void RunExportFit(COrvantaDoc& doc, DdeServer* server, wxWindow* parent);
// Export Fit of a distribution shown outside any project (the viewer's).
void RunExportFit(Distribution& shown, DdeServer* server, wxWindow* parent);
void RunExportEmpirical(COrvantaDoc& doc, DdeServer* server, wxWindow* parent);
