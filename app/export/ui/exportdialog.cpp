/*
 * Builds the controls the two export dialogs share and reads the choices back from them. A derived
 * dialog creates its application list before OfferApplications and calls AddOutput before ShowLink
 * or ChosenDestination, since these use the control pointers untested. While a dialog watches the
 * exchange, a change of links reaches it through OnAdviseChanged.
 */
#include "app/export/ui/exportdialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "app/export/exchange.h"
#include "app/kit/ui/helpwindow.h"

void FillChoice(wxChoice* list, const std::vector<ExportChoice>& choices) {
  for (const ExportChoice& c : choices) list->Append(wxString::FromUTF8(c.name));
}

CExportDialog::CExportDialog(wxWindow* parent, int id, const wxString& title, DataExchange* exchange)
    : wxDialog(parent, id, title), m_exchange(exchange) {}

CExportDialog::~CExportDialog() {
  // The callback captures this dialog, so it must not outlive it.
  if (m_exchange != nullptr) m_exchange->SetNotify({});
}

std::string CExportDialog::ApplicationText() const {
  const int place = PlaceOf(m_applications, m_application);
  return place == -1 ? std::string() : m_applications[static_cast<std::size_t>(place)].name;
}

void CExportDialog::AddOutput(int x, int y, int width, int firstId) {
  const wxSize size = ConvertDialogToPixels(wxSize(width, 10));
  // wxRB_GROUP starts a new group here; the two buttons created next join it, which makes the
  // three exclusive.
  m_clipboard = new wxRadioButton(this, firstId, "Clipboard", ConvertDialogToPixels(wxPoint(x, y)), size,
                                  wxRB_GROUP);
  m_file = new wxRadioButton(this, firstId + 1, "File", ConvertDialogToPixels(wxPoint(x, y + 12)), size);
  m_direct = new wxRadioButton(this, firstId + 2, "Direct", ConvertDialogToPixels(wxPoint(x, y + 24)), size);
}

void CExportDialog::AddButtons(int x, int y, const char* helpPage) {
  const wxSize size = ConvertDialogToPixels(wxSize(50, 14));
  m_ok = new wxButton(this, wxID_OK, "OK", ConvertDialogToPixels(wxPoint(x, y)), size);
  new wxButton(this, wxID_CANCEL, "Cancel", ConvertDialogToPixels(wxPoint(x + 56, y)), size);
  auto* help = new wxButton(this, wxID_HELP, "Help", ConvertDialogToPixels(wxPoint(x + 112, y)), size);
  m_ok->SetDefault();
  // The event is not skipped, so wxDialog's own OK handling does not run and a refused TakeOver
  // leaves the dialog open.
  m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TakeOver()) EndModal(wxID_OK);
  });
  // Only the pointer is captured, so the page's text must live as long as the dialog; a string
  // literal does.
  help->Bind(wxEVT_BUTTON, [this, helpPage](wxCommandEvent&) { CHelpFrame::ShowGuide(this, helpPage); });
}

void CExportDialog::OfferApplications(int remembered) {
  m_applications = OfferedApplications();
  FillChoice(m_applicationList, m_applications);
  const int last = ValidApplication(remembered);
  // A remembered -1, or an application no longer offered, has no place: nothing is selected and
  // m_application stays as it was.
  if (PlaceOf(m_applications, last) >= 0) {
    m_applicationList->SetSelection(PlaceOf(m_applications, last));
    m_application = last;
  }
}

int CExportDialog::SelectedApplication() const {
  const int selection = m_applicationList->GetSelection();
  // The selection indexes m_applications directly, which holds only while the control lists the
  // names in the order they were appended.
  return selection == wxNOT_FOUND ? -1 : m_applications[static_cast<std::size_t>(selection)].number;
}

void CExportDialog::WatchExchange() {
  if (m_exchange != nullptr) m_exchange->SetNotify([this] { OnAdviseChanged(); });
}

void CExportDialog::ShowLink(bool linked) {
  if (linked) {
    m_direct->Enable();
    m_direct->SetValue(true);
  } else {
    // Chosen before Direct is disabled, so the selection never rests on a disabled button; a
    // choice of File is given up too.
    m_clipboard->SetValue(true);
    m_direct->Disable();
  }
}

int CExportDialog::ChosenDestination() const {
  return m_direct->GetValue() ? kExportDirect : (m_file->GetValue() ? kExportFile : kExportClipboard);
}
