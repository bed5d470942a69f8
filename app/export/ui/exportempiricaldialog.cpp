/*
 * Turns a project's input data into a table of values and probabilities and keeps that table in
 * step with the dialog's controls. The constructor lays out the controls, copies the range and
 * data out of the statistics document, fills the table once and only then binds the handlers. From
 * then on, edits of the range, count and precision and clicks on kind and shape end in Rebuild,
 * which gathers the controls into one EmpiricalFields, replaces m_table and updates the list, the
 * point count and the OK button. Link changes touch only the destination and application controls.
 */
#include "app/export/ui/exportempiricaldialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/document/orvantadoc.h"
#include "app/export/exchange.h"
#include "platform/realtext.h"
#include "statistics/tallydoc.h"

// The table's two columns, drawn from the table as they are scrolled to.
class EmpiricalRows : public wxListCtrl {
 public:
  // Keeps a reference, not a copy, so the table must stay at the same address while the list is in
  // use. Rebuild respects this by assigning into m_table.
  EmpiricalRows(wxWindow* parent, const EmpiricalTable& table, const wxPoint& at, const wxSize& size)
      : wxListCtrl(parent, kIdEmpTable, at, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER), m_table(table) {
    // Each column gives up 4 pixels, so a control 236 wide gets two columns of 114 and 8 pixels to
    // spare.
    const int half = size.GetWidth() / 2 - 4;
    AppendColumn(wxEmptyString, wxLIST_FORMAT_LEFT, half);
    AppendColumn(wxEmptyString, wxLIST_FORMAT_LEFT, half);
  }
  // The virtual list stores no text, so it has to be told the new row count. The repaint is needed
  // as well, because a new table with the same number of rows still has other texts.
  void Refill() {
    SetItemCount(static_cast<long>(m_table.Rows()));
    Refresh();
  }
  wxString OnGetItemText(long item, long column) const override {
    const auto row = static_cast<std::size_t>(item);
    // A row past the end gives an empty cell. A negative item becomes a huge unsigned number and
    // is caught here too.
    if (row >= m_table.Rows()) return wxEmptyString;
    return wxString::FromUTF8(column == 0 ? m_table.values[row] : m_table.probabilities[row]);
  }

 private:
  const EmpiricalTable& m_table;
};

namespace {

// Seventeen significant digits tell any two doubles apart, so a bound loses nothing on its way
// through text.
constexpr int kDataDigits = 17;  // the bounds as the data hold them

}  // namespace

