/*
 * Lays out the Replications dialog and runs it as a small state machine. Two radio pairs decide
 * which fields are shown, and each change of a choice or a text ends in OnChangeInput, which
 * removes an outdated result and enables "Calculate" only for valid inputs. OnCalculate passes a
 * snapshot of the fields to CalculateReplications and puts the text it returns in the label of the
 * chosen estimate. Enter in a field takes another path: it checks the fields and closes the dialog
 * without calculating.
 */
#include "app/utilities/ui/replicationsdialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/ui/dialogexchange.h"
#include "app/kit/ui/helpwindow.h"

namespace {

// Hiding lets a field and a result label share one spot in the dialog, and disabling keeps the
// hidden one out of use.
void Usable(wxWindow* w, bool usable) {
  w->Enable(usable);
  w->Show(usable);
}

}  // namespace

CReplicationsCalculator::CReplicationsCalculator(wxWindow* parent) : wxDialog(parent, 1179, "Replications") {
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  // Every field made here starts as "0". wxTE_PROCESS_ENTER is what makes the control send
  // wxEVT_TEXT_ENTER; without it OnEnter would not run.
  auto edit = [&](int id, int x, int y, int w, int h) {
    return new wxTextCtrl(this, id, "0", at(x, y), size(w, h), wxTE_PROCESS_ENTER);
  };
  new wxStaticText(this, wxID_ANY, "Estimate", at(9, 5), size(87, 9));
  new wxStaticBox(this, wxID_ANY, "", at(8, 12), size(91, 36));
  m_estimateReplications =
      new wxRadioButton(this, kIdEstimateReplications, "Replications", at(16, 21), size(56, 10), wxRB_GROUP);
  m_estimateInterval = new wxRadioButton(this, kIdEstimateInterval, "Confidence Interval", at(16, 31), size(80, 10));
  new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX),
                     at(140, 17), size(20, 20));
  new wxStaticText(this, wxID_ANY, "Confidence Level", at(49, 66), size(64, 8));
  m_confidence = edit(kIdConfidence, 119, 63, 32, 13);
  new wxStaticText(this, wxID_ANY, "Parameter Variation", at(14, 83), size(87, 10));
  new wxStaticBox(this, wxID_ANY, "", at(11, 92), size(92, 34));
  // wxRB_GROUP starts a second group here, so choosing a variation does not clear the chosen
  // estimate.
  m_range = new wxRadioButton(this, kIdRange, "Range", at(20, 100), size(56, 10), wxRB_GROUP);
  m_sigma = new wxRadioButton(this, kIdSigma, "Standard Deviation", at(20, 110), size(80, 10));
  m_minimumLabel = new wxStaticText(this, kIdMinimumLabel, "Minimum", at(110, 97), size(36, 8));
  m_minimum = edit(kIdMinimum, 149, 94, 38, 13);
  m_maximumLabel = new wxStaticText(this, kIdMaximumLabel, "Maximum", at(110, 112), size(36, 8));
  m_maximum = edit(kIdMaximum, 149, 109, 38, 13);
  new wxStaticText(this, wxID_ANY, "Replications", at(29, 134), size(68, 9));
  new wxStaticBox(this, wxID_ANY, "", at(27, 141), size(72, 24));
  m_replications = edit(kIdReplications, 39, 147, 48, 13);
  // Lies over the replications field, and the width's label lies over the width field in the same
  // way. OnEstimate shows one of each pair, so a quantity is either typed or found.
  m_replicationsFound = new wxStaticText(this, kIdReplicationsFound, "", at(40, 150), size(46, 8));
  new wxStaticText(this, wxID_ANY, "Range For Estimate", at(103, 134), size(70, 9));
  new wxStaticBox(this, wxID_ANY, "", at(101, 141), size(72, 24));
  m_width = edit(kIdWidth, 114, 147, 46, 13);
  m_widthFound = new wxStaticText(this, kIdWidthFound, "Text", at(116, 150), size(42, 8));
  m_calculate = new wxButton(this, kIdCalculate, "Calculate", at(15, 175), size(50, 14));
  new wxButton(this, wxID_CANCEL, "Cancel", at(74, 175), size(50, 14));
  auto* help = new wxButton(this, wxID_HELP, "Help", at(134, 175), size(50, 14));
  SetClientSize(size(200, 194));

  // "Replications" and "Range" chosen, every number 0, the confidence 0.95.
  m_estimateReplications->SetValue(true);
  m_range->SetValue(true);
  m_confidence->ChangeValue("0.95");
  // A range from 0 to 0 has no minimum below its maximum, so the starting values are not valid and
  // the button starts disabled.
  m_calculate->Disable();
  // These two calls match the "Replications" choice: its count is a result, so the input field is
  // hidden, and its width is an input, so the result label is hidden. No event does this at the
  // start, as SetValue sends none.
  Usable(m_replications, false);
  Usable(m_widthFound, false);

  m_estimateReplications->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnEstimate(); });
  m_estimateInterval->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnEstimate(); });
  m_range->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnVariation(); });
  m_sigma->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnVariation(); });
  for (wxTextCtrl* field : {m_confidence, m_minimum, m_maximum, m_replications, m_width}) {
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeInput(); });
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnEnter(); });
  }
  m_calculate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalculate(); });
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CHelpFrame::ShowGuide(this, "utilities.html#replications"); });
  CentreOnScreen();
}

