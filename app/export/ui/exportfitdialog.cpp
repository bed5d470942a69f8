/*
 * Writes one fitted distribution in the syntax of a chosen application and previews the result.
 * Both public constructors lead to a private one, which works either from a project document or
 * from a single shown distribution; the other pointer is null. Choosing an application or a
 * distribution updates its number and, once both are known, BuildText fills m_text. ShowText then
 * wraps the text into the four preview labels and UpdateOk sets the OK button. TakeOver may build
 * the text once more in numeric form before it is exported.
 */
#include "app/export/ui/exportfitdialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/export/exchange.h"

CExportFit::CExportFit(COrvantaDoc& doc, DataExchange* exchange, wxWindow* parent)
    : CExportFit(&doc, nullptr, exchange, parent) {}

CExportFit::CExportFit(Distribution& shown, DataExchange* exchange, wxWindow* parent)
    : CExportFit(nullptr, &shown, exchange, parent) {}

CExportFit::CExportFit(COrvantaDoc* doc, Distribution* shown, DataExchange* exchange, wxWindow* parent)
    : CExportDialog(parent, 1153, "EXPORT FIT", exchange), m_doc(doc), m_shown(shown) {
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  new wxStaticText(this, kIdFitApplicationLabel, "Application", at(37, 6), size(51, 8));
  new wxStaticText(this, wxID_ANY, "Fitted Distribution", at(131, 6), size(70, 8));
  m_applicationList = new wxChoice(this, kIdFitApplication, at(9, 19), size(94, 14));
  m_distributionList = new wxChoice(this, kIdFitDistribution, at(113, 19), size(94, 14));
  new wxStaticText(this, wxID_ANY, "Precision", at(15, 58), size(36, 8));
  m_precision = new wxTextCtrl(this, kIdFitPrecision, "3", at(54, 55), size(24, 13));
  new wxStaticBox(this, wxID_ANY, "Output", at(119, 38), size(73, 52));
  AddOutput(130, 50, 56, kIdFitClipboard);
  new wxStaticBox(this, wxID_ANY, wxEmptyString, at(10, 94), size(196, 45));
  // The labels take the ids 1157 to 1160, directly below kIdFitPrecision at 1161, so a fifth line
  // would need the ids rearranged.
  for (int i = 0; i < 4; ++i) {
    m_lines[i] = new wxStaticText(this, kIdFitLine1 + i, wxEmptyString, at(15, 101 + 8 * i), size(185, 8),
                                  wxST_NO_AUTORESIZE);
  }
  AddButtons(27, 147, "data-to-fit.html#exportfit");
  SetClientSize(size(216, 169));

  if (m_shown != nullptr) {
    m_distributions = {ShownChoice(*m_shown)};
  } else {
    m_distributions = ChosenDistributions(*m_doc);
  }
  FillChoice(m_distributionList, m_distributions);
  OfferApplications(LastFitApplication());

  WatchExchange();
  m_clipboard->SetValue(true);
  OnAdviseChanged();

  // The best-ranked distribution while the ranking window is open.
  // A shown distribution is chosen at once.
  const int ranked = m_shown != nullptr ? m_distributions.front().number : RankedDistribution(*m_doc);
  // A ranked distribution that is not in the list leaves m_distribution at -1, and the dialog
  // opens without a text.
  if (PlaceOf(m_distributions, ranked) >= 0) {
    m_distributionList->SetSelection(PlaceOf(m_distributions, ranked));
    m_distribution = ranked;
  }
  if (m_application >= 0 && m_distribution >= 0) BuildText(false);
  UpdateOk();

  m_applicationList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnApplication(); });
  m_distributionList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDistribution(); });
  // No UpdateOk is needed here, because BuildText reaches it through ShowText.
  m_precision->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_application >= 0 && m_distribution >= 0) BuildText(false);
  });
  if (parent != nullptr) CentreOnParent();
}

wxRadioButton* CExportFit::Radio(int id) const {
  switch (id) {
    case kIdFitClipboard: return m_clipboard;
    case kIdFitFile: return m_file;
    case kIdFitDirect: return m_direct;
    default: return nullptr;
  }
}

// SetSelection sends no choice event, so the handler is called directly to do what a user's click
// would do.
void CExportFit::ChooseApplication(int number) {
  m_applicationList->SetSelection(PlaceOf(m_applications, number));
  OnApplication();
}

void CExportFit::ChooseDistribution(int index) {
  m_distributionList->SetSelection(PlaceOf(m_distributions, index));
  OnDistribution();
}

// The choice is remembered for the next opening, even when it is none. Text is built only if a
// distribution is chosen too.
void CExportFit::OnApplication() {
  m_application = SelectedApplication();
  LastFitApplication() = m_application;
  if (m_application < 0) {
    ClearText();
  } else if (m_distribution >= 0) {
    BuildText(false);
  }
  UpdateOk();
}

void CExportFit::OnDistribution() {
  const int selection = m_distributionList->GetSelection();
  if (selection == wxNOT_FOUND) {
    m_distribution = -1;
    ClearText();
  } else {
    // The selection is used as an index into m_distributions, so the control's entries must stand
    // in the same order as that vector.
    m_distribution = m_distributions[static_cast<std::size_t>(selection)].number;
    if (m_application >= 0) BuildText(false);
  }
  UpdateOk();
}

// Needs a chosen application and distribution, which the callers check first. The precision is
// read from the field on each call, so the text follows the latest edit.
void CExportFit::BuildText(bool numeric) {
  const int precision = ExportPrecision(m_precision->GetValue().utf8_string());
  // A distribution missing from the project's list gives no text.
  m_text = m_shown != nullptr ? TranslateShown(*m_shown, m_application, precision, numeric)
                              : TranslateFit(*m_doc, m_application, m_distribution, precision, numeric);
  ShowText();
}

void CExportFit::ClearText() {
  m_text.clear();
  ShowText();
}

// Measures with the font and pixel width of the first label, so the lines break where the labels
// really end. The const_cast is there because wxClientDC takes a non-const window.
PreviewLines CExportFit::Preview() const {
  wxClientDC dc(const_cast<CExportFit*>(this));
  dc.SetFont(m_lines[0]->GetFont());
  const int limit = m_lines[0]->GetSize().GetWidth();
  return WrapPreview(m_text, limit, [&dc](const std::string& line) {
    return dc.GetTextExtent(wxString::FromUTF8(line)).GetWidth();
  });
}

void CExportFit::ShowText() {
  const PreviewLines lines = Preview();
  // SetLabelText shows an ampersand as it is, where SetLabel would take it for a mnemonic mark.
  for (int i = 0; i < 4; ++i) m_lines[i]->SetLabelText(wxString::FromUTF8(lines[static_cast<std::size_t>(i)]));
  UpdateOk();
}

// Negative numbers mean that nothing is chosen. The text is tested as well, since a translation
// can come back empty for a valid choice.
void CExportFit::UpdateOk() {
  m_ok->Enable(m_application >= 0 && m_distribution >= 0 && !m_text.empty());
}

void CExportFit::OnAdviseChanged() {
  ShowLink(m_exchange != nullptr && m_exchange->DistributionLinkActive());
}

// The destination must be set before NumericExport is asked, as the answer depends on it. The
// numeric text replaces the previewed one in m_text, and if it turns out empty the result is
// false.
bool CExportFit::TakeOver() {
  if (!m_ok->IsEnabled()) return false;
  m_destination = ChosenDestination();
  if (NumericExport(m_application, m_destination)) BuildText(true);
  return !m_text.empty();
}
