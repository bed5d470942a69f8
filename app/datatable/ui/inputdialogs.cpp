/*
 * Builds the modal input dialogs, which pass what the user typed to exchange functions working on
 * the caller's choice object. A derived constructor adds its controls through the InputDialog
 * helpers and ends with Finish, which lays them out and stores the exchange. OK then runs that
 * exchange on the raw text of the controls, and either closes the dialog or reports the failing
 * field, found by the id it shares with its control. The question before clearing data stands
 * apart, with no fields and no exchange. Help pages are chosen by dialog caption, so captions
 * serve as lookup keys too.
 */
#include "app/datatable/ui/inputdialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/artprov.h>
#include <wx/textctrl.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "app/resources/strings.h"
#include "app/kit/fieldexchange.h"
#include "app/kit/parameterfields.h"
#include "app/kit/ui/dialogexchange.h"
#include "app/kit/ui/distributionfields.h"
#include "app/kit/ui/helpwindow.h"
#include "distributions/catalogue.h"
#include "platform/realtext.h"
#include "statistics/tallydoc.h"

namespace {

constexpr const char* kClearQuestionLines[2] = {"Do you REALLY want to clear",
                                                 "all data and calculations in the project?"};

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }
std::string Utf8(const wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

// A dialog whose OK runs a display-free exchange on field ids (the ids of
// its edits) and stays open on the failing one; its Help button opens the
// user guide at the dialog's page.
class InputDialog : public wxDialog {
 public:
  InputDialog(wxWindow* parent, const char* caption)
      : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    // Two columns, so children have to be added in pairs of label and control; an odd one would
    // shift all that follow. The grid belongs to no sizer until Finish adds it to the layout.
    m_body = new wxFlexGridSizer(2, 6, 8);
    // This handler does not skip the event, so wxDialog's own OK handling does not run and the
    // dialog can stay open after a failed exchange.
    Bind(wxEVT_BUTTON, &InputDialog::OnOk, this, wxID_OK);
    // The pointer is to a string literal, so the Help handler can keep it after the constructor
    // has returned.
    const char* page = InputDialogHelpPage(caption);
    Bind(wxEVT_BUTTON, [this, page](wxCommandEvent&) { CHelpFrame::ShowGuide(this, page); }, wxID_HELP);
  }

  // Shows the dialog; true for OK.
  bool Run() { return ShowModal() == wxID_OK; }

 protected:
  // A label and an edit with the field id `id`.
  wxTextCtrl* Edit(int id, const wxString& label, const wxString& value, wxStaticText** labelOut = nullptr) {
    auto* text = new wxStaticText(this, wxID_ANY, label);
    // The field id becomes the window id, which is how OnOk gets from a failing field back to this
    // control.
    auto* edit = new wxTextCtrl(this, id, value, wxDefaultPosition, wxSize(140, -1));
    // Both cells keep their space while hidden, so Usable can hide an edit without moving the rows
    // below it.
    m_body->Add(text, 0, wxALIGN_CENTRE_VERTICAL | wxALIGN_RIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    m_body->Add(edit, 1, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    if (labelOut != nullptr) *labelOut = text;
    return edit;
  }
  wxRadioBox* Radios(const wxString& title, std::initializer_list<const char*> names, int columns = 1) {
    wxArrayString items;
    for (const char* name : names) items.Add(name);
    auto* box = new wxRadioBox(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, items, columns,
                               wxRA_SPECIFY_COLS);
    // Kept apart from the grid, so radio boxes end up above the edits however late a constructor
    // creates them.
    m_extra.push_back(box);
    return box;
  }
  // Lays the dialog out with OK and Cancel; `exchange` runs on OK.
  void Finish(std::function<bool(FieldExchange&)> exchange) {
    // Stored for OnOk. The function runs long after the constructor has returned, so it must hold
    // copies of local control pointers, not references to them.
    m_exchange = std::move(exchange);
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* extra : m_extra) top->Add(extra, 0, wxEXPAND | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 6);
    for (wxSizer* group : m_groups) top->Add(group, 0, wxEXPAND | wxALL, 6);
    top->Add(m_body, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, 8);
    // Fitting comes after all controls are added. Edits a constructor has already hidden still
    // count towards the size, because their cells reserve space.
    SetSizerAndFit(top);
    CentreOnParent();
  }
  // Shows or hides an edit (its label dimmed with it) in the place the
  // layout keeps for it.
  void Usable(wxStaticText* label, wxTextCtrl* edit, bool usable) {
    // Fields introduced by a check box pass null here, since the check box has to stay active to
    // bring the edit back.
    if (label != nullptr) label->Enable(usable);
    edit->Enable(usable);
    // Hiding keeps the text, so the exchange still receives it on OK together with the selection
    // that made the field unused.
    edit->Show(usable);
    Layout();
  }

  wxFlexGridSizer* m_body;
  // Holds the controls in the order they are to be stacked; the dialog owns them as their wx
  // parent.
  std::vector<wxWindow*> m_extra;
  std::vector<wxSizer*> m_groups;  // groups of controls with their caption, after m_extra

 private:
  void OnOk(wxCommandEvent&) {
    FieldExchange exchange;
    // A dialog without an exchange counts as successful. With one, a false result keeps the dialog
    // open and falls through to the report.
    if (!m_exchange || m_exchange(exchange)) {
      // EndModal is valid just for a dialog shown with ShowModal; otherwise the return code is
      // recorded and the dialog is left as it is.
      if (IsModal()) {
        EndModal(wxID_OK);
      } else {
        SetReturnCode(wxID_OK);
      }
      return;
    }
    // FindWindow searches nested children too, so it also finds edits that sit inside a static
    // box.
    DialogExchange::Report(exchange, FindWindow(exchange.FailedField()));
  }

  std::function<bool(FieldExchange&)> m_exchange;
};

// ---------------------------------------------------------------------------

class GenerateDialog : public InputDialog {
 public:
  GenerateDialog(wxWindow* parent, GenerateChoice& choice) : InputDialog(parent, "Generate"), m_choice(choice) {
    // The list is sorted by name, so a position in it is not a catalogue index; DistributionChosen
    // therefore goes by the chosen text.
    m_distribution = new wxChoice(this, kFieldDistribution, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
    m_body->Add(new wxStaticText(this, wxID_ANY, "Distribution:"), 0, wxALIGN_CENTRE_VERTICAL | wxALIGN_RIGHT);
    m_body->Add(m_distribution, 1, wxEXPAND);
    // Parameter ids are two apart: k = 0 to 3 gives kFieldParameter1 plus 0, 2, 4 and 6. Labels
    // and values start empty and are set by DistributionChosen.
    for (int k = 0; k < 4; ++k) m_parameters[k] = Edit(kFieldParameter1 + 2 * k, "", "", &m_labels[k]);
    m_points = Edit(kFieldPoints, "Points:", "100");
    m_stream = Edit(kFieldStream, "Stream:", "0", &m_streamLabel);
    m_generator = new wxChoice(this, wxID_ANY);
    m_body->Add(new wxStaticText(this, wxID_ANY, "Generator:"), 0, wxALIGN_CENTRE_VERTICAL | wxALIGN_RIGHT);
    m_body->Add(m_generator, 1, wxEXPAND);
    m_streamChoice = Radios("", {"Default", "Stream"}, 2);

    FillGeneratorList(*m_generator, 0);
    FillDistributionList(*m_distribution);
    m_streamChoice->SetSelection(0);
    m_streamLabel->Disable();
    // Matches the selected "Default" button. Setting a selection from code sends no event, so the
    // handler below does not do this at the start.
    m_stream->Disable();
    m_distribution->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { DistributionChosen(); });
    m_streamChoice->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) {
      // "Default" leaves 0 in the field, so that it supplies stream 0.
      const bool own = m_streamChoice->GetSelection() == 1;
      // Choosing "Stream" empties the field for the user's own number. ChangeValue is used because
      // it sends no text event.
      m_stream->ChangeValue(own ? "" : "0");
      m_stream->Enable(own);
      m_streamLabel->Enable(own);
    });
    // Called before Finish, so that the dialog is fitted with the labels of the first distribution
    // already in place.
    DistributionChosen();
    Finish([this](FieldExchange& exchange) {
      // The controls are read at the moment of OK, and again on each further attempt after a
      // failure.
      const GenerateFields fields =
          ReadDistributionFields(*m_distribution, m_parameters, m_types, *m_stream, *m_points, *m_generator);
      return ExchangeGenerate(fields, m_choice, exchange);
    });
  }

 private:
  void DistributionChosen() {
    const int index = DistributionIndex(m_distribution->GetStringSelection().utf8_string().c_str());
    // With nothing selected, or a name the catalogue does not know, the fields stay as they were.
    if (index < 0 || index >= MaxDistributionNumber()) return;
    // Sets labels, edits and m_types together; the exchange later passes the same m_types along
    // with the parameter texts, so the two must not get out of step.
    ShowParameterFields(index, m_labels, m_parameters, m_types);
    Layout();
  }

  // The caller's object, not a copy. It has to outlive the dialog, which holds because the dialog
  // is a temporary inside a CInputDialogs call.
  GenerateChoice& m_choice;
  wxChoice* m_distribution;
  wxChoice* m_generator;
  std::array<wxTextCtrl*, 4> m_parameters{};
  std::array<wxStaticText*, 4> m_labels{};
  std::array<int, 4> m_types{6, 6, 6, 6};
  wxTextCtrl* m_points;
  wxTextCtrl* m_stream;
  wxStaticText* m_streamLabel = nullptr;
  wxRadioBox* m_streamChoice;
};