// Reads hidden fields too, so their texts go along; the estimate and variation tell the
// calculation which ones count. With a sigma chosen, the sigma is in `minimum`.
ReplicationsInputs CReplicationsCalculator::Inputs() const {
  ReplicationsInputs in;
  // One button of each pair is enough to ask, because the group keeps just one of them chosen.
  in.estimate = m_estimateInterval->GetValue() ? kEstimateInterval : kEstimateReplications;
  in.variation = m_sigma->GetValue() ? kVariationSigma : kVariationRange;
  in.confidence = m_confidence->GetValue().utf8_string();
  in.minimum = m_minimum->GetValue().utf8_string();
  in.maximum = m_maximum->GetValue().utf8_string();
  in.replications = m_replications->GetValue().utf8_string();
  in.width = m_width->GetValue().utf8_string();
  return in;
}

void CReplicationsCalculator::OnEstimate() {
  const bool interval = m_estimateInterval->GetValue();
  Usable(m_replications, interval);
  Usable(m_replicationsFound, !interval);
  Usable(m_width, !interval);
  Usable(m_widthFound, interval);
  // Both labels are emptied here because OnChangeInput picks the label by the new choice and would
  // miss a result left under the old one.
  m_replicationsFound->SetLabel("");
  m_widthFound->SetLabel("");
  m_resultShown = false;
  m_calculate->Disable();
  OnChangeInput();
}

// The first field keeps its text and changes its meaning: a 2 typed as the minimum is read as
// sigma 2 after the switch. The maximum keeps its text while hidden and returns with it.
void CReplicationsCalculator::OnVariation() {
  const bool range = m_range->GetValue();
  m_minimumLabel->SetLabel(range ? "Minimum" : "Sigma");
  Usable(m_maximumLabel, range);
  Usable(m_maximum, range);
  m_calculate->Disable();
  // Decides the button's state anew, so inputs that are valid under the new choice enable it again
  // at once.
  OnChangeInput();
}

// Runs at each keystroke. The flag limits the clearing to the first change after a calculation,
// when the number on show no longer belongs to the inputs.
void CReplicationsCalculator::OnChangeInput() {
  if (m_resultShown) {
    m_resultShown = false;
    (m_estimateInterval->GetValue() ? m_widthFound : m_replicationsFound)->SetLabel("");
  }
  m_calculate->Enable(InputsValid(Inputs()));
}

void CReplicationsCalculator::OnCalculate() {
  const ReplicationsInputs in = Inputs();
  const std::string result = CalculateReplications(in);
  (in.estimate == kEstimateInterval ? m_widthFound : m_replicationsFound)->SetLabel(wxString::FromUTF8(result));
  // Set even when the text is empty because the spread was refused; the next change then just
  // clears an empty label.
  m_resultShown = true;
}

void CReplicationsCalculator::OnEnter() {
  // The fields on show are checked; a hidden field could not take the
  // focus its message gives it.
  DialogExchange exchange;
  // The values read are dropped when the method returns; the exchange is used here for its checks
  // alone.
  double width = 0, confidence = 0, minimum = 0, maximum = 0;
  int replications = 0;
  if (m_width->IsShown()) exchange.Real(m_width, width, 0.0, 1e300);
  exchange.Real(m_confidence, confidence, 0.5, 0.9999);
  // The upper limit of 2000000000 still fits a 32-bit int, whose largest value is 2147483647.
  if (m_replications->IsShown()) exchange.Integer(m_replications, replications, 1, 2000000000);
  exchange.Real(m_minimum, minimum);
  // With a sigma chosen the maximum is hidden and skipped. The confidence and the minimum need no
  // such test, since no choice hides them.
  if (m_maximum->IsShown()) exchange.Real(m_maximum, maximum);
  // When a check fails the dialog stays open with its texts unchanged.
  if (exchange.Finish()) EndModal(wxID_OK);
}
