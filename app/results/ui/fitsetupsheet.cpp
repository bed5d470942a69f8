/*
 * Edits a FitSetupPages in place through a modal sheet of two pages. Run first has the base
 * statistics calculated where needed, then builds the sheet, whose pages fill their controls from
 * the FitSetupPages once, in their constructors. From then on a page's event handlers work on its
 * controls alone. The values travel back through TakeOver, which TakeOverPages calls page after
 * page until one refuses, and OnApply passes the same FitSetupPages on to the document.
 */
#include "app/results/ui/fitsetupsheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "app/resources/strings.h"
#include "app/results/fitsetup_rules.h"
#include "app/results/ui/realentry.h"
#include "app/kit/ui/programpicture.h"
#include "distributions/catalogue.h"
#include "platform/desktop/choicelist.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kNameSize = 32;
// The pages' size in dialog units.
constexpr int kPageWidth = 257;
constexpr int kPageHeight = 143;

// The list boxes hold just this text and not the index behind it, so CFitSetupDist::TakeOver has
// to find the index again from the name. The zeroed buffer reads as an empty name if nothing is
// written to it.
wxString DistributionText(int index) {
  char name[kNameSize] = {};
  DistributionName(name, index, kNameSize);
  return wxString::FromUTF8(name);
}

}  // namespace

// ---------------------------------------------------------------------------
// Pages

CFitSetupPage::CFitSetupPage(wxWindow* book, CFitSetup& sheet, FitSetupPages& pages)
    : PropertyPage(book, sheet), m_pages(pages) {
  SetMinSize(Size(kPageWidth, kPageHeight));
}

CFitSetupDist::CFitSetupDist(wxWindow* book, CFitSetup& sheet, FitSetupPages& pages,
                             const std::vector<int>& offered)
    : CFitSetupPage(book, sheet, pages) {
  // The selection is a set of flags by distribution index. The pointer is followed here without a
  // test, so it must be set before the page is made.
  const BArray& chosen = *pages.selection;
  new wxStaticText(this, wxID_ANY, "Distribution List", At(74, 11), Size(54, 8));
  new wxStaticText(this, wxID_ANY, "Distributions Selected", At(161, 11), Size(76, 8));
  // Both boxes sort by name, so a row's position says nothing about the distribution's index.
  // Names, not positions, link the two boxes.
  const long style = wxLB_SORT | wxLB_SINGLE | wxLB_NEEDED_SB;
  m_list = new wxListBox(this, kIdDistributionList, At(59, 27), Size(86, 101), 0, nullptr, style);
  m_chosen = new wxListBox(this, kIdDistributionsChosen, At(156, 27), Size(86, 57), 0, nullptr, style);
  // A name acts when chosen (it is added or removed): only the user chooses one.
  ChooseOnlyByUser(*m_list);
  ChooseOnlyByUser(*m_chosen);
  auto* clear = new wxButton(this, kIdClear, "Clear", At(173, 89), Size(50, 14));
  auto* all = new wxButton(this, kIdSelectAll, "Select All", At(173, 112), Size(50, 14));
  // The program's icon in a frame of its own.
  auto* frame = new wxPanel(this, wxID_ANY, At(19, 59), Size(21, 20), wxBORDER_SIMPLE);
  m_icon = new wxStaticBitmap(frame, wxID_ANY, ProgramIcon());
  // Equal stretch above and below the icon centres it vertically; the alignment flag centres it
  // across.
  auto* centre = new wxBoxSizer(wxVERTICAL);
  centre->AddStretchSpacer();
  centre->Add(m_icon, 0, wxALIGN_CENTER_HORIZONTAL);
  centre->AddStretchSpacer();
  frame->SetSizer(centre);

  // The right-hand box shows a chosen distribution only if it is offered too. With 0, 3 and 5
  // offered and 3 and 7 chosen, it shows just the name of 3, and 7 drops out of the selection when
  // the page is taken over.
  for (int index : offered) {
    const wxString name = DistributionText(index);
    m_list->Append(name);
    if (chosen.Test(index)) m_chosen->Append(name);
  }

  m_list->Bind(wxEVT_LISTBOX, &CFitSetupDist::OnListSelected, this);
  m_chosen->Bind(wxEVT_LISTBOX, &CFitSetupDist::OnChosenSelected, this);
  // Empties the box and leaves the stored selection alone until TakeOver, so the choice can still
  // be cancelled.
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_chosen->Clear();
    SetModified();
  });
  // The box is emptied first because the loop appends without looking for duplicates.
  all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_chosen->Clear();
    for (unsigned i = 0; i < m_list->GetCount(); ++i) m_chosen->Append(m_list->GetString(i));
    SetModified();
  });
}

// Adds the clicked name unless the right-hand box has it already, compared with regard to case. A
// repeated click therefore neither adds a second row nor marks the page as modified.
void CFitSetupDist::OnListSelected(wxCommandEvent&) {
  const int selected = m_list->GetSelection();
  if (selected == wxNOT_FOUND) return;
  const wxString name = m_list->GetString(static_cast<unsigned>(selected));
  if (m_chosen->FindString(name, true) == wxNOT_FOUND) {
    m_chosen->Append(name);
    SetModified();
  }
  // The same name can be clicked again.
  m_list->Deselect(selected);
}

