/*
 * Fills and reads the controls for choosing a distribution and its parameters. ShowParameterFields
 * sets the labels, fields and types for one family; the caller keeps the types and hands them to
 * ReadDistributionFields, so they must come from the family now chosen.
 */
#include "app/kit/ui/distributionfields.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/resources/strings.h"
#include "distributions/catalogue.h"

void FillDistributionList(wxChoice& list) {
  for (int i = 0; i < MaxDistributionNumber(); ++i) {
    char name[31] = "";
    DistributionName(name, i, sizeof name);
    // In a sorted list Append answers the row where the name landed, which need not be i. A row is
    // therefore no catalogue index, and ReadDistributionFields takes the name instead.
    const int added = list.Append(wxString::FromUTF8(name));
    if (i == 0) list.SetSelection(added);
  }
}

// Appends without clearing, so a second call would double the entries; position 0 is the default
// generator, 1 the shuffled one.
void FillGeneratorList(wxChoice& list, int position) {
  list.Append(wxString::FromUTF8(ProgramString(IDS_GENERATOR_DEFAULT)));
  list.Append(wxString::FromUTF8(ProgramString(IDS_GENERATOR_SHUFFLED)));
  list.SetSelection(position);
}

void ShowParameterFields(int index, const std::array<wxStaticText*, 4>& labels,
                         const std::array<wxTextCtrl*, 4>& fields, std::array<int, 4>& types) {
  for (int k = 0; k < 4; ++k) {
    char name[10] = "";
    // The catalogue counts parameters from 1, the arrays from 0.
    DistributionParameterName(index, k + 1, name, sizeof name);
    types[k] = DistributionParameterType(index, k + 1);
    const bool shown = ParameterShown(types[k]);
    labels[k]->SetLabel(shown ? wxString::FromUTF8(name) : wxString());
    // ChangeValue, unlike SetValue, sends no text event, so filling a field doesn't look like
    // typing.
    fields[k]->ChangeValue(wxString::FromUTF8(ParameterFieldText(index, k + 1)));
    for (wxWindow* w : {static_cast<wxWindow*>(labels[k]), static_cast<wxWindow*>(fields[k])}) {
      w->Enable(shown);
      w->Show(shown);
    }
  }
}

DistributionFields ReadDistributionFields(const wxChoice& list, const std::array<wxTextCtrl*, 4>& fields,
                                          const std::array<int, 4>& types, const wxTextCtrl& stream,
                                          const wxTextCtrl& points, const wxChoice& generator) {
  DistributionFields read;
  read.name = list.GetStringSelection().utf8_string();
  read.stream = stream.GetValue().utf8_string();
  read.points = points.GetValue().utf8_string();
  // wxNOT_FOUND (-1) when nothing is selected.
  read.generator = generator.GetSelection();
  for (int k = 0; k < 4; ++k) {
    read.parameters[k] = fields[k]->GetValue().utf8_string();
    read.types[k] = types[k];
  }
  return read;
}
