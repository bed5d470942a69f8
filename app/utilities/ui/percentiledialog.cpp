/*
 * Builds the percentile window around a PercentileTable, which supplies the texts the window
 * shows. Picking a distribution relabels the parameter fields, tells the table and redraws the
 * results. Typing in a field, entering it and leaving it go to the table under the field's number,
 * and a leave redraws the results when the table answers true. The parameter fields and the free
 * probability share one array, so they share these handlers too.
 */
#include "app/utilities/ui/percentiledialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/ui/distributionfields.h"
#include "app/kit/ui/helpwindow.h"
#include "distributions/catalogue.h"

namespace {

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

DistPercentile::DistPercentile(wxWindow* parent) : wxDialog(parent, 176, "Distribution Percentiles") {
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  auto* ok = new wxButton(this, wxID_OK, "OK", at(38, 138), size(50, 14));
  auto* help = new wxButton(this, wxID_HELP, "Help", at(190, 138), size(50, 14));
  // wxCB_SORT orders the list by name, so a position in it is no catalogue index;
  // OnSelchangeDistribution looks the chosen name up instead.
  m_distribution = new wxChoice(this, kIdDistribution, at(25, 13), size(93, 14), 0, nullptr, wxCB_SORT);
  const int labelIds[4] = {kIdLabel1, kIdLabel1 + 1, kIdLabel1 + 2, kIdLabel1 + 3};
  const int fieldIds[4] = {kIdParameter1, kIdParameter2, kIdParameter3, kIdParameter4};
  const int rows[4] = {43, 65, 87, 109};
  const char* names[4] = {"param1", "param2", "param3", "param4"};
  for (int k = 0; k < 4; ++k) {
    m_labels[k] = new wxStaticText(this, labelIds[k], names[k], at(k == 3 ? 21 : 22, rows[k] + 2), size(40, 9));
    m_fields[k] = new wxTextCtrl(this, fieldIds[k], "", at(64, rows[k]), size(60, 13));
  }
  new wxStaticText(this, 1173, "Percentiles", at(160, 17), size(67, 8), wxALIGN_CENTRE_HORIZONTAL);
  const int resultIds[3] = {kIdQuartile1, kIdMedian, kIdQuartile3};
  const char* levels[3] = {"0.25", "0.50", "0.75"};
  for (int i = 0; i < 3; ++i) {
    // Each level's label takes the id just below its result field, so 0.25 gets 1177 beside 1178.
    new wxStaticText(this, resultIds[i] - 1, levels[i], at(150, rows[i] + 1), size(33, 9));
    m_results[i] = new wxTextCtrl(this, resultIds[i], "", at(192, rows[i]), size(60, 13), wxTE_READONLY);
  }
  m_fields[PercentileTable::kProbabilityField] = new wxTextCtrl(this, kIdProbability, "", at(148, 108), size(33, 14));
  m_results[3] = new wxTextCtrl(this, kIdPoint, "", at(192, 108), size(60, 13), wxTE_READONLY);
  SetClientSize(size(278, 159));
  ok->SetDefault();
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CHelpFrame::ShowGuide(this, "utilities.html#percentiles"); });

  for (int field = 0; field <= PercentileTable::kProbabilityField; ++field) {
    wxTextCtrl* edit = m_fields[field];
    // The field number is captured by value because the loop variable is gone by the time an event
    // arrives.
    edit->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { m_table.Changed(field); });
    edit->Bind(wxEVT_SET_FOCUS, [this, field](wxFocusEvent& event) {
      m_table.Entered(field);
      // Skip lets the control do its own focus handling as well, such as showing the caret.
      event.Skip();
    });
    edit->Bind(wxEVT_KILL_FOCUS, [this, field, edit](wxFocusEvent& event) {
      if (m_table.Left(field, edit->GetValue().utf8_string())) ShowResults();
      event.Skip();
    });
  }
  m_distribution->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeDistribution(); });

  FillDistributionList(*m_distribution);
  // Called directly, since no choice event comes until the user picks something; the labels would
  // otherwise keep their "param" texts.
  OnSelchangeDistribution();
  CentreOnScreen();
}

void DistPercentile::OnSelchangeDistribution() {
  const int index = DistributionIndex(m_distribution->GetStringSelection().utf8_string().c_str());
  // A name the catalogue does not give a usable index for leaves the fields, the table and the
  // results as they were.
  if (index < 0 || index >= MaxDistributionNumber()) return;
  std::array<wxTextCtrl*, 4> parameters{m_fields[0], m_fields[1], m_fields[2], m_fields[3]};
  std::array<int, 4> types{};
  ShowParameterFields(index, m_labels, parameters, types);
  m_table.Choose(index);
  // ChangeValue sends no text event, so a text set here is not reported to the table as typing.
  m_fields[PercentileTable::kProbabilityField]->ChangeValue(Text(m_table.ProbabilityText()));
  ShowResults();
}

void DistPercentile::ShowResults() {
  for (int i = 0; i < 4; ++i) m_results[i]->ChangeValue(Text(m_table.Results()[i]));
}