class RepopulateDialog : public InputDialog {
 public:
  RepopulateDialog(wxWindow* parent, RepopulateChoice& choice) : InputDialog(parent, "Repopulate") {
    // The two bounds in their group.
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Known Bounds Of Data");
    // The bound controls are children of the static box, not of the dialog, as wx advises for
    // controls inside such a box.
    wxStaticBox* box = group->GetStaticBox();
    auto* bounds = new wxFlexGridSizer(2, 6, 8);
    auto* lowerKnown = new wxCheckBox(box, wxID_ANY, "Lower Bound");
    auto* lower = new wxTextCtrl(box, kFieldLowerBound, wxString::Format("%d", choice.lower));
    auto* upperKnown = new wxCheckBox(box, wxID_ANY, "Upper Bound");
    auto* upper = new wxTextCtrl(box, kFieldUpperBound, wxString::Format("%d", choice.upper));
    // Order matters in this two-column grid: each check box is followed by its own edit, which
    // gives one row per bound.
    for (wxWindow* w : std::initializer_list<wxWindow*>{lowerKnown, lower, upperKnown, upper}) {
      bounds->Add(w, 0, wxEXPAND | wxALIGN_CENTRE_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    }
    group->Add(bounds, 0, wxEXPAND | wxALL, 4);
    m_groups.push_back(group);
    auto* precision = Edit(kFieldPrecision, "Generated Precision", wxString::Format("%d", choice.precision));
    auto* stream = Edit(kFieldRepopulateStream, "Random Number Stream", wxString::Format("%d", choice.stream));
    // Copies the control pointers, because the handlers call it after the constructor's locals are
    // gone.
    auto follow = [=, this] {
      Usable(nullptr, lower, lowerKnown->IsChecked());
      Usable(nullptr, upper, upperKnown->IsChecked());
    };
    lowerKnown->Bind(wxEVT_CHECKBOX, [=](wxCommandEvent&) { follow(); });
    upperKnown->Bind(wxEVT_CHECKBOX, [=](wxCommandEvent&) { follow(); });
    // Both check boxes start cleared, so this first call hides both edits; ticking "Lower Bound"
    // then shows the lower one alone.
    follow();
    Finish([=, &choice](FieldExchange& exchange) {
      // The texts go in by position, as lower, upper, precision and stream. They are all strings,
      // so a swapped pair would still compile.
      RepopulateFields fields{Utf8(lower), Utf8(upper), Utf8(precision), Utf8(stream), lowerKnown->IsChecked(),
                              upperKnown->IsChecked()};
      return ExchangeRepopulate(fields, choice, exchange);
    });
  }
};

class FilterDialog : public InputDialog {
 public:
  FilterDialog(wxWindow* parent, FilterChoice& choice) : InputDialog(parent, "Filter") {
    auto* type = Radios("Filter Type", {"Minimum", "Maximum", "Min/Max", "Positive", "Non-Negative", "Near Mean"}, 2);
    auto* handling = Radios("Data Handling", {"Delete", "Identify"}, 2);
    wxStaticText *minimumLabel = nullptr, *maximumLabel = nullptr, *spreadLabel = nullptr;
    auto* minimum = Edit(kFieldMinimum, "Minimum", Text(RealText(choice.minimum, 15)), &minimumLabel);
    auto* maximum = Edit(kFieldMaximum, "Maximum", Text(RealText(choice.maximum, 15)), &maximumLabel);
    auto* spread = Edit(kFieldSpread, "+- Sigma", Text(RealText(choice.spread, 15)), &spreadLabel);
    auto follow = [=, this] {
      const int t = type->GetSelection();
      // The numbers are positions in the type list above. Type 2, "Min/Max", shows both limits, 5,
      // "Near Mean", shows the sigma field, and 3 and 4 show no edit, so reordering the list means
      // changing these tests.
      Usable(minimumLabel, minimum, t == 0 || t == 2);
      Usable(maximumLabel, maximum, t == 1 || t == 2);
      Usable(spreadLabel, spread, t == 5);
    };
    type->Bind(wxEVT_RADIOBOX, [=](wxCommandEvent&) { follow(); });
    follow();
    Finish([=, &choice](FieldExchange& exchange) {
      // Maximum comes before minimum here, unlike the order on screen.
      FilterFields fields{Utf8(maximum), Utf8(minimum), Utf8(spread), handling->GetSelection(), type->GetSelection()};
      return ExchangeFilter(fields, choice, exchange);
    });
  }
};

class OperateDialog : public InputDialog {
 public:
  OperateDialog(wxWindow* parent, OperateChoice& choice) : InputDialog(parent, "Operate") {
    auto* operation = Radios("", {"Add", "Subtract", "Multiply", "Divide", "Round", "Floor", "Absolute",
                                  "Ascending Sort", "Desending Sort", "Randomly Mix"}, 2);
    wxStaticText* label = nullptr;
    auto* value = Edit(kFieldOperateValue, "Value:", "0", &label);
    // The first four operations, positions 0 to 3, take a value; from "Round" at 4 on, the edit is
    // hidden. The dialog opens on "Add", where the edit is already visible, so no first call is
    // needed.
    operation->Bind(wxEVT_RADIOBOX, [=](wxCommandEvent&) { Usable(label, value, operation->GetSelection() < 4); });
    Finish([=, &choice](FieldExchange& exchange) {
      return ExchangeOperate(Utf8(value), operation->GetSelection(), choice, exchange);
    });
  }
};

class TransformDialog : public InputDialog {
 public:
  TransformDialog(wxWindow* parent, TransformChoice& choice) : InputDialog(parent, "Transform") {
    auto* function = Radios("", {"Ln", "Log", "Exp", "Cosine", "Sine", "Sqrt", "1/X", "Power", "Difference",
                                 "% Change"}, 2);
    wxStaticText* label = nullptr;
    auto* value = Edit(kFieldTransformValue, "Value:", "1", &label);
    // Position 7, "Power", is the one function that takes a value. The dialog opens on "Ln" at
    // position 0, so the first call below hides the edit.
    auto follow = [=, this] { Usable(label, value, function->GetSelection() == 7); };
    function->Bind(wxEVT_RADIOBOX, [=](wxCommandEvent&) { follow(); });
    follow();
    Finish([=, &choice](FieldExchange& exchange) {
      return ExchangeTransform(function->GetSelection(), Utf8(value), choice, exchange);
    });
  }
};

class OptionsDialog : public InputDialog {
 public:
  OptionsDialog(wxWindow* parent, OptionsChoice& choice, tallyDoc* statistics) : InputDialog(parent, "Options") {
    auto* rule = Radios("Intervals", {"Automatic", "Sturges", "Lower Bounds", "Scott", "Manual"}, 1);
    auto* type = Radios("Distribution Type", {"Either", "Continuous", "Discrete"}, 1);
    wxStaticText* intervalsLabel = nullptr;
    auto* intervals = Edit(kFieldIntervals, "Intervals", "", &intervalsLabel);
    auto* byDefault = new wxCheckBox(this, wxID_ANY, "Default(6)");
    m_body->Add(byDefault);
    // Fills the second column beside the check box, so that the Precision label starts a new row.
    m_body->AddSpacer(0);
    auto* precision = Edit(kFieldDigits, "Precision", wxString::Format("%d", choice.precision));
    rule->SetSelection(choice.rule);
    type->SetSelection(choice.type);
    byDefault->SetValue(choice.defaultPrecision);
    // Shows the count the chosen rule gives; the user can change it just under rule 4, "Manual".
    intervals->ChangeValue(wxString::Format("%d", IntervalsOfRule(statistics, choice.rule)));
    intervals->SetEditable(choice.rule == 4);
    precision->SetEditable(!choice.defaultPrecision);
    // Greys out position 2, "Discrete", while leaving the other two types open to choice.
    if (!DiscreteOffered(statistics)) type->Enable(2, false);
    auto followType = [=, this] {
      const bool discrete = type->GetSelection() == 2;
      intervalsLabel->Enable(!discrete);
      intervals->Enable(!discrete);
      // For discrete data the interval count and its rule are hidden but keep their values, which
      // still go to the exchange on OK.
      intervals->Show(!discrete);
      rule->Enable(!discrete);
      rule->Show(!discrete);
      Layout();
    };
    // SetSelection above sends no event, so a dialog opening on "Discrete" has to be adjusted by
    // hand; the other types match the freshly built state.
    if (choice.type == 2) followType();
    rule->Bind(wxEVT_RADIOBOX, [=](wxCommandEvent&) {
      const int r = rule->GetSelection();
      // Manual shows the dialog's own count, 1.
      intervals->ChangeValue(wxString::Format("%d", r == 4 ? 1 : IntervalsOfRule(statistics, r)));
      intervals->SetEditable(r == 4);
    });
    byDefault->Bind(wxEVT_CHECKBOX, [=](wxCommandEvent&) {
      // Both ticking and clearing the box put 6 in the field: ticked it is fixed there, cleared it
      // is the value the user starts editing from.
      precision->ChangeValue("6");
      precision->SetEditable(!byDefault->IsChecked());
    });
    type->Bind(wxEVT_RADIOBOX, [=](wxCommandEvent&) { followType(); });
    Finish([=, &choice](FieldExchange& exchange) {
      OptionsFields fields{Utf8(intervals), Utf8(precision), byDefault->IsChecked(), rule->GetSelection(),
                           type->GetSelection()};
      return ExchangeOptions(fields, choice, exchange);
    });
  }
};

// Edit Clear's question: the warning sign, the question, OK, Cancel and Help.
class EditClearDialog : public wxDialog {
 public:
  // Not an InputDialog, as there are no fields to exchange; Cancel is left to wxDialog's own
  // handling.
  explicit EditClearDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Edit Clear") {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX)), 0,
             wxALL, 10);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, kClearQuestionLines[0]));
    texts->Add(new wxStaticText(this, wxID_ANY, kClearQuestionLines[1]));
    row->Add(texts, 1, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    const char* page = InputDialogHelpPage("Edit Clear");
    Bind(wxEVT_BUTTON, [this, page](wxCommandEvent&) { CHelpFrame::ShowGuide(this, page); }, wxID_HELP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (IsModal()) {
        EndModal(wxID_OK);
      } else {
        SetReturnCode(wxID_OK);
      }
    }, wxID_OK);
  }
};

}  // namespace

