// The controls of the dialogs that let the user pick a distribution and
// type its parameters (Input Generate, the utilities): the family list, the
// generator list, the parameters' labels and fields, and the fields' texts
// as the dialog's exchange reads them (app/kit/parameterfields.h).
#pragma once

#include <array>

#include "app/kit/parameterfields.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;

// Fills a sorted list with every family's display name and selects the
// first name added.
void FillDistributionList(wxChoice& list);

// Fills a generator list ("PMM LCG (Default)", "Mixed PMM LCG Shuffled")
// and selects `position`.
void FillGeneratorList(wxChoice& list, int position);

// Shows the parameters of family `index`: each label its name, each field
// its sample text; the label and field of a missing parameter are emptied,
// disabled and hidden. The parameters' kinds go into `types`.
void ShowParameterFields(int index, const std::array<wxStaticText*, 4>& labels,
                         const std::array<wxTextCtrl*, 4>& fields, std::array<int, 4>& types);

// The texts of a dialog's fields.
DistributionFields ReadDistributionFields(const wxChoice& list, const std::array<wxTextCtrl*, 4>& fields,
                                          const std::array<int, 4>& types, const wxTextCtrl& stream,
                                          const wxTextCtrl& points, const wxChoice& generator);
