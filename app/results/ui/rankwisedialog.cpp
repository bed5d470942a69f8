/*
 * Shows a modal dialog that edits the caller's RankwiseAnswers. The constructor presets the
 * controls from the answers, and OnKind and OnBoundMode then keep the bound controls in step with
 * the chosen buttons. TakeOver writes the answers when OK is pressed; Cancel closes the dialog
 * without it, so they stay as they were.
 */
#include "app/results/ui/rankwisedialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/results/rankwise_rules.h"
#include "app/results/ui/realentry.h"
#include "app/kit/ui/helpwindow.h"

CRankwise::CRankwise(RankwiseAnswers& answers, wxWindow* parent)
    : wxDialog(parent, 1152, "Rankwise"), m_answers(answers) {
  // Positions and sizes are in dialog units, so the layout grows with the dialog's font.
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  new wxStaticText(this, wxID_ANY, "The Distribution Is:", at(12, 9), size(90, 9));
  m_continuous = new wxRadioButton(this, kIdContinuous, "continuous distributions", at(20, 22),
                                   size(110, 10), wxRB_GROUP);
  m_discrete = new wxRadioButton(this, kIdDiscrete, "discrete distributions", at(20, 34), size(110, 10));
  // The second wxRB_GROUP separates the bound modes from the two kinds above, so that one button
  // of each group can be set.
  m_unbounded = new wxRadioButton(this, kIdUnbounded, "unbounded", at(20, 54), size(90, 10), wxRB_GROUP);
  m_lowerBound = new wxRadioButton(this, kIdLowerBound, "lower bound", at(20, 66), size(90, 10));
  m_assigned = new wxRadioButton(this, kIdAssignedBound, "assigned bound", at(20, 78), size(90, 10));
  m_lowestLabel = new wxStaticText(this, kIdLowestLabel, "Lowest Allowed Value:", at(20, 98), size(80, 9));
  m_lowest = new wxTextCtrl(this, kIdLowest, RealEntryText(answers.lowest), at(102, 95), size(70, 14));
  auto* ok = new wxButton(this, wxID_OK, "OK", at(12, 124), size(50, 14));
  new wxButton(this, wxID_CANCEL, "Cancel", at(69, 124), size(50, 14));
  auto* help = new wxButton(this, wxID_HELP, "Help", at(126, 124), size(50, 14));
  SetClientSize(size(189, 149));
  ok->SetDefault();

  (answers.kind == kRankDiscrete ? m_discrete : m_continuous)->SetValue(true);
  // A mode that is neither lower bound nor assigned bound shows as unbounded.
  wxRadioButton* mode = answers.boundMode == kRankLowerBound     ? m_lowerBound
                        : answers.boundMode == kRankAssignedBound ? m_assigned
                                                                  : m_unbounded;
  mode->SetValue(true);
  const bool assigned = m_assigned->GetValue();
  m_lowest->Enable(assigned);
  m_lowestLabel->Enable(assigned);
  if (answers.discreteOff) m_discrete->Disable();
  // Runs after the mode is preset because a discrete kind overrides it. SetValue sends no event,
  // so the call is made by hand.
  if (m_discrete->GetValue()) OnKind();

  for (wxRadioButton* radio : {m_continuous, m_discrete}) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnKind(); });
  }
  for (wxRadioButton* radio : {m_unbounded, m_lowerBound, m_assigned}) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBoundMode(); });
  }
  // This handler takes the place of the default one for OK, so the dialog stays open when TakeOver
  // refuses.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TakeOver()) EndModal(wxID_OK);
  });
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CHelpFrame::ShowGuide(this, "data-to-fit.html#rankwise"); });
  if (parent != nullptr) CentreOnParent();
}

// Null for an id that is not one of the five radio buttons.
wxRadioButton* CRankwise::GetRadio(int id) const {
  switch (id) {
    case kIdContinuous: return m_continuous;
    case kIdDiscrete: return m_discrete;
    case kIdUnbounded: return m_unbounded;
    case kIdLowerBound: return m_lowerBound;
    case kIdAssignedBound: return m_assigned;
    default: return nullptr;
  }
}

// Going back to continuous enables the two other modes but keeps the lower bound selected. The
// edit therefore stays disabled until the assigned bound is chosen and OnBoundMode enables it.
void CRankwise::OnKind() {
  if (m_continuous->GetValue()) {
    m_unbounded->Enable();
    m_assigned->Enable();
    return;
  }
  // A discrete candidate always has a lower bound.
  if (m_unbounded->GetValue() || m_assigned->GetValue()) m_lowerBound->SetValue(true);
  // Selecting the lower bound from code does not trigger OnBoundMode, so the edit and its label
  // are disabled here.
  m_lowest->Disable();
  m_lowestLabel->Disable();
  m_unbounded->Disable();
  m_assigned->Disable();
}

void CRankwise::OnBoundMode() {
  const bool assigned = m_assigned->GetValue();
  m_lowest->Enable(assigned);
  m_lowestLabel->Enable(assigned);
}

// The number is read before anything is written, so a refusal changes no answer. The edit is read
// even while disabled, and its value is stored in every mode; boundMode tells whether the assigned
// bound was chosen.
bool CRankwise::TakeOver() {
  double lowest = 0.0;
  if (!TakeRealEntry(m_lowest, &lowest)) return false;
  m_answers.kind = m_discrete->GetValue() ? kRankDiscrete : kRankContinuous;
  m_answers.boundMode = m_assigned->GetValue()     ? kRankAssignedBound
                        : m_lowerBound->GetValue() ? kRankLowerBound
                                                   : kRankUnbounded;
  m_answers.lowest = lowest;
  return true;
}

// The document is not used. True means OK was pressed and the answers hold the new values.
bool RankwiseDialogWindow::Run(COrvantaDoc&, RankwiseAnswers& answers) {
  CRankwise dialog(answers, m_parent);
  return dialog.ShowModal() == wxID_OK;
}