// Captions must match exactly, case included: "Operate" gives "input.html#operate", while
// "operate" falls back to the guide's page without an anchor. The results are string literals, so
// callers may keep the pointer.
const char* InputDialogHelpPage(const std::string& caption) {
  static const std::pair<const char*, const char*> kPages[] = {
      {"Generate", "input.html#generate"}, {"Repopulate", "input.html#repopulate"},
      {"Filter", "input.html#filter"},     {"Operate", "input.html#operate"},
      {"Transform", "input.html#transform"}, {"Options", "input.html#options"},
      {"Edit Clear", "input.html#clear"},
  };
  for (const auto& [name, page] : kPages) {
    if (caption == name) return page;
  }
  return "input.html";
}

// Cancel, Escape and the close box all count as a refusal, since any result other than wxID_OK
// gives false.
bool AskClearData(wxWindow* parent) { return EditClearDialog(parent).ShowModal() == wxID_OK; }

// This and the calls below build the dialog for one modal run. Cancel runs no exchange of its own,
// and the exchange works on the caller's choice directly, so the bool tells whether to act on it.
bool CInputDialogs::Generate(GenerateChoice& choice) { return GenerateDialog(m_parent, choice).Run(); }
bool CInputDialogs::Repopulate(RepopulateChoice& choice) { return RepopulateDialog(m_parent, choice).Run(); }
bool CInputDialogs::Filter(FilterChoice& choice) { return FilterDialog(m_parent, choice).Run(); }
bool CInputDialogs::Operate(OperateChoice& choice) { return OperateDialog(m_parent, choice).Run(); }
bool CInputDialogs::Transform(TransformChoice& choice) { return TransformDialog(m_parent, choice).Run(); }
bool CInputDialogs::Options(OptionsChoice& choice, tallyDoc* statistics) {
  return OptionsDialog(m_parent, choice, statistics).Run();
}
