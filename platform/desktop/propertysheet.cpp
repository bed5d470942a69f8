/*
 * Keeps a dialog's buttons in step with its pages: a page's mark travels from SetModified to
 * UpdateApply, which enables or disables Apply. Apply and OK first have the active page take its
 * controls over; a page left earlier did so in OnPageChanging. Pages are added with AddPage, then
 * Finish lays the sheet out and sets the first state of Apply.
 */
#include "platform/desktop/propertysheet.h"

#include <wx/button.h>

PropertyPage::PropertyPage(wxWindow* book, PropertySheet& sheet) : wxPanel(book), m_sheet(sheet) {}

void PropertyPage::SetModified(bool modified) {
  m_modified = modified;
  m_sheet.UpdateApply();
}

PropertySheet::PropertySheet(wxWindow* parent, const wxString& caption, const wxString& applyLabel) {
  Create(parent, wxID_ANY, caption);
  CreateButtons(wxOK | wxCANCEL | wxAPPLY);
  if (wxButton* apply = GetApplyButton()) {
    // Doubles each ampersand, so that it shows as text instead of marking a shortcut key.
    apply->SetLabel(wxControl::EscapeMnemonics(applyLabel));
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyNow(); });
  }
  // OnOk does not skip the event, so the dialog's own OK handling does not run and a refused value
  // can keep the sheet open.
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->Bind(wxEVT_BUTTON, &PropertySheet::OnOk, this);
  GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &PropertySheet::OnPageChanging, this);
  GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &PropertySheet::OnPageChanged, this);
}

void PropertySheet::AddPage(PropertyPage* page, const wxString& title, bool select) {
  m_pages.push_back(page);
  GetBookCtrl()->AddPage(page, title, select);
}

void PropertySheet::Finish() {
  LayoutDialog();
  UpdateApply();
}

wxButton* PropertySheet::GetApplyButton() const {
  return wxDynamicCast(FindWindow(wxID_APPLY), wxButton);
}

wxButton* PropertySheet::GetCancelButton() const {
  return wxDynamicCast(FindWindow(wxID_CANCEL), wxButton);
}

PropertyPage* PropertySheet::GetActivePage() const {
  return dynamic_cast<PropertyPage*>(GetBookCtrl()->GetCurrentPage());
}

void PropertySheet::UpdateApply() {
  bool modified = false;
  for (const PropertyPage* page : m_pages) modified = modified || page->IsModified();
  wxButton* apply = GetApplyButton();
  if (apply == nullptr) return;
  // A disabled button that keeps the focus takes the sheet's keys with it
  // (Escape, Enter) until the user moves the focus: it goes to OK first.
  if (!modified && apply->HasFocus()) {
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
  }
  apply->Enable(modified);
}

bool PropertySheet::TakeOverForApply() {
  // A refusal does not stop Apply here, unlike in TakeOverForOk; only an override can return
  // false.
  if (PropertyPage* page = GetActivePage()) page->TakeOver();
  return true;
}

bool PropertySheet::TakeOverForOk() {
  PropertyPage* page = GetActivePage();
  return page == nullptr || page->TakeOver();
}

bool PropertySheet::ApplyNow() {
  if (!TakeOverForApply()) return false;
  // What follows cannot be undone by cancelling.
  if (wxButton* cancel = GetCancelButton()) cancel->SetLabel("Close");
  // Runs while the marks are still set, so an override can ask IsModified which pages changed.
  OnApply();
  for (PropertyPage* page : m_pages) page->SetModified(false);
  return true;
}

void PropertySheet::OnOk(wxCommandEvent&) {
  if (!TakeOverForOk()) return;
  OnOkay();
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    // A modeless sheet has no modal loop to end: it is hidden, not destroyed, and keeps its return
    // code.
    SetReturnCode(wxID_OK);
    Hide();
  }
}

void PropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
  const int leaving = event.GetOldSelection();
  // No page was shown before, so there is nothing to take over.
  if (leaving == wxNOT_FOUND) return;
  auto* page = dynamic_cast<PropertyPage*>(GetBookCtrl()->GetPage(static_cast<std::size_t>(leaving)));
  if (page != nullptr && !page->TakeOver()) event.Veto();
}

void PropertySheet::OnPageChanged(wxBookCtrlEvent& event) {
  const int shown = event.GetSelection();
  if (shown == wxNOT_FOUND) return;
  if (auto* page = dynamic_cast<PropertyPage*>(GetBookCtrl()->GetPage(static_cast<std::size_t>(shown)))) {
    page->Activate();
  }
}
