/*
 * Runs the export commands in two steps: a modal dialog yields the destination, the text and the
 * application's name, and a delivery function then carries them out through WxExportHost. The host
 * supplies the clipboard, the file choice and the server post behind the ExportHost interface. A
 * cancelled dialog ends the command before a host is made.
 */
#include "app/export/ui/exportwindows.h"

#include <wx/utils.h>

#include "app/export/ui/ddeserver.h"
#include "app/export/ui/exportempiricaldialog.h"
#include "app/export/ui/exportfitdialog.h"
#include "app/kit/savepath.h"
#include "app/kit/ui/savedialog.h"
#include "platform/desktop/clipboard.h"

namespace {

// One setting shared by all hosts. It stays in force until SetFileChooser is called again.
WxExportHost::FileChooser g_chooser = nullptr;

// A missing server becomes a null exchange, which the dialogs treat as having no link.
DataExchange* ExchangeOf(DdeServer* server) { return server != nullptr ? &server->Exchange() : nullptr; }

}  // namespace

bool WxExportHost::WriteClipboard(const std::string& text) { return WriteClipboardText(text); }

void WxExportHost::SetFileChooser(FileChooser chooser) { g_chooser = chooser; }

std::optional<std::string> WxExportHost::ChooseFile(bool replacing) {
  return ChooseSavePath(
      [&](const std::string& shown) {
        if (g_chooser != nullptr) return g_chooser(replacing);
        return ShowSaveDialog(m_parent, m_place.folder, m_place.name,
                              "Text Files(*.txt)|*.txt|All files (*.*)|*.*", shown);
      },
      "txt", replacing);
}

// Without a server the call does nothing.
void WxExportHost::Post(const std::string& text, int topic, const std::string& item) {
  if (m_server != nullptr) m_server->Post(text, topic, item);
}

namespace {

// Export Fit from either source: the dialog, then the delivery.
template <class Source>
void RunExportFitOn(Source& source, DdeServer* server, wxWindow* parent, const SavePlace& place) {
  // The request lives outside the inner block, so the dialog is destroyed before delivery begins
  // and its results survive as copies.
  ExportRequest request;
  {
    CExportFit dialog(source, ExchangeOf(server), parent);
    if (dialog.ShowModal() != wxID_OK) return;
    request = {dialog.Destination(), dialog.ExportText(), dialog.ApplicationText()};
  }
  WxExportHost host(parent, server, place);
  // The busy cursor lasts until the function returns and so covers the whole delivery.
  wxBusyCursor busy;
  DeliverFitExport(request, host);
}

}  // namespace

void RunExportFit(COrvantaDoc& doc, DdeServer* server, wxWindow* parent, const SavePlace& place) {
  RunExportFitOn(doc, server, parent, place);
}

void RunExportFit(Distribution& shown, DdeServer* server, wxWindow* parent, const SavePlace& place) {
  RunExportFitOn(shown, server, parent, place);
}

void RunExportEmpirical(COrvantaDoc& doc, DdeServer* server, wxWindow* parent, const SavePlace& place) {
  // Follows the same order as the fit export: copy the results, let the dialog go, then deliver.
  ExportRequest request;
  {
    CExportEmpirical dialog(doc, ExchangeOf(server), parent);
    if (dialog.ShowModal() != wxID_OK) return;
    request = {dialog.Destination(), dialog.ExportText(), dialog.ApplicationText()};
  }
  WxExportHost host(parent, server, place);
  wxBusyCursor busy;
  DeliverEmpiricalExport(request, host);
}