CExportEmpirical::CExportEmpirical(COrvantaDoc& doc, DataExchange* exchange, wxWindow* parent)
    : CExportDialog(parent, 1180, "EXPORT EMPIRICAL", exchange), m_doc(doc) {
  // The layout is written in dialog units, which wxWidgets scales by the dialog's font, so the
  // pixel sizes follow the font in use.
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  new wxStaticBox(this, wxID_ANY, wxEmptyString, at(8, 6), size(100, 63));
  new wxStaticText(this, wxID_ANY, "Minimum", at(14, 18), size(36, 8));
  new wxStaticText(this, wxID_ANY, "Maximum", at(14, 33), size(36, 8));
  new wxStaticText(this, 1186, "Intervals", at(14, 48), size(36, 8));
  m_minimumField = new wxTextCtrl(this, kIdEmpMinimum, wxEmptyString, at(53, 16), size(50, 13));
  m_maximumField = new wxTextCtrl(this, kIdEmpMaximum, wxEmptyString, at(53, 31), size(50, 13));
  m_intervals = new wxTextCtrl(this, kIdEmpIntervals, wxEmptyString, at(53, 46), size(50, 13));
  new wxStaticText(this, wxID_ANY, "Value", at(119, 8), size(50, 8));
  new wxStaticText(this, wxID_ANY, "Probability", at(174, 8), size(55, 8));
  m_rows = new EmpiricalRows(this, m_table, at(115, 18), size(118, 86));
  new wxStaticBox(this, wxID_ANY, wxEmptyString, at(14, 74), size(84, 34));
  // wxRB_GROUP starts a new set of exclusive buttons. The second one at Density keeps kind and
  // shape independent of each other.
  m_continuous = new wxRadioButton(this, kIdEmpContinuous, "Continuous", at(22, 80), size(70, 10), wxRB_GROUP);
  m_discrete = new wxRadioButton(this, kIdEmpDiscrete, "Discrete", at(22, 92), size(70, 10));
  new wxStaticBox(this, wxID_ANY, wxEmptyString, at(14, 112), size(84, 34));
  m_density = new wxRadioButton(this, kIdEmpDensity, "Density", at(22, 118), size(70, 10), wxRB_GROUP);
  m_cumulative = new wxRadioButton(this, kIdEmpCumulative, "Cumulative", at(22, 130), size(70, 10));
  new wxStaticBox(this, wxID_ANY, wxEmptyString, at(128, 108), size(84, 44));
  AddOutput(138, 114, 64, kIdEmpClipboard);
  new wxStaticText(this, wxID_ANY, "Points", at(22, 157), size(30, 8));
  m_points = new wxTextCtrl(this, kIdEmpPoints, wxEmptyString, at(60, 155), size(36, 13), wxTE_READONLY);
  m_points->Disable();
  new wxStaticText(this, wxID_ANY, "Precision", at(22, 173), size(36, 8));
  m_precision = new wxTextCtrl(this, kIdEmpPrecision, "3", at(60, 171), size(20, 13));
  m_applicationLabel = new wxStaticText(this, kIdEmpApplicationLabel, "Application", at(140, 157), size(60, 8));
  m_applicationList = new wxChoice(this, kIdEmpApplication, at(125, 168), size(100, 14));
  AddButtons(44, 192, "data-to-fit.html#empirical");
  SetClientSize(size(238, 213));

  OfferApplications(LastEmpiricalApplication());
  WatchExchange();
  m_continuous->SetValue(true);
  m_density->SetValue(true);
  m_clipboard->SetValue(true);
  OnAdviseChanged();

  // Without a statistics document the members keep their defaults (range 0 to 1, one interval, no
  // data) and the range and interval fields stay blank.
  tallyDoc* data = doc.GetTallyDoc();
  if (data != nullptr) {
    m_minimum = data->InputMinimum();
    m_maximum = data->InputMaximum();
    m_projectIntervals = data->Intervals();
    const int precision = data->Precision();
    // The fields show the bounds rounded to the project's precision, while m_minimum and m_maximum
    // keep the full values. A minimum of 0.123456 may read 0.123 here, yet the table is still
    // built from 0.123456 until the user types in the field.
    m_minimumField->ChangeValue(wxString::FromUTF8(RealText(m_minimum, precision)));
    m_maximumField->ChangeValue(wxString::FromUTF8(RealText(m_maximum, precision)));
    const int size = data->Size();
    m_data.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) m_data.push_back(data->InputData(i));
    // Discrete treatment needs integer data and a project that has not switched it off. Otherwise
    // the button is disabled and the project's interval count is shown.
    if (!data->IntegerData() || data->ForceDiscreteOff()) {
      m_discrete->Disable();
      m_intervals->ChangeValue(wxString::Format("%d", m_projectIntervals));
    } else {
      // SetValue sends no radio event, so OnKind is called by hand to fill the class count and
      // lock the fields.
      m_discrete->SetValue(true);
      OnKind();
    }
  }
  Rebuild();
  m_initialising = false;

  // The first keystroke marks the bound as edited, and from then on Rebuild reads the field's
  // text. The flag is not cleared here, so typing the old text again does not bring back the
  // full-precision bound.
  m_minimumField->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    m_minimumEdited = true;
    Rebuild();
  });
  m_maximumField->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    m_maximumEdited = true;
    Rebuild();
  });
  for (wxTextCtrl* field : {m_intervals, m_precision}) {
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Rebuild(); });
  }
  // OnKind has to come first, because Rebuild reads the interval field that OnKind has just
  // written.
  for (wxRadioButton* radio : {m_continuous, m_discrete}) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      OnKind();
      Rebuild();
    });
  }
  for (wxRadioButton* radio : {m_density, m_cumulative}) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Rebuild(); });
  }
  m_applicationList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnApplication(); });
  if (parent != nullptr) CentreOnParent();
}