// A single click removes the row. The name stays in the distribution list, from where it can be
// added again.
void CFitSetupDist::OnChosenSelected(wxCommandEvent&) {
  const int selected = m_chosen->GetSelection();
  if (selected == wxNOT_FOUND) return;
  m_chosen->Delete(static_cast<unsigned>(selected));
  SetModified();
}

// Rebuilds the selection from nothing, so that names removed from the box lose their flags. A name
// that DistributionIndex answers with a negative index is skipped. The page does not refuse: an
// empty box simply stores an empty selection.
bool CFitSetupDist::TakeOver() {
  m_pages.selection->ClearAll();
  for (unsigned i = 0; i < m_chosen->GetCount(); ++i) {
    const int index = DistributionIndex(m_chosen->GetString(i).utf8_string().c_str());
    if (index >= 0) m_pages.selection->Set(index, true);
  }
  return true;
}

// The limit is copied when the page is made, and TakeOver checks against this copy.
CFitSetupCalc::CFitSetupCalc(wxWindow* book, CFitSetup& sheet, FitSetupPages& pages)
    : CFitSetupPage(book, sheet, pages), m_limit(pages.boundLimit) {
  new wxStaticBox(this, wxID_ANY, "Estimates", At(33, 13), Size(73, 34));
  // wxRB_GROUP starts a group that takes in the radio buttons made after it, up to the next such
  // flag. The order of creation thus splits the six buttons into three independent pairs.
  m_moments = new wxRadioButton(this, kIdMoments, "Moments", At(40, 24), Size(58, 10), wxRB_GROUP);
  m_mle = new wxRadioButton(this, kIdMle, "MLE", At(40, 34), Size(65, 10));
  new wxStaticBox(this, wxID_ANY, "Tests", At(144, 12), Size(73, 44));
  m_chi = new wxCheckBox(this, kIdChiSquared, "Chi Squared", At(153, 24), Size(57, 10));
  m_ks = new wxCheckBox(this, kIdKsTest, "KS Test", At(153, 34), Size(57, 10));
  m_ad = new wxCheckBox(this, kIdAdTest, "AD Test", At(153, 44), Size(57, 10));
  new wxStaticBox(this, kIdIntervalFrame, "Interval Type", At(144, 63), Size(73, 34));
  m_equalLength =
      new wxRadioButton(this, kIdEqualLength, "Equal Length", At(148, 75), Size(58, 10), wxRB_GROUP);
  m_equalProbability =
      new wxRadioButton(this, kIdEqualProbability, "Equal Probability", At(148, 85), Size(65, 10));
  new wxStaticBox(this, wxID_ANY, "Lower Bound", At(36, 54), Size(73, 51));
  m_unknown = new wxRadioButton(this, kIdBoundUnknown, "unknown", At(40, 65), Size(61, 10), wxRB_GROUP);
  m_fixed = new wxRadioButton(this, kIdBoundFixed, "fixed", At(40, 75), Size(57, 10));
  m_bound = new wxTextCtrl(this, kIdBound, RealEntryText(pages.lowerBoundValue), At(43, 87), Size(60, 14));
  m_corrected = new wxCheckBox(this, kIdCorrectedTests,
                               "Correct Kolmogorov-Smirnov and Anderson-Darling Tests", At(31, 116),
                               Size(195, 10));
  // Though hidden and disabled, the box is still set from the pages and read by TakeOver, so the
  // stored setting passes through the sheet.
  m_corrected->Hide();
  m_corrected->Disable();

  // A value other than 0 counts as on. TakeOver writes back 0 or 1, so a stored 2 would return as
  // 1.
  m_chi->SetValue(pages.chiSquared != 0);
  m_ks->SetValue(pages.ksTest != 0);
  m_ad->SetValue(pages.adTest != 0);
  (pages.estimate == 0 ? m_moments : m_mle)->SetValue(true);
  (pages.intervalType == 0 ? m_equalLength : m_equalProbability)->SetValue(true);
  (pages.lowerBound == 0 ? m_unknown : m_fixed)->SetValue(true);
  m_corrected->SetValue(pages.correctedTests != 0);
  // SetValue sends no event, so the handlers bound below have not run for the preset values and
  // the enabling has to be set here.
  m_equalLength->Enable(pages.chiSquared != 0);
  m_equalProbability->Enable(pages.chiSquared != 0);
  m_bound->Enable(pages.lowerBound != 0);

  // Every change marks the page; three of them also change what is enabled.
  for (wxCheckBox* box : {m_chi, m_ks, m_ad}) {
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      ApplyEnabling();
      SetModified();
    });
  }
  for (wxRadioButton* radio : {m_moments, m_mle, m_equalLength, m_equalProbability, m_unknown, m_fixed}) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      ApplyEnabling();
      SetModified();
    });
  }
  // Bound after the edit has its first text, so that presetting it does not mark the page.
  m_bound->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SetModified(); });
}

