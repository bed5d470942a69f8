// What the Export Fit and Export Empirical dialogs share: the list of the
// applications offered with the one chosen last, the Output choice of the
// clipboard, a text file or the link of a data-exchange client (Direct),
// offered while a client holds a link, and OK, Cancel and Help.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "app/export/exportfit.h"

class DataExchange;
class wxButton;
class wxChoice;
class wxRadioButton;

class CExportDialog : public wxDialog {
 public:
  // Stops watching the data-exchange rules.
  ~CExportDialog() override;

  // After OK: the destination (ExportDestination) and the chosen
  // application's name (empty for none).
  int Destination() const { return m_destination; }
  std::string ApplicationText() const;
  wxButton* OkButton() const { return m_ok; }
  // What OK does; false (nothing taken) while the dialog has nothing to
  // export.
  virtual bool TakeOver() = 0;

 protected:
  // `exchange`: the data-exchange rules to watch (null: no server).
  CExportDialog(wxWindow* parent, int id, const wxString& title, DataExchange* exchange);

  // The radio buttons Clipboard, File and Direct (ids firstId to
  // firstId + 2), one below the other from (x, y) in dialog units,
  // `width` wide; Clipboard starts the group.
  void AddOutput(int x, int y, int width, int firstId);
  // OK, Cancel and Help side by side from (x, y) in dialog units; OK is the
  // default button and calls TakeOver, Help shows the user guide at
  // `helpPage` (a page of the guide, with its part after '#').
  void AddButtons(int x, int y, const char* helpPage);
  // Fills the application list (made by the dialog) with the applications
  // offered and selects `remembered` when it is one of them.
  void OfferApplications(int remembered);
  // The number of the application selected in the list; -1 for none.
  int SelectedApplication() const;
  // Calls OnAdviseChanged whenever the links of the exchange change.
  void WatchExchange();
  // Direct enabled and chosen while `linked`; otherwise Clipboard chosen
  // and Direct disabled.
  void ShowLink(bool linked);
  // The destination the Output buttons choose.
  int ChosenDestination() const;
  virtual void OnAdviseChanged() = 0;

  DataExchange* m_exchange;
  std::vector<ExportChoice> m_applications;
  wxChoice* m_applicationList = nullptr;
  wxRadioButton* m_clipboard = nullptr;
  wxRadioButton* m_file = nullptr;
  wxRadioButton* m_direct = nullptr;
  wxButton* m_ok = nullptr;
  int m_application = -1;
  int m_destination = kExportClipboard;
};

// Appends the names of `choices` to `list`, in order.
void FillChoice(wxChoice* list, const std::vector<ExportChoice>& choices);