// Gives null for an id that is not one of the dialog's text fields.
wxTextCtrl* CExportEmpirical::Field(int id) const {
  switch (id) {
    case kIdEmpMinimum: return m_minimumField;
    case kIdEmpMaximum: return m_maximumField;
    case kIdEmpIntervals: return m_intervals;
    case kIdEmpPoints: return m_points;
    case kIdEmpPrecision: return m_precision;
    default: return nullptr;
  }
}

wxRadioButton* CExportEmpirical::Radio(int id) const {
  switch (id) {
    case kIdEmpContinuous: return m_continuous;
    case kIdEmpDiscrete: return m_discrete;
    case kIdEmpDensity: return m_density;
    case kIdEmpCumulative: return m_cumulative;
    case kIdEmpClipboard: return m_clipboard;
    case kIdEmpFile: return m_file;
    case kIdEmpDirect: return m_direct;
    default: return nullptr;
  }
}

// Puts the interval field in line with the chosen kind. It writes with ChangeValue, which sends no
// text event, so a click leads to one Rebuild and not two.
void CExportEmpirical::OnKind() {
  const bool continuous = m_continuous->GetValue();
  if (continuous) {
    m_intervals->ChangeValue(wxString::Format("%d", m_projectIntervals));
  } else {
    // Both ends count as classes: data from 3 to 10 give 10 - 3 + 1 = 8.
    const double classes = std::trunc(m_maximum - m_minimum + 1.0);
    // The limits keep the cast to long long in range. A NaN fails both comparisons and leaves the
    // field blank.
    const bool shown = classes >= 0.0 && classes <= 1e9;
    m_intervals->ChangeValue(shown ? wxString::Format("%lld", static_cast<long long>(classes)) : wxString());
  }
  // The range and count can be edited for continuous treatment only.
  for (wxTextCtrl* field : {m_intervals, m_minimumField, m_maximumField}) field->Enable(continuous);
}

// Reads the current state of the controls each time and keeps nothing from the previous table, so
// it may be called at any moment once the controls exist.
void CExportEmpirical::Rebuild() {
  EmpiricalFields fields;
  // An unedited bound comes from the stored double at 17 digits, not from the rounded text on
  // screen.
  fields.minimum = m_minimumEdited ? m_minimumField->GetValue().utf8_string() : RealText(m_minimum, kDataDigits);
  fields.maximum = m_maximumEdited ? m_maximumField->GetValue().utf8_string() : RealText(m_maximum, kDataDigits);
  fields.intervals = m_intervals->GetValue().utf8_string();
  fields.discrete = m_discrete->GetValue();
  fields.cumulative = m_cumulative->GetValue();
  fields.precision = ExportPrecision(m_precision->GetValue().utf8_string());
  m_table = BuildEmpiricalTable(m_data, fields);
  m_points->ChangeValue(wxString::Format("%d", m_table.points));
  m_rows->Refill();
  // The same condition is tested in TakeOver, so an empty table can be neither confirmed nor
  // taken.
  m_ok->Enable(m_table.Rows() > 0);
}

// Remembers the choice for the next opening of the dialog, where the constructor passes it to
// OfferApplications. The table does not depend on it, so nothing is rebuilt.
void CExportEmpirical::OnApplication() {
  m_application = SelectedApplication();
  LastEmpiricalApplication() = m_application;
}

// A null exchange counts as no link. The application controls are enabled only with a link, since
// the application names the link's item.
void CExportEmpirical::OnAdviseChanged() {
  const bool linked = m_exchange != nullptr && m_exchange->EmpiricalLinkActive();
  ShowLink(linked);
  m_applicationLabel->Enable(linked);
  m_applicationList->Enable(linked);
}

// Only the destination is stored here. The text is made from m_table when ExportText is called, so
// the table must not be rebuilt in between.
bool CExportEmpirical::TakeOver() {
  if (m_table.Rows() == 0) return false;
  m_destination = ChosenDestination();
  return true;
}