// The interval type goes with the chi-squared test and the edit with a fixed bound. Disabling does
// not change a control's value, and TakeOver reads the disabled ones as well.
void CFitSetupCalc::ApplyEnabling() {
  const bool chi = m_chi->GetValue();
  m_equalLength->Enable(chi);
  m_equalProbability->Enable(chi);
  m_bound->Enable(m_fixed->GetValue());
}

// Gives null for an id that is not a check box, the radio buttons' ids included, so test the
// result before using it.
wxCheckBox* CFitSetupCalc::GetCheck(int id) const {
  switch (id) {
    case kIdChiSquared: return m_chi;
    case kIdKsTest: return m_ks;
    case kIdAdTest: return m_ad;
    case kIdCorrectedTests: return m_corrected;
    default: return nullptr;
  }
}

wxRadioButton* CFitSetupCalc::GetRadio(int id) const {
  switch (id) {
    case kIdMoments: return m_moments;
    case kIdMle: return m_mle;
    case kIdEqualLength: return m_equalLength;
    case kIdEqualProbability: return m_equalProbability;
    case kIdBoundUnknown: return m_unknown;
    case kIdBoundFixed: return m_fixed;
    default: return nullptr;
  }
}

// Both checks come before the first assignment, so a refusal leaves the pages' values as they
// were.
bool CFitSetupCalc::TakeOver() {
  FitSetupPages& pages = m_pages;
  // The bound is checked in both modes: the disabled edit still holds the
  // value the document put there.
  double bound = 0.0;
  // TakeRealEntry has already warned the user and put the focus on the edit when it returns false.
  if (!TakeRealEntry(m_bound, &bound)) return false;
  if (!LowerBoundAccepted(bound, m_limit)) {
    const std::string text = LowerBoundRefusal(m_limit);
    ShowMessageBox(text.c_str(), "Orvanta", MB_OK | MB_ICONEXCLAMATION);
    m_bound->SetFocus();
    m_bound->SelectAll();
    return false;
  }
  // In each pair the first button stands for 0 and the second for 1, matching the presets in the
  // constructor. MLE with a fixed bound of 2.5 gives estimate 1, lowerBound 1 and lowerBoundValue
  // 2.5.
  pages.chiSquared = m_chi->GetValue() ? 1 : 0;
  pages.ksTest = m_ks->GetValue() ? 1 : 0;
  pages.adTest = m_ad->GetValue() ? 1 : 0;
  pages.estimate = m_mle->GetValue() ? 1 : 0;
  pages.lowerBound = m_fixed->GetValue() ? 1 : 0;
  pages.intervalType = m_equalProbability->GetValue() ? 1 : 0;
  pages.correctedTests = m_corrected->GetValue() ? 1 : 0;
  // Stored for an unknown bound too; lowerBound tells which of the two was chosen.
  pages.lowerBoundValue = bound;
  return true;
}

// ---------------------------------------------------------------------------
// The sheet

CFitSetup::CFitSetup(COrvantaDoc* doc, FitSetupPages& pages, const std::vector<int>& offered,
                     wxWindow* parent, int firstPage)
    : PropertySheet(parent, wxString::FromUTF8(ProgramString(IDS_FIT_SETUP_CAPTION)),
                    wxString::FromUTF8(ProgramString(IDS_SAVE_AND_APPLY))),
      m_doc(doc),
      m_pages(pages) {
  wxBookCtrlBase* book = GetBookCtrl();
  m_dist = new CFitSetupDist(book, *this, pages, offered);
  m_calc = new CFitSetupCalc(book, *this, pages);
  // With a firstPage other than 0 or 1, neither page asks to be selected.
  AddPage(m_dist, "Distributions", firstPage == 0);
  AddPage(m_calc, "Calculations", firstPage == 1);
  Finish();
}

// The first refusal ends the loop, so the pages after it are not asked.
bool CFitSetup::TakeOverPages() {
  for (PropertyPage* page : Pages()) {
    if (!page->TakeOver()) {
      const int index = GetBookCtrl()->FindPage(page);
      // The refusing page is brought to the front so that the user sees the entry to correct.
      // ChangeSelection does this without sending page change events.
      if (index != wxNOT_FOUND && GetBookCtrl()->GetSelection() != index) {
        GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(index));
      }
      return false;
    }
  }
  return true;
}

void CFitSetup::OnApply() {
  if (m_doc != nullptr) m_doc->ApplyFitSetup(&m_pages);
}

// True means that the sheet was closed with OK. False covers both a document without statistics,
// where no sheet appears, and any other way of closing it. Values handed over by OnApply have
// reached the document whatever is returned here.
bool FitSetupSheetWindow::Run(COrvantaDoc& doc, FitSetupPages& pages) {
  tallyDoc* statistics = doc.GetTallyDoc();
  if (statistics == nullptr) return false;
  // A Size() of 10 or more has the base statistics calculated before OfferedDistributions reads
  // the document; at 9 or less the step is skipped.
  if (statistics->Size() > 9) doc.CalculateStep(kCalcBaseStatistics, 0);
  CFitSetup sheet(&doc, pages, OfferedDistributions(*statistics), m_parent);
  return sheet.ShowModal() == wxID_OK;
}
